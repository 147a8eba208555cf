// The viewer's render path on a big scan, without a display: a four-page 5100 by 6600
// bilevel TIFF at 600 dpi (a letter page scanned at 600 dpi) with annotations.
//
// Prints, each measured in this run (the best of a few rounds):
//   repaint <zoom>   a repaint of the whole 1000 by 700 view (page and annotations), in
//                    milliseconds, as a ratio to the 10 ms goal, and as a ratio to
//                    the same repaint reducing the page from its full resolution
//   present turned   the painted view presented turned by a quarter (cairo, as the
//                    view does it), as a ratio to cairo presenting it upright, and the
//                    fit repaint plus the turned present against the 10 ms goal
//   page change      showing the next or the previous page until its first repaint at
//                    fit, against 100 ms: the page at hand (decoded ahead while the
//                    page before was read), and cold (a jump to a page not at hand);
//                    the parts of a cold change: decoding the page as the viewer keeps
//                    it, its reduced copy for fit, its annotations, the repaint
//   libtiff decode   the baseline: libtiff alone decoding the same page's strips into a
//                    buffer; the viewer's decoding as a ratio to it
//   group move       every annotation of a full page (the layer's table holds 300) selected
//                    and moved by one drag as the viewer does it: each moved, the page's
//                    step of undo recorded (one snapshot, the recovery file), the
//                    annotations read once more for the accessibility objects and for
//                    the sidebar's rows, and the page repainted at fit; against the
//                    50 ms budget of 1,000, and that budget taken per annotation (50 ms
//                    x 300 / 1,000)
//   peak memory      the process's peak resident size with the page open, against the
//                    budget of 1.5 times the page's 32-bit pixels plus 50 MB (taken
//                    before the full-resolution comparisons, which widen a page)
//   sidebar          the sidebar's list of a page's 1,000 annotations after one of them
//                    changed: its rows read anew from the layer's enumeration, the list
//                    brought up to date and drawn (240 by 700), against the same 10 ms;
//                    beside it the list emptied and filled whole, as a list rebuilt at
//                    each change would be. A layer holds 300
//                    annotations at most, so the 1,000 are an enumeration of that form
//                    made here; "300, layer" reads a full layer itself. Drawing needs a
//                    display (xvfb-run); without one only the rows are timed.
#include "access/AnnotationSummary.h"
#include "document/DocumentSession.h"
#include "ui/AnnotationList.h"
#include "ui/SidebarRows.h"
#include "view/PageLevels.h"
#include "view/PageRenderer.h"
#include "TiffReader.h"
#include "view/ViewGeometry.h"
#include "view/ViewRotation.h"

#include <cairo.h>

#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32_t kWidth = 5100, kHeight = 6600;
constexpr int32_t kViewWidth = 1000, kViewHeight = 700;
constexpr int kPages = 4;

// Lines of "text" as a 600 dpi scan of 12 point type has them: lines 40 rows high every
// 100 rows, words of strokes 6 pixels wide every 14, written row by row (the bench never
// holds a whole page of its own). One strip per page, as the sample generator and many
// scanners write them, unless `rowsPerStrip` says otherwise.
bool writeScan(const std::string& path, int pages, uint32_t rowsPerStrip = kHeight) {
    const std::unique_ptr<TIFF, void (*)(TIFF*)> file(TIFFOpen(path.c_str(), "w"), [](TIFF* open) { TIFFClose(open); });
    TIFF* tif = file.get();
    if (!tif) return false;
    std::vector<uint8_t> row((kWidth + 7) / 8);
    for (int page = 0; page < pages; ++page) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kHeight);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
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

// libtiff alone: the page's strips decoded into one buffer, as the file gives them.
void decodeWithLibtiff(const std::string& path, int index) {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tif(TIFFOpen(path.c_str(), "r"), [](TIFF* open) { TIFFClose(open); });
    if (!tif || !TIFFSetDirectory(tif.get(), static_cast<tdir_t>(index))) return;
    std::vector<uint8_t> strip(static_cast<size_t>(TIFFStripSize(tif.get())));
    for (uint32_t s = 0; s < TIFFNumberOfStrips(tif.get()); ++s)
        TIFFReadEncodedStrip(tif.get(), s, strip.data(), static_cast<tmsize_t>(strip.size()));
}

