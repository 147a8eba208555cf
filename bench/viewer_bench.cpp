// The viewer's render path on a big scan, without a display: a two-page 5100 by 6600
// bilevel TIFF at 600 dpi (a letter page scanned at 600 dpi) with annotations.
//
// Prints, each measured in this run:
//   repaint <zoom>   a repaint of the whole 1000 by 700 view (page and annotations), in
//                    milliseconds, as a ratio to the 10 ms goal, and as a ratio to
//                    the same repaint reducing the page from its full resolution
//   page change      showing the other page until its first repaint, against 100 ms
//   peak memory      the process's peak resident size with the page open, against the
//                    budget of 1.5 times the page's 32-bit pixels plus 50 MB
#include "DocumentSession.h"
#include "PageRenderer.h"
#include "TiffReader.h"
#include "ViewGeometry.h"

#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32_t kWidth = 5100, kHeight = 6600;
constexpr int32_t kViewWidth = 1000, kViewHeight = 700;

// Lines of "text" as a 600 dpi scan of 12 point type has them: lines 40 rows high every
// 100 rows, words of strokes 6 pixels wide every 14, written row by row (the bench never
// holds a whole page of its own).
bool writeScan(const std::string& path) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif) return false;
    std::vector<uint8_t> row((kWidth + 7) / 8);
    for (int page = 0; page < 2; ++page) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kHeight);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kHeight);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, 600.0f);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, 600.0f);
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        for (int32_t y = 0; y < kHeight; ++y) {
            std::fill(row.begin(), row.end(), 0);
            const int32_t line = (y - 600) % 100;
            if (y >= 600 && y < 6000 && line < 40)
                for (int32_t x = 600; x < 4500; ++x)
                    if (((x / 140 + y / 100 + page) % 6) != 0 && ((x + (line / 8) * 3) % 14) < 6) row[x / 8] |= uint8_t(0x80 >> (x % 8));
            TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
        }
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    return true;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

template <typename F>
double millisecondsOf(F&& work, int rounds) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

ViewMapping mappingAt(double zoom, bool fit) {
    ViewGeometry geometry;
    geometry.setDocumentSize(kWidth, kHeight);
    geometry.setViewportSize(kViewWidth, kViewHeight);
    if (fit) geometry.zoomToFit();
    else geometry.setZoom(zoom, kViewWidth / 2, kViewHeight / 2);
    geometry.setScroll(geometry.maxScrollX() / 3, geometry.maxScrollY() / 3);
    return geometry.mapping();
}

}  // namespace

int main() {
    const fs::path directory = fs::temp_directory_path() / ("vellum-viewer-bench-" + std::to_string(::getpid()));
    fs::create_directories(directory);
    setenv("VELLUM_SYSTEM_DIR", directory.c_str(), 1);
    const std::string scan = (directory / "scan.tif").string();
    if (!writeScan(scan)) {
        std::fprintf(stderr, "viewer_bench: %s cannot be written\n", scan.c_str());
        return 1;
    }
    const double before = peakMegabytes();
    std::string error;
    auto session = DocumentSession::open(scan, kViewWidth, kViewHeight, "", error);
    if (!session) {
        std::fprintf(stderr, "viewer_bench: %s: %s\n", scan.c_str(), error.c_str());
        return 1;
    }
    // Twenty annotations spread over the page.
    for (int i = 0; i < 20; ++i) {
        const int32_t x = 300 + (i % 5) * 900, y = 400 + (i / 5) * 1500;
        CreateRectangle(DocumentSession::kLayerKey, x, y, 600, 400, 8, 0, 1, 100, 0x0000FF, 0xFFFFFF);
    }
    AnnotationLayer& layer = session->layer();

    std::printf("viewer_bench: %d by %d page, %d by %d view\n", kWidth, kHeight, kViewWidth, kViewHeight);
    std::printf("%-14s %10s %14s %18s\n", "repaint", "ms", "ratio to 10 ms", "ratio to full-res");
    struct Zoom {
        const char* name;
        double zoom;
        bool fit;
    };
    for (const Zoom& zoom : {Zoom{"fit", 0, true}, Zoom{"1/8", 0.125, false}, Zoom{"1/4", 0.25, false}, Zoom{"1/2", 0.5, false},
                             Zoom{"2/3", 2.0 / 3, false}, Zoom{"1", 1.0, false}, Zoom{"4", 4.0, false}}) {
        const ViewMapping mapping = mappingAt(zoom.zoom, zoom.fit);
        const double ms = millisecondsOf([&] {
            layer.invalidateAll();
            layer.paint(session->levels(), mapping);
        }, 5);
        // The page reduced from its full resolution for every pixel, as before.
        std::vector<uint32_t> surface(size_t{kViewWidth} * kViewHeight);
        const double full = millisecondsOf([&] {
            PageRenderer::render(session->page(), mapping, {surface.data(), kViewWidth, kViewHeight, kViewWidth},
                                 {0, 0, kViewWidth, kViewHeight});
        }, 2);
        std::printf("%-14s %10.2f %14.2f %18.3f\n", zoom.name, ms, ms / 10.0, ms / full);
    }
    const ViewMapping fit = mappingAt(0, true);
    int shown = 0;
    const double change = millisecondsOf([&] {
        shown = 1 - shown;
        session->showPage(shown, error);
        layer.invalidateAll();
        layer.paint(session->levels(), fit);
    }, 4);
    std::printf("%-14s %10.2f %14.2f   (ratio to 100 ms)\n", "page change", change, change / 100.0);
    const double pageMegabytes = double(kWidth) * kHeight * 4 / (1024 * 1024);
    const double budget = 1.5 * pageMegabytes + 50;
    const double peak = peakMegabytes();
    std::printf("%-14s %10.1f MB, budget %.1f MB (1.5 x %.1f MB + 50 MB): ratio %.2f (%.1f MB before opening)\n",
                "peak memory", peak, budget, pageMegabytes, peak / budget, before);
    std::printf("%-14s %10.2f   (of the page change: reading the TIFF page)\n", "  decoding",
                millisecondsOf([&] { TiffReader::readPage(scan, 1, error); }, 3));
    session.reset();
    fs::remove_all(directory);
    return vellum_live_objects() == 0 ? 0 : 1;
}
