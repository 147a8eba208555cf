// Painting a layer of 300 rectangles into a 1920 by 1080 window (DrawAnnotation) and
// burning 300 rectangles into a 5100 by 6600 document bitmap (HardDrawAnnotation). Each
// figure is reported against one memcpy of the same surface in the same run
// (`ratio_vs_memcpy`). The benchmark's own time includes that memcpy.
//
// The scene of every kind built (bench/ShapeScene.h) is painted and burnt the same way and
// measured against cairo drawing the same geometry aliased on the same surface in the same
// run (`ratio_vs_cairo`); a press that selects in that layer (one MouseMon, 300 hit
// tests at worst) is measured against one full paint of it (`ratio_vs_paint`).
#include "ShapeScene.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerRegistry.h"
#include "objects/AObject.h"

#include <vellum/annotation.h>
#include <vellum/host.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each iteration times one memcpy of the surface (the window's or the bitmap's pixels)
// next to the operation on it, so both run under the same conditions (other work on the
// machine, cache state); the counter is the ratio of the medians.
class MemcpyBaseline {
public:
    MemcpyBaseline(const uint32_t* surface, size_t bytes) : from_(surface), bytes_(bytes), to_(bytes, 0) {}

    void timeOne()
    {
        const auto start = Clock::now();
        std::memcpy(to_.data(), from_, bytes_);
        benchmark::DoNotOptimize(to_.data());
        benchmark::ClobberMemory();
        copies_.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    template <typename Operation>
    void timeOperation(Operation&& operation)
    {
        const auto start = Clock::now();
        operation();
        operations_.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }

    void report(benchmark::State& state)
    {
        state.counters["ratio_vs_memcpy"] = median(operations_) / median(copies_);
        state.counters["memcpy_ms"] = median(copies_) * 1e3;
    }

private:
    static double median(std::vector<double>& values)
    {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    }

    const uint32_t* from_;
    size_t bytes_;
    std::vector<uint8_t> to_;
    std::vector<double> copies_, operations_;
};

// 300 rectangles with a fixed seed: positions inside the document, sizes in
// [minSize, maxSize], pen widths 1 to 5, pen styles, fill modes and patterns mixed.
void fillLayer(int32_t key, int32_t documentWidth, int32_t documentHeight, int32_t minSize, int32_t maxSize)
{
    std::mt19937 random(20261222);
    auto between = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
    vellum::CurrentLayer layer{key};
    for (int i = 0; i < 300; ++i) {
        const int32_t width = between(minSize, maxSize), height = between(minSize, maxSize);
        const int32_t left = between(0, documentWidth - width), top = between(0, documentHeight - height);
        const int32_t patterns[] = {0, 1, 2, 3, 4, 5, 100, 100};
        char payload[160];
        std::snprintf(payload, sizeof payload, "%d %d %d %d %d %d %d %d %X %X", left, top, width, height,
                      between(1, 5), between(0, 4), between(1, 2), patterns[between(0, 7)],
                      static_cast<unsigned>(random() & 0xFFFFFF), static_cast<unsigned>(random() & 0xFFFFFF));
        layer->table.add(vellum::createFromRecord(vellum::AnnotationKind::Rectangle, payload),
                         vellum::AnnotationKind::Rectangle);
    }
}

void paintWindow(benchmark::State& state)
{
    const double zoom = state.range(0);
    const int32_t width = 1920, height = 1080, key = 1;
    VellumWindow* window = vellum_window_create(width, height, 0);
    InitAnnotation(key, window, 0, nullptr, 0, "");
    fillLayer(key, width, height, 10, 200);
    VellumDC* dc = vellum_window_get_dc(window);

    int32_t w = 0, h = 0, stride = 0;
    const uint32_t* pixels = vellum_window_pixels(window, &w, &h, &stride);
    MemcpyBaseline baseline(pixels, size_t(stride) * h);
    for (auto _ : state) {
        baseline.timeOne();
        baseline.timeOperation([&] { DrawAnnotation(key, zoom, 0, 0, 0, 0, 0, dc); });
    }
    baseline.report(state);

    vellum_window_release_dc(window, dc);
    DestroyAnnotation(key);
    vellum_window_destroy(window);
}
BENCHMARK(paintWindow)->Arg(1)->Arg(2)->ArgName("zoom")->Unit(benchmark::kMillisecond);

void burnDocument(benchmark::State& state)
{
    const int32_t width = 5100, height = 6600, key = 2;
    VellumWindow* window = vellum_window_create(100, 100, 0);
    InitAnnotation(key, window, 0, nullptr, 0, "");
    fillLayer(key, width, height, 50, 1000);
    VellumBitmap* bitmap = vellum_bitmap_create(width, height, 32);

    int32_t w = 0, h = 0, stride = 0;
    const uint32_t* pixels = vellum_bitmap_pixels(bitmap, &w, &h, &stride);
    MemcpyBaseline baseline(pixels, size_t(stride) * h);
    for (auto _ : state) {
        baseline.timeOne();
        baseline.timeOperation([&] { HardDrawAnnotation(key, bitmap); });
    }
    baseline.report(state);

    vellum_bitmap_destroy(bitmap);
    DestroyAnnotation(key);
    vellum_window_destroy(window);
}
BENCHMARK(burnDocument)->Unit(benchmark::kMillisecond);

// Two operations timed alternately in each iteration; the counter is the ratio of their
// medians.
class PairedTiming {
public:
    template <typename Operation>
    void timeFirst(Operation&& operation) { time(first_, operation); }
    template <typename Operation>
    void timeSecond(Operation&& operation) { time(second_, operation); }

