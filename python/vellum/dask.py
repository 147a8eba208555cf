"""Burning many documents on a Dask cluster (dask.distributed), inputs and outputs as
paths or fsspec URLs.

    from distributed import Client
    import vellum.dask

    client = Client("tcp://scheduler:8786")
    summary = vellum.dask.burn_files(client, "s3://scans/2027-01/*.tif", "s3://burnt/2027-01/")
    print(summary)                 # what was written, what failed and why

One task a document: the worker fetches the picture and its container beside it
(PICTURE.vlm, as the viewer keeps it), has ``vellum burn`` burn them and publishes the
result under the output's name, so every output is byte for byte what ``vellum burn`` of
the same file writes. Each worker keeps its tools running (``vellum burn --serve``, one
a worker thread) and hands them its documents one by one: starting the tool costs about
as much as burning a small page. The tool runs as a subprocess of the worker rather than through
the binding: burning in the worker would need the picture decoded and encoded by Pillow,
whose encoders write other bytes than the tool's, for no speed to speak of
(docs/scale-out.md has the figures). The worker's process itself is not held in the
library's lock, so a worker of several threads burns that many documents at once.

Outputs appear whole or not at all: the tool writes into a folder of the task's own,
and its file is then linked (local folders) or uploaded (object stores) to its name.
An output that is already there is not written again, so a task that a killed worker
left and the scheduler ran again, or a second run over the same folder, finishes what
is missing and nothing twice (``overwrite=True`` replaces what is there).
"""
from __future__ import annotations

import atexit
import contextlib
import ctypes
import os
import posixpath
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import uuid
from dataclasses import dataclass, field
from typing import Callable, Dict, Iterable, List, Optional, Sequence, Union

import fsspec

__all__ = ["burn_files", "BurnSummary", "BurnResult"]

# The tool's exit status for a document it could not burn (unreadable picture, damaged
# container): reported at once, never retried.
_DOCUMENT_FAILED = 1
_TEMPORARY = ".vellum-burn-"


@dataclass(frozen=True)
class BurnResult:
    """One document: its output, and whether it was written now or was there already."""
    input: str
    output: str
    written: bool
    seconds: float
    worker: str = ""


@dataclass
class BurnSummary:
    """What ``burn_files`` did: the documents burnt, and those that failed with why."""
    done: List[BurnResult] = field(default_factory=list)
    failed: Dict[str, str] = field(default_factory=dict)

    @property
    def ok(self) -> bool:
        return not self.failed

    def __str__(self) -> str:
        written = sum(r.written for r in self.done)
        lines = [f"{written} written, {len(self.done) - written} there already, {len(self.failed)} failed"]
        lines += [f"  {name}: {reason}" for name, reason in sorted(self.failed.items())]
        return "\n".join(lines)


class DocumentFailed(Exception):
    """The tool refused a document (its message says why); never retried."""


def _die_with_parent() -> None:
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


# The tool ends with its worker, so that a killed worker leaves no burn running on.
# setpriv (util-linux) asks for that without a preexec_fn, which would make Python fork
# the whole worker where it can otherwise vfork: measured, a fork costs tens of
# milliseconds a document in a worker of a few hundred MB.
_SETPRIV = shutil.which("setpriv")


def _tool_command(command: List[str]) -> List[str]:
    return [_SETPRIV, "--pdeathsig", "KILL", "--", *command] if _SETPRIV else command


def _run_tool(command: List[str]) -> subprocess.CompletedProcess:
    if _SETPRIV:
        return subprocess.run(_tool_command(command), capture_output=True, text=True, errors="replace")
    return subprocess.run(command, capture_output=True, text=True, errors="replace", preexec_fn=_die_with_parent)


class _ToolEnded(OSError):
    """The resident tool ended (or could not be talked to) before it answered."""


