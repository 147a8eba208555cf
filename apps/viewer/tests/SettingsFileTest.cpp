#include "document/SettingsFile.h"

#include "AllocationHook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace allocation = vellum::test::allocation;

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path() const { return (folder_ / "wezo_txt.ini").string(); }

    const fs::path folder_ = fs::temp_directory_path() / ("vellum-viewer-settings-" + std::to_string(::getpid()));
};

// The file is taken whole or its problem is told: memory running out at any allocation of
// the reading never leaves a file that passes for one without its later settings.
TEST_F(SettingsFileTest, AReadThatFailsPartWayIsReportedNeverTakenForTheWholeFile) {
    std::ofstream(path()) << "; " << std::string(300, '-') << "\n[Rectangle]\nPENWIDTH=3\n; " << std::string(300, '=')
                          << "\n[ Tools of mine ]\r\n  LastOne = 42 ; the last\n";
    const SettingsFile sound(path());
    ASSERT_EQ(sound.problem(), "");
    ASSERT_EQ(sound.integer("tools OF mine", "lastone", 0), 42);
    for (int64_t n = 1;; ++n) {
        long value = 0;
        std::string problem;
        bool threw = false;
        allocation::arm(n);
        try {
            const SettingsFile settings(path());
            value = settings.integer("Tools of mine", "LastOne", 0);
            problem = settings.problem();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const bool hit = allocation::failed();
        allocation::disarm();
        if (!hit) break;
        EXPECT_TRUE(threw || value == 42 || (!problem.empty() && value == 0))
            << "allocation " << n << " failed: " << value << " read, problem \"" << problem << "\"";
    }
}

// A file beyond any settings file's size is refused by its size; no file, or a FIFO in its
// place, gives the defaults without a problem.
TEST_F(SettingsFileTest, WhatCannotBeReadIsToldAndWhatIsNotThereGivesTheDefaults) {
    EXPECT_EQ(SettingsFile(path()).problem(), "");
    EXPECT_EQ(SettingsFile(path()).integer("Rectangle", "PENWIDTH", 7), 7);
    std::ofstream(path()) << "[Rectangle]\nPENWIDTH=3\n";
    fs::resize_file(path(), SettingsFile::kMaxBytes + 1);
    const SettingsFile large(path());
    EXPECT_NE(large.problem(), "");
    EXPECT_EQ(large.integer("Rectangle", "PENWIDTH", 7), 7);
    fs::remove(path());
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    EXPECT_EQ(SettingsFile(path()).problem(), "");
}

}  // namespace
