#include "DocumentSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRed = 0x00FF0000;  // 0x00RRGGBB in surfaces and pages

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the sample letter in a directory of its own, and settings that draw new
// rectangles in red with a 3-pixel pen.
class DocumentSessionTest : public testing::Test {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("vellum-viewer-session-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
        fs::copy_file(VELLUM_SAMPLES "/letter.tif", directory_ / "letter.tif", fs::copy_options::overwrite_existing);
        std::ofstream(directory_ / "wezo_txt.ini") << "[Rectangle]\nPENWIDTH=3\nFORECOLOR=255\nTRANSPARENT=1\nPATTERN=100\n";
        const char* previous = std::getenv("VELLUM_SYSTEM_DIR");
        previousSettings_ = previous ? previous : "";
        setenv("VELLUM_SYSTEM_DIR", directory_.c_str(), 1);
    }
    void TearDown() override {
        session_.reset();
        // Closing the document releases every platform object (window surface, device
        // contexts, bitmaps of the burn, menus shown).
        VellumLiveObjects live{};
        vellum_live_object_counts(&live);
        EXPECT_EQ(vellum_live_objects(), 0);
        EXPECT_EQ(live.menus, 0);
        setenv("VELLUM_SYSTEM_DIR", previousSettings_.c_str(), 1);
        fs::remove_all(directory_);
    }

    DocumentSession& open() {
        std::string error;
        session_ = DocumentSession::open((directory_ / "letter.tif").string(), 800, 600, "", error);
        EXPECT_TRUE(session_) << error;
        return *session_;
    }

    // A person's right click on empty space choosing Rectangle, then a drag, all at
    // zoom 1 without scrolling (window pixels are document units).
    void drawRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        AnnotationLayer& layer = session_->layer();
        session_->layer().paint(session_->page(), ViewMapping{});
        vellum_script_choose_command(layer.window(), 1);
        layer.mouse(VELLUM_WM_RBUTTONDOWN, left - 50, top - 50);
        layer.mouse(VELLUM_WM_LBUTTONDOWN, left, top);
        layer.mouse(VELLUM_WM_MOUSEMOVE, (left + right) / 2, (top + bottom) / 2);
        layer.mouse(VELLUM_WM_MOUSEMOVE, right, bottom);
        layer.mouse(VELLUM_WM_LBUTTONUP, right, bottom);
        layer.paint(session_->page(), ViewMapping{});
    }

    fs::path container() const { return directory_ / "letter.tif.vlm"; }

    fs::path directory_;
    std::string previousSettings_;
    std::unique_ptr<DocumentSession> session_;
};

TEST_F(DocumentSessionTest, DrawnRectangleIsPaintedSavedAndLoadedWithItsPage) {
    DocumentSession& session = open();
    EXPECT_EQ(session.pageCount(), 3);
    EXPECT_EQ(session.containerPath(), container().string());
    EXPECT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Unchanged);
    EXPECT_FALSE(fs::exists(container()));

    int created = 0;
    session.layer().onCreated = [&created] { ++created; };
    drawRectangle(600, 300, 700, 380);
    EXPECT_EQ(created, 1);  // the library's creation callback reaches the layer's owner
    const SurfaceView surface = session.layer().surface();
    ASSERT_TRUE(surface.pixels);
    EXPECT_EQ(surface.pixels[340 * surface.stridePixels + 600] & 0xFFFFFF, kRed);  // left edge
    EXPECT_EQ(surface.pixels[340 * surface.stridePixels + 650] & 0xFFFFFF, 0x00FFFFFFu);  // hollow inside
    EXPECT_EQ(surface.pixels[10 * surface.stridePixels + 10] & 0xFFFFFF, session.page().row(10)[10]);  // the page

    ASSERT_TRUE(session.hasUnsavedChanges());
    EXPECT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Saved);
    EXPECT_FALSE(session.hasUnsavedChanges());
    EXPECT_NE(readFile(container()).find("[RECTANGLE] 600 300 100 80 3 "), std::string::npos) << readFile(container());

    std::string error;
    ASSERT_TRUE(session.showPage(1, error)) << error;
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 0);
    ASSERT_TRUE(session.showPage(0, error)) << error;
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 1);
    EXPECT_FALSE(session.hasUnsavedChanges());
}

TEST_F(DocumentSessionTest, BurntPageHoldsTheAnnotationAtDocumentScale) {
    DocumentSession& session = open();
    drawRectangle(600, 300, 700, 380);
    auto burnt = session.burnPage();
    ASSERT_TRUE(burnt);
    EXPECT_EQ(burnt->width(), 1275);
    EXPECT_EQ(burnt->row(340)[600], kRed);
    EXPECT_EQ(burnt->row(340)[650], 0x00FFFFFFu);
    EXPECT_EQ(burnt->row(72)[600], 0u);  // the letterhead rule stays
    EXPECT_EQ(session.page().row(340)[600], 0x00FFFFFFu);  // the shown page is not changed
}

// A container that cannot be written is reported, and the changes stay unsaved.
TEST_F(DocumentSessionTest, UnwritableContainerIsReportedAsFailed) {
    DocumentSession& session = open();
    fs::create_directory(container());
    drawRectangle(600, 300, 700, 380);
    EXPECT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Failed);
    EXPECT_TRUE(session.hasUnsavedChanges());
}

TEST_F(DocumentSessionTest, SampleAnnotationsAreLoadedWithTheirPages) {
    fs::copy_file(VELLUM_SAMPLES "/letter.tif.vlm", container());
    DocumentSession& session = open();
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 3);
    std::string error;
    ASSERT_TRUE(session.showPage(2, error)) << error;
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 1);
    EXPECT_FALSE(session.hasUnsavedChanges());
    const std::string before = readFile(container());
    EXPECT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Unchanged);
    EXPECT_EQ(readFile(container()), before);
}

}  // namespace