class _ResidentTool:
    """One ``vellum burn --serve`` of this process: requests PICTURE NUL OUT NUL, answers
    "STATUS LENGTH" and the messages the burn wrote, so that a document costs its burn and
    not the start of the tool as well (most of a small page's time)."""

    # A tool is started afresh after this many documents, so that whatever it keeps
    # (caches, a slow leak) stays bounded over a run of millions.
    DOCUMENTS = 1000

    def __init__(self, command: List[str]):
        preexec = None if _SETPRIV else _die_with_parent
        self._process = subprocess.Popen(_tool_command([*command, "--serve"]), stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, preexec_fn=preexec)
        self.served = 0

    def burn(self, picture: str, output: str) -> subprocess.CompletedProcess:
        request = os.fsencode(picture) + b"\0" + os.fsencode(output) + b"\0"
        try:
            self._process.stdin.write(request)
            self._process.stdin.flush()
            header = self._process.stdout.readline()
            status, length = (int(word) for word in header.split())
            messages = self._process.stdout.read(length)
            if len(messages) != length:
                raise ValueError("short answer")
        except (OSError, ValueError) as error:
            self.close()
            raise _ToolEnded(f"vellum burn --serve ended with status {self._process.returncode}") from error
        self.served += 1
        return subprocess.CompletedProcess(picture, status, "", messages.decode("utf-8", "replace"))

    def close(self) -> None:
        with contextlib.suppress(OSError):
            self._process.stdin.close()
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        with contextlib.suppress(OSError):
            self._process.stdout.close()


class _ResidentTools:
    """The idle resident tools of this process by command line; each thread of a worker
    takes one of its own for a burn and gives it back."""

    def __init__(self):
        self._lock = threading.Lock()
        self._idle: Dict[tuple, List[_ResidentTool]] = {}

    def burn(self, command: List[str], picture: str, output: str) -> subprocess.CompletedProcess:
        key = tuple(command)
        with self._lock:
            idle = self._idle.setdefault(key, [])
            tool = idle.pop() if idle else None
        fresh = tool is None
        if fresh:
            tool = _ResidentTool(command)
        try:
            done = tool.burn(picture, output)
        except _ToolEnded:
            if fresh:
                raise
            # An idle tool can end between documents (its thread's parent went, a signal):
            # the document is burnt once more by a tool started for it.
            tool = _ResidentTool(command)
            done = tool.burn(picture, output)
        if tool.served >= _ResidentTool.DOCUMENTS:
            tool.close()
        else:
            with self._lock:
                self._idle.setdefault(key, []).append(tool)
        return done

    def close(self) -> None:
        with self._lock:
            tools = [tool for idle in self._idle.values() for tool in idle]
            self._idle.clear()
        for tool in tools:
            tool.close()


_resident = _ResidentTools()
atexit.register(_resident.close)


def _is_local(fs) -> bool:
    return "file" in (fs.protocol if isinstance(fs.protocol, (tuple, list)) else (fs.protocol,))


def _stage(fs, url: str, folder: Optional[str]) -> str:
    """The document (and its container beside it) as local files."""
    if _is_local(fs):
        return fs._strip_protocol(url)
    local = os.path.join(folder, posixpath.basename(fs._strip_protocol(url)))
    fs.get(url, local)
    if fs.exists(url + ".vlm"):
        fs.get(url + ".vlm", local + ".vlm")
    return local


def _publish(fs, local: str, url: str, overwrite: bool) -> bool:
    """Puts the finished file at `url`; False when an output was there already."""
    if _is_local(fs):
        target = fs._strip_protocol(url)
        if overwrite:
            os.replace(local, target)
            return True
        try:
            os.link(local, target)  # fails when the output exists: never two writers
        except FileExistsError:
            return False
        finally:
            if os.path.exists(local):
                os.unlink(local)
        return True
    if not overwrite and fs.exists(url):
        return False
    fs.put(local, url)  # an object store's put is whole or nothing
    return True


