"""Containers: the annotations of up to 100 pages (0 to 99) of one document.

A Container is a value in memory (the container's text in its memory form, one line
feed per line end). ``Container.open`` reads a file, ``from_string`` a string a host kept;
changes (adding, deleting, page operations) go through the library's own functions and
change only this value until ``save()`` writes it.
"""
from __future__ import annotations

import fcntl
import os
import tempfile
from typing import Callable, Iterator, Optional, Tuple, Union

from . import _containertext as ct
from ._headless import HeadlessLayer
from ._library import ffi, lib, take_string
from ._text import encode
from ._creation import Creation
from .annotations import Annotation, from_record
from .errors import DamagedError, FileError, PageRangeError, TooLargeError, raise_last_error

__all__ = ["Container", "Page"]

PathLike = Union[str, "os.PathLike[str]"]
LARGEST_CONTAINER = 256 << 20
PAGES = 100


def _check_page(number: int) -> int:
    if not isinstance(number, int) or not 0 <= number < PAGES:
        raise PageRangeError(f"page {number!r} is outside 0 to 99", code=3)
    return number


class Container:
    """The annotations of a document's pages, as the library stores them."""

    def __init__(self, text: Union[str, bytes] = b"", *, path: Optional[PathLike] = None) -> None:
        """A container of this text in memory form; ``Container()`` is an empty one.
        Prefer ``open``, ``from_string`` and ``from_file_bytes``."""
        data = encode(text)
        if len(data) > LARGEST_CONTAINER:
            raise TooLargeError("a string longer than any container (256 MiB)", code=5)
        self._data = data
        self.path: Optional[str] = os.fspath(path) if path is not None else None

    # ---- reading ---------------------------------------------------------------

    @classmethod
    def open(cls, path: PathLike) -> "Container":
        """Reads a container file (a missing file is an empty container, as the library
        reads it); ``save()`` writes it back there."""
        name = os.fspath(path)
        try:
            with open(name, "rb") as f:
                data = f.read(LARGEST_CONTAINER * 2 + 1)
        except FileNotFoundError:
            data = b""
        except OSError as e:
            raise FileError(f"cannot read {name}: {e.strerror}", code=1, path=name, errno=e.errno) from None
        if len(data) > LARGEST_CONTAINER * 2:
            raise TooLargeError(f"{name}: longer than any container (256 MiB)", code=5, path=name)
        return cls(ct.from_file_form(data), path=name)

    @classmethod
    def from_file_bytes(cls, data: bytes) -> "Container":
        """A container of a file's bytes as ``open`` reads them: CR LF line ends become line
        feeds and a 0x1A byte ends the data."""
        if len(data) > LARGEST_CONTAINER * 2:
            raise TooLargeError("bytes longer than any container file (256 MiB)", code=5)
        return cls(ct.from_file_form(bytes(data)))

    @classmethod
    def from_string(cls, text: Union[str, bytes]) -> "Container":
        """A container of a string a host kept. A string as the file holds it (CR LF
        line ends, a 0x1A at the end) is turned into the memory form first."""
        data = encode(text)
        return cls(ct.from_file_form(data) if ct.is_file_form(data) else data)

    @property
    def data(self) -> bytes:
        """The container in memory form, as the library's Stream functions take it."""
        return self._data

    @property
    def text(self) -> str:
        """The container in memory form as a str."""
        from ._text import decode
        return decode(self._data)

    def file_bytes(self) -> bytes:
        """The container as its file holds it (CR LF line ends)."""
        return ct.to_file_form(self._data)

    def _pages(self) -> Tuple[list, Optional[str]]:
        return ct.parse(self._data)

    @property
    def page_numbers(self) -> Tuple[int, ...]:
        """The numbers of the pages held, in ascending order."""
        return tuple(sorted({p.number for p in self._pages()[0]}))

    def page(self, number: int) -> "Page":
        """Page `number` (0 to 99), held or not (a page not held has no annotations)."""
        return Page(self, _check_page(number))

    def __iter__(self) -> Iterator["Page"]:
        return (Page(self, n) for n in self.page_numbers)

    def __len__(self) -> int:
        return len(self.page_numbers)

    def __contains__(self, number: object) -> bool:
        return number in self.page_numbers

    def __repr__(self) -> str:
        where = f" {self.path!r}" if self.path else ""
        return f"<vellum.Container{where} pages={list(self.page_numbers)}>"

    # ---- page operations -------------------------------------------------------

    def _edit_in_place(self, call: Callable, what: str, extra: int = 0) -> int:
        with HeadlessLayer() as layer:
            buffer = ffi.new("char[]", self._data + b"\0" * extra)
            result = call(layer.key, buffer, len(buffer))
            if result < 0:
                raise_last_error(what, self.path)
            self._data = ffi.string(buffer)
            return result

    def remove_page(self, number: int) -> None:
        """Removes page `number`; the pages behind it move one forward, also when the
        container holds nothing for page `number` itself."""
        n = _check_page(number)
        pages, problem = self._pages()
        if not problem and pages and all(p.number != n for p in pages):
            # The library leaves such a container as it is, which would leave the later
            # pages' annotations one page behind their pages.
            self._data = ct.write([ct.PageBlock(p.number - (p.number > n), p.block) for p in pages])
            return
        self._edit_in_place(lambda key, buf, _: lib.StreamRemoveAnnotation(key, n, buf),
                            f"page {n} could not be removed")

    def insert_page(self, number: int) -> None:
        """Moves the pages from `number` on one back, leaving `number` free."""
        n = _check_page(number)
        self._edit_in_place(lambda key, buf, _: lib.StreamInsertAnnotation(key, n, buf),
                            f"no page could be inserted at {n}")

    def exchange_pages(self, first: int, second: int) -> None:
        """Exchanges the annotations of two pages."""
        a, b = _check_page(first), _check_page(second)
        self._edit_in_place(lambda key, buf, _: lib.StreamExchangeAnnotation(key, a, b, buf),
                            f"pages {a} and {b} could not be exchanged")

    def copy_page(self, page: int, destination: "Container", destination_page: int) -> None:
        """Copies `page` of this container to `destination_page` of another (which must
        hold a container); the destination's pages from there on move one back."""
        src, dst = _check_page(page), _check_page(destination_page)
        source = self._data
        destination._edit_in_place(
            lambda key, buf, size: lib.StreamCopyAnnotationBounded(key, src, source, dst, buf, size),
            f"page {src} could not be copied", extra=len(source) + ct.DIRECTORY_LINE_LENGTH)

    # ---- saving ----------------------------------------------------------------

    def save(self, path: Optional[PathLike] = None) -> None:
        """Writes the container to `path` (by default the file it was opened from) as the
        library does: to a temporary file in the same folder, flushed, then renamed over
        the old one, holding the library's writer lock on the folder, so the file is
        never half written and another process's save waits. A container without pages
        deletes the file."""
        if path is None and self.path is None:
            raise FileError("the container has no file to save to (give a path)", code=1)
        name = os.fspath(path) if path is not None else self.path
        target = os.path.realpath(name)
        folder = os.path.dirname(target) or "."
        try:
            lock = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
        except OSError as e:
            raise FileError(f"cannot write {name}: {e.strerror}", code=1, path=name, errno=e.errno) from None
        try:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not self.page_numbers:
                if os.path.exists(target):
                    os.unlink(target)
                return
            fd, temporary = tempfile.mkstemp(prefix=".vellum~py.", dir=folder)
            try:
                with os.fdopen(fd, "wb") as f:
                    f.write(self.file_bytes())
                    f.flush()
                    os.fsync(f.fileno())
                if os.path.exists(target):
                    os.chmod(temporary, os.stat(target).st_mode & 0o7777)
                else:
                    os.chmod(temporary, 0o666 & ~_umask())
                os.replace(temporary, target)
            except BaseException:
                if os.path.exists(temporary):
                    os.unlink(temporary)
                raise
        except OSError as e:
            raise FileError(f"cannot write {name}: {e.strerror}", code=1, path=name, errno=e.errno) from None
        finally:
            os.close(lock)
        self.path = name


