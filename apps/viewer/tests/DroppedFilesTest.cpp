/*
 * Checks which path DroppedFiles::firstLocalFile takes from a drop: GLib splits the case's text
 * into a null-terminated array of URIs, and the first one naming a file on this machine must come
 * back as a decoded path, or an empty string when there is none.
 */
#include "document/DroppedFiles.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <glib.h>

namespace {

// Drops as GTK hands them to the window: the text/uri-list that a file manager sends,
// split into URIs as gtk_selection_data_get_uris does.
struct Drop {
    const char* uriList;
    const char* expected;
};

class DroppedFilesTest : public testing::TestWithParam<Drop> {};

TEST_P(DroppedFilesTest, TheFirstLocalFileIsOpened) {
    g_auto(GStrv) uris = g_uri_list_extract_uris(GetParam().uriList);
    EXPECT_EQ(DroppedFiles::firstLocalFile(uris), GetParam().expected) << GetParam().uriList;
    EXPECT_EQ(vellum_live_objects(), 0);
}

// A URI that is not local is passed over rather than ending the search, so the https entry ahead
// of /tmp/local.png does not hide it. GLib's split already drops lines starting with #.
INSTANTIATE_TEST_SUITE_P(
    UriLists, DroppedFilesTest,
    testing::Values(Drop{"file:///home/ann/letter.tif\r\n", "/home/ann/letter.tif"},
                    Drop{"file:///home/ann/My%20Scans/p%C3%A4ge%201.png\r\n", "/home/ann/My Scans/p\xC3\xA4ge 1.png"},
                    Drop{"file://localhost/tmp/a.pdf\r\n", "/tmp/a.pdf"},
                    Drop{"# dragged from a browser\r\nfile:///tmp/first.png\r\nfile:///tmp/second.png\r\n", "/tmp/first.png"},
                    Drop{"https://example.com/a.png\r\nfile:///tmp/local.png\r\n", "/tmp/local.png"},
                    Drop{"https://example.com/a.png\r\n", ""}, Drop{"file://elsewhere.example.com/tmp/a.png\r\n", ""},
                    Drop{"", ""}, Drop{"not a uri\r\n", ""}));

TEST(DroppedFiles, NoUrisAtAllIsNoFile) { EXPECT_EQ(DroppedFiles::firstLocalFile(nullptr), ""); }

}  // namespace
