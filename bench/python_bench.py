#!/usr/bin/python3
"""python_bench: the Python package against the command-line tool and against C.

Run after a build as build/default/bench/python_bench [--rounds 11] (Debian's
interpreter on the build's package and tool).

1. One 300-dpi letter page (2550 x 3300, bilevel, CCITT G4) with the sample's
   annotations: `vellum burn` of the file against the same work in Python (Pillow reads
   the file, vellum.burn, Pillow writes a G4 TIFF), file_ratio_vs_cli; and vellum.burn
   alone on the page in memory, ratio_vs_cli. Also for the page in colour (LZW RGB TIFF).
2. 10,000 small calls: Layer.add_rectangle against CreateRectangle in a C loop on the
   same layer (clearing it every 250), binding_overhead.
Rounds alternate between the two sides of each comparison; figures are medians.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def median_pair(first, second, rounds):
    a, b = [], []
    for _ in range(rounds):
        for side, out in ((first, a), (second, b)):
            start = time.perf_counter()
            side()
            out.append(time.perf_counter() - start)
    return statistics.median(a), statistics.median(b)


def make_pages(folder):
    from PIL import Image

    sample = Image.open(os.path.join(ROOT, "samples", "letter.tif"))
    bilevel = sample.resize((2550, 3300), Image.NEAREST)
    container = open(os.path.join(ROOT, "samples", "letter.tif.vlm"), "rb").read()
    pages = {}
    for name, image, compression in (("bilevel", bilevel, "group4"), ("colour", bilevel.convert("RGB"), "tiff_lzw")):
        path = os.path.join(folder, f"{name}.tif")
        image.save(path, compression=compression, dpi=(300, 300))
        open(path + ".vlm", "wb").write(container)
        pages[name] = (path, compression)
    return pages


def page_figures(cli, pages, folder, rounds):
    import vellum
    from PIL import Image

    for name, (path, compression) in pages.items():
        out_cli = os.path.join(folder, f"{name}-cli.tif")
        out_py = os.path.join(folder, f"{name}-py.tif")
        container = vellum.Container.open(path + ".vlm")

        def tool():
            subprocess.run([cli, "burn", path, "-o", out_cli], check=True, capture_output=True)

        def python_file():
            with Image.open(path) as image:
                vellum.burn(image, container.page(0)).save(out_py, compression=compression, dpi=(300, 300))

        in_memory = Image.open(path)
        in_memory.load()
        cli_s, py_s = median_pair(tool, python_file, rounds)
        _, burn_s = median_pair(tool, lambda: vellum.burn(in_memory, container.page(0)), rounds)
        print(f"{name} page: vellum burn {cli_s * 1000:.1f} ms, Python read+burn+write {py_s * 1000:.1f} ms, "
              f"vellum.burn alone {burn_s * 1000:.1f} ms")
        print(f"  ratio_vs_cli {burn_s / cli_s:.2f} (vellum.burn / vellum burn, goal <= 1.1), "
              f"file_ratio_vs_cli {py_s / cli_s:.2f} (Pillow read + vellum.burn + Pillow write / vellum burn)")


def c_loop_module(folder, build):
    from cffi import FFI

    include, library = os.path.join(ROOT, "include"), os.path.join(build, "src")
    builder = FFI()
    builder.cdef("double c_loop(int32_t key, int n);")
    builder.set_source("_vellum_bench_loop", """
#include <time.h>
#include <vellum/annotation.h>
double c_loop(int32_t key, int n)
{
    struct timespec a, b;
    clock_gettime(CLOCK_MONOTONIC, &a);
    for (int i = 0; i < n; ++i) {
        if (i % 250 == 0)
            ClearAnnotation(key);
        CreateRectangle(key, i % 100, 5, 10, 10, 1, 0, 1, 100, 0xFF, 0xFFFFFF);
    }
    clock_gettime(CLOCK_MONOTONIC, &b);
    return (b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) / 1e9;
}
""", include_dirs=[include], library_dirs=[library], runtime_library_dirs=[library], libraries=["vellum"])
    builder.compile(tmpdir=folder, verbose=False)
    sys.path.insert(0, folder)
    import _vellum_bench_loop
    return _vellum_bench_loop.lib


def call_figures(folder, build, rounds, calls=10_000):
    import numpy as np
    import vellum

    c = c_loop_module(folder, build)
    with vellum.Layer(200, 200) as layer:
        layer.paint(np.zeros((200, 200), np.uint32))

        def python_loop():
            for i in range(calls):
                if i % 250 == 0:
                    layer.clear()
                layer.add_rectangle(i % 100, 5, 10, 10)

        c_times, py_times = [], []
        for _ in range(rounds):
            c_times.append(c.c_loop(layer.key, calls))
            start = time.perf_counter()
            python_loop()
            py_times.append(time.perf_counter() - start)
    c_s, py_s = statistics.median(c_times), statistics.median(py_times)
    print(f"{calls} add_rectangle calls: C {c_s * 1e6 / calls:.2f} us a call, Python {py_s * 1e6 / calls:.2f} us")
    print(f"  binding_overhead {py_s / c_s:.2f} (goal <= 3)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--cli", help="the vellum tool (default: the build's)")
    parser.add_argument("--rounds", type=int, default=11)
    args = parser.parse_args()
    cli = args.cli or os.path.join(args.build, "apps", "cli", "vellum")
    print(f"cores: {os.cpu_count()} (sched_getaffinity: {len(os.sched_getaffinity(0))})")
    with tempfile.TemporaryDirectory() as folder:
        os.environ.setdefault("VELLUM_SYSTEM_DIR", folder)
        page_figures(cli, make_pages(folder), folder, args.rounds)
        call_figures(folder, args.build, args.rounds)


if __name__ == "__main__":
    main()
