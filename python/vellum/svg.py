"""Annotations as SVG over nothing, in document units, as ``vellum export --svg`` writes
them: each kind as the shape that stands for it (pen and brush rules, texts in boxes)."""
from __future__ import annotations

from typing import Iterable, List, Tuple

from . import annotations as a
from .burning import Annotations
from .container import Page

__all__ = ["render_svg"]

_DASHES = {1: "18 6", 2: "3 3", 3: "9 6 3 6", 4: "9 3 3 3 3 3"}


def _xml(text: str) -> str:
    out = []
    for c in text:
        if c in "<>&\"":
            out.append({"<": "&lt;", ">": "&gt;", "&": "&amp;", '"': "&quot;"}[c])
        elif c >= " " or c == "\n":
            out.append(c)
    return "".join(out)


def _color(value: int) -> str:
    return "#%02X%02X%02X" % (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def _bounds(x: a.Annotation) -> Tuple[int, int, int, int]:
    if isinstance(x, (a.Rectangle, a.Hilite, a.Image, a.Label)):
        return x.x, x.y, x.x + x.width, x.y + x.height
    if isinstance(x, a.Stamp):
        return x.x, x.y, x.x, x.y
    points = _points(x)
    if not points:
        return 0, 0, 0, 0
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def _points(x: a.Annotation) -> Tuple[Tuple[int, int], ...]:
    if isinstance(x, a.Line):
        return ((x.x1, x.y1), (x.x2, x.y2))
    return getattr(x, "points", ())


def _stroke(x, value: int) -> str:
    out = f'stroke="{_color(value)}" stroke-width="{max(1, x.pen_width)}"'
    if x.pen_style in _DASHES:
        out += f' stroke-dasharray="{_DASHES[x.pen_style]}"'
    if x.pen_style == 5:
        out += ' stroke-opacity="0"'
    return out


def _fill(x, value: int) -> str:
    if x.pattern == 100 and x.fill_mode != 2:
        return 'fill="none"'
    if x.pattern == 100:
        return f'fill="{_color(value)}"'
    return f'fill="{_color(value)}" fill-opacity="0.35"'


def _text_lines(x: a.Label, left: int, top: int) -> str:
    size = max(8, abs(x.font_height))
    spans = "".join(f'<tspan x="{left}" dy="{0 if i == 0 else size}">{_xml(line)}</tspan>'
                    for i, line in enumerate(x.text.split("\n")[:-1] if x.text.endswith("\n") else x.text.split("\n"))
                    if x.text)
    return (f'<text x="{left}" y="{top + size}" font-family="{_xml(x.face_name)}" font-size="{size}" '
            f'fill="{_color(x.text_color)}">{spans}</text>\n')


def _one(x: a.Annotation) -> str:
    left, top, right, bottom = _bounds(x)
    w, h = right - left, bottom - top
    box = f'x="{left}" y="{top}" width="{max(0, w)}" height="{max(0, h)}"'
    points = "".join(f"{px},{py} " for px, py in _points(x))
    if isinstance(x, a.Ellipse):
        return (f'<ellipse cx="{left + w / 2.0:g}" cy="{top + h / 2.0:g}" rx="{w / 2.0:g}" ry="{h / 2.0:g}" '
                f'{_stroke(x, x.fore_color)} {_fill(x, x.fore_color)}/>\n')
    if isinstance(x, a.Rectangle):
        return f"<rect {box} {_stroke(x, x.fore_color)} {_fill(x, x.fore_color)}/>\n"
    if isinstance(x, a.Hilite):
        return f'<rect {box} fill="{_color(x.color)}" style="mix-blend-mode:multiply"/>\n'
    if isinstance(x, a.Line):
        arrow = f' marker-end="url(#arrow)" color="{_color(x.color)}"' if isinstance(x, a.Pointer) else ""
        return f'<polyline points="{points}" fill="none" {_stroke(x, x.color)}{arrow}/>\n'
    if isinstance(x, a.Polyline):
        return f'<polyline points="{points}" fill="none" {_stroke(x, x.color)}/>\n'
    if isinstance(x, a.Polygon):
        return (f'<polygon points="{points}" {_stroke(x, x.fore_color)} {_fill(x, x.fore_color)} '
                f'fill-rule="evenodd"/>\n')
    if isinstance(x, a.Image):
        return (f'<rect {box} fill="{_color(x.back_color)}"/>\n<image {box} href="file://{_xml(x.picture)}" '
                f'preserveAspectRatio="none"/>\n')
    if isinstance(x, a.Label):
        return f'<rect {box} fill="{_color(x.color)}" stroke="#000000"/>\n' + _text_lines(x, left + 4, top + 2)
    if isinstance(x, a.Stamp):
        return (f'<text x="{left}" y="{top + 24}" font-size="24" font-weight="bold" fill="#C00000">'
                f"{_xml(x.name)}</text>\n")
    return ""


def render_svg(annotations: Annotations) -> str:
    """An SVG document of the annotations (a Page or annotation values), the size of
    their bounds, as ``vellum export --svg`` writes it."""
    items: List[a.Annotation] = list(annotations.annotations if isinstance(annotations, Page) else annotations)
    width = height = 1
    for x in items:
        _, _, right, bottom = _bounds(x)
        pen = max(1, getattr(x, "pen_width", 0))
        width, height = max(width, right + pen), max(height, bottom + pen)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n'
            '<defs><marker id="arrow" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="6" '
            'markerHeight="6" orient="auto-start-reverse"><path d="M0,0 L10,5 L0,10 z" fill="context-stroke"/>'
            "</marker></defs>\n" + "".join(_one(x) for x in items) + "</svg>\n")
