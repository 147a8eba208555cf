// One mouse move of a freehand creation (one MouseMon: the point added and what it adds to
// the window drawn) on a 1920 by 1080 window, with 100, 1,000 and 10,000 points already in
// the stroke. The three strokes are timed in the same run, move for move in turn, so they
// share the machine's conditions; `ratio_vs_100` is the median move at 10,000 points
// against the median move at 100 (`ratio_1000_vs_100` the same at 1,000). A stroke that
// repainted itself whole on every move would grow with its length; the goal is a ratio at
// or below 2.
#include "frame/LayerRegistry.h"
#include "frame/LayerState.h"
#include "objects/node/AFreehand.h"

#include <vellum/annotation.h>
#include <vellum/host.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t width = 1920, height = 1080;

// A point of a long winding stroke over the whole window.
std::pair<int32_t, int32_t> strokePoint(int32_t i)
{
    const double t = i * 0.013;
    return {int32_t(960 + std::cos(t) * (200 + (i % 4000) * 0.18)), int32_t(540 + std::sin(t * 1.7) * (150 + (i % 3000) * 0.12))};
}

// A layer with a freehand creation under way whose stroke holds `points` points.
class Stroke {
public:
    Stroke(int32_t key, int32_t points) : key_(key), window_(vellum_window_create(width, height, 0))
    {
        InitAnnotation(key_, window_, 0, nullptr, 0, "");
        DrawAnnotation(key_, 1.0, 0, 0, 0, 0, 0, nullptr); // the view and the clip region
        MenuMsg(key_, 7);
        for (int32_t i = 0; i < points; ++i) {
            const auto [x, y] = strokePoint(i);
            MouseMon(key_, i == 0 ? VELLUM_WM_LBUTTONDOWN : VELLUM_WM_MOUSEMOVE, 0, VELLUM_MAKE_POSITION(x, y));
        }
    }
    Stroke(const Stroke&) = delete;
    Stroke& operator=(const Stroke&) = delete;
    ~Stroke()
    {
        DestroyAnnotation(key_);
        vellum_window_destroy(window_);
    }

    // One move, timed; the point it added is taken away again afterwards, untimed, so the
    // stroke keeps its length.
    double timedMove(int32_t step)
    {
        const auto [x, y] = strokePoint(step);
        const auto start = Clock::now();
        MouseMon(key_, VELLUM_WM_MOUSEMOVE, 0, VELLUM_MAKE_POSITION(x, y));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        vellum::CurrentLayer layer{key_};
        auto& stroke = static_cast<vellum::AFreehand&>(*layer->table.at(layer->table.count() - 1).object);
        stroke.nodes.SeekNode(stroke.nodes.count() - 1);
        stroke.nodes.RemoveCurrent();
        return seconds;
    }

    int32_t points()
    {
        vellum::CurrentLayer layer{key_};
        return static_cast<vellum::AFreehand&>(*layer->table.at(layer->table.count() - 1).object).nodes.count();
    }

private:
    int32_t key_;
    VellumWindow* window_;
};

double median(std::vector<double>& values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void freehandMove(benchmark::State& state)
{
    std::array<Stroke, 3> strokes{Stroke(1, 100), Stroke(2, 1000), Stroke(3, 10000)};
    std::array<std::vector<double>, 3> times;
    int32_t step = 0;
    for (auto _ : state) {
        for (size_t s = 0; s < strokes.size(); ++s)
            times[s].push_back(strokes[s].timedMove(20000 + step % 500));
        ++step;
    }
    if (strokes[2].points() != 10000)
        state.SkipWithError("the stroke did not keep its length");
    const double at100 = median(times[0]), at1000 = median(times[1]), at10000 = median(times[2]);
    state.counters["move_us_100"] = at100 * 1e6;
    state.counters["move_us_1000"] = at1000 * 1e6;
    state.counters["move_us_10000"] = at10000 * 1e6;
    state.counters["ratio_1000_vs_100"] = at1000 / at100;
    state.counters["ratio_vs_100"] = at10000 / at100;
}
BENCHMARK(freehandMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
