"""The compiled binding and the one lock that every call into the library takes.

The library keeps its layers, windows and graphics objects in tables that are not
safe for threads, so the package never lets two threads into it at once: every call
into libvellum.so happens inside ``locked()``. cffi releases the GIL during the C
call, so other Python threads keep running while one of them is in the library.
"""
from __future__ import annotations

import itertools
import threading
from ._vellum import ffi, lib

__all__ = ["ffi", "lib", "locked", "new_key", "take_string"]

_lock = threading.RLock()
# Layer keys of this process; the library allows any 32-bit key, so counting from a
# high start keeps clear of keys that a host might also use through ctypes.
_keys = itertools.count(0x5645_0000)


def locked() -> "threading.RLock":
    """The package's library lock (re-entrant), to hold with ``with`` around library calls."""
    return _lock


def new_key() -> int:
    """A layer key that no other layer of this process uses."""
    with _lock:
        return next(_keys)


def take_string(pointer) -> bytes | None:
    """The bytes of a string that the library allocated, released with vellum_free."""
    if pointer == ffi.NULL:
        return None
    try:
        return ffi.string(pointer)
    finally:
        lib.vellum_free(pointer)


def live_objects() -> int:
    """Graphics objects of the library alive now (0 when nothing leaked)."""
    with _lock:
        return lib.vellum_live_objects()
