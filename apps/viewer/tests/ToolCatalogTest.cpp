/*
 * Checks how the tool list is built from the menu of an annotation layer, with a settings file
 * that changes one label and disables one tool. The fixture points VELLUM_SYSTEM_DIR at a folder
 * of its own, so the layer made in the test takes its settings from there.
 */
#include "ui/ToolCatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Settings that turn the line tool off and rename the rectangle tool.
class ToolCatalogTest : public testing::Test {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("vellum-viewer-tools-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
        std::ofstream(directory_ / "wezo_txt.ini") << "[Menus]\nRectangle=&Box\n[Linee]\nEnabled=0\n";
        const char* previous = std::getenv("VELLUM_SYSTEM_DIR");
        previous_ = previous ? previous : "";
        // This must come before a layer is made, as the label and the disabled tool expected below
        // come from this file.
        setenv("VELLUM_SYSTEM_DIR", directory_.c_str(), 1);
    }
    void TearDown() override {
        setenv("VELLUM_SYSTEM_DIR", previous_.c_str(), 1);
        fs::remove_all(directory_);
        EXPECT_EQ(vellum_live_objects(), 0);
    }

    fs::path directory_;
    std::string previous_;
};

TEST_F(ToolCatalogTest, ToolsAreAsTheLibrarysMainMenuOffersThem) {
    ToolCatalog::Tools tools;
    {
        // The layer is gone before the entries are checked, so their texts must not depend on it.
        AnnotationLayer idle(77, 1, 1, "");
        tools = ToolCatalog::read(idle);
        EXPECT_EQ(idle.count(), 0);  // reading the menu started no tool
        EXPECT_FALSE(idle.creating());
    }
    EXPECT_EQ(tools[0].command, 1u);
    EXPECT_EQ(tools[0].label, "_Box");  // the settings file's text, its mnemonic as GTK's
    EXPECT_TRUE(tools[0].available);
    EXPECT_FALSE(tools[2].available);
    EXPECT_NE(tools[2].reason.find("Enabled=0 in [Linee]"), std::string::npos) << tools[2].reason;
    for (const ToolEntry& tool : tools) {
        // Command 3 is the line tool, whose reason is the settings entry checked above.
        if (!tool.available && tool.command != 3) {
            EXPECT_EQ(tool.reason, "Not available in this version of the annotation library") << tool.command;
        }
    }
}

TEST_F(ToolCatalogTest, UnavailableToolsGiveTheirReason) {
    // Every entry takes the given reason, yet keeps its label so that it can still be shown.
    const auto tools = ToolCatalog::unavailable(ToolCatalog::defaults(), "Page 101 cannot hold annotations");
    for (const ToolEntry& tool : tools) {
        EXPECT_FALSE(tool.available);
        EXPECT_EQ(tool.reason, "Page 101 cannot hold annotations");
        EXPECT_FALSE(tool.label.empty());
    }
}

}  // namespace
