"""The twelve creation functions, shared by container pages and live layers."""
from __future__ import annotations

from typing import Callable, Generic, Sequence, TypeVar

from ._library import ffi, lib
from ._text import encode
from .annotations import Point

__all__ = ["Creation"]

R = TypeVar("R")


def _xs_ys(points: Sequence[Point]):
    xs = ffi.new("int32_t[]", [int(x) for x, _ in points])
    ys = ffi.new("int32_t[]", [int(y) for _, y in points])
    return xs, ys, len(points)


class Creation(Generic[R]):
    """Each method builds the annotation that loading its record with these values gives
    and puts it on top of the z-order. Colours are 0x00BBGGRR (see vellum.rgb); pen
    styles, fill modes and patterns are the numbers records carry (fill_mode 1 hollow,
    2 filled; pattern 100 solid). Refusals raise vellum.ArgumentError, a full layer
    (300 annotations) vellum.TableFullError."""

    def _change(self, what: str, call: Callable[[int], int]) -> R:
        raise NotImplementedError

    def add_rectangle(self, x: int, y: int, width: int, height: int, *, pen_width: int = 1, pen_style: int = 0,
                      fill_mode: int = 1, pattern: int = 100, fore_color: int = 0x0000FF,
                      back_color: int = 0xFFFFFF) -> R:
        """Adds a rectangle on top (colours 0x00BBGGRR; fill_mode 1 hollow, pattern 100 solid)."""
        return self._change("a rectangle", lambda key: lib.CreateRectangle(
            key, x, y, width, height, pen_width, pen_style, fill_mode, pattern, fore_color, back_color))

    def add_ellipse(self, x: int, y: int, width: int, height: int, *, pen_width: int = 1, pen_style: int = 0,
                    fill_mode: int = 1, pattern: int = 100, fore_color: int = 0x0000FF,
                    back_color: int = 0xFFFFFF) -> R:
        """Adds an ellipse in the box on top."""
        return self._change("an ellipse", lambda key: lib.CreateEllipse(
            key, x, y, width, height, pen_width, pen_style, fill_mode, pattern, fore_color, back_color))

    def add_hilite(self, x: int, y: int, width: int, height: int, *, color: int = 0x00FFFF) -> R:
        """Adds a highlight on top."""
        return self._change("a highlight", lambda key: lib.CreateHilite(key, x, y, width, height, color))

    def add_line(self, x1: int, y1: int, x2: int, y2: int, *, pen_width: int = 1, pen_style: int = 0,
                 color: int = 0x0000FF) -> R:
        """Adds a line on top."""
        return self._change("a line", lambda key: lib.CreateLine(key, x1, y1, x2, y2, pen_width, pen_style, color))

    def add_pointer(self, x1: int, y1: int, x2: int, y2: int, *, pen_width: int = 1, pen_style: int = 0,
                    color: int = 0x0000FF) -> R:
        """Adds an arrow from (x1, y1) to (x2, y2) on top."""
        return self._change("a pointer", lambda key: lib.CreatePointer(key, x1, y1, x2, y2, pen_width, pen_style, color))

    def add_polyline(self, points: Sequence[Point], *, pen_width: int = 1, pen_style: int = 0,
                     color: int = 0x0000FF) -> R:
        """Adds a polyline through the points on top."""
        xs, ys, n = _xs_ys(points)
        return self._change("a polyline", lambda key: lib.CreatePolyline(key, xs, ys, n, pen_width, pen_style, color))

    def add_freehand(self, points: Sequence[Point], *, pen_width: int = 1, pen_style: int = 0,
                     color: int = 0x0000FF) -> R:
        """Adds a freehand curve through the points on top."""
        xs, ys, n = _xs_ys(points)
        return self._change("a freehand curve", lambda key: lib.CreateFreehand(key, xs, ys, n, pen_width, pen_style, color))

    def add_polygon(self, points: Sequence[Point], *, pen_width: int = 1, pen_style: int = 0, fill_mode: int = 1,
                    pattern: int = 100, fore_color: int = 0x0000FF, back_color: int = 0xFFFFFF) -> R:
        """Adds a polygon of the points on top."""
        xs, ys, n = _xs_ys(points)
        return self._change("a polygon", lambda key: lib.CreatePolygon(
            key, xs, ys, n, pen_width, pen_style, fill_mode, pattern, fore_color, back_color))

    def add_image(self, x: int, y: int, width: int, height: int, picture: str, *,
                  back_color: int = 0xFFFFFF) -> R:
        """Adds a picture (by its file name) in the box on top."""
        name = encode(picture)
        return self._change("an image", lambda key: lib.CreateImage(key, x, y, width, height, back_color, name))

    def add_label(self, text: str, x: int, y: int, width: int, height: int, *, color: int = 0x00FFFF,
                  text_back_color: int = 0xFFFFFF, text_color: int = 0, face_name: str = "Arial",
                  font_height: int = -13) -> R:
        """Adds a text label on top (line feeds in the text are kept)."""
        t, f = encode(text), encode(face_name)
        return self._change("a label", lambda key: lib.CreateLabel(
            key, t, x, y, width, height, color, text_back_color, text_color, f, font_height))

    def add_notes(self, text: str, x: int, y: int, width: int, height: int, *, color: int = 0x80FFFF,
                  text_back_color: int = 0xFFFFFF, text_color: int = 0, face_name: str = "Arial",
                  font_height: int = -13) -> R:
        """Adds a note on top (line feeds in the text are kept)."""
        t, f = encode(text), encode(face_name)
        return self._change("a note", lambda key: lib.CreateNotes(
            key, t, x, y, width, height, color, text_back_color, text_color, f, font_height))

    def add_stamp(self, x: int, y: int, name: str) -> R:
        """Adds the stamp of this name (drawn from the stamp library given when burning)."""
        n = encode(name)
        return self._change("a stamp", lambda key: lib.CreateStamp(key, x, y, n))
