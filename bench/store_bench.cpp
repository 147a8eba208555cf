// Store throughput: a container of 100 pages of 300 rectangles each (about 1.4 MB).
// Every benchmark reports
//   ratio_vs_memcpy     time of one operation / time of a memcpy of the container's
//                       bytes, measured in the same run
//   records_per_second  records serialised, read or carried over per second
#include "frame/LayerRegistry.h"
#include "frame/LayerState.h"
#include "objects/box/ARectangle.h"
#include "store/LayerPages.h"
#include "store/PageOperations.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

using namespace vellum;

namespace {

constexpr int pages = 100;
constexpr int recordsPerPage = 300;
constexpr int64_t recordsInContainer = int64_t{pages} * recordsPerPage;

using Clock = std::chrono::steady_clock;

// The first number is distinct for each record of the container, because i stays below 1000: page
// 7, i 2 gives " 7002 6 100 60 2 0 1 100 0 FFFFFF". Numbers are not padded, so records differ
// slightly in length.
std::string rectanglePayload(int page, int i)
{
    return " " + std::to_string(page * 1000 + i) + " " + std::to_string(i * 3) + " 100 60 2 0 1 100 0 FFFFFF";
}

// Built once and shared by the benchmarks. The two containers serve as unchanged inputs, while the
// layer's table is scratch space: a benchmark that uses it must empty or fill it first.
struct Fixture {
    std::shared_ptr<LayerState> layer;
    std::string container;       // pages 0..99
    std::string withoutLastPage; // pages 0..98, room for an insertion or a copy
    double memcpyNanoseconds = 0;

    Fixture()
    {
        layer = LayerRegistry::instance().create(1);
        for (int page = 0; page < pages; ++page) {
            // Without this the rectangles would pile up, and page 1 would be saved with 600
            // records instead of 300.
            layer->table.destroyAll();
            for (int i = 0; i < recordsPerPage; ++i)
                layer->table.add(std::make_unique<ARectangle>(rectanglePayload(page, i)), AnnotationKind::Rectangle);
            // Each call takes the container built so far and its result replaces it, starting from
            // an empty string, so the pages have to be put in ascending order to grow it from 0 to
            // 99.
            container = LayerPages::PutPage(*layer, static_cast<uint32_t>(page), container).container;
        }
        // The result holds 99 pages, so inserting or copying one page into it ends at the same
        // size class as the full container.
        withoutLastPage = PageOperations::RemovePage(pages - 1, container).container;
        // Has to come last, since it copies the finished container.
        memcpyNanoseconds = measureMemcpy();
    }

    // The best of many copies of the container's bytes into a buffer already touched.
    double measureMemcpy() const
    {
        std::vector<char> target(container.size());
        // An untimed copy first, so that the rounds below do not pay for the first access to
        // either buffer.
        std::memcpy(target.data(), container.data(), container.size());
        // Larger than any real round, so the first measurement replaces it. The minimum is kept
        // because interruptions can only make a round longer.
        double best = 1e30;
        for (int round = 0; round < 200; ++round) {
            const auto start = Clock::now();
            std::memcpy(target.data(), container.data(), container.size());
            // Nothing reads the target, so without these two calls the compiler could drop the
            // copy and time an empty interval.
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
            best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count());
        }
        return best;
    }
};

Fixture& fixture()
{
    // Constructed on the first call, whichever benchmark makes it; the callers fetch it before
    // their timed loops, so building the container is not measured.
    static Fixture instance;
    return instance;
}