def _tool_pages(pages: Union[str, Iterable[int]]) -> str:
    """Pages as the package counts them, from 0 ("0,2,5-9", or the numbers themselves),
    in the tool's -p, which counts them from 1 as people and PDF readers do."""
    items = pages.split(",") if isinstance(pages, str) else [str(page) for page in pages]
    shown = []
    for item in items:
        ends = item.strip().split("-")
        if not 1 <= len(ends) <= 2 or not all(end.strip().isdigit() for end in ends):
            raise ValueError(f"pages {pages!r}: {item!r} is no page from 0 nor a range of them (0,2,5-9)")
        shown.append("-".join(str(int(end) + 1) for end in ends))
    if not shown:
        raise ValueError(f"pages {pages!r} names no page")
    return ",".join(shown)


def burn_document(input_url: str, output_url: str, *, vellum: str = "vellum",
                  pages: Optional[Union[str, Iterable[int]]] = None,
                  stamps: Optional[str] = None, overwrite: bool = False, run: str = "",
                  storage_options: Optional[dict] = None, resident: bool = True) -> BurnResult:
    """Burns one document as a task does (on any machine with the tool); the result.
    With `resident`, the burn is done by a ``vellum burn --serve`` that this process keeps
    running for the documents after it; otherwise by a ``vellum burn`` of its own.
    Raises DocumentFailed for a document the tool refuses, OSError for storage faults."""
    start = time.monotonic()
    in_fs, _ = fsspec.core.url_to_fs(input_url, **(storage_options or {}))
    out_fs, _ = fsspec.core.url_to_fs(output_url, **(storage_options or {}))
    if not overwrite and out_fs.exists(output_url):
        return BurnResult(input_url, output_url, False, time.monotonic() - start)
    name = posixpath.basename(out_fs._strip_protocol(output_url))
    extension = os.path.splitext(name)[1]
    local_output = _is_local(out_fs)
    with contextlib.ExitStack() as cleanup:
        # Remote inputs and outputs pass through a scratch folder of the worker; local ones
        # need none (each folder made and removed costs milliseconds on some file systems).
        scratch = None
        if not (_is_local(in_fs) and local_output):
            scratch = cleanup.enter_context(tempfile.TemporaryDirectory(prefix="vellum-burn-"))
        picture = _stage(in_fs, input_url, scratch)
        folder = scratch
        if local_output:
            # A folder of the task's own beside the output, so that publishing is a link on
            # the same file system and whatever a killed tool left goes with the folder.
            outputs = os.path.dirname(out_fs._strip_protocol(output_url))
            out_fs.makedirs(outputs, exist_ok=True)
            folder = tempfile.mkdtemp(prefix=f"{_TEMPORARY}{run}-", dir=outputs)
            cleanup.callback(shutil.rmtree, folder, True)
        burnt = os.path.join(folder, f"burnt{extension}")
        command = [vellum, "burn"]
        if pages is not None:
            command += ["-p", _tool_pages(pages)]
        if stamps:
            command += ["--stamps", stamps]
        if resident:
            done = _resident.burn(command, picture, burnt)
        else:
            done = _run_tool([*command, "-o", burnt, "--", picture])
        if done.returncode == _DOCUMENT_FAILED:
            reasons = [line.removeprefix("vellum: ") for line in done.stderr.splitlines()
                       if line.startswith("vellum: ")]
            raise DocumentFailed("; ".join(reasons) or done.stderr.strip() or "vellum burn failed")
        if done.returncode != 0:
            raise OSError(f"vellum burn ended with status {done.returncode}: {done.stderr.strip()}")
        if not local_output:
            out_fs.makedirs(posixpath.dirname(out_fs._strip_protocol(output_url)), exist_ok=True)
        written = _publish(out_fs, burnt, output_url, overwrite)
    worker = ""
    try:
        from distributed import get_worker
        worker = get_worker().address
    except (ImportError, ValueError):
        pass
    return BurnResult(input_url, output_url, written, time.monotonic() - start, worker)


def _task(input_url: str, output_url: str, options: dict):
    try:
        return burn_document(input_url, output_url, **options)
    except DocumentFailed as failed:
        return failed  # a result, so that dask does not retry it


