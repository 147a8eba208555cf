#include "access/AnnotationSummary.h"
#include "document/CreationFollowUp.h"
#include "document/DocumentSession.h"
#include "export/PdfAnnotations.h"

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
    void drawRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) { draw(1, left, top, right, bottom); }
    // The same with another tool.
    void draw(uint32_t tool, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        AnnotationLayer& layer = session_->layer();
        session_->layer().paint(session_->page(), ViewMapping{});
        vellum_script_choose_command(layer.window(), tool);
        layer.mouse(VELLUM_WM_RBUTTONDOWN, left - 50, top - 50);
        layer.mouse(VELLUM_WM_LBUTTONDOWN, left, top);
        layer.mouse(VELLUM_WM_MOUSEMOVE, (left + right) / 2, (top + bottom) / 2);
        layer.mouse(VELLUM_WM_MOUSEMOVE, right, bottom);
        layer.mouse(VELLUM_WM_LBUTTONUP, right, bottom);
        layer.paint(session_->page(), ViewMapping{});
    }

    fs::path container() const { return directory_ / "letter.tif.vlm"; }

    // The first record of the shown page, from its tag on ("" when the page is empty).
    std::string firstRecord() {
        const std::string snapshot = session_->layer().snapshot(static_cast<uint32_t>(session_->pageIndex()));
        const size_t tag = snapshot.find('[');
        return tag == std::string::npos ? "" : snapshot.substr(tag, snapshot.find('\n', tag) - tag);
    }

    // A left click at a window point, painted with `mapping` before and after.
    void click(int32_t x, int32_t y, const ViewMapping& mapping = ViewMapping{}) {
        AnnotationLayer& layer = session_->layer();
        layer.paint(session_->page(), mapping);
        layer.mouse(VELLUM_WM_LBUTTONDOWN, x, y);
        layer.mouse(VELLUM_WM_LBUTTONUP, x, y);
        layer.paint(session_->page(), mapping);
    }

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
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 6);
    std::string error;
    ASSERT_TRUE(session.showPage(2, error)) << error;
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 3);
    EXPECT_FALSE(session.hasUnsavedChanges());
    const std::string before = readFile(container());
    EXPECT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Unchanged);
    EXPECT_EQ(readFile(container()), before);
}

// Creation, a colour chosen in its dialog and a nudge from the keyboard are three steps
// of the page's history; undo takes them back one by one and redo brings them again.
TEST_F(DocumentSessionTest, UndoAndRedoTakeBackCreationDialogChangeAndMove) {
    DocumentSession& session = open();
    EXPECT_FALSE(session.canUndo());
    drawRectangle(600, 300, 700, 380);
    ASSERT_TRUE(session.recordChange());
    const std::string created = firstRecord();
    EXPECT_EQ(created.rfind("[RECTANGLE] 600 300 100 80 3 ", 0), 0u) << created;

    click(600, 340);  // selecting changes nothing
    EXPECT_FALSE(session.recordChange());
    vellum_script_choose_color(session.layer().window(), 0xFF0000);  // blue, as 0x00BBGGRR
    session.layer().command(512);  // the foreground colour chooser
    ASSERT_TRUE(session.recordChange());
    const std::string coloured = firstRecord();
    EXPECT_NE(coloured, created);

    // At half size one window pixel is two document units; the nudge is still one.
    const ViewMapping half{0.5, 0, 0, 0, 0};
    session.layer().invalidateAll();
    session.layer().paint(session.page(), half);
    ASSERT_TRUE(session.layer().moveBy(session.layer().selection().index, 1, 0));
    ASSERT_TRUE(session.recordChange());
    EXPECT_EQ(firstRecord().rfind("[RECTANGLE] 601 300 100 80 3 ", 0), 0u) << firstRecord();
    EXPECT_EQ(session.layer().selectedPosition(), std::optional<size_t>(0));  // still selected

    ASSERT_TRUE(session.undo());
    EXPECT_EQ(firstRecord(), coloured);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(firstRecord(), created);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 0);
    EXPECT_FALSE(session.undo());
    ASSERT_TRUE(session.redo());
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(firstRecord(), coloured);
    EXPECT_TRUE(session.hasUnsavedChanges());
}

