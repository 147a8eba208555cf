#include "BuiltinStamps.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The names of a stamp library's entries: each line after the count up to its first 0x07.
std::vector<std::string> stampNames(const std::string& library) {
    std::vector<std::string> names;
    std::istringstream lines(library);
    std::string line;
    std::getline(lines, line);  // the count
    while (std::getline(lines, line))
        if (line.size() > 2) names.push_back(line.substr(2, line.find('\x07') - 2));
    return names;
}

// The real viewer, started without a display: it settles its stamp library before it
// says that it has no display and ends.
int startViewerIn(const fs::path& settings) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY VELLUM_SYSTEM_DIR='" + settings.string() + "' '" +
                                VELLUM_VIEWER + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

class BuiltinStampsTest : public testing::Test {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("vellum-viewer-stamps-" + std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override {
        fs::remove_all(directory_);
        EXPECT_EQ(vellum_live_objects(), 0);
    }
    fs::path directory_;
};

TEST_F(BuiltinStampsTest, TheSetHoldsEightTextStampsInTheLibraryFormat) {
    const std::string builtin = bytesOf(BuiltinStamps::path());
    ASSERT_FALSE(builtin.empty()) << BuiltinStamps::path();
    EXPECT_EQ(builtin.rfind("8\r\n", 0), 0u);
    EXPECT_EQ(stampNames(builtin), (std::vector<std::string>{"Approved", "Received", "Paid", "Confidential", "Draft",
                                                             "Copy", "Void", "Urgent"}));
    EXPECT_NE(builtin.find("Received\aRECEIVED %D\a"), std::string::npos);
}

// A fresh settings folder (even one not made yet) gets the built-in set; a library that
// is there already, even an empty file, keeps its bytes.
TEST_F(BuiltinStampsTest, TheViewerStartsOnlyAMissingLibraryFromTheSet) {
    const std::string builtin = bytesOf(BuiltinStamps::path());
    struct Case {
        const char* name;
        const char* existing;  // null: no library yet
    } cases[] = {{"fresh", nullptr},
                 {"own", "1\r\n1 Mine\aMINE\aArial\aFF -20 0 0 0 400 0 0 0 0 0 0 0 0\r\n"},
                 {"empty", ""}};
    for (const Case& c : cases) {
        const fs::path settings = directory_ / c.name / "vellum";
        if (c.existing) {
            fs::create_directories(settings);
            std::ofstream(settings / "stamps.txt", std::ios::binary) << c.existing;
        }
        startViewerIn(settings);
        EXPECT_EQ(bytesOf(settings / "stamps.txt"), c.existing ? std::string(c.existing) : builtin) << c.name;
        // Calling it again is just as harmless.
        EXPECT_TRUE(BuiltinStamps::startLibrary((settings / "stamps.txt").string())) << c.name;
        EXPECT_EQ(bytesOf(settings / "stamps.txt"), c.existing ? std::string(c.existing) : builtin) << c.name;
    }
}

}  // namespace