    void report(benchmark::State& state, const char* counter, const char* secondName)
    {
        state.counters[counter] = median(first_) / median(second_);
        state.counters[secondName] = median(second_) * 1e3;
    }

private:
    template <typename Operation>
    static void time(std::vector<double>& into, Operation&& operation)
    {
        const auto start = Clock::now();
        operation();
        benchmark::ClobberMemory();
        into.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    static double median(std::vector<double> values)
    {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    }

    std::vector<double> first_, second_;
};

// The scene's annotations from their records; a record refused would leave the library
// less to draw than cairo, so the run stops with an error instead.
bool addScene(benchmark::State& state, int32_t key, const std::vector<bench::Shape>& scene)
{
    vellum::CurrentLayer layer{key};
    for (const bench::Shape& shape : scene) {
        auto object = vellum::createFromRecord(shape.kind, shape.payload());
        if (!object) {
            state.SkipWithError("a scene record was refused");
            return false;
        }
        layer->table.add(std::move(object), shape.kind);
    }
    state.counters["kinds"] = static_cast<double>(bench::kindsOf(scene));
    return true;
}

void paintAllKinds(benchmark::State& state)
{
    const double zoom = state.range(0);
    const int32_t width = 1920, height = 1080, key = 3;
    VellumWindow* window = vellum_window_create(width, height, 0);
    InitAnnotation(key, window, 0, nullptr, 0, "");
    const std::vector<bench::Shape> scene = bench::makeScene(width, height, 10, 200);
    VellumDC* dc = vellum_window_get_dc(window);
    const bool ready = addScene(state, key, scene);
    int32_t w = 0, h = 0, stride = 0;
    uint32_t* pixels = vellum_window_pixels(window, &w, &h, &stride);
    bench::CairoScene cairo(pixels, w, h, stride);
    PairedTiming timing;
    for (auto _ : state) {
        if (!ready)
            break;
        timing.timeFirst([&] { DrawAnnotation(key, zoom, 0, 0, 0, 0, 0, dc); });
        timing.timeSecond([&] { cairo.draw(scene, zoom, zoom); });
    }
    if (ready)
        timing.report(state, "ratio_vs_cairo", "cairo_ms");
    vellum_window_release_dc(window, dc);
    DestroyAnnotation(key);
    vellum_window_destroy(window);
}
BENCHMARK(paintAllKinds)->Arg(1)->Arg(2)->ArgName("zoom")->Unit(benchmark::kMillisecond);

void burnAllKinds(benchmark::State& state)
{
    const int32_t width = 5100, height = 6600, key = 4;
    VellumWindow* window = vellum_window_create(100, 100, 0);
    InitAnnotation(key, window, 0, nullptr, 0, "");
    const std::vector<bench::Shape> scene = bench::makeScene(width, height, 50, 1000);
    const bool ready = addScene(state, key, scene);
    VellumBitmap* bitmap = vellum_bitmap_create(width, height, 32);
    int32_t w = 0, h = 0, stride = 0;
    uint32_t* pixels = vellum_bitmap_pixels(bitmap, &w, &h, &stride);
    bench::CairoScene cairo(pixels, w, h, stride);
    PairedTiming timing;
    for (auto _ : state) {
        if (!ready)
            break;
        timing.timeFirst([&] { HardDrawAnnotation(key, bitmap); });
        timing.timeSecond([&] { cairo.draw(scene, 1.0, 1.0); }); // a new layer's zoom is 1
    }
    if (ready)
        timing.report(state, "ratio_vs_cairo", "cairo_ms");
    vellum_bitmap_destroy(bitmap);
    DestroyAnnotation(key);
    vellum_window_destroy(window);
}
BENCHMARK(burnAllKinds)->Unit(benchmark::kMillisecond);

// A press that selects the lowest annotation of the mixed layer that some point shows on
// top, so that the idle stage tests nearly all 300 from the top down before it selects:
// about the worst press that selects.
void pressThatSelects(benchmark::State& state)
{
    const int32_t width = 1920, height = 1080, key = 5;
    VellumWindow* window = vellum_window_create(width, height, 0);
    InitAnnotation(key, window, 0, nullptr, 0, "");
    VellumDC* dc = vellum_window_get_dc(window);
    const bool ready = addScene(state, key, bench::makeScene(width, height, 10, 200));
    DrawAnnotation(key, 1.0, 0, 0, 0, 0, 0, dc);

    int32_t pressX = 0, pressY = 0, lowest = 1 << 30;
    {
        vellum::CurrentLayer layer{key};
        for (int32_t y = 0; y < height; y += 2)
            for (int32_t x = 0; x < width; x += 2)
                for (int32_t i = layer->table.count() - 1; i >= 0; --i) {
                    if (!layer->table.at(i).object->HitTest(x, y))
                        continue;
                    if (i < lowest) {
                        lowest = i;
                        pressX = x;
                        pressY = y;
                    }
                    break;
                }
    }
    if (ready && lowest == 1 << 30)
        state.SkipWithError("no point selects anything");
    const bool pressable = ready && lowest != 1 << 30;
    state.counters["hit_tests"] = IsAnnotation(key) - lowest;
    PairedTiming timing;
    for (auto _ : state) {
        if (!pressable)
            break;
        timing.timeFirst([&] { MouseMon(key, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(pressX, pressY)); });
        if (IsAnnotation(key) != 300)
            state.SkipWithError("the layer changed");
        RubberBandOFF(key); // the selection ends: the next press selects again
        timing.timeSecond([&] { DrawAnnotation(key, 1.0, 0, 0, 0, 0, 0, dc); });
    }
    if (pressable)
        timing.report(state, "ratio_vs_paint", "paint_ms");
    vellum_window_release_dc(window, dc);
    DestroyAnnotation(key);
    vellum_window_destroy(window);
}
BENCHMARK(pressThatSelects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