// A page's annotations as the layer enumerates them: rectangles, notes and stamps.
std::vector<AnnotationLayer::Annotation> manyAnnotations(int count) {
    std::vector<AnnotationLayer::Annotation> all;
    for (int i = 0; i < count; ++i) {
        AnnotationLayer::Annotation annotation;
        annotation.index = i;
        const int32_t x = 100 + (i % 40) * 120, y = 100 + (i / 40) * 250;
        switch (i % 3) {
        case 0:
            annotation.kindCode = 1;
            annotation.record = "[RECTANGLE] " + std::to_string(x) + " " + std::to_string(y) + " 100 80 2 0 1 100 FF FFFFFF";
            break;
        case 1:
            annotation.kindCode = 11;
            annotation.record = "[NOTES] 0 " + std::to_string(x) + " " + std::to_string(y) +
                                " 100 80 80FFFF FFFFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\aCall back about invoice " +
                                std::to_string(i);
            break;
        default:
            annotation.kindCode = 12;
            annotation.record = "[STAMP] " + std::to_string(x) + " " + std::to_string(y) + " \aAPPROVED\aApproved";
            break;
        }
        annotation.bounds = {x, y, x + 100, y + 80};
        all.push_back(std::move(annotation));
    }
    return all;
}

struct SidebarFigures {
    double rows = 0, change = 0, fill = 0, layer300 = 0;
    bool drawn = false;
};

SidebarFigures measureSidebar() {
    SidebarFigures figures;
    std::vector<AnnotationLayer::Annotation> annotations = manyAnnotations(1000);
    figures.rows = millisecondsOf([&] { SidebarRows::rows(AnnotationSummary::items(annotations)); }, 5);
    // A full layer, read through the host API.
    {
        AnnotationLayer full(DocumentSession::kLayerKey + 5, kViewWidth, kViewHeight, "");
        for (int i = 0; i < 300; ++i)
            CreateRectangle(DocumentSession::kLayerKey + 5, 100 + (i % 20) * 200, 100 + (i / 20) * 400, 150, 100, 2, 0, 1, 100,
                            0xFF, 0xFFFFFF);
        figures.layer300 = millisecondsOf([&] { SidebarRows::rows(AnnotationSummary::items(full.annotations())); }, 5);
    }
    if (!gtk_init_check(nullptr, nullptr)) return figures;
    figures.drawn = true;
    GtkWidget* window = gtk_offscreen_window_new();
    {
        AnnotationList list;
        gtk_widget_set_size_request(list.widget(), 240, kViewHeight);
        gtk_container_add(GTK_CONTAINER(window), list.widget());
        gtk_widget_show_all(window);
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, kViewHeight);
        auto settle = [&] {
            while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
            // Laid out as a frame would be before it is drawn.
            gtk_container_check_resize(GTK_CONTAINER(window));
            cairo_t* cr = cairo_create(target);
            gtk_widget_draw(window, cr);
            cairo_destroy(cr);
        };
        settle();
        figures.fill = millisecondsOf([&] {
            list.show({});
            settle();
            list.show(SidebarRows::rows(AnnotationSummary::items(annotations)));
            settle();
        }, 3);
        int round = 0;
        figures.change = millisecondsOf([&] {
            // One annotation moved, as a drag's end changes it: everything read anew.
            AnnotationLayer::Annotation& moved = annotations[static_cast<size_t>(500 + round % 3)];
            moved.record = "[RECTANGLE] " + std::to_string(1000 + ++round) + " 200 100 80 2 0 1 100 FF FFFFFF";
            list.show(SidebarRows::rows(AnnotationSummary::items(annotations)));
            settle();
        }, 10);
        cairo_surface_destroy(target);
    }
    gtk_widget_destroy(window);
    return figures;
}

// The view's present: the library's surface painted onto a target of the screen's size,
// turned as the view turns it.
double presentMilliseconds(const SurfaceView& surface, int turns) {
    ViewRotation rotation;
    rotation.setQuarterTurns(turns);
    rotation.setScreenSize(rotation.sideways() ? surface.height : surface.width, rotation.sideways() ? surface.width : surface.height);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> source(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(surface.pixels), CAIRO_FORMAT_RGB24, surface.width,
                                            surface.height, surface.stridePixels * 4),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> target(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, rotation.screenWidth(), rotation.screenHeight()), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(target.get()), cairo_destroy);
    const ViewRotation::Affine turn = rotation.frameToScreen(1);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, turn.xx, turn.yx, turn.xy, turn.yy, turn.x0, turn.y0);
    cairo_set_matrix(cr.get(), &matrix);
    cairo_set_source_surface(cr.get(), source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
    return millisecondsOf([&] {
        cairo_paint(cr.get());
        cairo_surface_flush(target.get());
    }, 20);
}

struct Zoom {
    const char* name;
    double zoom;
    bool fit;
};

}  // namespace

