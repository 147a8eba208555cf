#pragma once
// The document an export writes into: a PDF's own pages, or a picture's pages to become
// PDF pages at their resolution, with the frame of every page; and the annotations of a
// container made for those pages by AnnotationWriter. PDF and XFDF export share it.
#include "AnnotationWriter.h"
#include "ContainerPages.h"
#include "PageFrame.h"
#include "PdfSection.h"
#include "PictureDocument.h"

#include <vellum-pdf/pdf.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <memory>
#include <string>
#include <vector>

struct AnnotatedPage {
    int32_t number = 0;
    size_t position = 0; // in the container's directory
    std::vector<WrittenAnnotation> annotations;
};

class ExportTarget {
public:
    // Throws PdfFailure: unreadable, encrypted, or (with `refuseSigned`) signed documents.
    ExportTarget(const std::string& document, const VellumPdfOptions& options, bool refuseSigned);

    // The PDF opened; null for a picture document, whose pages are pictures().
    QPDF* pdf() { return pdf_.get(); }
    QPDFPageObjectHelper& page(size_t n) { return pages_[n]; }
    const std::vector<PicturePage>& pictures() const { return pictures_; }
    const PageFrame& frame(size_t n) const { return frames_[n]; }
    size_t pageCount() const { return frames_.size(); }

    // Every annotation of the container's pages, written into `section`; throws PdfFailure
    // for a page the document lacks.
    std::vector<AnnotatedPage> annotate(PdfSection& section, const std::vector<StoredPage>& pages,
                                        const VellumPdfOptions& options);

    // The author an annotation names under these options ("" for none).
    static std::string authorOf(const VellumPdfOptions& options);

private:
    std::string document_;
    std::unique_ptr<QPDF> pdf_;
    std::vector<QPDFPageObjectHelper> pages_;
    std::vector<PicturePage> pictures_;
    std::vector<PageFrame> frames_;
};
