import gc

import numpy as np
import pytest

import vellum

RED = vellum.rgb(255, 0, 0)


def test_paint_follows_zoom_and_scroll():
    container = vellum.Container()
    container.page(0).add_rectangle(20, 20, 10, 10, fill_mode=2, fore_color=RED, back_color=RED)
    with vellum.Layer(64, 48) as layer:
        assert layer.load(container, 0) == 1
        picture = np.full((48, 64, 3), 255, np.uint8)
        assert layer.paint(picture, zoom=2.0, scroll=(10, 10)) is picture
        # Document (20..30) shows at window (20..40) with the scroll of 10 and zoom 2.
        assert tuple(picture[30, 30]) == (255, 0, 0)
        assert tuple(picture[15, 15]) == (255, 255, 255) and tuple(picture[30, 45]) == (255, 255, 255)
        packed = np.full((48, 64), 0x00FFFFFF, np.uint32)
        layer.paint(packed)
        assert packed[25, 25] == 0x00FF0000 and packed[5, 5] == 0x00FFFFFF
        # A picture of another size resizes the window.
        small = np.zeros((10, 30, 3), np.uint8)
        layer.paint(small, scroll=(15, 15))
        assert tuple(small[8, 8]) == (255, 0, 0)


def test_layer_creates_and_stores_pages():
    container = vellum.Container()
    with vellum.Layer(100, 100) as layer:
        layer.paint(np.zeros((100, 100), np.uint32))
        assert layer.add_rectangle(5, 5, 10, 10) == 0
        assert layer.add_rectangle(6, 6, 10, 10) == 1
        layer.store(container, 4)
        layer.clear()
        layer.store(container, 4)
    assert container.page_numbers == ()


def test_release_happens_once_whatever_the_way():
    layer = vellum.Layer(8, 8)
    assert vellum.live_objects() > 0
    layer.close()
    layer.close()
    assert layer.closed and vellum.live_objects() == 0
    with pytest.raises(vellum.Error):
        layer.paint(np.zeros((8, 8), np.uint32))
    forgotten = vellum.Layer(8, 8)
    del forgotten
    gc.collect()
    assert vellum.live_objects() == 0
    with vellum.Layer(8, 8) as inside:
        pass
    inside.close()
    assert vellum.live_objects() == 0


def test_refusals():
    with pytest.raises(vellum.ArgumentError):
        vellum.Layer(0, 5)
    with vellum.Layer(4, 4) as layer, pytest.raises(vellum.ArgumentError):
        layer.paint(np.zeros((4, 4), np.float64))