int main() {
    const fs::path directory = fs::temp_directory_path() / ("vellum-viewer-bench-" + std::to_string(::getpid()));
    fs::create_directories(directory);
    setenv("VELLUM_SYSTEM_DIR", directory.c_str(), 1);
    const std::string scan = (directory / "scan.tif").string();
    const std::string stripped = (directory / "strips.tif").string();
    if (!writeScan(scan, kPages) || !writeScan(stripped, 1, 64)) {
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

    const Zoom zooms[] = {{"fit", 0, true},        {"1/8", 0.125, false}, {"1/4", 0.25, false}, {"1/2", 0.5, false},
                          {"2/3", 2.0 / 3, false}, {"1", 1.0, false},     {"4", 4.0, false}};
    std::vector<double> repaints;
    for (const Zoom& zoom : zooms) {
        const ViewMapping mapping = mappingAt(zoom.zoom, zoom.fit);
        repaints.push_back(millisecondsOf([&] {
            layer.invalidateAll();
            layer.paint(session->levels(), mapping);
        }, 5));
    }
    const ViewMapping fit = mappingAt(0, true);
    layer.invalidateAll();
    layer.paint(session->levels(), fit);
    const double upright = presentMilliseconds(layer.surface(), 0);
    double turned = 0;
    for (int turns = 1; turns < 4; ++turns) turned = std::max(turned, presentMilliseconds(layer.surface(), turns));
    auto showAndPaint = [&](int index) {
        session->showPage(index, error);
        layer.invalidateAll();
        layer.paint(session->levels(), fit);
    };
    // Paging through and back, each page read for a moment (the pages beside it decoded
    // meanwhile), then jumps between pages two apart, which are never at hand.
    double change = 1e300, cold = 1e300;
    for (int index : {1, 2, 3, 2, 1, 0}) {
        session->document().pagesAtHand();
        change = std::min(change, millisecondsOf([&] { showAndPaint(index); }, 1));
    }
    for (int index : {2, 0, 2, 0}) {
        session->document().pagesAtHand();
        cold = std::min(cold, millisecondsOf([&] { showAndPaint(index); }, 1));
    }
    const int shown = session->pageIndex();
    // The parts of a page change, each alone.
    std::optional<DocumentPage> decoded;
    const double decoding = millisecondsOf([&] { decoded = TiffReader::read(scan, 1, error); }, 4);
    const double copies = millisecondsOf([&] {
        if (!decoded || !decoded->bilevel()) return;
        const PageLevels levels(*decoded->bilevel());
        levels.level(PageLevels::levelFor(fit.zoom));
    }, 4);
    decoded.reset();
    const std::string annotations = layer.snapshot(static_cast<uint32_t>(shown));
    const double loading = millisecondsOf([&] { layer.restore(static_cast<uint32_t>(shown), annotations); }, 4);
    const double painting = millisecondsOf([&] {
        layer.invalidateAll();
        layer.paint(session->levels(), fit);
    }, 4);
    const double libtiff = millisecondsOf([&] { decodeWithLibtiff(scan, 1); }, 4);
    // A page in strips of 64 rows, by one thread and by as many as pay.
    auto decodeStripped = [&](int decoders) {
        TiffReadOptions options;
        options.decoders = decoders;
        return millisecondsOf([&] { TiffReader::read(stripped, 0, error, std::move(options)); }, 4);
    };
    const double oneDecoder = decodeStripped(1), decoders = decodeStripped(0);
    const double libtiffStripped = millisecondsOf([&] { decodeWithLibtiff(stripped, 0); }, 4);
    const double peak = peakMegabytes();

    // A page as full as the table allows, every annotation in one group.
    std::optional<std::pair<double, int>> groupMove;
    if (session->showPage(1, error)) {
        for (int i = 0; layer.count() < 300 && i < 1000; ++i)
            CreateRectangle(DocumentSession::kLayerKey, 100 + (i % 20) * 240, 100 + (i / 20) * 400, 200, 300, 4, 0, 1, 100, 0xFF, 0xFFFFFF);
        session->recordChange();
        std::vector<int32_t> group;
        for (const VellumAnnotationInfo& info : layer.boxes()) group.push_back(info.index);
        int step = 0;
        const double moving = millisecondsOf([&] {
            const int32_t d = (++step % 2) ? 5 : -5;
            for (const int32_t index : group) layer.moveBy(index, d, d);
            session->recordChange();
            AnnotationSummary::items(layer.annotations());                     // the accessibility objects
            SidebarRows::rows(AnnotationSummary::items(layer.annotations()));  // the sidebar's rows (not drawn)
            layer.paint(session->levels(), fit);
        }, 5);
        groupMove = std::pair(moving, static_cast<int>(group.size()));
    }

    std::printf("viewer_bench: %d by %d page, %d by %d view\n", kWidth, kHeight, kViewWidth, kViewHeight);
    std::printf("%-16s %10s %14s %18s\n", "repaint", "ms", "ratio to 10 ms", "ratio to full-res");
    // The page reduced from its full resolution for every pixel, as before the copies.
    const PageImage& full = session->page();
    std::vector<uint32_t> surface(size_t{kViewWidth} * kViewHeight);
    for (size_t i = 0; i < repaints.size(); ++i) {
        const ViewMapping mapping = mappingAt(zooms[i].zoom, zooms[i].fit);
        const double reference = millisecondsOf([&] {
            PageRenderer::render(full, mapping, {surface.data(), kViewWidth, kViewHeight, kViewWidth},
                                 {0, 0, kViewWidth, kViewHeight});
        }, 2);
        std::printf("%-16s %10.2f %14.2f %18.3f\n", zooms[i].name, repaints[i], repaints[i] / 10.0, repaints[i] / reference);
    }
    std::printf("%-16s %10.2f %14.2f   (ratio to cairo's upright present, %.2f ms; slowest of the three turns)\n",
                "present turned", turned, turned / upright, upright);
    std::printf("%-16s %10.2f %14.2f   (fit repaint and turned present, ratio to 10 ms)\n", "  with repaint",
                repaints.front() + turned, (repaints.front() + turned) / 10.0);
    std::printf("%-16s %10.2f %14.2f   (ratio to 100 ms; the page at hand)\n", "page change", change, change / 100.0);
    std::printf("%-16s %10.2f %14.2f   (ratio to 100 ms; a page not at hand)\n", "  cold", cold, cold / 100.0);
    std::printf("%-16s %10.2f %14.2f   (ratio to libtiff's decode)\n", "  decoding", decoding, decoding / libtiff);
    std::printf("%-16s %10.2f\n", "  copy for fit", copies);
    std::printf("%-16s %10.2f\n", "  annotations", loading);
    std::printf("%-16s %10.2f\n", "  repaint", painting);
    std::printf("%-16s %10.2f   (baseline: the page's strips into a buffer)\n", "libtiff decode", libtiff);
    std::printf("%-16s %10.2f %14.2f   (ratio to libtiff's decode, %.2f ms; in strips of 64 rows)\n", "decoding, strips",
                decoders, decoders / libtiffStripped, libtiffStripped);
    std::printf("%-16s %10.2f %14.2f   (the same by one thread)\n", "  one thread", oneDecoder, oneDecoder / libtiffStripped);
    if (groupMove) {
        const auto [ms, count] = *groupMove;
        const double share = 50.0 * count / 1000;
        std::printf("%-16s %10.2f %14.2f   (ratio to 50 ms; %d annotations, a full page; %.2f of the %.1f ms share of %d)\n",
                    "group move", ms, ms / 50.0, count, ms / share, share, count);
    }
    const double pageMegabytes = double(kWidth) * kHeight * 4 / (1024 * 1024);
    const double budget = 1.5 * pageMegabytes + 50;
    std::printf("%-16s %10.1f MB, budget %.1f MB (1.5 x %.1f MB + 50 MB): ratio %.2f (%.1f MB before opening)\n",
                "peak memory", peak, budget, pageMegabytes, peak / budget, before);
    session.reset();
    const SidebarFigures sidebar = measureSidebar();
    if (sidebar.drawn) {
        std::printf("%-16s %10.2f %14.2f   (1,000 annotations: one changed, rows read, list updated and drawn)\n", "sidebar",
                    sidebar.change, sidebar.change / 10.0);
        std::printf("%-16s %10.2f %14.2f   (every row made anew and drawn, as a list rebuilt whole would; the update is %.2f of it)\n",
                    "  whole list", sidebar.fill, sidebar.fill / 10.0, sidebar.change / sidebar.fill);
    } else {
        std::printf("%-16s %10s %14s   (no display: the list is not drawn; run under xvfb-run)\n", "sidebar", "-", "-");
    }
    std::printf("%-16s %10.2f %14.2f   (1,000 annotations' rows alone)\n", "  rows", sidebar.rows, sidebar.rows / 10.0);
    std::printf("%-16s %10.2f %14.2f   (a full layer's rows through the host API)\n", "  300, layer", sidebar.layer300,
                sidebar.layer300 / 10.0);
    fs::remove_all(directory);
    return vellum_live_objects() == 0 ? 0 : 1;
}