def _expand(inputs: Union[str, Sequence[str]], storage_options: dict) -> List[str]:
    if isinstance(inputs, str):
        fs, _ = fsspec.core.url_to_fs(inputs, **storage_options)
        protocol = fs.protocol[0] if isinstance(fs.protocol, (tuple, list)) else fs.protocol
        found = sorted(fs.glob(inputs)) if any(c in inputs for c in "*?[") else [inputs]
        if "://" in inputs:
            found = [p if "://" in p else f"{protocol}://{p}" for p in found]
        return [p for p in found if not p.endswith(".vlm")]
    return list(inputs)


def _output_of(output: Union[str, Callable[[str], str]]) -> Callable[[str], str]:
    if callable(output):
        return output
    folder = output.rstrip("/")
    return lambda url: folder + "/" + posixpath.basename(url.rstrip("/"))


def _remove_temporaries(output: Union[str, Callable], run: str, storage_options: dict) -> None:
    # Temporaries that killed workers left beside local outputs.
    if callable(output):
        return
    fs, path = fsspec.core.url_to_fs(output, **storage_options)
    if _is_local(fs) and os.path.isdir(path):
        for entry in os.listdir(path):
            if entry.startswith(f"{_TEMPORARY}{run}-"):
                shutil.rmtree(os.path.join(path, entry), ignore_errors=True)


def burn_files(client, inputs: Union[str, Iterable[str]], output: Union[str, Callable[[str], str]], *,
               vellum: str = "vellum", pages: Optional[Union[str, Iterable[int]]] = None,
               stamps: Optional[str] = None,
               retries: int = 2, overwrite: bool = False, progress: bool = True,
               storage_options: Optional[dict] = None, resident: bool = True) -> BurnSummary:
    """Burns the annotations of every input document on the cluster of `client`.

    `inputs` are paths or fsspec URLs (or one glob of them, such as "s3://scans/*.tif");
    each document's container is the file of its name with ".vlm" added beside it, and a
    document without one is written unchanged. `output` is a folder (path or URL) that
    gets each output under its input's name, or a function from an input to its output.
    `vellum` is the tool on the workers (a name on their PATH or a path), `pages` the
    pages to write, counted from 0 as the package counts them ("0,2,5-9" or a list of
    numbers; the tool's -p, which counts from 1, is given them plus one), and `stamps`
    its --stamps. Storage faults and lost workers are retried `retries`
    times; a document the tool refuses (unreadable picture, damaged container) fails at
    once. With `progress`, dask's own progress bar shows the run (text on a terminal, a
    widget in a notebook). With `resident` (the default) each worker keeps ``vellum burn
    --serve`` tools running and hands them its documents one by one, instead of starting
    ``vellum burn`` for each (which costs as much as burning a small page); the outputs
    are the same bytes either way. Returns the summary: results of the documents done, and each
    failed document with the reason.
    """
    from distributed import progress as show_progress, wait

    if pages is not None:
        # A generator is read once, here; pages that do not read are refused before any task.
        pages = pages if isinstance(pages, str) else list(pages)
        _tool_pages(pages)
    options_storage = dict(storage_options or {})
    names = _expand(inputs, options_storage)
    output_of = _output_of(output)
    run = uuid.uuid4().hex[:8]
    options = dict(vellum=vellum, pages=pages, stamps=stamps, overwrite=overwrite, run=run,
                   storage_options=options_storage, resident=resident)
    # One message to the scheduler for all the tasks, not one a task.
    futures = client.map(_task, names, [output_of(name) for name in names], [options] * len(names),
                         retries=retries, pure=False, key=[f"vellum-burn-{run}-{i}" for i in range(len(names))])
    if progress:
        show_progress(futures)
    wait(futures)
    summary = BurnSummary()
    # The results in one gather: fetched one by one, each would cost a round trip.
    finished = [f for f in futures if f.status == "finished"]
    results = dict(zip((f.key for f in finished), client.gather(finished)))
    for name, future in zip(names, futures):
        if future.key not in results:
            error = future.exception()
            summary.failed[name] = f"{type(error).__name__}: {error}"
            continue
        result = results[future.key]
        if isinstance(result, DocumentFailed):
            summary.failed[name] = str(result)
        else:
            summary.done.append(result)
    _remove_temporaries(output, run, options_storage)
    return summary
