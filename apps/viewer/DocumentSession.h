#pragma once
// One open document: the picture, its annotation layer and the page shown, with the
// page's annotations kept in a container file beside the picture (<picture>.vlm): loaded
// when a page is shown, saved when asked and before another page is shown or the
// document is closed.
#include "AnnotationLayer.h"
#include "PictureDocument.h"

#include <memory>
#include <string>

class DocumentSession {
public:
    // The container keeps pages numbered 0 to 99: pages beyond the hundredth can be
    // annotated but not kept.
    static constexpr int kStoredPages = 100;
    static constexpr int32_t kLayerKey = 1;  // the layer key of a session unless another is asked for

    enum class SaveResult { Saved, Unchanged, Failed, NotStorable };

    // nullptr with the reason in `error`. The first page is shown.
    static std::unique_ptr<DocumentSession> open(const std::string& path, int32_t viewWidth, int32_t viewHeight,
                                                 const std::string& stampLibrary, std::string& error,
                                                 int32_t layerKey = kLayerKey);
    static std::string containerPathFor(const std::string& picturePath);

    PictureDocument& document() { return *document_; }
    AnnotationLayer& layer() { return *layer_; }
    int32_t layerKey() const { return layerKey_; }
    const std::string& containerPath() const { return containerPath_; }
    int pageIndex() const { return pageIndex_; }
    int pageCount() const { return document_->pageCount(); }
    const PageImage& page() const { return *page_; }

    // Shows another page (the shown page's changes are saved first by the caller's
    // choice through saveIfChanged). False with the reason when it cannot be decoded.
    bool showPage(int index, std::string& error);
    bool hasUnsavedChanges();
    SaveResult saveIfChanged();
    std::optional<PageImage> burnPage();

private:
    DocumentSession(std::unique_ptr<PictureDocument> document, std::unique_ptr<AnnotationLayer> layer, int32_t layerKey);

    std::unique_ptr<PictureDocument> document_;
    std::unique_ptr<AnnotationLayer> layer_;
    int32_t layerKey_;
    std::string containerPath_;
    int pageIndex_ = -1;
    const PageImage* page_ = nullptr;
    std::string savedState_;  // the page's annotations as last loaded or saved
};
