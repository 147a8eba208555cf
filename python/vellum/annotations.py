"""Annotations as immutable values, one dataclass per kind, read from their records.

Positions and sizes are document units; colours are 0x00BBGGRR integers (see rgb()).
Each value keeps ``index`` (its place in the z-order, as loading numbers it, 0 at the
bottom) and ``record`` (the record's text as the container holds it, "[TAG]payload").
"""
from __future__ import annotations

import re
from dataclasses import dataclass, field
from typing import ClassVar, Dict, List, Optional, Tuple, Type

from ._text import decode

__all__ = [
    "Annotation", "Rectangle", "Ellipse", "Hilite", "Line", "Pointer", "Polyline", "Freehand",
    "Polygon", "Image", "Label", "Notes", "Stamp", "rgb", "from_record",
]

Point = Tuple[int, int]
FIELD_MARK = b"\x07"
_NUMBER = re.compile(rb"[ \t]*([+-]?)([0-9A-Fa-f]+)")


def rgb(red: int, green: int, blue: int) -> int:
    """The library's colour (0x00BBGGRR) of red, green and blue (0-255 each)."""
    return (blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF)


def _int32(value: int) -> int:
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


class _Scanner:
    """Reads numbers as the records' scan formats do: blanks skipped, a sign, digits;
    once a read fails, the rest give 0."""

    def __init__(self, text: bytes) -> None:
        self.text, self.position, self.failed = text, 0, False

    def _number(self, base: int) -> int:
        if self.failed:
            return 0
        match = _NUMBER.match(self.text, self.position)
        digits = match.group(2) if match else b""
        if base == 10:
            digits = re.match(rb"[0-9]*", digits).group(0)
        if not digits:
            self.failed = True
            return 0
        self.position = match.start(2) + len(digits)
        value = int(digits, base)
        return -value if match.group(1) == b"-" else value

    def decimal(self) -> int:
        return _int32(self._number(10))

    def hex(self) -> int:
        return self._number(16) & 0xFFFFFFFF


@dataclass(frozen=True)
class Annotation:
    """What every kind has: its z-order index and its record's text."""
    index: int
    record: str = field(repr=False, compare=False)
    tag: ClassVar[bytes] = b""
    kind: ClassVar[str] = ""


@dataclass(frozen=True)
class _Box(Annotation):
    x: int = 0
    y: int = 0
    width: int = 0
    height: int = 0


@dataclass(frozen=True)
class Rectangle(_Box):
    pen_width: int = 1
    pen_style: int = 0
    fill_mode: int = 1
    pattern: int = 100
    fore_color: int = 0
    back_color: int = 0xFFFFFF
    tag: ClassVar[bytes] = b"RECTANGLE"
    kind: ClassVar[str] = "rectangle"


@dataclass(frozen=True)
class Ellipse(Rectangle):
    tag: ClassVar[bytes] = b"ELLIPSE"
    kind: ClassVar[str] = "ellipse"


@dataclass(frozen=True)
class Hilite(_Box):
    color: int = 0xFFFF
    tag: ClassVar[bytes] = b"HILITE"
    kind: ClassVar[str] = "hilite"


@dataclass(frozen=True)
class Line(Annotation):
    x1: int = 0
    y1: int = 0
    x2: int = 0
    y2: int = 0
    pen_width: int = 1
    pen_style: int = 0
    color: int = 0
    tag: ClassVar[bytes] = b"LINE"
    kind: ClassVar[str] = "line"


@dataclass(frozen=True)
class Pointer(Line):
    tag: ClassVar[bytes] = b"POINTER"
    kind: ClassVar[str] = "pointer"


@dataclass(frozen=True)
class Polyline(Annotation):
    points: Tuple[Point, ...] = ()
    pen_width: int = 1
    pen_style: int = 0
    color: int = 0
    tag: ClassVar[bytes] = b"POLYLINE"
    kind: ClassVar[str] = "polyline"


@dataclass(frozen=True)
class Freehand(Polyline):
    tag: ClassVar[bytes] = b"FREEHAND"
    kind: ClassVar[str] = "freehand"


