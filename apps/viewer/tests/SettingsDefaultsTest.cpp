/*
 * Checks that the default settings are written into a folder without any and that an existing file
 * is left as it stands. The result is read back through SettingsFile, so what counts is the values
 * a reader gets, not the raw text.
 */
#include "document/SettingsDefaults.h"
#include "document/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(SettingsDefaults, WrittenWhereNoneIsWithVisiblePensAndPointSizedTexts) {
    // Neither level of this path exists when writing starts, so success means that both were
    // created.
    const fs::path folder = fs::temp_directory_path() / ("vellum-viewer-defaults-" + std::to_string(::getpid())) / "vellum";
    fs::remove_all(folder.parent_path());
    ASSERT_TRUE(SettingsDefaults::writeIfMissing(folder.string()));
    const SettingsFile settings((folder / "wezo_txt.ini").string());
    for (const char* kind : {"Rectangle", "Ellipse", "Line", "Pointer", "PolyLine", "FreeHand", "Polygon"}) {
        EXPECT_EQ(settings.integer(kind, "PENWIDTH", 0), 3) << kind;
        EXPECT_EQ(settings.integer(kind, "FORECOLOR", 0), 255) << kind;
    }
    EXPECT_EQ(settings.integer("Hilite", "BACKCOLOR", 0), 0xFFFF);
    EXPECT_EQ(settings.integer("Notes", "FONTPOINTS", 0), 12);
    // The expected value is 0, so the fallback is 1: a missing key would show.
    EXPECT_EQ(settings.integer("Label", "FORECOLOR", 1), 0) << "labels keep black frames";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "nothing left beside it";

    std::ofstream(folder / "wezo_txt.ini") << "[Rectangle]\nPENWIDTH=9\n";
    EXPECT_FALSE(SettingsDefaults::writeIfMissing(folder.string()));
    EXPECT_EQ(SettingsFile((folder / "wezo_txt.ini").string()).integer("Rectangle", "PENWIDTH", 0), 9) << "a person's file is kept";
    // A relative folder is refused.
    EXPECT_FALSE(SettingsDefaults::writeIfMissing("relative/folder"));
    fs::remove_all(folder.parent_path());
}

}  // namespace