// The lower, opaque one is painted over the handles of the one selected above it; the
// library still knows the selection and moves it.
TEST_F(DocumentSessionTest, SelectionOverAnOpaqueAnnotationIsNudged) {
    DocumentSession& session = open();
    CreateRectangle(DocumentSession::kLayerKey, 100, 100, 300, 200, 1, 0, 2, 100, 0, 0xFFFFFF);
    CreateRectangle(DocumentSession::kLayerKey, 150, 150, 100, 60, 1, 0, 1, 100, 0, 0xFFFFFF);
    ASSERT_TRUE(session.recordChange());
    click(200, 150);  // the upper one's top edge
    ASSERT_EQ(session.layer().selection().index, 1);
    ASSERT_TRUE(session.layer().moveBy(1, 1, 2));
    ASSERT_TRUE(session.recordChange());
    const auto records = AnnotationSummary::records(session.layer().snapshot(0));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].payload.rfind(" 151 152 100 60 ", 0), 0u) << records[1].payload;
    EXPECT_EQ(records[0].payload.rfind(" 100 100 300 200 ", 0), 0u) << records[0].payload;
}

TEST_F(DocumentSessionTest, NudgeWithoutSelectionDoesNothing) {
    DocumentSession& session = open();
    drawRectangle(600, 300, 700, 380);
    session.recordChange();
    EXPECT_EQ(session.layer().selection().index, -1);
    EXPECT_FALSE(session.layer().moveBy(-1, 1, 0));
    EXPECT_FALSE(session.recordChange());
}

TEST_F(DocumentSessionTest, DeletedSelectionComesBackWithUndo) {
    DocumentSession& session = open();
    drawRectangle(600, 300, 700, 380);
    session.recordChange();
    session.layer().command(VELLUM_CMD_DELETE);  // nothing selected: nothing deleted
    EXPECT_FALSE(session.recordChange());
    click(600, 340);
    session.layer().command(VELLUM_CMD_DELETE);
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 0);
    ASSERT_TRUE(session.recordChange());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 1);
}

// Pages keep their histories while the document is open; nothing reaches the container
// until it is saved, and then every changed page does.
TEST_F(DocumentSessionTest, PagesKeepTheirChangesUntilSaved) {
    DocumentSession& session = open();
    std::string error;
    drawRectangle(600, 300, 700, 380);
    ASSERT_TRUE(session.showPage(1, error)) << error;
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 0);
    drawRectangle(100, 100, 200, 200);
    ASSERT_TRUE(session.showPage(0, error)) << error;
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 1);
    EXPECT_FALSE(fs::exists(container()));
    EXPECT_TRUE(session.hasUnsavedChanges());
    EXPECT_EQ(session.unsavedPages(), (std::vector<int>{0, 1}));
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 0);
    ASSERT_TRUE(session.redo());

    EXPECT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Saved);
    EXPECT_TRUE(session.unsavedPages().empty());
    const std::string saved = readFile(container());
    EXPECT_NE(saved.find("[RECTANGLE] 600 300 100 80"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[RECTANGLE] 100 100 100 100"), std::string::npos) << saved;
    EXPECT_FALSE(session.recovery().exists());
    EXPECT_TRUE(session.canUndo());  // saving keeps the history
}

// A viewer that ends without saving leaves its changes in the recovery file, which the
// next session offers back as changes of their pages.
TEST_F(DocumentSessionTest, UnsavedChangesAreRecoveredAfterAnUncleanEnd) {
    {
        DocumentSession& first = open();
        drawRectangle(600, 300, 700, 380);
        first.recordChange();
        EXPECT_TRUE(first.recovery().exists());
        session_.reset();  // no save, no discard: as a crash leaves it
    }
    DocumentSession& second = open();
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 0);
    ASSERT_TRUE(second.recoveryUndecided());
    const RecoveryFile::Contents kept = second.offeredRecovery().read();
    ASSERT_EQ(kept.state, RecoveryFile::Contents::State::Sound) << kept.problem;
    EXPECT_EQ(second.recover(kept.container), 1);
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 1);
    EXPECT_EQ(second.unsavedPages(), (std::vector<int>{0}));
    ASSERT_TRUE(second.undo());  // back to the container's state
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 0);
    EXPECT_FALSE(second.hasUnsavedChanges());
    EXPECT_FALSE(second.recovery().exists());  // nothing unsaved is left to keep
    EXPECT_FALSE(second.recoveryUndecided());
    EXPECT_FALSE(RecoveryFile::ownerless(container().string()));  // the recovered file is gone
}