def _umask() -> int:
    mask = os.umask(0)
    os.umask(mask)
    return mask


class Page(Creation[Optional[Annotation]]):
    """One page of a container: its annotations, and the creation functions (add_*), whose
    positions are document units; each returns the new annotation's value."""

    def __init__(self, container: Container, number: int) -> None:
        self.container = container
        self.number = number

    def __repr__(self) -> str:
        return f"<vellum.Page {self.number} of {self.container!r}>"

    def records(self) -> Tuple[bytes, ...]:
        """The page's records ("[TAG]payload" each) that loading would read, in order."""
        pages, problem = self.container._pages()
        held = [p for p in pages if p.number == self.number]
        if problem and not held:
            raise DamagedError(f"the container is damaged ({problem})", code=2, path=self.container.path)
        return tuple(b"[" + tag + b"]" + payload for p in held for tag, payload in p.records())

    @property
    def annotations(self) -> Tuple[Annotation, ...]:
        """The page's annotations in z-order (bottom first), numbered as loading numbers
        them; records of unknown kinds are passed over as loading passes them."""
        out = []
        for record in self.records():
            tag, payload = record[1:].split(b"]", 1)
            annotation = from_record(len(out), tag, payload)
            if annotation is not None and len(out) < ct.LAYER_CAPACITY:
                out.append(annotation)
        return tuple(out)

    def __len__(self) -> int:
        return len(self.annotations)

    def __iter__(self) -> Iterator[Annotation]:
        return iter(self.annotations)

    # ---- changes through the library ------------------------------------------------

    def _change(self, what: str, call: Callable[[int], int]) -> Optional[Annotation]:
        container = self.container
        with HeadlessLayer() as layer:
            layer.load(self.number, container.data, container.path)
            index = call(layer.key)
            if index < 0:
                raise_last_error(f"{what} was refused")
            slot = ffi.new("char**")
            held = ffi.new("char[]", container.data)
            slot[0] = held
            result = lib.StreamSaveAnnotation(layer.key, self.number, slot)
            new = take_string(slot[0]) if slot[0] != held else None
            if result < 0:
                raise_last_error(f"page {self.number} could not be stored", container.path)
            container._data = new or b""
        annotations = self.annotations
        return annotations[index] if 0 <= index < len(annotations) else None

    def delete(self, index: int) -> None:
        """Deletes the annotation with this index (the ones above move down one)."""
        if not 0 <= index < len(self.annotations):
            raise IndexError(f"page {self.number} has no annotation {index}")
        self._change("deleting", lambda key: (lib.DeleteByIndex(key, index), 0)[1])

    def clear(self) -> None:
        """Deletes every annotation of the page (the container no longer holds it)."""
        self._change("clearing", lambda key: (lib.ClearAnnotation(key), 0)[1])
