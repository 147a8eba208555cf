#pragma once
// The document an export writes into: a PDF's own pages, or a picture's pages made into
// new PDF pages at their resolution, with the frame of every page; and the annotations of
// a container made for those pages by AnnotationWriter. PDF and XFDF export share it.
#include "AnnotationWriter.h"
#include "ContainerPages.h"
#include "PageFrame.h"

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

    QPDF& pdf() { return *pdf_; }
    QPDFPageObjectHelper& page(size_t n) { return pages_[n]; }
    const PageFrame& frame(size_t n) const { return frames_[n]; }
    size_t pageCount() const { return pages_.size(); }

    // Every annotation of the container's pages; throws PdfFailure for a page the document lacks.
    std::vector<AnnotatedPage> annotate(const std::vector<StoredPage>& pages, const VellumPdfOptions& options);

    // The author an annotation names under these options ("" for none).
    static std::string authorOf(const VellumPdfOptions& options);

private:
    void addPictures();

    std::string document_;
    std::unique_ptr<QPDF> pdf_;
    std::vector<QPDFPageObjectHelper> pages_;
    std::vector<PageFrame> frames_;
};
