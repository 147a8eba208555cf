"""vellum.dask on a real cluster of worker processes on the loopback address."""
import filecmp
import logging
import os
import subprocess

import pytest
from PIL import Image

from conftest import SAMPLE

distributed = pytest.importorskip("distributed")
import vellum.dask  # noqa: E402

DOCUMENTS = 100


@pytest.fixture(scope="module")
def documents(tmp_path_factory, cli):
    """100 documents (bilevel TIFFs and colour PNGs, most with a container beside them),
    two of them damaged, and what `vellum burn` writes for the sound ones."""
    folder = tmp_path_factory.mktemp("documents")
    page = Image.open(SAMPLE).crop((0, 0, 1000, 1200))
    container = (SAMPLE.parent / (SAMPLE.name + ".vlm")).read_bytes()
    names = []
    for i in range(DOCUMENTS - 2):
        if i % 3 == 2:
            picture = folder / f"doc{i:03}.png"
            page.convert("RGB").rotate(i % 7, fillcolor=(250, 240, 200)).save(picture)
        else:
            picture = folder / f"doc{i:03}.tif"
            page.rotate(i % 5, fillcolor=1).save(picture)
        if i % 10 != 9:
            (folder / (picture.name + ".vlm")).write_bytes(container)
        names.append(str(picture))
    (folder / "broken.tif").write_bytes(b"II*\0" + b"\xff" * 500)
    (folder / "badbox.tif").write_bytes((folder / "doc000.tif").read_bytes())
    (folder / "badbox.tif.vlm").write_bytes(b"Dear Sir, please find enclosed\r\n")
    damaged = [str(folder / "broken.tif"), str(folder / "badbox.tif")]
    reference = tmp_path_factory.mktemp("reference")
    subprocess.run([cli, "burn", *names, "-o", str(reference)], check=True, capture_output=True)
    return names, damaged, reference


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None, silence_logs=logging.ERROR) as cluster, \
            distributed.Client(cluster) as c:
        yield c


def check_outputs(output, names, reference):
    assert sorted(os.listdir(output)) == sorted(os.path.basename(n) for n in names)  # nothing half or temporary
    for name in names:
        assert filecmp.cmp(os.path.join(output, os.path.basename(name)),
                           os.path.join(reference, os.path.basename(name)), shallow=False), name


def test_outputs_are_the_tools_and_damage_is_reported(client, cli, documents, tmp_path):
    names, damaged, reference = documents
    output = tmp_path / "out"
    summary = vellum.dask.burn_files(client, names + damaged, "file://" + str(output), vellum=cli, progress=False)
    assert sorted(summary.failed) == sorted(damaged)
    assert "TIFF" in summary.failed[damaged[0]]
    assert "damaged" in summary.failed[damaged[1]]
    assert len(summary.done) == len(names) and all(r.written for r in summary.done)
    check_outputs(output, names, reference)
    # A second run over the same folder writes nothing again.
    stamps = {n: os.stat(output / os.path.basename(n)).st_ino for n in names}
    again = vellum.dask.burn_files(client, str(output.parent / "none*.tif"), str(output), vellum=cli,
                                   progress=False)
    assert again.done == [] and again.ok
    rerun = vellum.dask.burn_files(client, names, str(output), vellum=cli, progress=False)
    assert rerun.ok and not any(r.written for r in rerun.done)
    assert {n: os.stat(output / os.path.basename(n)).st_ino for n in names} == stamps


KILLER = """#!/usr/bin/python3
# The tool as the workers run it, but the first burn of the victim leaves a half-written
# file where it writes and kills its worker (the burn dies with it). A resident tool is
# run behind a copy of its request loop, so that the victim's request can be seen.
import os, subprocess, sys

CLI, VICTIM, MARKER = {cli!r}, {victim!r}, {marker!r}


def strike(output):
    try:
        os.mkdir(MARKER)
    except FileExistsError:
        return
    with open(os.path.join(os.path.dirname(output), ".vellum~half-written"), "w") as half:
        half.write("half")
    os.kill(os.getppid(), 9)


args = sys.argv[1:]
if "--serve" not in args:
    if args[-1] == VICTIM:
        strike(args[args.index("-o") + 1])
    os.execv(CLI, [CLI, *args])
tool = subprocess.Popen([CLI, *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
requests, answers = sys.stdin.buffer, sys.stdout.buffer


def field():
    data = b""
    while (c := requests.read(1)) not in (b"", b"\\0"):
        data += c
    return data, c


while True:
    picture, end = field()
    if not end:
        break
    output, _ = field()
    if os.fsdecode(picture) == VICTIM:
        strike(os.fsdecode(output))
    tool.stdin.write(picture + b"\\0" + output + b"\\0")
    tool.stdin.flush()
    header = tool.stdout.readline()
    answers.write(header + tool.stdout.read(int(header.split()[1])))
    answers.flush()
"""


