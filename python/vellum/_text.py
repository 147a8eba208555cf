"""Texts between Python and the library: the one place where str and bytes meet.

Records and the C functions hold texts as bytes of the library's code page (Windows-1252
unless its settings name another). Every conversion in the package goes through encode()
and decode(), which leave ASCII to Python (the same bytes in every code page the library
offers) and ask the library for the rest, so they follow its setting.
"""
from __future__ import annotations

from ._library import ffi, lib, locked, take_string

__all__ = ["encode", "decode"]


def encode(text: str | bytes | None) -> bytes:
    """The library's bytes of a text (characters its code page lacks become '?')."""
    if text is None:
        return b""
    if isinstance(text, bytes):
        return text
    if text.isascii():
        return text.encode("ascii")
    with locked():
        converted = take_string(lib.vellum_text_from_utf8(text.encode("utf-8", "surrogatepass")))
    return converted or b""


def decode(data: bytes) -> str:
    """A str of the library's bytes."""
    if data.isascii():
        return data.decode("ascii")
    with locked():
        converted = take_string(lib.vellum_text_to_utf8(ffi.new("char[]", data)))
    return (converted or b"").decode("utf-8", "replace")
