"""A live annotation layer for a host that draws in a window of its own."""
from __future__ import annotations

import weakref
from typing import Callable, List, Optional, Tuple

import numpy as np

from ._library import _lock, ffi, lib, locked, new_key, take_string
from ._text import encode
from ._creation import Creation
from ._headless import load_page
from .container import Container, _check_page
from .errors import ArgumentError, Error, OutOfMemoryError, raise_last_error

__all__ = ["Layer"]


def _release(key: int, window) -> None:
    with locked():
        lib.DestroyAnnotation(key)
        lib.vellum_window_destroy(window)


class Layer(Creation[int]):
    """An annotation layer on a window surface of `width` by `height` pixels.

    The host loads a page into it, paints its picture into a numpy array and has the
    layer paint the annotations over it at a zoom and scroll position, and forwards the
    person's mouse messages; ``commands()`` gives the menu commands the layer's popup
    menus posted, which the host passes back with ``menu_command``. The creation
    functions (add_*) take window coordinates of the last paint and return the new
    annotation's index. Menus and dialogs go
    to the scripted backend (answered unattended).

    The window and layer are released by ``close()``, at the end of a ``with`` block or
    when the object is garbage collected, exactly once.
    """

    MOUSEMOVE = 0x0200
    LBUTTONDOWN = 0x0201
    LBUTTONUP = 0x0202
    RBUTTONDOWN = 0x0204

    def __init__(self, width: int, height: int, *, stamps: Optional[str] = None) -> None:
        if width <= 0 or height <= 0:
            raise ArgumentError(f"a layer of {width} by {height} pixels", code=10)
        self.key = new_key()
        with locked():
            self._window = lib.vellum_window_create(width, height, 0)
            if self._window == ffi.NULL:
                raise OutOfMemoryError("the library could not make a window", code=7)
            lib.InitAnnotation(self.key, self._window, 0, ffi.NULL, 0, encode(stamps))
        self._size = (width, height)
        self._finalizer = weakref.finalize(self, _release, self.key, self._window)

    # ---- lifetime ----------------------------------------------------------------

    def close(self) -> None:
        """Releases the window and the layer (a second close does nothing)."""
        self._finalizer()

    @property
    def closed(self) -> bool:
        return not self._finalizer.alive

    def __enter__(self) -> "Layer":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def _live(self) -> None:
        if self.closed:
            raise Error("the layer is closed", code=10)

    # ---- pages -----------------------------------------------------------------

    def load(self, container: Container, page: int) -> int:
        """Empties the layer and loads `page` of the container; the annotations read."""
        self._live()
        n = _check_page(page)
        with locked():
            return load_page(self.key, n, container.data, container.path)

    def store(self, container: Container, page: int) -> None:
        """Stores the layer as `page` of the container (an empty layer removes the page)."""
        self._live()
        n = _check_page(page)
        with locked():
            slot = ffi.new("char**")
            held = ffi.new("char[]", container.data)
            slot[0] = held
            result = lib.StreamSaveAnnotation(self.key, n, slot)
            new = take_string(slot[0]) if slot[0] != held else None
            if result < 0:
                raise_last_error(f"page {n} could not be stored", container.path)
        container._data = new or b""

    def clear(self) -> None:
        """Deletes every annotation of the layer."""
        self._live()
        with locked():
            lib.ClearAnnotation(self.key)

    def _change(self, what: str, call: Callable[[int], int]) -> int:
        if not self._finalizer.alive:
            self._live()
        with _lock:
            index = call(self.key)
            if index < 0:
                raise_last_error(f"{what} was refused")
        return index

    # ---- painting ----------------------------------------------------------------

    def paint(self, picture: np.ndarray, zoom: float = 1.0, scroll: Tuple[int, int] = (0, 0)) -> np.ndarray:
        """Paints the annotations over `picture` in place and returns it.

        `picture` is what the host shows in the window: uint8 RGB (H, W, 3) or uint32
        (H, W) of 0x00RRGGBB, the window's size. The document point `scroll` is shown at
        the window's top-left pixel, scaled by `zoom`: window = (document - scroll) x zoom.
        """
        self._live()
        rgb = picture.ndim == 3 and picture.shape[2:] == (3,) and picture.dtype == np.uint8
        packed = picture.ndim == 2 and picture.dtype == np.uint32
        if not (rgb or packed):
            raise ArgumentError("paint takes uint8 (H, W, 3) RGB or uint32 (H, W) 0x00RRGGBB arrays", code=10)
        height, width = picture.shape[:2]
        if (width, height) != self._size:
            self.resize(width, height)
        with locked():
            w, h, stride = ffi.new("int32_t*"), ffi.new("int32_t*"), ffi.new("int32_t*")
            pixels = lib.vellum_window_pixels(self._window, w, h, stride)
            surface = np.frombuffer(ffi.buffer(pixels, stride[0] * height), np.uint8)
            surface = surface.reshape(height, stride[0])[:, :width * 4].reshape(height, width, 4)
            if rgb:
                surface[..., :3] = picture[..., ::-1]
                surface[..., 3] = 0
            else:
                surface.view(np.uint32)[..., 0] = picture
            lib.vellum_window_invalidate(self._window, ffi.NULL, 0)
            dc = lib.vellum_window_begin_paint(self._window, ffi.NULL, ffi.NULL, ffi.NULL, ffi.NULL, ffi.NULL)
            lib.DrawAnnotation(self.key, float(zoom), int(scroll[0]), int(scroll[1]), 0, 0, 0, dc)
            lib.vellum_window_end_paint(self._window, dc)
            if rgb:
                picture[...] = surface[..., 2::-1]
            else:
                picture[...] = surface.view(np.uint32)[..., 0]
        return picture

    def resize(self, width: int, height: int) -> None:
        """A new window size (the surface is made anew)."""
        self._live()
        with locked():
            lib.vellum_window_set_client_size(self._window, width, height)
        self._size = (width, height)

    # ---- the person's actions ------------------------------------------------------

    def mouse(self, message: int, x: int, y: int) -> None:
        """Forwards a mouse message (Layer.MOUSEMOVE, LBUTTONDOWN, LBUTTONUP, RBUTTONDOWN)
        at a window pixel."""
        self._live()
        with locked():
            lib.MouseMon(self.key, message, 0, (x & 0xFFFF) | ((y & 0xFFFF) << 16))

    def commands(self) -> List[int]:
        """The menu commands posted to the window since the last call."""
        self._live()
        out = []
        command = ffi.new("uint32_t*")
        with locked():
            while lib.vellum_window_next_command(self._window, command):
                out.append(command[0])
        return out

    def menu_command(self, command: int) -> None:
        """Carries out a menu command (one that ``commands()`` gave, or a tool number)."""
        self._live()
        with locked():
            lib.MenuMsg(self.key, command)

