/*
 * Walks a PDF's annotations in page order, either to count those the bridge knows or to gather
 * them in an ImportCollector that builds the container at the end. Both entry points open the file
 * with PdfDocument and share eachAnnotation, which hands them the page index, the page and the
 * annotation and leaves popups out. Exceptions raised during the walk leave as a PdfFailure with
 * the damaged code, while a PdfFailure passes unchanged. The container is built only after the
 * whole walk, so a failed walk leaves the caller's pointer as it was.
 */
#include "PdfImporter.h"

#include "AnnotationReader.h"
#include "ImportCollector.h"
#include "PdfDocument.h"
#include "PdfFailure.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <memory>
#include <new>
#include <string_view>

namespace {

std::vector<QPDFPageObjectHelper> pagesOf(QPDF& pdf, const std::string& input)
{
    try {
        return QPDFPageDocumentHelper(pdf).getAllPages();
    } catch (const std::exception& e) {
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, input, std::string("its page tree cannot be read: ") + e.what());
    }
}

// A missing or non-array /Annots gives an empty list, and entries that are not dictionaries are
// dropped, so callers can look up keys in what they get.
std::vector<QPDFObjectHandle> annotationsOf(QPDFPageObjectHelper& page)
{
    std::vector<QPDFObjectHandle> result;
    QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
    if (!annots.isArray())
        return result;
    const int n = annots.getArrayNItems();
    for (int i = 0; i < n; ++i) {
        QPDFObjectHandle a = annots.getArrayItem(i);
        if (a.isDictionary())
            result.push_back(a);
    }
    return result;
}

bool isPopup(QPDFObjectHandle a) { return a.getKey("/Subtype").isNameAndEquals("/Popup"); }

// qpdf takes an object it cannot read for a damaged one, warns and goes on with a null:
// one it could not read for want of memory would leave a page or an annotation out of an
// import that then passes for whole.
void refuseWhatMemoryLeftOut(QPDF& pdf)
{
    for (const QPDFExc& warning : pdf.getWarnings())
        if (std::string_view(warning.what()).find("bad_alloc") != std::string_view::npos)
            throw std::bad_alloc();
}

template <typename Visit> void eachAnnotation(QPDF& pdf, const std::string& input, Visit visit)
{
    std::vector<QPDFPageObjectHelper> pages = pagesOf(pdf, input);
    for (size_t p = 0; p < pages.size(); ++p)
        for (QPDFObjectHandle a : annotationsOf(pages[p]))
            if (!isPopup(a))
                visit(p, pages[p], a);
    // Comes after the walk because qpdf reads objects when they are first used: the warnings to
    // look for arise in the loop above.
    refuseWhatMemoryLeftOut(pdf);
}

} // namespace

int32_t PdfImporter::count(const std::string& input, const VellumPdfOptions& options)
{
    std::unique_ptr<QPDF> pdf = PdfDocument::open(input, options.password);
    int32_t n = 0;
    try {
        eachAnnotation(*pdf, input, [&](size_t p, QPDFPageObjectHelper&, QPDFObjectHandle a) {
            // Pages from maxPages on add nothing, even when their annotations are known.
            n += p < ImportCollector::maxPages && AnnotationReader::known(a) ? 1 : 0;
        });
    } catch (const PdfFailure&) {
        // PdfFailure is itself a std::exception, so this clause has to come first or its own code
        // would be lost.
        throw;
    } catch (const std::exception& e) {
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, input, std::string("damaged PDF: ") + e.what());
    }
    return n;
}

int32_t PdfImporter::run(const std::string& input, const VellumPdfOptions& options, char*& container,
                         VellumPdfImportReport* reportOut)
{
    std::unique_ptr<QPDF> pdf = PdfDocument::open(input, options.password);
    const double dpi = options.pdfResolution > 0 ? options.pdfResolution : 150;
    ImportCollector collector;
    try {
        eachAnnotation(*pdf, input, [&](size_t p, QPDFPageObjectHelper& page, QPDFObjectHandle a) {
            // Tested before the page limit, so an unknown annotation is reported as skipped on a
            // page that is not kept too.
            if (!AnnotationReader::known(a))
                return collector.skipped();
            if (!collector.pageKept(p))
                return;
            QPDFObjectHandle position = page.getObjectHandle().getKey("/VellumPage").getKey("/Position");
            const PageFrame written = PdfDocument::frameOf(page, dpi);
            const PageFrame frame = PdfDocument::frameOf(page, dpi, !options.atShownResolution);
            // A page without an integer /Position gets 1000 plus its index, so index 2 gives 1002.
            // The last argument tells whether both frames have the same resolution on both axes.
            collector.add(p, position.isInteger() ? position.getIntValue() : 1000 + static_cast<long long>(p), a, frame,
                          written.dpiX() == frame.dpiX() && written.dpiY() == frame.dpiY());
        });
    } catch (const PdfFailure&) {
        throw;
    } catch (const std::exception& e) {
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, input, std::string("damaged PDF: ") + e.what());
    }
    container = collector.finish(options.stampLibrary, input);
    if (reportOut)
        *reportOut = collector.report();
    return collector.report().imported;
}
