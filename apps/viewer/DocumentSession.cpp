/*
 * Ties one picture to its annotation layer and tracks whether the shown page's annotations differ
 * from what was last loaded or saved. open() builds both parts and shows page 0; showPage() loads
 * a page's annotations and keeps a snapshot, against which hasUnsavedChanges() and saveIfChanged()
 * compare the layer. showPage() replaces the layer's contents without saving, so saveIfChanged()
 * has to come first where changes matter.
 */
#include "DocumentSession.h"

std::string DocumentSession::containerPathFor(const std::string& picturePath) {
    // The picture's whole name with the extension added, so that letter.png and
    // letter.tif beside each other keep separate annotations.
    return picturePath + ".vlm";
}

std::unique_ptr<DocumentSession> DocumentSession::open(const std::string& path, int32_t viewWidth, int32_t viewHeight,
                                                       const std::string& stampLibrary, std::string& error,
                                                       int32_t layerKey) {
    auto document = PictureDocument::open(path, error);
    if (!document) return nullptr;
    auto layer = std::make_unique<AnnotationLayer>(layerKey, viewWidth, viewHeight, stampLibrary);
    if (!layer->valid()) {
        error = "the annotation layer could not be created";
        return nullptr;
    }
    std::unique_ptr<DocumentSession> session(new DocumentSession(std::move(document), std::move(layer), layerKey));
    if (!session->showPage(0, error)) return nullptr;
    return session;
}

// document_ is declared before containerPath_, so it is already set when its path is read here.
DocumentSession::DocumentSession(std::unique_ptr<PictureDocument> document, std::unique_ptr<AnnotationLayer> layer,
                                 int32_t layerKey)
    : document_(std::move(document)),
      layer_(std::move(layer)),
      layerKey_(layerKey),
      containerPath_(containerPathFor(document_->path())) {}

bool DocumentSession::showPage(int index, std::string& error) {
    // Decoding comes first: when it fails, the page index, the annotations and the saved state are
    // left alone.
    const PageImage* page = document_->page(index, error);
    if (!page) return false;
    page_ = page;
    pageIndex_ = index;
    if (index < kStoredPages) layer_->load(static_cast<uint32_t>(index), containerPath_);
    else layer_->clear();
    // Pages from index 100 on are snapshotted as page 0; hasUnsavedChanges() must use the same
    // number for the comparison to hold.
    savedState_ = layer_->snapshot(static_cast<uint32_t>(index < kStoredPages ? index : 0));
    layer_->invalidateAll();
    return true;
}

bool DocumentSession::hasUnsavedChanges() {
    const auto page = static_cast<uint32_t>(pageIndex_ < kStoredPages ? pageIndex_ : 0);
    return layer_->snapshot(page) != savedState_;
}

DocumentSession::SaveResult DocumentSession::saveIfChanged() {
    if (!hasUnsavedChanges()) return SaveResult::Unchanged;
    if (pageIndex_ >= kStoredPages) return SaveResult::NotStorable;
    const auto page = static_cast<uint32_t>(pageIndex_);
    if (layer_->save(page, containerPath_) < 0) return SaveResult::Failed;
    // Updated only after a successful save, so a failed one leaves the page counted as changed.
    savedState_ = layer_->snapshot(page);
    return SaveResult::Saved;
}

std::optional<PageImage> DocumentSession::burnPage() { return layer_->burn(*page_); }
