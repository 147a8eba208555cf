// Burning a 100-page 300-dpi bilevel TIFF (2550 x 3300, 50 annotations a page) with the
// vellum tool, against decoding and encoding the same pages with libtiff alone, in the
// same run. Counters:
//   ratio_vs_codec  time of "vellum burn -j 1" / time of decoding and G4-encoding the
//                   100 pages with libtiff (no annotations)
//   speedup_j4      time of "vellum burn -j 1" / time of "vellum burn -j 4"
#include <vellum/annotation.h>
#include <vellum/host.h>

#include <tiffio.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to the spawned tool, so that it sees the VELLUM_SYSTEM_DIR set by the fixture.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int pages = 100;
constexpr uint32_t width = 2550, height = 3300;
constexpr int annotationsPerPage = 50;

// Rows of "words": black runs of text height on white, as a typed page gives G4.
std::vector<uint8_t> typedPage(std::mt19937& random)
{
    // Rounded up to whole bytes: 2550 pixels take 319 bytes.
    const size_t scanline = (width + 7) / 8;
    std::vector<uint8_t> rows(scanline * height, 0); // MINISWHITE: 0 is white
    // Gives 50 text lines, starting at rows 150 to 3090.
    for (uint32_t line = 150; line + 40 < height - 150; line += 60) {
        uint32_t x = 150;
        while (x < width - 300) {
            // Words are 20 to 159 pixels wide and start left of column 2250, so the writes below
            // stay inside the row.
            const uint32_t word = 20 + random() % 140;
            // Each scanline steps 1 to 3 pixels at random, so rows of one word differ and give the
            // coder ragged runs. Bits are set from the high end: pixel 10 is bit 0x20 of byte 1.
            for (uint32_t y = line; y < line + 32; ++y)
                for (uint32_t px = x; px < x + word; px += 1 + random() % 3)
                    rows[y * scanline + px / 8] |= static_cast<uint8_t>(0x80 >> (px % 8));
            x += word + 18 + random() % 20;
        }
    }
    return rows;
}

// Called for each page written, because libtiff starts a new directory without these tags after
// TIFFWriteDirectory.
void setPageTags(TIFF* tif)
{
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    // One strip holds the whole page, which is why pages are read and written as strip 0 alone.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 300.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 300.0f);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
}

struct Fixture {
    // The process id keeps runs at the same time apart. folder is declared first because picture
    // is built from it.
    fs::path folder = fs::temp_directory_path() / ("vellum-burn-bench-" + std::to_string(::getpid()));
    std::string picture = (folder / "scan.tif").string();

    Fixture()
    {
        fs::create_directories(folder);
        ::setenv("VELLUM_SYSTEM_DIR", folder.c_str(), 1);
        // One generator feeds the pages and then the annotations, so a change to typedPage moves
        // the annotations too.
        std::mt19937 random(7);
        TIFF* tif = TIFFOpen(picture.c_str(), "w");
        for (int p = 0; p < pages; ++p) {
            std::vector<uint8_t> rows = typedPage(random);
            setPageTags(tif);
            TIFFWriteEncodedStrip(tif, 0, rows.data(), static_cast<tmsize_t>(rows.size()));
            TIFFWriteDirectory(tif);
        }
        TIFFClose(tif);

        // 50 annotations a page: rectangles, lines, highlights and ellipses.
        VellumWindow* window = vellum_window_create(1, 1, 0);
        InitAnnotation(1, window, 0, nullptr, 0, "");
        // burnSeconds names only the picture on the command line, not this container.
        const std::string container = picture + ".vlm";
        for (int p = 0; p < pages; ++p) {
            // The one layer is reused for all pages, so it is emptied first; otherwise each page
            // would also save the shapes of those before it.
            ClearAnnotation(1);
            for (int i = 0; i < annotationsPerPage; ++i) {
                const int32_t x = static_cast<int32_t>(100 + random() % 2000), y = static_cast<int32_t>(100 + random() % 2900);
                // Each case comes up ten times a page.
                switch (i % 5) {
                case 0: CreateRectangle(1, x, y, 300, 150, 3, 0, 1, 100, 0, 0xFFFFFF); break;
                case 1: CreateLine(1, x, y, x + 400, y + 80, 4, 0, 0); break;
                case 2: CreateHilite(1, x, y, 600, 40, 0x00FFFF); break;
                case 3: CreateEllipse(1, x, y, 250, 120, 2, 0, 2, 100, 0, 0xFFFFFF); break;
                case 4: CreateRectangle(1, x, y, 200, 60, 1, 2, 1, 100, 0, 0xFFFFFF); break;
                }
            }
            SaveAnnotation(1, static_cast<uint32_t>(p), container.c_str());
        }
        DestroyAnnotation(1);
        vellum_window_destroy(window);
    }
    ~Fixture()
    {
        // The overload with an error code reports a failure instead of throwing, which a
        // destructor must not let out.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // libtiff alone: every page decoded and encoded again as G4.
    double codecSeconds() const
    {
        // Opening and closing the files is part of the measured time, as it is for the tool.
        const auto start = Clock::now();
        TIFF* in = TIFFOpen(picture.c_str(), "r");
        TIFF* out = TIFFOpen((folder / "codec.tif").c_str(), "w");
        std::vector<uint8_t> rows(((width + 7) / 8) * height);
        // TIFFOpen has already read the first directory, so the loop works on a page before it
        // asks for the next.
        do {
            TIFFReadEncodedStrip(in, 0, rows.data(), static_cast<tmsize_t>(rows.size()));
            setPageTags(out);
            TIFFWriteEncodedStrip(out, 0, rows.data(), static_cast<tmsize_t>(rows.size()));
            TIFFWriteDirectory(out);
        } while (TIFFReadDirectory(in));
        TIFFClose(out);
        TIFFClose(in);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Wall time of one run of the tool, process start included, or -1 if it could not be started
    // or did not exit with 0.
    double burnSeconds(int workers) const
    {
        const std::string out = (folder / "burnt.tif").string();
        const std::string j = std::to_string(workers);
        // The array holds pointers into picture, out and j, which must live until the spawn. The
        // null ends the list.
        const char* argv[] = {VELLUM_CLI, "burn", picture.c_str(), "-o", out.c_str(), "-j", j.c_str(), nullptr};
        const auto start = Clock::now();
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns an error number rather than -1, hence the test against 0.
        if (posix_spawn(&pid, VELLUM_CLI, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            return -1;
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
    }
};

void BM_Burn100Pages(benchmark::State& state)
{
    // Built once, before the timed loop, and kept for later calls of this function; its folder is
    // removed at program exit.
    static const Fixture fixture;
    std::vector<double> codec, one, four;
    for (auto _ : state) {
        // The three runs alternate within an iteration, so a slow spell of the machine touches all
        // of them rather than one side of a ratio.
        codec.push_back(fixture.codecSeconds());
        one.push_back(fixture.burnSeconds(1));
        four.push_back(fixture.burnSeconds(4));
        if (one.back() < 0 || four.back() < 0) {
            state.SkipWithError("vellum burn failed");
            return;
        }
    }
    // Takes its argument by value, so sorting leaves the caller's list in order. The list must not
    // be empty; of three values it returns the second.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["ratio_vs_codec"] = median(one) / median(codec);
    state.counters["speedup_j4"] = median(one) / median(four);
    state.counters["pages_per_second_j1"] = pages / median(one);
}
// The fixed count gives each median three samples.
BENCHMARK(BM_Burn100Pages)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
