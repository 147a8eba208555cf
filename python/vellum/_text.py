"""Texts between Python and the library: the one place where str and bytes meet.

Records and the C functions hold texts as bytes of the library's code page (Windows-1252
unless its settings name another). Every conversion in the package goes through encode()
and decode(), which leave ASCII to Python (the same bytes in every code page the library
offers) and ask the library for the rest, so they follow its setting.
"""
from __future__ import annotations

from ._library import ffi, lib, locked, take_string

__all__ = ["encode", "decode", "code_page", "unkept_characters"]


def code_page() -> int:
    """The code page of the library's texts: 1252 unless the settings file's [Vellum]
    CODEPAGE names another (874, 1250 to 1258, or 65001 for UTF-8)."""
    with locked():
        return lib.vellum_text_code_page()


def unkept_characters(text: str) -> str:
    """The characters of `text` that the code page cannot hold, each once in the order
    met ("" when it holds them all): ask before storing what a person typed, so that
    nothing becomes '?' without their say."""
    if text.isascii():
        return ""
    with locked():
        found = take_string(lib.vellum_text_unkept(text.encode("utf-8", "surrogatepass")))
    return (found or b"").decode("utf-8", "replace")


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