// A damaged recovery file (here one cut short) is neither applied nor written over while
// the person decides; put aside, it stays as it was, and the saved annotations stay too.
TEST_F(DocumentSessionTest, DamagedRecoveryIsKeptAsideAndNeverApplied) {
    std::string recoveryPath;
    {
        DocumentSession& first = open();
        drawRectangle(600, 300, 700, 380);
        ASSERT_EQ(first.saveIfChanged(), DocumentSession::SaveResult::Saved);
        drawRectangle(100, 100, 200, 200);
        first.recordChange();
        recoveryPath = first.recovery().path();
        session_.reset();
    }
    const std::string saved = readFile(container());
    const std::string kept = readFile(recoveryPath);
    fs::resize_file(recoveryPath, kept.size() / 2);
    const std::string damaged = readFile(recoveryPath);

    DocumentSession& second = open();
    ASSERT_TRUE(second.recoveryUndecided());
    EXPECT_EQ(second.offeredRecovery().read().state, RecoveryFile::Contents::State::Damaged);
    drawRectangle(300, 300, 400, 400);
    second.recordChange();
    EXPECT_EQ(readFile(recoveryPath), damaged);  // not written over while undecided
    EXPECT_TRUE(second.recovery().exists());        // the changes made meanwhile are kept in its own
    std::string error;
    const std::string aside = second.putRecoveryAside(error);
    ASSERT_FALSE(aside.empty()) << error;
    EXPECT_EQ(readFile(aside), damaged);
    EXPECT_FALSE(second.recoveryUndecided());
    EXPECT_TRUE(second.recovery().exists());
    ASSERT_TRUE(second.undo());
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 1);
    EXPECT_EQ(second.saveIfChanged(), DocumentSession::SaveResult::Unchanged);
    EXPECT_EQ(readFile(container()), saved);
}

// Another program saves into page 0 while the viewer has unsaved changes there: saving
// asks first, and either side can be kept.
TEST_F(DocumentSessionTest, PagesChangedByAnotherProgramAreNotSavedOverUnasked) {
    DocumentSession& session = open();
    drawRectangle(600, 300, 700, 380);
    ASSERT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Saved);
    drawRectangle(100, 100, 200, 200);
    const auto otherProgramAdds = [this] {
        ContainerWriter other(950, "");
        const std::string theirs = other.pageOfFile(0, container().string());
        other.layer().restore(0, theirs);
        ASSERT_GE(CreateEllipse(950, 10, 10, 40, 40, 1, 0, 0, 0, 0xFF, 0), 0);
        ASSERT_GT(other.layer().save(0, container().string()), 0);
    };
    otherProgramAdds();
    const std::string theirs = readFile(container());
    EXPECT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Conflict);
    EXPECT_EQ(readFile(container()), theirs);
    EXPECT_EQ(session.pagesChangedElsewhere(), (std::vector<int>{0}));

    session.takeTheirs();
    EXPECT_EQ(firstRecord().rfind("[RECTANGLE] 600 300", 0), 0u);
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 2);  // their ellipse over the saved rectangle
    EXPECT_FALSE(session.hasUnsavedChanges());
    ASSERT_TRUE(session.undo());  // ours again
    EXPECT_NE(session.layer().snapshot(0).find("[RECTANGLE] 100 100"), std::string::npos);

    otherProgramAdds();
    EXPECT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Conflict);
    EXPECT_EQ(session.saveIfChanged(nullptr, true), DocumentSession::SaveResult::Saved);
    const std::string mine = readFile(container());
    EXPECT_NE(mine.find("[RECTANGLE] 100 100"), std::string::npos) << mine;
    EXPECT_EQ(mine.find("[ELLIPSE]"), std::string::npos) << mine;
    drawRectangle(300, 300, 400, 400);  // nobody else wrote since
    EXPECT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Saved);
}

// Exported with its unsaved annotations as a PDF, the letter's PDF offers them when it
// is opened; taken in, they are changes that only saving writes.
TEST_F(DocumentSessionTest, APdfsOwnAnnotationsAreOfferedAndTakenInUnsaved) {
    DocumentSession& letter = open();
    drawRectangle(600, 300, 700, 380);
    const fs::path pdf = directory_ / "letter.pdf";
    std::string error;
    ASSERT_EQ(PdfAnnotations::exportTo(letter, "", pdf.string(), error), 1) << error;
    EXPECT_FALSE(fs::exists(container()));  // the export writes no container
    EXPECT_EQ(PdfAnnotations::offered(letter), 0);  // a TIFF offers nothing
    session_.reset();

    session_ = DocumentSession::open(pdf.string(), 800, 600, "", error);
    ASSERT_TRUE(session_) << error;
    DocumentSession& opened = *session_;
    EXPECT_EQ(PdfAnnotations::offered(opened), 1);
    ASSERT_EQ(PdfAnnotations::takeIn(opened, "", error), 1) << error;
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 1);
    EXPECT_EQ(firstRecord().rfind("[RECTANGLE] 600 300 100 80 3 ", 0), 0u) << firstRecord();
    EXPECT_EQ(opened.unsavedPages(), (std::vector<int>{0}));
    const fs::path pdfContainer = directory_ / "letter.pdf.vlm";
    EXPECT_FALSE(fs::exists(pdfContainer));
    ASSERT_EQ(opened.saveIfChanged(), DocumentSession::SaveResult::Saved);
    EXPECT_NE(readFile(pdfContainer).find("[RECTANGLE] 600 300 100 80 3 "), std::string::npos);
    EXPECT_EQ(PdfAnnotations::offered(opened), 0);  // annotated here now: not offered again
}

