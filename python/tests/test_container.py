import os
import stat
import subprocess
import sys

import numpy as np
import pytest

import vellum
from vellum import annotations as a

from conftest import SAMPLE


def test_sample_pages_read_as_typed_values(sample):
    assert sample.page_numbers == (0, 1, 2)
    first = sample.page(0).annotations
    assert [x.kind for x in first] == ["rectangle", "rectangle", "rectangle", "hilite", "pointer", "freehand"]
    assert first[0] == vellum.Rectangle(index=0, record="", x=104, y=784, width=1066, height=150, pen_width=3,
                                        pen_style=0, fill_mode=1, pattern=100, fore_color=0xFF, back_color=0xFFFFFF)
    assert first[0].record == "[RECTANGLE] 104 784 1066 150 3 0 1 100 FF FFFFFF"
    assert first[5].points[:2] == ((62, 815), (66, 820))
    with pytest.raises(Exception):
        first[0].x = 5  # immutable
    assert sample.page(7).annotations == ()


def test_file_form_string_loads_as_the_file_does(sample):
    file_form = sample.file_bytes() + b"\x1aanything after the end"
    assert b"\r\n" in file_form
    again = vellum.Container.from_string(file_form)
    assert again.data == sample.data == vellum.Container.from_file_bytes(file_form).data
    assert again.page(0).annotations == sample.page(0).annotations


CREATIONS = [
    ("add_rectangle", (10, 20, 30, 40), dict(pen_width=3, fill_mode=2, fore_color=0x123456),
     vellum.Rectangle, dict(x=10, y=20, width=30, height=40, pen_width=3, fill_mode=2, fore_color=0x123456)),
    ("add_ellipse", (1, 2, 3, 4), dict(pen_style=2), vellum.Ellipse, dict(x=1, width=3, pen_style=2)),
    ("add_hilite", (5, 6, 7, 8), dict(color=0xFFFF), vellum.Hilite, dict(x=5, height=8, color=0xFFFF)),
    ("add_line", (1, 2, 300, 400), dict(pen_width=2), vellum.Line, dict(x2=300, y2=400, pen_width=2)),
    ("add_pointer", (1, 2, 3, 4), {}, vellum.Pointer, dict(x1=1, y2=4)),
    ("add_polyline", ([(0, 0), (10, 5), (20, 0)],), dict(color=0xFF00), vellum.Polyline,
     dict(points=((0, 0), (10, 5), (20, 0)), color=0xFF00)),
    ("add_freehand", ([(3, 3), (4, 5)],), {}, vellum.Freehand, dict(points=((3, 3), (4, 5)))),
    ("add_polygon", ([(0, 0), (10, 0), (5, 8)],), dict(pattern=2), vellum.Polygon,
     dict(points=((0, 0), (10, 0), (5, 8)), pattern=2)),
    ("add_image", (0, 0, 50, 60, "/pictures/logo.png"), {}, vellum.Image, dict(width=50, picture="/pictures/logo.png")),
    ("add_label", ("Paid\nin full", 10, 10, 200, 40), dict(face_name="Arial", font_height=-16), vellum.Label,
     dict(text="Paid\nin full", face_name="Arial", font_height=-16)),
    ("add_notes", ("Café, 5 €", 10, 10, 200, 40), {}, vellum.Notes, dict(text="Café, 5 €")),
    ("add_stamp", (40, 50, "APPROVED"), {}, vellum.Stamp, dict(x=40, y=50, name="APPROVED")),
]


@pytest.mark.parametrize("method, args, options, kind, expected", CREATIONS, ids=[c[0] for c in CREATIONS])
def test_creation_gives_the_value_loading_reads(method, args, options, kind, expected):
    container = vellum.Container()
    page = container.page(3)
    page.add_hilite(0, 0, 1, 1)
    made = getattr(page, method)(*args, **options)
    assert type(made) is kind and made.index == 1
    for name, value in expected.items():
        assert getattr(made, name) == value, name
    assert container.page(3).annotations[1] == made
    assert container.page_numbers == (3,)


def test_refused_creations_raise_with_the_library_reason():
    page = vellum.Container().page(0)
    with pytest.raises(vellum.ArgumentError) as refused:
        page.add_image(0, 0, 1, 1, "two\nlines.png")
    assert refused.value.code == vellum.ArgumentError.code and "line feed" in refused.value.message
    with pytest.raises(vellum.ArgumentError):
        page.add_stamp(0, 0, "bell\x07")
    for i in range(300):
        page.add_line(i, 0, i, 10)
    with pytest.raises(vellum.TableFullError) as full:
        page.add_line(0, 0, 1, 1)
    assert full.value.code == 11 and full.value.message
    assert len(page.annotations) == 300
    with pytest.raises(vellum.PageRangeError):
        vellum.Container().page(100)


