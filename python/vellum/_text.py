"""Texts between Python and the library: the one place where str and bytes meet.

Records and the C functions hold texts as Windows-1252 bytes. Every conversion in the
package goes through encode() and decode(), so that another code page changes this
file only.
"""
from __future__ import annotations

from ._library import ffi, lib, locked, take_string

__all__ = ["encode", "decode", "ENCODING"]

ENCODING = "windows-1252"


def encode(text: str | bytes | None) -> bytes:
    """The library's bytes of a text (characters Windows-1252 lacks become '?')."""
    if text is None:
        return b""
    if isinstance(text, bytes):
        return text
    try:
        return text.encode(ENCODING)
    except UnicodeEncodeError:
        with locked():
            converted = take_string(lib.vellum_text_from_utf8(text.encode("utf-8", "surrogatepass")))
        return converted or b""


def decode(data: bytes) -> str:
    """A str of the library's bytes (the five bytes Windows-1252 leaves undefined as
    the library reads them)."""
    try:
        return data.decode(ENCODING)
    except UnicodeDecodeError:
        with locked():
            converted = take_string(lib.vellum_text_to_utf8(ffi.new("char[]", data)))
        return (converted or b"").decode("utf-8", "replace")
