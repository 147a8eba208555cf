import subprocess
import threading

import numpy as np
import pytest
from PIL import Image

import vellum

from conftest import SAMPLE


def cli_burn(cli, picture, out, page=0):
    # The tool numbers pages from 1, the package (as Python does) from 0.
    subprocess.run([cli, "burn", str(picture), "-p", str(page + 1), "-o", str(out)], check=True, capture_output=True)
    return Image.open(out)


@pytest.fixture(scope="module")
def pages(tmp_path_factory, cli):
    """The sample's first page as 1-bit, grey and RGB pictures, each with the sample's
    container beside it, and what `vellum burn` makes of each."""
    folder = tmp_path_factory.mktemp("pages")
    bilevel = Image.open(SAMPLE)
    colour = bilevel.convert("RGB")
    # Some colour of the picture's own under the annotations.
    colour.paste((40, 160, 220), (100, 500, 600, 700))
    made = {}
    # The tool keeps bilevel TIFF pages at one bit; it reads PNGs in colour.
    for mode, picture, kind in (("1", bilevel, "tif"), ("L", colour.convert("L"), "png"), ("RGB", colour, "png")):
        path = folder / f"page-{mode}.{kind}"
        picture.save(path)
        (folder / f"page-{mode}.{kind}.vlm").write_bytes((SAMPLE.parent / (SAMPLE.name + ".vlm")).read_bytes())
        made[mode] = (picture, cli_burn(cli, path, folder / f"burnt-{mode}.{kind}"))
    return made


@pytest.mark.parametrize("mode", ["1", "L", "RGB"])
def test_burn_matches_the_tool_in_every_mode(pages, sample, mode):
    picture, by_tool = pages[mode]
    expected = np.asarray(by_tool.convert(mode))
    before = picture.tobytes()
    burnt = vellum.burn(picture, sample.page(0))
    assert burnt.mode == mode and burnt.size == picture.size
    assert picture.tobytes() == before
    assert np.array_equal(np.asarray(burnt), expected)
    array = np.asarray(picture)
    burnt_array = vellum.burn(array, sample.page(0))
    assert burnt_array.dtype == array.dtype and burnt_array.shape == array.shape
    assert np.array_equal(burnt_array, expected)
    assert not np.array_equal(array, burnt_array)


def test_burn_takes_chosen_annotations(sample):
    white = np.full((1300, 1300, 3), 255, np.uint8)
    chosen = [a for a in sample.page(0).annotations if a.kind != "rectangle"]
    expected = vellum.burn(white, sample.page(0))
    burnt = vellum.burn(white, chosen)
    assert not np.array_equal(burnt, expected)  # the rectangles are left out
    assert np.array_equal(vellum.burn(white, sample.page(0).annotations), expected)
    assert np.array_equal(vellum.burn(white, []), white)


@pytest.mark.parametrize("bad", [np.zeros((4, 4), np.float32), np.zeros((4, 4, 4), np.uint8), "page.png"])
def test_what_is_no_page_image_is_refused(sample, bad):
    with pytest.raises(vellum.ArgumentError):
        vellum.burn(bad, sample.page(0))
    with pytest.raises(vellum.ArgumentError):
        vellum.burn(Image.new("CMYK", (4, 4)), sample.page(0))


def test_burns_from_several_threads_agree(sample):
    page = np.asarray(Image.open(SAMPLE))
    expected = vellum.burn(page, sample.page(0))
    results = [None] * 6

    def work(i):
        results[i] = vellum.burn(page, sample.page(0))

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(results))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(np.array_equal(r, expected) for r in results)


def test_svg_is_what_the_tool_exports(cli, sample):
    for n in sample.page_numbers:
        exported = subprocess.run([cli, "export", "--svg", "-p", str(n + 1), str(SAMPLE) + ".vlm"],
                                  check=True, capture_output=True, text=True).stdout
        assert vellum.render_svg(sample.page(n)) == exported
    page = vellum.Container().page(0)
    page.add_label("a < b & \"c\"\nnext", 10, 10, 100, 40)
    page.add_ellipse(0, 0, 5, 7)
    svg = vellum.render_svg(page)
    assert "a &lt; b &amp; &quot;c&quot;</tspan>" in svg and 'rx="2.5" ry="3.5"' in svg