def test_delete_and_clear(sample):
    page = sample.page(0)
    before = page.annotations
    page.delete(1)
    assert [x.record for x in page.annotations] == [x.record for x in before[:1] + before[2:]]
    with pytest.raises(IndexError):
        page.delete(99)
    page.clear()
    assert sample.page_numbers == (1, 2)


def test_page_operations(sample):
    records = {n: [x.record for x in sample.page(n).annotations] for n in sample.page_numbers}
    sample.exchange_pages(0, 2)
    assert [x.record for x in sample.page(0).annotations] == records[2]
    assert [x.record for x in sample.page(2).annotations] == records[0]
    sample.insert_page(1)
    assert sample.page_numbers == (0, 2, 3)
    sample.remove_page(1)  # a page without annotations: the later ones still move forward
    assert sample.page_numbers == (0, 1, 2)
    assert [x.record for x in sample.page(1).annotations] == records[1]
    sample.remove_page(0)
    assert [x.record for x in sample.page(0).annotations] == records[1]
    other = vellum.Container()
    other.page(0).add_hilite(0, 0, 5, 5)
    sample.copy_page(0, other, 0)
    assert [x.record for x in other.page(0).annotations] == records[1]
    assert len(other.page(1).annotations) == 1
    with pytest.raises(vellum.PageRangeError):
        sample.exchange_pages(0, 100)


def test_save_replaces_the_file_whole(tmp_path, sample):
    path = tmp_path / "doc.tif.vlm"
    sample.save(path)
    assert path.read_bytes() == sample.file_bytes()
    reopened = vellum.Container.open(path)
    reopened.page(5).add_rectangle(1, 1, 2, 2)
    reopened.save()
    assert vellum.Container.open(path).page_numbers == (0, 1, 2, 5)
    assert [p.name for p in tmp_path.iterdir()] == ["doc.tif.vlm"]  # no temporary left
    for n in (0, 1, 2, 5):
        reopened.page(n).clear()
    reopened.save()
    assert not path.exists()


@pytest.mark.skipif(os.geteuid() == 0, reason="root writes into read-only folders")
def test_save_failure_names_the_file(tmp_path, sample):
    tmp_path.chmod(stat.S_IRUSR | stat.S_IXUSR)
    try:
        with pytest.raises(vellum.FileError) as failed:
            sample.save(tmp_path / "x.vlm")
        assert failed.value.path.endswith("x.vlm") and failed.value.errno
    finally:
        tmp_path.chmod(stat.S_IRWXU)


def test_missing_folder_and_damaged_containers(tmp_path):
    container = vellum.Container()
    container.page(0).add_line(0, 0, 1, 1)
    with pytest.raises(vellum.FileError) as failed:
        container.save(tmp_path / "no" / "such" / "x.vlm")
    assert failed.value.path.endswith("x.vlm") and failed.value.errno == 2
    damaged = vellum.Container.from_string(b"        40         24\n 0         46          1\n\n")
    with pytest.raises(vellum.DamagedError) as bad:
        damaged.page(0).annotations
    assert "directory" in bad.value.message
    with vellum.Layer(10, 10) as layer, pytest.raises(vellum.DamagedError):
        layer.load(damaged, 0)
    with pytest.raises(vellum.DamagedError):
        vellum.burn(np.zeros((4, 4), np.uint8), damaged.page(0))


def test_texts_outside_the_code_page_become_question_marks():
    page = vellum.Container().page(0)
    made = page.add_label("π ≈ 3 — ok", 0, 0, 50, 20)
    assert made.text == "? ? 3 — ok"
    assert vellum.code_page() == 1252 and vellum.unkept_characters("π ≈ 3 — ok") == "π≈"


def test_texts_follow_the_code_page_of_the_settings(tmp_path):
    # The code page is read when the library loads, so this runs in a process of its own.
    (tmp_path / "wezo_txt.ini").write_text("[Vellum]\nCODEPAGE=1250\n")
    script = """
import vellum
container = vellum.Container()
made = container.page(0).add_notes("\u0141\u00f3d\u017a \u041f", 0, 0, 50, 20)
assert vellum.code_page() == 1250, vellum.code_page()
assert vellum.unkept_characters("\u0141\u00f3d\u017a \u041f") == "\u041f"
assert made.text == "\u0141\u00f3d\u017a ?", made.text
assert b"\\xa3\\xf3d\\x9f ?" in container.data, container.data
assert vellum.Container.from_string(container.data).page(0).annotations[0].text == made.text
"""
    env = dict(os.environ, VELLUM_SYSTEM_DIR=str(tmp_path), PYTHONPATH=os.pathsep.join(sys.path))
    done = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