TEST_F(DocumentSessionTest, RevertForgetsTheUnsavedChanges) {
    DocumentSession& session = open();
    drawRectangle(600, 300, 700, 380);
    ASSERT_EQ(session.saveIfChanged(), DocumentSession::SaveResult::Saved);
    drawRectangle(100, 100, 200, 200);
    EXPECT_TRUE(session.hasUnsavedChanges());
    session.revert();
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 1);
    EXPECT_FALSE(session.hasUnsavedChanges());
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.recovery().exists());
}

// Escape during a creation: the page's last state comes back and the creation ends.
TEST_F(DocumentSessionTest, RestoringTheCurrentStateEndsACreation) {
    DocumentSession& session = open();
    session.layer().paint(session.page(), ViewMapping{});
    session.layer().command(1);
    EXPECT_TRUE(session.layer().creating());
    EXPECT_FALSE(session.recordChange());  // a creation under way is no step
    session.restoreCurrent();
    EXPECT_FALSE(session.layer().creating());
    EXPECT_EQ(IsAnnotation(DocumentSession::kLayerKey), 0);
}

// A note or a label drawn opens its text dialog once: OK keeps the typed text, nobody
// there (Cancel) keeps the annotation with its default text; with sticky tools the tool
// is in use again afterwards. Other kinds, pasted and restored annotations open nothing.
TEST_F(DocumentSessionTest, DrawnNotesAndLabelsOpenTheirTextDialogOnce) {
    DocumentSession& session = open();
    AnnotationLayer& layer = session.layer();
    VellumWindow* window = layer.window();
    CreationFollowUp followUp;
    int edits = 0;
    const auto textDialogs = [&] {
        int shown = 0;
        for (int32_t entry = 0; entry < vellum_script_record_count(window); ++entry)
            if (vellum_script_record_kind(window, entry) == VELLUM_SHOWN_DIALOG &&
                std::string(vellum_script_record_name(window, entry)) == "DIALOGTEXT")
                ++shown;
        return shown;
    };
    const auto follow = [&] {
        vellum_script_clear_record(window);
        followUp.follow(layer, layer.takeFinishedKind(), [&] {
            ++edits;
            session.recordChange();
        });
        return textDialogs();
    };
    const auto topRecord = [&] { return layer.annotations().back().record; };

    followUp.stickyTools = false;
    draw(VELLUM_KIND_NOTES, 100, 100, 300, 200);
    vellum_script_set_text(window, "DIALOGTEXT", 101, "Typed at once");
    vellum_script_press(window, "DIALOGTEXT", 1);
    EXPECT_EQ(follow(), 1) << "note";
    EXPECT_EQ(vellum_script_pending(window), 0);
    EXPECT_NE(topRecord().find("Typed at once"), std::string::npos) << topRecord();
    EXPECT_EQ(edits, 1);
    EXPECT_FALSE(layer.creating());
    EXPECT_EQ(follow(), 0) << "once only";

    followUp.stickyTools = true;
    draw(VELLUM_KIND_LABEL, 400, 100, 600, 140);
    const int32_t count = layer.count();
    const std::string drawn = topRecord();
    EXPECT_EQ(follow(), 1) << "label";
    EXPECT_EQ(vellum_script_record_unattended(window, 0), 1);
    ASSERT_EQ(layer.count(), count + 1) << "the label kept, the tool started again";
    EXPECT_EQ(layer.annotations()[count - 1].record, drawn) << "Cancel keeps the default text";
    EXPECT_EQ(layer.creatingKind(), static_cast<uint32_t>(VELLUM_KIND_LABEL));
    session.restoreCurrent();
    EXPECT_EQ(follow(), 0) << "restored";

    followUp.stickyTools = false;
    draw(VELLUM_KIND_RECTANGLE, 100, 300, 200, 400);
    EXPECT_EQ(follow(), 0) << "rectangle";
    std::string reason;
    ASSERT_GE(layer.addRecord(layer.annotations().front().record, reason), 0) << reason;
    EXPECT_EQ(follow(), 0) << "pasted note";

    followUp.textAtOnce = false;
    draw(VELLUM_KIND_NOTES, 100, 450, 300, 550);
    EXPECT_EQ(follow(), 0) << "turned off";
    vellum_script_clear(window);
}

// Pages beyond the hundredth are shown but hold no annotations and make no history.
TEST_F(DocumentSessionTest, PagesBeyondTheHundredthAreNotStorable) {
    DocumentSession& session = open();
    EXPECT_TRUE(session.pageStorable());
    EXPECT_EQ(DocumentSession::kStoredPages, 100);
}

}  // namespace
