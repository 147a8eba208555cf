#include "access/AnnotationSummary.h"
#include "document/DocumentSession.h"
#include "ui/SidebarRows.h"
#include "ui/SidebarSearch.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Records as saving writes them, texts in Windows-1252 ("\xFC" is u with diaeresis).
std::string note(int x, int y, const std::string& text) {
    return "[NOTES] 0 " + std::to_string(x) + " " + std::to_string(y) +
           " 200 80 80FFFF FFFFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\a" + text;
}
std::string label(int x, int y, const std::string& text) {
    return "[LABEL] 0 " + std::to_string(x) + " " + std::to_string(y) +
           " 90 20 FFFFFF FFFFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\a" + text;
}
const std::string kRectangle = "[RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF";
const std::string kLine = "[LINE] 110 70 10 20 2 0 0";

// The sample letter (three pages) in a folder of its own, its container beside it.
class SidebarTest : public testing::Test {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("vellum-viewer-sidebar-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
        fs::copy_file(VELLUM_SAMPLES "/letter.tif", directory_ / "letter.tif", fs::copy_options::overwrite_existing);
        std::string error;
        session_ = DocumentSession::open((directory_ / "letter.tif").string(), 800, 600, "", error);
        ASSERT_TRUE(session_) << error;
    }
    void TearDown() override {
        session_.reset();
        EXPECT_EQ(vellum_live_objects(), 0);
        fs::remove_all(directory_);
    }

    int32_t add(const std::string& record) {
        std::string reason;
        const int32_t index = session_->layer().addRecord(record, reason);
        EXPECT_GE(index, 0) << reason << ": " << record;
        return index;
    }

    std::vector<SidebarSearch::Page> pages() {
        std::vector<SidebarSearch::Page> all;
        const std::vector<std::string> snapshots = session_->pageSnapshots();
        for (size_t page = 0; page < snapshots.size(); ++page)
            all.push_back({static_cast<int>(page), static_cast<int>(page) == session_->pageIndex()
                                                       ? AnnotationSummary::items(session_->layer().annotations())
                                                       : AnnotationSummary::items(snapshots[page])});
        return all;
    }

    fs::path directory_;
    std::unique_ptr<DocumentSession> session_;
};

TEST_F(SidebarTest, RowsFollowTheLayersEnumerationWithTextOrSizeAndPlace) {
    const int32_t gone = add(kRectangle);
    add(kRectangle);
    add(note(40, 50, "Call\x01" "back"));
    add(kLine);
    add(label(30, 40, ""));
    session_->layer().remove(gone);  // indices are never renumbered: the rows keep the library's

    std::vector<VellumAnnotationInfo> infos(8);
    infos.resize(static_cast<size_t>(vellum_layer_annotations(session_->layerKey(), infos.data(), 8)));
    const auto rows = SidebarRows::rows(AnnotationSummary::items(session_->layer().annotations()));
    ASSERT_EQ(rows.size(), infos.size());
    for (size_t at = 0; at < rows.size(); ++at) {
        EXPECT_EQ(rows[at].index, infos[at].index);
        EXPECT_EQ(rows[at].kindCode, static_cast<uint32_t>(infos[at].kind));
        EXPECT_EQ(rows[at].position, "at " + std::to_string(infos[at].bounds.left) + ", " + std::to_string(infos[at].bounds.top));
    }
    EXPECT_EQ(rows[0].index, 1);
    EXPECT_EQ(rows[0].title, "100 \xC3\x97 60");
    EXPECT_EQ(rows[1].title, "Call back");  // the note's line break shown as a blank
    EXPECT_EQ(rows[1].name, "note at 40, 50, 200 by 80: Call back");
    EXPECT_EQ(rows[2].title, "100 \xC3\x97 50");  // a line: its box, whichever way it runs
    EXPECT_EQ(rows[2].position, "at 10, 20");
    EXPECT_EQ(rows[3].title, "90 \xC3\x97 20");  // a label without text: its size
}

TEST(SidebarRows, LongTextsAreCutOnACharactersBoundary) {
    const std::string accented = "\xC3\xA9";  // one character, two bytes
    std::string text;
    for (int i = 0; i < 70; ++i) text += accented;
    const std::string cut = SidebarRows::shortened(text, 60);
    EXPECT_EQ(cut.size(), 59 * 2 + 3u);  // 59 characters and the ellipsis
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ(SidebarRows::shortened("short", 60), "short");
    EXPECT_EQ(SidebarRows::shortened("\xFF\xFE", 1), "\xFF\xFE");  // not UTF-8: left as it is
}

TEST(SidebarSearch, MatchesIgnoreCaseAndAccents) {
    struct Case {
        const char* text;
        const char* query;
        bool matches;
    };
    const Case cases[] = {
        {"Herr M\xC3\xBCller", "muller", true},    {"Herr Muller", "M\xC3\xBCLLER", true},
        {"Stra\xC3\x9F" "e", "STRASSE", true},      {"\xC3\x89lan", "  \xC3\xA9lan ", true},
        {"Call back", "back", true},                {"Call back", "call  back", false},
        {"Call back", "", false},                   {"Call back", "   ", false},
        {"\xC3\x85ngstr\xC3\xB6m", "angstrom", true}, {"Ang", "Angstrom", false},
    };
    for (const Case& c : cases) {
        AnnotationSummary::Item item;
        item.kindCode = 11;
        item.text = c.text;
        const auto found = SidebarSearch::find({{0, {item}}}, c.query);
        EXPECT_EQ(found.size(), c.matches ? 1u : 0u) << c.text << " / " << c.query;
    }
    EXPECT_EQ(SidebarSearch::folded("\xFF"), "");  // not UTF-8
}

TEST_F(SidebarTest, SearchFindsTextsOfNotesLabelsAndStampsOnEveryPage) {
    add(note(40, 50, "Invoice for Herr M\xFCller"));
    add(kRectangle);
    ASSERT_TRUE(session_->recordChange());
    std::string error;
    ASSERT_TRUE(session_->showPage(1, error)) << error;
    add(kRectangle);
    add("[IMAGE] 5 5 64 48 FF /home/me/muller.png");  // a picture's file name is no text to find
    add(label(30, 40, "MULLER & Sons"));
    add("[STAMP] 300 400 \aM\xDCLLER\aApproved %D");
    ASSERT_TRUE(session_->recordChange());
    ASSERT_TRUE(session_->showPage(2, error)) << error;  // the pages searched are not the one shown

    const auto found = SidebarSearch::find(pages(), "m\xC3\xBCller");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].page, 0);
    EXPECT_EQ(found[0].position, 0u);
    EXPECT_EQ(SidebarSearch::label(found[0]), "Page 1: Invoice for Herr M\xC3\xBCller");
    EXPECT_EQ(found[1].page, 1);
    EXPECT_EQ(found[1].position, 2u);  // bottom first: the label over a rectangle and a picture
    EXPECT_EQ(found[1].index, -1);     // from a snapshot: the indices come when the page is shown
    EXPECT_EQ(found[2].kindCode, 12u);
    EXPECT_EQ(SidebarSearch::label(found[2]), "Page 2: M\xC3\x9CLLER");

    // The shown page counts as the layer holds it, unsaved and with the library's indices.
    ASSERT_TRUE(session_->showPage(1, error)) << error;
    const auto boxes = session_->layer().boxes();
    const auto shown = SidebarSearch::find(pages(), "sons");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].index, boxes[shown[0].position].index);
    EXPECT_FALSE(fs::exists(directory_ / "letter.tif.vlm"));  // nothing saved: the unsaved pages were searched
}

}  // namespace
