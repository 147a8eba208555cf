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


def test_a_worker_killed_midway_leaves_a_complete_run(client, cli, documents, tmp_path):
    names, _, reference = documents
    output = tmp_path / "out"
    # The tool as the workers run it, but the first burn of the middle document leaves a
    # half-written file where it writes and kills its worker (the burn dies with it).
    victim, marker = names[len(names) // 2], tmp_path / "killed"
    killer = tmp_path / "vellum-killing-its-worker"
    killer.write_text(f"""#!/bin/sh
if [ "$2" = '{victim}' ] && mkdir '{marker}' 2>/dev/null; then
  echo half > "$(dirname "$4")/.vellum~half-written"
  kill -9 $PPID
fi
exec '{cli}' "$@"
""")
    killer.chmod(0o755)
    summary = vellum.dask.burn_files(client, names, str(output), vellum=str(killer), progress=False)
    assert marker.exists()  # a worker did die in the middle of the run
    assert summary.ok, str(summary)
    outputs = [r.output for r in summary.done]
    assert len(outputs) == len(set(outputs)) == len(names)
    check_outputs(output, names, reference)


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
