#pragma once
// A picture file opened for viewing: its pages (every page of a multi-page TIFF or of a
// PDF document, one page otherwise), decoded when first shown. Only the page on screen
// is kept decoded.
#include "DocumentPage.h"
#include "PdfReader.h"

#include <memory>
#include <optional>
#include <string>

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

private:
    PictureDocument(std::string path, bool tiff, int pageCount, std::unique_ptr<PdfReader> pdf = nullptr);

    std::string path_;
    bool tiff_;
    int pageCount_;
    std::unique_ptr<PdfReader> pdf_;
    int cachedIndex_ = -1;
    DocumentPage cached_;
};
