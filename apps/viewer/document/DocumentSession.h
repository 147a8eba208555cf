#pragma once
// One open document: the picture, its annotation layer and the page shown, with the
// pages' annotations kept in a container file beside the picture (<picture>.vlm).
// Every page shown keeps its history of changes (snapshots of its annotations, for undo
// and redo) while the document is open; nothing is written to the container until the
// person saves. Unsaved changes are kept in a recovery file after each change.
#include "document/AnnotationLayer.h"
#include "document/ContainerWriter.h"
#include "view/PageLevels.h"
#include "document/PictureDocument.h"
#include "document/RecoveryFile.h"
#include "document/UndoStack.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DocumentSession {
public:
    // The container keeps pages numbered 0 to 99: pages beyond the hundredth are shown
    // but cannot hold annotations.
    static constexpr int kStoredPages = 100;
    static constexpr int32_t kLayerKey = 1;  // the layer key of a session unless another is asked for

    // Conflict: another program changed a page since the session loaded it; nothing was
    // written.
    enum class SaveResult { Saved, Unchanged, Failed, Conflict };

    // nullptr with the reason in `error`. The first page is shown.
    static std::unique_ptr<DocumentSession> open(const std::string& path, int32_t viewWidth, int32_t viewHeight,
                                                 const std::string& stampLibrary, std::string& error,
                                                 int32_t layerKey = kLayerKey);
    static std::string containerPathFor(const std::string& picturePath);

    PictureDocument& document() { return *document_; }
    AnnotationLayer& layer() { return *layer_; }
    // A layer out of sight with nothing in it, to ask the library what it offers.
    AnnotationLayer& idleLayer() { return writer_->layer(); }
    int32_t layerKey() const { return layerKey_; }
    const std::string& containerPath() const { return containerPath_; }
    int pageIndex() const { return pageIndex_; }
    int pageCount() const { return document_->pageCount(); }
    // The shown page at 32 bits (a black and white page is widened when first asked for;
    // drawing, burning and exporting never ask).
    const PageImage& page() const { return levels_->page(); }
    // The shown page as decoded (one bit per pixel for a black and white scan).
    const DocumentPage& decodedPage() const { return *page_; }
    // The shown page with its reduced copies, for drawing it at any zoom.
    const PageLevels& levels() const { return *levels_; }
    // The shown page can hold annotations (it is one of the first hundred).
    bool pageStorable() const { return pageIndex_ < kStoredPages; }

    // Shows another page; its annotations come from its history when it has one, else
    // from the container. False with the reason when the page cannot be decoded.
    bool showPage(int index, std::string& error);

    // Takes the layer's state as the next step of the page's history after anything
    // that may have changed it (a gesture's end, a command, a dialog). True when it did
    // change. Nothing is taken while a creation is under way.
    bool recordChange();
    bool canUndo() const;
    bool canRedo() const;
    bool undo();
    bool redo();
    // Back to the page's last step: a creation under way or a selection ends.
    void restoreCurrent();

    // Any page differs from the container (the shown page's state is taken first).
    bool hasUnsavedChanges();
    std::vector<int> unsavedPages() const;
    // Writes every changed page into the container; on failure the reason is in `error`.
    // A changed page that the container no longer holds as it was loaded is a conflict:
    // nothing is written unless `overwriteOthers` says that ours replace theirs.
    SaveResult saveIfChanged(std::string* error = nullptr, bool overwriteOthers = false);
    // The changed pages that the container holds otherwise than when they were loaded.
    std::vector<int> pagesChangedElsewhere();
    // Those pages as the container holds them now, as a step of their histories (undo
    // goes back to ours); they then count as saved.
    void takeTheirs();
    // Writes all annotations into another container, which the document uses from now on.
    bool saveAs(const std::string& containerPath, std::string& error);
    // Forgets every unsaved change: the pages as the container holds them.
    void revert();

    // Unsaved changes of an earlier run that did not end cleanly (a recovery file no live
    // viewer holds). Until the person has decided what becomes of them (recover, discard
    // or put aside), that file is left as it is; this viewer's changes go to its own.
    bool recoveryUndecided() const { return offered_.has_value(); }
    const RecoveryFile& offeredRecovery() const { return *offered_; }
    // This viewer's own recovery file.
    const RecoveryFile& recovery() const { return recovery_; }
    // Takes the offered file's sound container as changes of their pages (undo goes back
    // to the container's state); the number of pages recovered. The offered file goes once
    // this viewer's own keeps them.
    int recover(const std::string& container);
    // The recovered changes are not wanted: the offered file is removed.
    void declineRecovery();
    // The unsaved changes are given up: this viewer's file goes (an undecided one of an
    // earlier run stays).
    void discardRecovery() { removeRecovery(); }
    // A damaged offered file goes to a name of its own, never applied; that name, or ""
    // with the reason in `error`.
    std::string putRecoveryAside(std::string& error);

    // Annotations from elsewhere (a PDF's own), as a container string, taken as changes of
    // the pages they are on, which they replace; nothing is written until the person
    // saves. The number of pages changed.
    int takeIn(const std::string& container);
    // Every page's annotations as the viewer holds them, saved or not: a container string.
    std::string annotationsText();
    // The same page by page, each as a snapshot (index 0 is page 0), for the pages that
    // can hold annotations; the shown page as its history last took it. Nothing is taken
    // from the layer, so that reading never makes a step of undo.
    std::vector<std::string> pageSnapshots();

    std::optional<PageImage> burnPage();
    // Page `index` with its annotations as the viewer holds them (saved or not) burnt in
    // at document scale, with the document's resolution; nullopt with the reason.
    std::optional<PageImage> burntPage(int index, std::string& error);

private:
    struct PageHistory {
        std::string saved;  // the page as the container holds it
        UndoStack steps;
    };

    DocumentSession(std::unique_ptr<PictureDocument> document, std::unique_ptr<AnnotationLayer> layer,
                    std::unique_ptr<ContainerWriter> writer, int32_t layerKey);
    PageHistory& history(int page);
    std::string containerText() const;
    std::string withUnsavedPages(std::string container);
    // Takes the pages of a container as changes; empty pages too when `emptyPagesCount`.
    int takePages(const std::string& container, bool emptyPagesCount);
    void updateRecovery();
    void removeRecovery();

    std::unique_ptr<PictureDocument> document_;
    std::unique_ptr<AnnotationLayer> layer_;
    std::unique_ptr<ContainerWriter> writer_;
    int32_t layerKey_;
    std::string containerPath_;
    RecoveryFile recovery_;
    std::optional<RecoveryFile> offered_;
    int pageIndex_ = -1;
    const DocumentPage* page_ = nullptr;
    std::unique_ptr<PageLevels> levels_;
    std::map<int, PageHistory> histories_;
};
