"""Exceptions: every failure of the library is raised as a vellum.Error subclass.

Each carries what vellum_last_error said: ``code`` (one of the VELLUM_ERROR_* numbers),
``message`` (the library's text, naming the file and the system's reason), ``path``
(the file the call was about, when it was about one) and ``errno`` (the system's error
number, 0 when the failure was not the system's).
"""
from __future__ import annotations

from typing import Dict, Optional, Type

from ._library import ffi, lib

__all__ = [
    "Error", "FileError", "DamagedError", "PageRangeError", "DirectoryFullError",
    "TooLargeError", "NoRoomError", "OutOfMemoryError", "PictureError", "SettingsError",
    "ArgumentError", "TableFullError", "raise_last_error",
]


class Error(Exception):
    """A call into the library failed; see ``code``, ``message``, ``path``, ``errno``."""

    code: int = 0

    def __init__(self, message: str, *, code: Optional[int] = None, path: Optional[str] = None,
                 errno: int = 0) -> None:
        super().__init__(message)
        if code is not None:
            self.code = code
        self.message = message
        self.path = path
        self.errno = errno


def _kind(name: str, code: int, doc: str, *bases: type) -> Type[Error]:
    return type(name, (Error,) + bases, {"code": code, "__doc__": doc, "__module__": __name__})


FileError = _kind("FileError", 1, "A file could not be opened, read, written, renamed or deleted.")
DamagedError = _kind("DamagedError", 2, "A container's header or directory cannot be read whole.")
PageRangeError = _kind("PageRangeError", 3, "A page number above 99, given or made by renumbering.")
DirectoryFullError = _kind("DirectoryFullError", 4, "A 101st page.")
TooLargeError = _kind("TooLargeError", 5, "A file or string longer than any container (256 MiB).")
NoRoomError = _kind("NoRoomError", 6, "The destination cannot hold the new container.")
OutOfMemoryError = _kind("OutOfMemoryError", 7, "The library ran out of memory.")
PictureError = _kind("PictureError", 8, "A picture could not be read.")
SettingsError = _kind("SettingsError", 9, "The settings file exists but could not be read.")
ArgumentError = _kind("ArgumentError", 10, "The call was refused for its arguments.", ValueError)
TableFullError = _kind("TableFullError", 11, "The layer holds 300 annotations already.")

_BY_CODE: Dict[int, Type[Error]] = {
    cls.code: cls for cls in (FileError, DamagedError, PageRangeError, DirectoryFullError,
                              TooLargeError, NoRoomError, OutOfMemoryError, PictureError,
                              SettingsError, ArgumentError, TableFullError)
}


def raise_last_error(what: str, path: Optional[str] = None) -> None:
    """Raises the Error that vellum_last_error describes (call with the library lock held,
    right after the failing call). ``what`` words a failure the library gave no reason for."""
    from ._text import decode

    text = ffi.new("const char**")
    code = lib.vellum_last_error(text)
    message = decode(ffi.string(text[0])) if text[0] != ffi.NULL else ""
    errno = lib.vellum_last_system_error()
    cls = _BY_CODE.get(code, Error)
    raise cls(message or what, code=code, path=path, errno=errno)
