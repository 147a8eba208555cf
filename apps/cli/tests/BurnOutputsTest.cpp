// What a burn leaves: outputs replaced whole or not at all, whatever ends it; no piece or
// temporary of an interrupted burn survives it (or, after SIGKILL, the next burn); its
// workers end with it; clashing outputs are refused before anything is written; and the
// bytes written do not depend on the number of workers.
#include "CliFixture.h"

#include <csignal>
#include <fcntl.h>
#include <time.h>

namespace {

using namespace clitest;

// A TIFF of bilevel and RGB pages, in the order given (true: colour).
void makeMixedTiff(const std::string& file, const std::vector<bool>& colour, uint32_t side)
{
    TIFF* tif = TIFFOpen(file.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    for (bool rgb : colour) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, side);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, side);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, rgb ? 8 : 1);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, rgb ? 3 : 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, rgb ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, rgb ? COMPRESSION_LZW : COMPRESSION_CCITTFAX4);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, side);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        std::vector<uint8_t> row(rgb ? side * 3 : (side + 7) / 8);
        for (uint32_t y = 0; y < side; ++y) {
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = static_cast<uint8_t>(rgb ? (i * 7 + y * 3) : 0);
            TIFFWriteScanline(tif, row.data(), y, 0);
        }
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
}

// Processes whose command line holds `marker` (the tool and its workers, which share it).
int processesNaming(const std::string& marker)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos || name == std::to_string(::getpid()))
            continue;
        // A process may end while it is read: reading its command line then fails.
        std::string line;
        try {
            line = bytesOf(entry.path() / "cmdline");
        } catch (const std::exception&) {
            continue;
        }
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(marker) != std::string::npos && line.find(VELLUM_CLI) != std::string::npos)
            ++count;
    }
    return count;
}

// Files of the folder that the tool made on the way: temporaries, pieces.
std::vector<std::string> leftovers(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".vellum~", 0) == 0 || name.find(".partial") != std::string::npos)
            found.push_back(name);
    }
    return found;
}

void pauseBriefly()
{
    timespec pause{0, 10000000};
    ::nanosleep(&pause, nullptr);
}

class BurnOutputsTest : public CliTest {
protected:
    // Starts a burn whose standard error is a small pipe, and reads its first progress
    // line. Reading then stops: once the pipe is full the tool waits on its next progress
    // line, long before its 300 pages are done, until it is signalled.
    pid_t startStalledBurn(const std::vector<std::string>& words)
    {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        ::fcntl(pipeFds[1], F_SETPIPE_SZ, 4096);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(pipeFds[1], 2);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            const int nothing = ::open("/dev/null", O_RDWR);
            ::dup2(nothing, 0);
            ::dup2(nothing, 1);
            std::vector<char*> argv{const_cast<char*>(VELLUM_CLI)};
            for (const std::string& word : words)
                argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            ::execv(VELLUM_CLI, argv.data());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        errors_ = pipeFds[0];
        std::string line;
        char c = 0;
        while (::read(errors_, &c, 1) == 1 && c != '\n')
            line += c;
        EXPECT_EQ(line.rfind("vellum: 1/300 ", 0), 0u) << line;
        return pid;
    }

    // Signals the stalled burn and gives its wait status.
    int endStalledBurn(pid_t burn, int signal)
    {
        EXPECT_EQ(::kill(burn, signal), 0);
        int status = 0;
        EXPECT_EQ(::waitpid(burn, &status, 0), burn);
        ::close(errors_);
        errors_ = -1;
        return status;
    }

    void TearDown() override
    {
        if (errors_ >= 0)
            ::close(errors_);
        CliTest::TearDown();
    }

    int errors_ = -1;
};

TEST_F(BurnOutputsTest, AnInterruptedBurnLeavesTheOldOutputAndNothingElse)
{
    makeBilevelTiff(path("doc.tif"), 300, 16, 16);
    ASSERT_EQ(vellum({"add", path("doc.tif.vlm"), "-p", "1", "hilite", "1", "1", "4", "4"}).status, 0);
    for (const char* workers : {"1", "4"}) {
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            const std::string what = std::string("-j ") + workers + ", signal " + std::to_string(signal);
            writeBytes(path("out.tif"), "old");
            const pid_t burn = startStalledBurn({"burn", path("doc.tif"), "-o", path("out.tif"), "-j", workers});
            const int status = endStalledBurn(burn, signal);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << what;
            EXPECT_EQ(processesNaming(path("out.tif")), 0) << what << ": workers live on";
            EXPECT_EQ(bytesOf(path("out.tif")), "old") << what;
            EXPECT_EQ(leftovers(folder), std::vector<std::string>{}) << what;
        }
    }
}

