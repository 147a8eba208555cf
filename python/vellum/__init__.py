"""Vellum from Python: annotation containers, burning into page images, live layers.

    import vellum
    from PIL import Image

    container = vellum.Container.open("letter.tif.vlm")
    page = container.page(0)
    for annotation in page.annotations:          # typed, immutable values
        print(annotation)
    page.add_rectangle(100, 100, 400, 200, pen_width=3, fore_color=vellum.rgb(255, 0, 0))
    container.save()

    burnt = vellum.burn(Image.open("letter.tif"), page)   # a new image, same mode
    svg = vellum.render_svg(page)

For many documents on a cluster, see ``vellum.dask.burn_files``.

Contents
    Container, Page          containers in memory; open, from_string, from_file_bytes,
                             page(n), save
    Rectangle ... Stamp      the twelve kinds of annotation (vellum.annotations)
    burn(image, annotations) annotations burnt into a Pillow image or numpy array
    render_svg(annotations)  annotations as SVG
    Layer                    a live layer painting into a numpy array at a zoom and scroll
    Error and subclasses     failures, with the library's code, message, path and errno
    live_objects()           the library's graphics objects alive (0 when nothing leaked)
    code_page()              the code page of the library's texts
    unkept_characters(text)  what of a text that code page cannot hold

Threads
    The library itself is not thread-safe. Every call into it takes the package's one
    lock, so every function and method here may be called from any thread, but the
    library's work (burning, painting, creating, page operations, loading) runs one
    call at a time in a process (a burn holds the lock from making its bitmap to
    reading it back). What runs in Python alone runs on several threads at once:
    Container.open, reading annotations (page.annotations), render_svg, saving. To
    burn in parallel, use processes: ``vellum.dask`` or a multiprocessing pool. A
    Container or Layer object is not itself locked: share one between threads only
    with a lock of your own around its changes.

Texts
    Records hold texts as bytes of the library's code page (Windows-1252 unless its
    settings name another: ``code_page()``); the package takes and gives str
    (characters the code page lacks become '?'; ``unkept_characters(text)`` names them
    beforehand).
"""
from __future__ import annotations

from ._library import live_objects
from .annotations import (Annotation, Ellipse, Freehand, Hilite, Image, Label, Line, Notes, Pointer,
                          Polygon, Polyline, Rectangle, Stamp, rgb)
from ._text import code_page, unkept_characters
from .burning import burn
from .container import Container, Page
from .errors import (ArgumentError, DamagedError, DirectoryFullError, Error, FileError, NoRoomError,
                     OutOfMemoryError, PageRangeError, PictureError, SettingsError, TableFullError,
                     TooLargeError)
from .layer import Layer
from .svg import render_svg

__version__ = "0.1.0"

__all__ = [
    "Container", "Page", "burn", "render_svg", "Layer", "live_objects", "rgb", "code_page", "unkept_characters",
    "Annotation", "Rectangle", "Ellipse", "Hilite", "Line", "Pointer", "Polyline", "Freehand",
    "Polygon", "Image", "Label", "Notes", "Stamp",
    "Error", "FileError", "DamagedError", "PageRangeError", "DirectoryFullError", "TooLargeError",
    "NoRoomError", "OutOfMemoryError", "PictureError", "SettingsError", "ArgumentError", "TableFullError",
]
