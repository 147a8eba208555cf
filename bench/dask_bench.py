#!/usr/bin/python3
"""dask_bench: vellum.dask.burn_files of 100 documents on a LocalCluster of 1 and of N
worker processes (N the cores, at most 8), against `vellum burn -j N` of the same
documents, and against tasks that burn in the worker through the binding.

Run after a build as build/default/bench/dask_bench [--rounds 3] (Debian's interpreter
on the build's package and tool, python3-distributed).

The documents are 300-dpi letter pages (2550 x 3300, bilevel, CCITT G4) with the
sample's annotations beside them. Rounds alternate between the three runs, each into a
fresh folder; the clusters start before timing. speedup = 1 worker / N workers (goal at
least 0.7 N); ratio_vs_cli_j = N workers / vellum burn -j N (goal at most 1.3);
binding_vs_subprocess = N workers whose tasks burn in the worker (Pillow reads the page,
vellum.burn, Pillow writes a G4 TIFF) / N workers whose tasks run `vellum burn` (what
burn_files does). Figures are medians.
"""
import argparse
import logging
import os
import shutil
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def make_documents(folder, count):
    from PIL import Image

    page = Image.open(os.path.join(ROOT, "samples", "letter.tif")).resize((2550, 3300), Image.NEAREST)
    container = open(os.path.join(ROOT, "samples", "letter.tif.vlm"), "rb").read()
    first = os.path.join(folder, "doc000.tif")
    page.save(first, compression="group4", dpi=(300, 300))
    names = []
    for i in range(count):
        name = os.path.join(folder, f"doc{i:03}.tif")
        if i:
            shutil.copyfile(first, name)
        open(name + ".vlm", "wb").write(container)
        names.append(name)
    return names


def burn_in_worker(picture, output):
    """A task that burns through the binding in the worker process itself."""
    import vellum
    from PIL import Image

    container = vellum.Container.open(picture + ".vlm")
    with Image.open(picture) as image:
        vellum.burn(image, container.page(0)).save(output, compression="group4", dpi=(300, 300))
    return output


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--cli", help="the vellum tool (default: the build's)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--documents", type=int, default=100)
    args = parser.parse_args()
    import distributed
    import vellum.dask

    cli = args.cli or os.path.join(args.build, "apps", "cli", "vellum")
    cores = len(os.sched_getaffinity(0))
    n = min(cores, 8)
    print(f"cores: {cores}, N = {n}, {args.documents} documents")
    with tempfile.TemporaryDirectory() as folder:
        os.environ.setdefault("VELLUM_SYSTEM_DIR", folder)
        os.mkdir(os.path.join(folder, "in"))
        names = make_documents(os.path.join(folder, "in"), args.documents)
        runs = 0

        def fresh():
            nonlocal runs
            runs += 1
            return os.path.join(folder, f"out{runs}")

        clusters = {w: distributed.LocalCluster(n_workers=w, threads_per_worker=1, processes=True, host="127.0.0.1",
                                                dashboard_address=None, silence_logs=logging.ERROR) for w in (1, n)}
        clients = {w: distributed.Client(c) for w, c in clusters.items()}
        try:
            def binding():
                out = fresh()
                os.mkdir(out)
                outputs = [os.path.join(out, os.path.basename(name)) for name in names]
                clients[n].gather(clients[n].map(burn_in_worker, names, outputs, pure=False))

            for client in clients.values():  # warm: workers import the package once
                vellum.dask.burn_files(client, names[:n], fresh(), vellum=cli, progress=False)
            binding()

            def on(w):
                def run():
                    summary = vellum.dask.burn_files(clients[w], names, fresh(), vellum=cli, progress=False)
                    assert summary.ok, str(summary)
                return run

            def tool():
                out = fresh()
                os.mkdir(out)
                subprocess.run([cli, "burn", *names, "-o", out, "-j", str(n)], check=True, capture_output=True)

            times = {"1": [], "N": [], "cli": [], "binding": []}
            for _ in range(args.rounds):
                for label, side in (("1", on(1)), ("N", on(n)), ("cli", tool), ("binding", binding)):
                    start = time.perf_counter()
                    side()
                    times[label].append(time.perf_counter() - start)
        finally:
            for client in clients.values():
                client.close()
            for cluster in clusters.values():
                cluster.close()
    one, many, cli_j, bound = (statistics.median(times[k]) for k in ("1", "N", "cli", "binding"))
    per = 1000 / args.documents
    print(f"1 worker {one:.2f} s ({one * per:.0f} ms a document), {n} workers {many:.2f} s, "
          f"vellum burn -j {n} {cli_j:.2f} s, {n} workers burning in the worker {bound:.2f} s")
    print(f"  speedup {one / many:.2f} (goal >= {0.7 * n:.1f}), ratio_vs_cli_j {many / cli_j:.2f} (goal <= 1.3), "
          f"binding_vs_subprocess {bound / many:.2f}")


if __name__ == "__main__":
    main()