// Runs `operation` (which does `operations` operations handling `records` records) once
// per iteration and sets the counters.
template <typename Operation>
void measure(benchmark::State& state, int64_t operations, int64_t records, Operation&& operation)
{
    Fixture& f = fixture();
    double nanoseconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        operation(f);
        // Kept apart from the library's own timing, because the ratio needs plain nanoseconds to
        // divide by the memcpy time.
        nanoseconds += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    // With 10 iterations of 100 operations taking 2,000,000,000 ns in total, one operation took
    // 2,000,000 ns.
    const double perOperation = nanoseconds / (static_cast<double>(state.iterations()) * static_cast<double>(operations));
    state.counters["ratio_vs_memcpy"] = perOperation / f.memcpyNanoseconds;
    // This flag multiplies the value by the iteration count before dividing by time, so `records`
    // must be the count for one iteration, not for the whole run.
    state.counters["records_per_second"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["container_bytes"] = static_cast<double>(f.container.size());
}

void BM_Memcpy(benchmark::State& state)
{
    Fixture& f = fixture();
    std::vector<char> target(f.container.size());
    for (auto _ : state) {
        std::memcpy(target.data(), f.container.data(), f.container.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.container.size()));
}

// Saves the layer's 300 rectangles into every page in turn (each replaces a page in place).
void BM_SaveEveryPage(benchmark::State& state)
{
    Fixture& f = fixture();
    // The library may call this function several times while it settles on an iteration count, and
    // other benchmarks leave their own records here, so the table is rebuilt on each call.
    f.layer->table.destroyAll();
    for (int i = 0; i < recordsPerPage; ++i)
        f.layer->table.add(std::make_unique<ARectangle>(rectanglePayload(7, i)), AnnotationKind::Rectangle);
    // A private copy, so that the fixture's container stays as built for the other benchmarks.
    std::string container = f.container;
    measure(state, pages, recordsInContainer, [&](Fixture& fx) {
        for (int page = 0; page < pages; ++page) {
            ContainerEdit edit = LayerPages::PutPage(*fx.layer, static_cast<uint32_t>(page), container);
            // Passes the new container to the next page's edit without copying its bytes; the old
            // one is freed with `edit`.
            container.swap(edit.container);
        }
    });
    benchmark::DoNotOptimize(container.data());
}

// Loads every page into the emptied layer (building 300 rectangles each time).
void BM_LoadEveryPage(benchmark::State& state)
{
    measure(state, pages, recordsInContainer, [](Fixture& f) {
        for (int page = 0; page < pages; ++page) {
            // Inside the timed part, so the result includes destroying the previous page's
            // rectangles as well as building the new ones.
            f.layer->table.destroyAll();
            benchmark::DoNotOptimize(LayerPages::LoadPage(*f.layer, static_cast<uint32_t>(page), f.container));
        }
    });
}

void BM_RemovePage(benchmark::State& state)
{
    measure(state, 1, recordsInContainer, [](Fixture& f) {
        ContainerEdit edit = PageOperations::RemovePage(50, f.container);
        benchmark::DoNotOptimize(edit.container.data());
    });
}

void BM_InsertPage(benchmark::State& state)
{
    // Counts the 99 pages already there, 29,700 records; the inserted page adds none to the
    // figure.
    measure(state, 1, recordsInContainer - recordsPerPage, [](Fixture& f) {
        ContainerEdit edit = PageOperations::InsertPage(50, f.withoutLastPage);
        benchmark::DoNotOptimize(edit.container.data());
    });
}

void BM_ExchangePages(benchmark::State& state)
{
    measure(state, 1, recordsInContainer, [](Fixture& f) {
        ContainerEdit edit = PageOperations::ExchangePages(10, 90, f.container);
        benchmark::DoNotOptimize(edit.container.data());
    });
}

void BM_CopyPage(benchmark::State& state)
{
    // 29,700 records of the target plus the 300 of the copied page make 30,000.
    measure(state, 1, recordsInContainer, [](Fixture& f) {
        ContainerEdit edit = PageOperations::CopyPage(3, f.container, 0, f.withoutLastPage);
        benchmark::DoNotOptimize(edit.container.data());
    });
}

} // namespace

BENCHMARK(BM_Memcpy);
// Milliseconds for the two benchmarks that handle 100 pages per iteration, microseconds for those
// that make a single edit.
BENCHMARK(BM_SaveEveryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEveryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemovePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExchangePages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyPage)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
