"""A container's text as the library lays it out: a 22-character header, a directory of
25-character lines (page, offset, length) and the pages' blocks of records, each record
framed as ``LENGTH [TAG]PAYLOAD`` and a line feed. Read without the library, for listing
annotations; never trusted past the text's end, however damaged.
"""
from __future__ import annotations

import re
from dataclasses import dataclass
from typing import List, Optional, Sequence, Tuple

HEADER_LENGTH = 22
DIRECTORY_LINE_LENGTH = 25
LAYER_CAPACITY = 300

_DIRECTORY_LINE = re.compile(rb" *([+-]?\d+) +([+-]?\d+) +([+-]?\d+)\n")
_HEADER = re.compile(rb" *([+-]?\d+) +([+-]?\d+)\n")
_RECORD_LENGTH = re.compile(rb" *[+-]?\d+ ?")


@dataclass(frozen=True)
class PageBlock:
    number: int
    block: bytes

    def records(self) -> List[Tuple[bytes, bytes]]:
        """(tag, payload) of each record of the block, as the library's reader frames them;
        reading stops at a record without its length in front."""
        records = []
        position, block = 0, self.block
        while position < len(block):
            bracket = block.find(b"[", position)
            if bracket < 0 or not _RECORD_LENGTH.fullmatch(block, position, bracket):
                break
            close = block.find(b"]", bracket + 1)
            if close < 0:
                break
            end = block.find(b"\n", close + 1)
            if end < 0:
                end = len(block)
            records.append((block[bracket + 1:close], block[close + 1:end]))
            position = end + 1
        return records


def from_file_form(data: bytes) -> bytes:
    """The memory form of a container as its file holds it: every CR dropped, a 0x1A ends
    the data (the library's conversion)."""
    from ._library import ffi, lib, locked, take_string
    from .errors import raise_last_error

    with locked():
        converted = take_string(lib.vellum_container_from_file_form(data, len(data)))
        if converted is None:
            raise_last_error("the container file's bytes could not be converted")
    return converted


def to_file_form(text: bytes) -> bytes:
    """The bytes of a container file: every line feed written as CR LF."""
    return text.replace(b"\n", b"\r\n")


def is_file_form(text: bytes) -> bool:
    return b"\r" in text or b"\x1a" in text


def parse(text: bytes) -> Tuple[List[PageBlock], Optional[str]]:
    """The pages of a container in directory order, up to the first damage, and what that
    damage is (None for a sound header and directory)."""
    if not text:
        return [], None
    header = _HEADER.match(text, 0)
    if not header:
        return [], "offset 0: the header is not two numbers and a line feed"
    directory_length = int(header.group(2))
    start = header.end()
    if directory_length <= 0 or directory_length % DIRECTORY_LINE_LENGTH:
        return [], f"offset 0: the directory length {directory_length} is not a positive multiple of 25"
    if start + directory_length > len(text):
        return [], f"offset 0: the directory of {directory_length} characters runs past the end"
    pages = []
    for line_start in range(start, start + directory_length, DIRECTORY_LINE_LENGTH):
        line = _DIRECTORY_LINE.fullmatch(text, line_start, line_start + DIRECTORY_LINE_LENGTH)
        if not line:
            return pages, f"offset {line_start}: a directory line that is not three numbers"
        number, offset, length = (int(g) for g in line.groups())
        if not 0 <= number <= 99 or offset < 0 or length < 0 or offset + length > len(text):
            return pages, (f"offset {line_start}: page {number}'s block (offset {offset}, "
                           f"length {length}) lies outside the container")
        pages.append(PageBlock(number, text[offset:offset + length]))
    return pages, None


def write(pages: Sequence[PageBlock]) -> bytes:
    """The header, directory and blocks that the library writes for these pages."""
    directory = DIRECTORY_LINE_LENGTH * len(pages)
    total = HEADER_LENGTH + directory + sum(len(p.block) for p in pages)
    out = [b"%10d %10d\n" % (total, directory)]
    offset = HEADER_LENGTH + directory
    for page in pages:
        out.append(b"%2d %10d %10d\n" % (page.number, offset, len(page.block)))
        offset += len(page.block)
    out.extend(page.block for page in pages)
    return b"".join(out)


def frame(records: Sequence[bytes]) -> bytes:
    """A block of records ("[TAG]PAYLOAD" each), framed with their lengths."""
    return b"".join(b"%d %s\n" % (len(r) + 1, r) for r in records)
