"""A layer on a window that nobody sees, for the package's own work: creating
annotations through the library, page operations, burning. Menus and dialogs go to the
scripted backend, which answers them unattended."""
from __future__ import annotations

from typing import Optional

from . import _containertext as ct
from ._library import ffi, lib, locked, new_key
from ._text import encode
from .errors import DamagedError, OutOfMemoryError, raise_last_error


def load_page(key: int, number: int, data: bytes, path: Optional[str] = None) -> int:
    """Empties layer `key` and loads page `number` of the container text (lock held); the
    annotations read. A page that the damage of a container hides raises DamagedError,
    where the library would load an empty page without a reason."""
    if not data:
        lib.ClearAnnotation(key)
        return 0
    count = lib.StreamLoadAnnotation(key, number, data)
    if count < 0:
        raise_last_error(f"page {number} could not be loaded", path)
    if count == 0:
        pages, problem = ct.parse(data)
        if problem and all(p.number != number for p in pages):
            raise DamagedError(f"the container is damaged ({problem})", code=2, path=path)
    return count


class HeadlessLayer:
    """Owns a 1 by 1 window and the layer on it; use with ``with`` (call with the library
    lock held, which the layer keeps until it is closed)."""

    def __init__(self, stamps: Optional[str] = None) -> None:
        self.key = new_key()
        self._window = ffi.NULL
        self._stamps = encode(stamps)

    def __enter__(self) -> "HeadlessLayer":
        self._lock = locked()
        self._lock.__enter__()
        self._window = lib.vellum_window_create(1, 1, 0)
        if self._window == ffi.NULL:
            self._lock.__exit__(None, None, None)
            raise OutOfMemoryError("the library could not make a window", code=7)
        lib.InitAnnotation(self.key, self._window, 0, ffi.NULL, 0, self._stamps)
        return self

    def __exit__(self, *exc) -> None:
        try:
            lib.DestroyAnnotation(self.key)
            lib.vellum_window_destroy(self._window)
            self._window = ffi.NULL
        finally:
            self._lock.__exit__(*exc)

    def load(self, page: int, text: bytes, path: Optional[str] = None) -> int:
        """Empties the layer and loads `page` of the container text; the annotations read."""
        return load_page(self.key, page, text, path)