@dataclass(frozen=True)
class Polygon(Annotation):
    points: Tuple[Point, ...] = ()
    pen_width: int = 1
    pen_style: int = 0
    fill_mode: int = 1
    pattern: int = 100
    fore_color: int = 0
    back_color: int = 0xFFFFFF
    tag: ClassVar[bytes] = b"POLYGON"
    kind: ClassVar[str] = "polygon"


@dataclass(frozen=True)
class Image(_Box):
    back_color: int = 0xFFFFFF
    picture: str = ""
    tag: ClassVar[bytes] = b"IMAGE"
    kind: ClassVar[str] = "image"


@dataclass(frozen=True)
class Label(_Box):
    text: str = ""
    color: int = 0
    text_back_color: int = 0xFFFFFF
    text_color: int = 0
    face_name: str = ""
    font_height: int = 0
    iconic: bool = False
    tag: ClassVar[bytes] = b"LABEL"
    kind: ClassVar[str] = "label"


@dataclass(frozen=True)
class Notes(Label):
    tag: ClassVar[bytes] = b"NOTES"
    kind: ClassVar[str] = "notes"


@dataclass(frozen=True)
class Stamp(Annotation):
    x: int = 0
    y: int = 0
    name: str = ""
    tag: ClassVar[bytes] = b"STAMP"
    kind: ClassVar[str] = "stamp"


KINDS: Dict[bytes, Type[Annotation]] = {
    cls.tag: cls for cls in (Rectangle, Hilite, Line, Pointer, Ellipse, Polyline, Freehand,
                             Polygon, Image, Label, Notes, Stamp)
}


def _points(payload: bytes, count: int) -> Tuple[Point, ...]:
    points: List[Point] = []
    for part in payload.split(FIELD_MARK)[1:count + 1]:
        scan = _Scanner(part)
        x, y = scan.decimal(), scan.decimal()
        if scan.failed:
            break
        points.append((x, y))
    return tuple(points)


def _fields(cls: Type[Annotation], payload: bytes) -> dict:
    scan = _Scanner(payload)
    d, h = scan.decimal, scan.hex
    if cls in (Rectangle, Ellipse):
        return dict(x=d(), y=d(), width=d(), height=d(), pen_width=d(), pen_style=d(),
                    fill_mode=d(), pattern=d(), fore_color=h(), back_color=h())
    if cls is Hilite:
        return dict(x=d(), y=d(), width=d(), height=d(), color=h())
    if cls in (Line, Pointer):
        return dict(x1=d(), y1=d(), x2=d(), y2=d(), pen_width=d(), pen_style=d(), color=h())
    if cls in (Polyline, Freehand):
        count, values = d(), dict(pen_width=d(), pen_style=d(), color=h())
        return dict(values, points=_points(payload, max(count, 0)))
    if cls is Polygon:
        count = d()
        values = dict(pen_width=d(), pen_style=d(), fill_mode=d(), pattern=d(), fore_color=h(), back_color=h())
        return dict(values, points=_points(payload, max(count, 0)))
    if cls is Image:
        values = dict(x=d(), y=d(), width=d(), height=d(), back_color=h())
        rest = payload[scan.position:]
        return dict(values, picture=decode(rest[1:] if rest.startswith(b" ") else rest))
    if cls in (Label, Notes):
        parts = payload.split(FIELD_MARK, 2)
        scan = _Scanner(parts[0])
        d, h = scan.decimal, scan.hex
        values = dict(iconic=d() != 0, x=d(), y=d(), width=d(), height=d(), color=h(),
                      text_back_color=h(), text_color=h(), font_height=d())
        if len(parts) == 3:
            values.update(face_name=decode(parts[1]), text=decode(parts[2].replace(b"\x01", b"\n")))
        return values
    parts = payload.split(FIELD_MARK)
    scan = _Scanner(parts[0])
    return dict(x=scan.decimal(), y=scan.decimal(), name=decode(parts[1]) if len(parts) > 1 else "")


def from_record(index: int, tag: bytes, payload: bytes) -> Optional[Annotation]:
    """The annotation of one record, or None for a tag that loading passes over."""
    cls = KINDS.get(tag)
    if cls is None:
        return None
    return cls(index=index, record=decode(b"[" + tag + b"]" + payload), **_fields(cls, payload))
