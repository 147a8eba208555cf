// Pictures: repainting a layer of 20 images of 1000 by 1000 pixels into a 1920 by 1080
// window at zoom 0.5, 1 and 2 (DrawAnnotation), against cairo stretching the same 20
// pictures with CAIRO_FILTER_NEAREST onto the same size of surface in the same run
// (`ratio_vs_cairo`, goal at or below 1.0); and loading a container page of those 20
// images (StreamLoadAnnotation, which reads every picture through the reader module)
// against decoding the 20 files with GraphicsMagick directly into 32-bit pixels in the
// same run (`ratio_vs_decode`, goal at or below 1.2). With one_file:1 the 20 images all
// show the first picture and the decoding is of that file once: the images share one
// decoded picture, so the goal stays the same however many records name the file.
#include <vellum/annotation.h>
#include <vellum/host.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include "PictureBenchFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kImages = 20;
constexpr int kSide = 1000;
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Twenty pictures, each a different pattern of soft gradients with some detail (as a
// scanned page would compress), written as PNG files in a folder of the run's own.
class PictureSet {
public:
    PictureSet()
    {
        char pattern[] = "/tmp/vellum-picture-bench-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        folder_ = pattern;
        for (int i = 0; i < kImages; ++i) {
            std::vector<uint32_t> pixels(size_t(kSide) * kSide);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const uint32_t r = uint32_t((x + i * 37) & 0xFF), g = uint32_t((y * 2 + i * 11) & 0xFF);
                    const uint32_t b = ((x / 25 + y / 25 + i) & 1) ? 0xE0 : 0x30;
                    pixels[size_t(y) * kSide + x] = r << 16 | g << 8 | b;
                }
            const std::string file = folder_ + "/picture " + std::to_string(i) + ".png";
            picture_bench::writePng(file, pixels, kSide);
            // As pictures that have been on disk a while: one written in the last second
            // is not shared between images yet.
            std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
            files_.push_back(file);
            pixels_.push_back(std::move(pixels));
        }
    }
    ~PictureSet()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::vector<std::string>& files() const { return files_; }
    const std::vector<std::vector<uint32_t>>& pixels() const { return pixels_; }

private:
    std::string folder_;
    std::vector<std::string> files_;
    std::vector<std::vector<uint32_t>> pixels_;
};

PictureSet& pictures()
{
    static PictureSet set;
    return set;
}

// The 20 images in a grid of 5 by 4 cells of 1000 document units, each of its own picture
// or all of the first.
void placeImages(int32_t key, bool oneFile = false)
{
    for (int i = 0; i < kImages; ++i)
        CreateImage(key, (i % 5) * kSide, (i / 5) * kSide, kSide - 1, kSide - 1, 0xFF,
                    pictures().files()[oneFile ? 0 : size_t(i)].c_str());
}

void paintImages(benchmark::State& state)
{
    const double zoom = double(state.range(0)) / 100.0;
    VellumWindow* window = vellum_window_create(kWindowWidth, kWindowHeight, 0);
    const int32_t key = 9100;
    InitAnnotation(key, window, 0, nullptr, 0, "");
    placeImages(key);

    std::vector<cairo_surface_t*> sources;
    for (const std::vector<uint32_t>& p : pictures().pixels())
        sources.push_back(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.data())),
                                                              CAIRO_FORMAT_RGB24, kSide, kSide, kSide * 4));
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWindowWidth, kWindowHeight);
    cairo_t* cr = cairo_create(target);
    // The same rectangles as the images: trunc(side * zoom + 1) from the mapped corner.
    const int32_t shown = int32_t((kSide - 1) * zoom + 1);

    std::vector<double> ours, theirs;
    for (auto _ : state) {
        auto t0 = Clock::now();
        vellum_window_invalidate(window, nullptr, 1);
        VellumDC* dc = vellum_window_begin_paint(window, nullptr, nullptr, nullptr, nullptr, nullptr);
        DrawAnnotation(key, zoom, 0, 0, 0, 0, 0, dc);
        vellum_window_end_paint(window, dc);
        ours.push_back(seconds(t0));

        t0 = Clock::now();
        for (int i = 0; i < kImages; ++i) {
            const double x = int32_t((i % 5) * kSide * zoom), y = int32_t((i / 5) * kSide * zoom);
            cairo_save(cr);
            cairo_rectangle(cr, x, y, shown, shown);
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, double(shown) / kSide, double(shown) / kSide);
            cairo_set_source_surface(cr, sources[size_t(i)], 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_flush(target);
        theirs.push_back(seconds(t0));
    }
    state.counters["ratio_vs_cairo"] = median(ours) / median(theirs);
    state.counters["ours_ms"] = median(ours) * 1e3;
    state.counters["cairo_ms"] = median(theirs) * 1e3;

    cairo_destroy(cr);
    cairo_surface_destroy(target);
    for (cairo_surface_t* s : sources)
        cairo_surface_destroy(s);
    DestroyAnnotation(key);
    vellum_window_destroy(window);
}

void loadPage(benchmark::State& state)
{
    VellumWindow* window = vellum_window_create(kWindowWidth, kWindowHeight, 0);
    const int32_t key = 9200;
    const bool oneFile = state.range(0) != 0;
    InitAnnotation(key, window, 0, nullptr, 0, "");
    placeImages(key, oneFile);
    char* container = nullptr;
    StreamSaveAnnotation(key, 1, &container);
    std::vector<uint32_t> decoded;

    std::vector<double> ours, theirs;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const int32_t loaded = StreamLoadAnnotation(key, 1, container);
        ours.push_back(seconds(t0));
        if (loaded != kImages)
            state.SkipWithError("the page did not load its 20 images");

        t0 = Clock::now();
        for (const std::string& file : pictures().files()) {
            picture_bench::decodePng(file, decoded);
            if (oneFile)
                break;
        }
        theirs.push_back(seconds(t0));
        benchmark::DoNotOptimize(decoded.data());
    }
    state.counters["ratio_vs_decode"] = median(ours) / median(theirs);
    state.counters["ours_ms"] = median(ours) * 1e3;
    state.counters["decode_ms"] = median(theirs) * 1e3;
    vellum_free(container);
    DestroyAnnotation(key);
    vellum_window_destroy(window);
}

} // namespace

BENCHMARK(paintImages)->Arg(50)->Arg(100)->Arg(200)->ArgName("zoom_percent")->Unit(benchmark::kMillisecond);
BENCHMARK(loadPage)->Arg(0)->Arg(1)->ArgName("one_file")->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();
