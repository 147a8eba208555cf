/*
 * Checks that the viewer's choices are kept in an ini file, and that each falls back to its own
 * default while the file or its key is absent or its value cannot be read. A choice is set on one
 * ViewerSettings and then read through a fresh one on the same path, so a value merely remembered
 * in the first object would not pass. The tests work in temporary folders of their own, removed
 * before and after.
 */
#include "document/ViewerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ViewerSettings, ToolsAreStickyUntilThePersonSaysOtherwiseAndTheChoiceIsKept) {
    // The process number keeps two runs at the same time out of each other's folder. Removing the
    // folder first clears what an earlier run left when a failed ASSERT ended it before the last
    // line.
    const fs::path folder = fs::temp_directory_path() / ("vellum-viewer-settings-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // Neither the folder nor "new" inside it exists yet, so the first save succeeds only if both
    // levels are created.
    const fs::path path = folder / "new" / "viewer.ini";
    ViewerSettings settings(path.string());
    EXPECT_TRUE(settings.stickyTools()) << "no file";
    ASSERT_TRUE(settings.setStickyTools(false));
    EXPECT_FALSE(ViewerSettings(path.string()).stickyTools());
    ASSERT_TRUE(settings.setStickyTools(true));
    EXPECT_TRUE(ViewerSettings(path.string()).stickyTools());

    std::ofstream(path) << "[Other]\nKept=1\n[Tools]\nSticky=perhaps\n";
    EXPECT_TRUE(settings.stickyTools()) << "a value that does not read";
    ASSERT_TRUE(settings.setStickyTools(false));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Kept=1"), std::string::npos) << "the file's other keys are kept";
    fs::remove_all(folder);
}

TEST(ViewerSettings, NotesOpenTheirTextAtOnceUntilTurnedOffBesideTheStickyChoice) {
    const fs::path folder = fs::temp_directory_path() / ("vellum-viewer-text-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const std::string path = (folder / "viewer.ini").string();
    ViewerSettings settings(path);
    EXPECT_TRUE(settings.textAtOnce()) << "no file";
    ASSERT_TRUE(settings.setStickyTools(false));
    EXPECT_TRUE(ViewerSettings(path).textAtOnce()) << "a file without the key";
    ASSERT_TRUE(settings.setTextAtOnce(false));
    EXPECT_FALSE(ViewerSettings(path).textAtOnce());
    EXPECT_FALSE(ViewerSettings(path).stickyTools()) << "each choice its own key";
    ASSERT_TRUE(settings.setTextAtOnce(true));
    EXPECT_TRUE(ViewerSettings(path).textAtOnce());
    fs::remove_all(folder);
}

// Unlike the tools' choices the sidebar starts hidden: whatever does not say it is shown.
TEST(ViewerSettings, TheSidebarIsHiddenUntilShownAndTheChoiceIsKept) {
    const fs::path folder = fs::temp_directory_path() / ("vellum-viewer-sidebar-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const std::string path = (folder / "viewer.ini").string();
    ViewerSettings settings(path);
    EXPECT_FALSE(settings.sidebarShown()) << "no file";
    ASSERT_TRUE(settings.setStickyTools(false));
    EXPECT_FALSE(ViewerSettings(path).sidebarShown()) << "a file without the key";
    ASSERT_TRUE(settings.setSidebarShown(true));
    EXPECT_TRUE(ViewerSettings(path).sidebarShown());
    EXPECT_FALSE(ViewerSettings(path).stickyTools()) << "each choice its own key";
    // Opening the stream truncates the file, so the shown sidebar saved above is gone and only the
    // unreadable value is left.
    std::ofstream(path) << "[View]\nSidebar=perhaps\n";
    EXPECT_FALSE(ViewerSettings(path).sidebarShown()) << "a value that does not read";
    fs::remove_all(folder);
}

}  // namespace
