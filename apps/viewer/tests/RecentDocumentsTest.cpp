#include "document/RecentDocuments.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A manager of its own, on a file in a scratch folder, never the desktop's list.
class RecentDocumentsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        directory_ = fs::temp_directory_path() / ("vellum-viewer-recent-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
        fs::copy_file(VELLUM_SAMPLES "/letter.tif", directory_ / "letter.tif", fs::copy_options::overwrite_existing);
        // The "filename" property can be set at construction only, so the manager is built with
        // g_object_new instead of being redirected afterwards.
        manager_ = GTK_RECENT_MANAGER(
            g_object_new(GTK_TYPE_RECENT_MANAGER, "filename", (directory_ / "recently-used.xbel").c_str(), nullptr));
    }
    void TearDown() override {
        g_clear_object(&manager_);
        fs::remove_all(directory_);
        EXPECT_EQ(vellum_live_objects(), 0);
    }

    // g_filename_to_uri takes absolute paths and returns null for others; null becomes an empty
    // string here, since building a std::string from null is undefined.
    std::string uriOf(const fs::path& path) const {
        g_autofree gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
        return uri ? uri : "";
    }

    fs::path directory_;
    GtkRecentManager* manager_ = nullptr;
};

// Adding asks the display's settings whether recent files are kept: it needs a display
// (scripts/e2e runs these under Xvfb).
TEST_F(RecentDocumentsTest, AnOpenedDocumentIsListedAtOnceWithItsTypeAndTheViewer) {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    ASSERT_TRUE(RecentDocuments(manager_).add((directory_ / "letter.tif").string()));
    GtkRecentInfo* info = gtk_recent_manager_lookup_item(manager_, uriOf(directory_ / "letter.tif").c_str(), nullptr);
    ASSERT_TRUE(info);
    EXPECT_STREQ(gtk_recent_info_get_mime_type(info), "image/tiff");
    EXPECT_TRUE(gtk_recent_info_has_application(info, RecentDocuments::kApplication));
    gtk_recent_info_unref(info);
}

// A document named on the command line relative to the current folder is listed under its
// absolute path (the recent list takes no relative ones), with its type.
TEST_F(RecentDocumentsTest, ARelativePathIsListedAbsolute) {
    const fs::path previous = fs::current_path();
    fs::current_path(directory_);
    const auto entry = RecentDocuments::entryOf("./letter.tif");
    fs::current_path(previous);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->uri, uriOf(fs::canonical(directory_ / "letter.tif")));
    EXPECT_EQ(entry->mimeType, "image/tiff");
}

TEST_F(RecentDocumentsTest, WhatIsNoReadableFileIsNotListed) {
    for (const std::string& path : {std::string(), (directory_ / "missing.png").string(), directory_.string() /* a folder */})
        EXPECT_FALSE(RecentDocuments::entryOf(path)) << path;
    const RecentDocuments recent(manager_);
    EXPECT_FALSE(recent.add(""));
    EXPECT_FALSE(recent.add((directory_ / "missing.png").string()));
    g_autoptr(GList) items = gtk_recent_manager_get_items(manager_);
    EXPECT_EQ(g_list_length(items), 0u);
}

// The Open Recent menu keeps the kinds of documents the viewer opens.
TEST_F(RecentDocumentsTest, TheMenusFilterKeepsPicturesAndPdfOnly) {
    GtkRecentFilter* filter = RecentDocuments::newFilter();
    // A new filter has a floating reference; sinking it makes the test the owner, so that the
    // unref at the end frees it.
    g_object_ref_sink(filter);
    struct Case {
        const char* mimeType;
        bool kept;
    };
    for (const Case& c : {Case{"image/tiff", true}, Case{"image/png", true}, Case{"image/jpeg", true},
                          Case{"application/pdf", true}, Case{"text/plain", false}, Case{"image/svg+xml", false}}) {
        GtkRecentFilterInfo info{};
        // `contains` tells the filter which fields of the info are filled in; a MIME rule is
        // matched only when its flag is set here.
        info.contains = GTK_RECENT_FILTER_MIME_TYPE;
        info.mime_type = c.mimeType;
        EXPECT_EQ(gtk_recent_filter_filter(filter, &info), c.kept) << c.mimeType;
    }
    g_object_unref(filter);
}

}  // namespace
