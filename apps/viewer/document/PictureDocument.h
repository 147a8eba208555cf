#pragma once
// A picture file opened for viewing: its pages (every page of a multi-page TIFF or of a
// PDF document, one page otherwise), decoded when first shown. The page on screen is
// kept decoded, and for a TIFF its black and white neighbours too, decoded on a worker
// thread while the person reads (a few MB each), so that the next page and the one
// before are there at once; 32-bit pages are decoded when shown, one held at a time.
#include "DocumentPage.h"
#include "view/PagePrefetcher.h"
#include "PdfReader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PictureDocument {
public:
    // nullptr with the reason in `error` when the file is no picture we can read.
    static std::unique_ptr<PictureDocument> open(const std::string& path, std::string& error);

    const std::string& path() const { return path_; }
    int pageCount() const { return pageCount_; }
    // The decoded page `index`; nullptr with the reason in `error` when it cannot be
    // decoded (one damaged page of a TIFF does not close the document, and the page
    // shown before stays). Pointers to the page shown before are no longer valid.
    const DocumentPage* page(int index, std::string& error);
    // Page `index` decoded anew, leaving the kept page as it is (for export and print).
    std::optional<DocumentPage> decode(int index, std::string& error) const;
    // The pages decoded ahead or kept beside the one shown, once the decoding under way
    // has ended.
    std::vector<int> pagesAtHand() const;

private:
    PictureDocument(std::string path, bool tiff, int pageCount, std::unique_ptr<PdfReader> pdf = nullptr);
    void prefetchAround(int index);

    std::string path_;
    bool tiff_;
    int pageCount_;
    std::unique_ptr<PdfReader> pdf_;
    int cachedIndex_ = -1;
    DocumentPage cached_;
    std::unique_ptr<PagePrefetcher> prefetcher_;  // last: its worker stops before the rest goes
};