// SIGKILL leaves no time to tidy up: the workers end (the kernel tells them), and the next
// burn of that output removes what was left.
TEST_F(BurnOutputsTest, WhatAKilledBurnLeftGoesWithTheNextBurn)
{
    makeBilevelTiff(path("doc.tif"), 300, 16, 16);
    for (const char* workers : {"1", "4"}) {
        writeBytes(path("out.tif"), "old");
        const pid_t burn = startStalledBurn({"burn", path("doc.tif"), "-o", path("out.tif"), "-j", workers});
        endStalledBurn(burn, SIGKILL);
        for (int poll = 0; poll < 6000 && processesNaming(path("out.tif")) != 0; ++poll)
            pauseBriefly();
        EXPECT_EQ(processesNaming(path("out.tif")), 0) << "-j " << workers << ": workers live on";
        EXPECT_EQ(bytesOf(path("out.tif")), "old");

        // Fewer pages than before: nothing of the killed burn is overwritten by chance.
        const Outcome again = vellum({"burn", path("doc.tif"), "-p", "1,2", "-o", path("out.tif"), "-j", workers});
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(leftovers(folder), std::vector<std::string>{}) << "-j " << workers;
    }
}

TEST_F(BurnOutputsTest, ClashingOutputsAreRefusedBeforeAnythingIsWritten)
{
    fs::create_directories(folder / "a");
    fs::create_directories(folder / "b");
    fs::create_directories(folder / "out");
    makeBilevelTiff(path("a/scan.tif"), 2, 16, 16);
    makeBilevelTiff(path("b/scan.tif"), 2, 16, 16);
    makeBilevelTiff(path("a/scan-1.tif"), 1, 16, 16);
    const std::string picture = bytesOf(path("a/scan.tif"));
    const std::vector<std::vector<std::string>> clashes = {
        {path("a/scan.tif"), path("b/scan.tif"), "-o", path("out")},
        {path("a/scan.tif"), path("b/../a/scan.tif"), "-o", path("out")},
        {path("a/scan.tif"), path("a/scan-1.tif"), "-o", path("out/x.png")},
        {path("a/scan.tif"), "-o", path("a")},
        {path("a/scan.tif"), "-o", path("a/scan.tif")},
    };
    for (const char* workers : {"1", "4"}) {
        for (std::vector<std::string> words : clashes) {
            words.insert(words.begin(), "burn");
            words.insert(words.end(), {"-j", workers});
            const Outcome run = vellum(words);
            EXPECT_EQ(run.status, 2) << words[1] << " " << words[2] << " -j " << workers << ": " << run.err;
            EXPECT_TRUE(fs::is_empty(folder / "out")) << words[1] << " " << words[2];
            EXPECT_EQ(bytesOf(path("a/scan.tif")), picture);
        }
    }
}

TEST_F(BurnOutputsTest, WorkersWriteTheBytesOfOneProcess)
{
    makeMixedTiff(path("mixed.tif"), {false, true, false, true, true, false}, 40);
    ASSERT_EQ(vellum({"add", path("mixed.tif.vlm"), "-p", "2", "rectangle", "5", "5", "20", "20", "1", "0", "2"}).status,
              0);
    ASSERT_EQ(vellum({"add", path("mixed.tif.vlm"), "-p", "3", "hilite", "5", "5", "20", "20"}).status, 0);
    for (const char* format : {"tif", "png"}) {
        std::vector<std::string> outputs;
        for (const char* workers : {"1", "4"}) {
            const std::string out = path(std::string("j") + workers + "." + format);
            const Outcome run = vellum({"burn", path("mixed.tif"), "-o", out, "-j", workers});
            ASSERT_EQ(run.status, 0) << run.err;
            std::string bytes;
            if (std::string(format) == "tif")
                bytes = bytesOf(out);
            else
                for (int page = 1; page <= 6; ++page)
                    bytes += bytesOf(path(std::string("j") + workers + "-" + std::to_string(page) + ".png"));
            outputs.push_back(bytes);
        }
        EXPECT_FALSE(outputs[0].empty());
        EXPECT_TRUE(outputs[0] == outputs[1]) << format << ": -j 1 and -j 4 differ";
    }
}

} // namespace
