"""Burning annotations into page images (Pillow images or numpy arrays)."""
from __future__ import annotations

from typing import Iterable, Optional, Tuple, Union

import numpy as np

from . import _containertext as ct
from ._headless import HeadlessLayer
from ._library import ffi, lib
from ._text import encode
from .annotations import Annotation
from .container import Container, Page
from .errors import ArgumentError, Error, raise_last_error

__all__ = ["burn", "Annotations"]

Annotations = Union[Page, Iterable[Annotation]]


def _container_of(annotations: Annotations) -> Tuple[bytes, int]:
    """A container text and page number whose loading gives these annotations."""
    if isinstance(annotations, Page):
        return annotations.container.data, annotations.number
    records = [encode(a.record) for a in annotations]
    if not records:
        return b"", 0
    return ct.write([ct.PageBlock(0, ct.frame(records))]), 0


class _Bitmap:
    """A library bitmap owned for the length of a ``with`` block (lock held by the caller)."""

    def __init__(self, width: int, height: int, bits: int) -> None:
        self.handle = lib.vellum_bitmap_create(width, height, bits)
        w, h, stride = ffi.new("int32_t*"), ffi.new("int32_t*"), ffi.new("int32_t*")
        if bits == 1:
            rows = lib.vellum_bitmap_mono_rows(self.handle, w, h, stride)
        else:
            rows = ffi.cast("uint8_t*", lib.vellum_bitmap_pixels(self.handle, w, h, stride))
        if rows == ffi.NULL or w[0] != width or h[0] != height:
            lib.vellum_bitmap_destroy(self.handle)
            raise Error(f"{width} by {height} pixels is beyond the library's bitmaps "
                        "(32767 a side, 2^27 pixels)", code=7)
        self.stride = stride[0]
        # The bitmap's rows as a writable array that shares its memory.
        self.rows = np.frombuffer(ffi.buffer(rows, self.stride * height), np.uint8).reshape(height, self.stride)

    def __enter__(self) -> "_Bitmap":
        return self

    def __exit__(self, *exc) -> None:
        self.rows = None
        lib.vellum_bitmap_destroy(self.handle)


def _mode_of(array: np.ndarray) -> str:
    if array.ndim == 2 and array.dtype == np.bool_:
        return "1"
    if array.ndim == 2 and array.dtype == np.uint8:
        return "L"
    if array.ndim == 3 and array.shape[2] == 3 and array.dtype == np.uint8:
        return "RGB"
    raise ArgumentError(f"an array of {array.dtype} and shape {array.shape} is no page image: burn takes "
                        "bool (1-bit, True white), uint8 grey (H, W) or uint8 RGB (H, W, 3)", code=10)


def _burn_rows(fill, read, width: int, height: int, bits: int, container: bytes, page: int,
               stamps: Optional[str]):
    with HeadlessLayer(stamps) as layer, _Bitmap(width, height, bits) as bitmap:
        fill(bitmap.rows)
        if container and page < 100:
            layer.load(page, container)
            lib.HardDrawAnnotation(layer.key, bitmap.handle)
            if lib.vellum_last_error(ffi.NULL) != 0:
                raise_last_error("the annotations could not be burnt whole")
        return read(bitmap.rows)


def _grey_from_bgrx(pixels: np.ndarray) -> np.ndarray:
    # ITU-R 601 luma, rounded as Pillow's convert("L") rounds it.
    b, g, r = (pixels[..., i].astype(np.uint32) for i in range(3))
    return ((r * 19595 + g * 38470 + b * 7471 + 0x8000) >> 16).astype(np.uint8)


def burn_array(array: np.ndarray, annotations: Annotations, *, stamps: Optional[str] = None) -> np.ndarray:
    """burn() of a numpy array: a new array of the same dtype and shape."""
    mode = _mode_of(array)
    height, width = array.shape[:2]
    container, page = _container_of(annotations)
    if mode == "1":
        packed_width = (width + 7) // 8

        def fill(rows):
            rows[:, :packed_width] = np.packbits(array, axis=1)

        def read(rows):
            return np.unpackbits(rows[:, :packed_width], axis=1, count=width).astype(np.bool_)

        return _burn_rows(fill, read, width, height, 1, container, page, stamps)

    def pixels(rows):
        return rows[:, :width * 4].reshape(height, width, 4)

    def fill(rows):
        view = pixels(rows)
        if mode == "L":
            view[..., :3] = array[..., None]
        else:
            view[..., :3] = array[..., ::-1]
        view[..., 3] = 0

    def read(rows):
        view = pixels(rows)
        return _grey_from_bgrx(view) if mode == "L" else view[..., 2::-1].copy()

    return _burn_rows(fill, read, width, height, 32, container, page, stamps)


def burn_pillow(image, annotations: Annotations, *, stamps: Optional[str] = None):
    """burn() of a Pillow image: a new image of the same mode and size."""
    from PIL import Image

    mode, (width, height) = image.mode, image.size
    if mode not in ("1", "L", "RGB"):
        raise ArgumentError(f"a {mode} image is no page image: burn takes 1, L and RGB images", code=10)
    container, page = _container_of(annotations)
    if mode == "1":
        packed = np.frombuffer(image.tobytes("raw", "1"), np.uint8).reshape(height, (width + 7) // 8)

        def fill(rows):
            rows[:, :packed.shape[1]] = packed

        def read(rows):
            # Pillow decodes a "1" image from the buffer (it never maps one), so this copies once.
            return Image.frombuffer("1", (width, height), rows, "raw", "1", rows.shape[1], 1)

        return _burn_rows(fill, read, width, height, 1, container, page, stamps)
    if mode == "L":
        grey = np.asarray(image)
        result = burn_array(grey, annotations, stamps=stamps)
        return Image.fromarray(result, "L")
    # RGB: Pillow packs and unpacks the library's 0x00RRGGBB rows itself.
    data = image.tobytes("raw", "BGRX")

    def fill(rows):
        if rows.shape[1] == width * 4:
            rows.reshape(-1)[:] = np.frombuffer(data, np.uint8)
        else:
            rows[:, :width * 4] = np.frombuffer(data, np.uint8).reshape(height, width * 4)

    def read(rows):
        # Decoded from BGRX into a new image of Pillow's own, never mapped: one copy.
        return Image.frombuffer("RGB", (width, height), rows, "raw", "BGRX", rows.shape[1], 1)

    return _burn_rows(fill, read, width, height, 32, container, page, stamps)


def burn(image, annotations: Annotations, *, stamps: Optional[str] = None):
    """Burns annotations into a page image and returns a new image of the same kind and
    mode (the given one is not changed), drawn as HardDrawAnnotation draws.

    `image` is a Pillow image of mode "1", "L" or "RGB", or a numpy array: bool (H, W)
    for 1-bit (True white, as numpy.asarray gives a "1" image), uint8 (H, W) grey or uint8
    (H, W, 3) RGB. `annotations` is a container's Page or annotation values (such as
    ``page.annotations`` or a filtered list of them). Grey pages are drawn in colour and
    turned back into grey (ITU-R 601 luma); `stamps` names the stamp library.
    """
    if isinstance(image, np.ndarray):
        return burn_array(image, annotations, stamps=stamps)
    if hasattr(image, "tobytes") and hasattr(image, "mode"):
        return burn_pillow(image, annotations, stamps=stamps)
    raise ArgumentError(f"burn takes a Pillow image or a numpy array, not {type(image).__name__}", code=10)