@pytest.mark.parametrize("resident", [True, False], ids=["resident", "per-document"])
def test_a_worker_killed_midway_leaves_a_complete_run(client, cli, documents, tmp_path, resident):
    names, _, reference = documents
    output = tmp_path / "out"
    victim, marker = names[len(names) // 2], tmp_path / "killed"
    killer = tmp_path / "vellum-killing-its-worker"
    killer.write_text(KILLER.format(cli=cli, victim=victim, marker=str(marker)))
    killer.chmod(0o755)
    summary = vellum.dask.burn_files(client, names, str(output), vellum=str(killer), progress=False,
                                     resident=resident)
    assert marker.exists()  # a worker did die in the middle of the run
    assert summary.ok, str(summary)
    outputs = [r.output for r in summary.done]
    assert len(outputs) == len(set(outputs)) == len(names)
    check_outputs(output, names, reference)


def test_a_tool_per_document_writes_the_same_and_reports_damage(client, cli, documents, tmp_path):
    names, damaged, reference = documents
    some = names[:12]
    output = tmp_path / "out"
    summary = vellum.dask.burn_files(client, some + damaged, str(output), vellum=cli, progress=False,
                                     resident=False)
    assert sorted(summary.failed) == sorted(damaged)
    assert "damaged" in summary.failed[damaged[1]]
    check_outputs(output, some, reference)


def test_a_resident_tool_that_ends_is_started_again(cli, documents, tmp_path):
    names, damaged, reference = documents
    output = tmp_path / "out"
    output.mkdir()
    burn = vellum.dask.burn_document
    assert burn(names[0], str(output / os.path.basename(names[0])), vellum=cli).written
    # The idle tool ends between documents (as when the thread that started it goes).
    for tool in [t for idle in vellum.dask._resident._idle.values() for t in idle]:
        tool._process.kill()
        tool._process.wait()
    assert burn(names[1], str(output / os.path.basename(names[1])), vellum=cli).written
    with pytest.raises(vellum.dask.DocumentFailed, match="damaged"):
        burn(damaged[1], str(output / "badbox.tif"), vellum=cli)
    check_outputs(output, names[:2], reference)
    vellum.dask._resident.close()


def test_object_store_documents_burn_through_a_scratch_folder(cli, documents):
    names, _, reference = documents
    import fsspec

    store = fsspec.filesystem("memory")
    base = os.path.basename(names[0])
    store.pipe(f"memory://in/{base}", open(names[0], "rb").read())
    store.pipe(f"memory://in/{base}.vlm", open(names[0] + ".vlm", "rb").read())
    try:
        burn = vellum.dask.burn_document
        assert burn(f"memory://in/{base}", f"memory://out/{base}", vellum=cli).written
        assert store.cat(f"memory://out/{base}") == (reference / base).read_bytes()
        assert not burn(f"memory://in/{base}", f"memory://out/{base}", vellum=cli).written
        assert store.find("memory://out") == [f"/out/{base}"]
    finally:
        store.rm("memory://in", recursive=True)
        store.rm("memory://out", recursive=True)


def test_pages_count_from_zero_as_the_package_counts_them(cli, tmp_path):
    # A TIFF of three pages, its second (page 1 here, 2 for the tool) burnt alone.
    pages = [Image.open(SAMPLE).crop((0, 0, 200, 100 + 10 * i)) for i in range(3)]
    document = tmp_path / "doc.tif"
    pages[0].save(document, save_all=True, append_images=pages[1:])
    for chosen in ("1", [1]):
        output = tmp_path / "out" / f"{type(chosen).__name__}.tif"
        vellum.dask.burn_document(str(document), str(output), vellum=cli, pages=chosen)
        with Image.open(output) as burnt:
            assert burnt.n_frames == 1 and burnt.size == (200, 110), chosen
    with pytest.raises(ValueError, match="is no page from 0"):
        vellum.dask.burn_document(str(document), str(tmp_path / "no.tif"), vellum=cli, pages="-1")
    with pytest.raises(ValueError, match="names no page"):
        vellum.dask.burn_files(None, [str(document)], str(tmp_path / "none"), vellum=cli, pages=[])
