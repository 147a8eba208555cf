#include "PdfImporter.h"

#include "AnnotationReader.h"
#include "ContainerPages.h"
#include "LibraryLayer.h"
#include "PdfDocument.h"
#include "PdfFailure.h"

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>
#include <memory>

namespace {

constexpr size_t maxPages = 100;
constexpr size_t maxPerPage = 300;

struct ImportedPage {
    int32_t number;
    long long position;
    std::vector<StoredRecord> records;
};

std::vector<QPDFPageObjectHelper> pagesOf(QPDF& pdf, const std::string& input)
{
    try {
        return QPDFPageDocumentHelper(pdf).getAllPages();
    } catch (const std::exception& e) {
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, input, std::string("its page tree cannot be read: ") + e.what());
    }
}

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

template <typename Visit> void eachAnnotation(QPDF& pdf, const std::string& input, Visit visit)
{
    std::vector<QPDFPageObjectHelper> pages = pagesOf(pdf, input);
    for (size_t p = 0; p < pages.size(); ++p)
        for (QPDFObjectHandle a : annotationsOf(pages[p]))
            if (!isPopup(a))
                visit(p, pages[p], a);
}

} // namespace

int32_t PdfImporter::count(const std::string& input, const VellumPdfOptions& options)
{
    std::unique_ptr<QPDF> pdf = PdfDocument::open(input, options.password);
    int32_t n = 0;
    try {
        eachAnnotation(*pdf, input, [&](size_t p, QPDFPageObjectHelper&, QPDFObjectHandle a) {
            n += p < maxPages && AnnotationReader::known(a) ? 1 : 0;
        });
    } catch (const PdfFailure&) {
        throw;
    } catch (const std::exception& e) {
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, input, std::string("damaged PDF: ") + e.what());
    }
    return n;
}

int32_t PdfImporter::run(const std::string& input, const VellumPdfOptions& options, char*& container,
                         VellumPdfImportReport* reportOut)
{
    VellumPdfImportReport report{};
    std::unique_ptr<QPDF> pdf = PdfDocument::open(input, options.password);
    const double dpi = options.pdfResolution > 0 ? options.pdfResolution : 150;
    std::vector<ImportedPage> pages;
    try {
        eachAnnotation(*pdf, input, [&](size_t p, QPDFPageObjectHelper& page, QPDFObjectHandle a) {
            if (!AnnotationReader::known(a)) {
                ++report.skipped;
                return;
            }
            if (p >= maxPages) {
                ++report.beyondPages;
                return;
            }
            if (pages.empty() || pages.back().number != static_cast<int32_t>(p)) {
                QPDFObjectHandle position = page.getObjectHandle().getKey("/VellumPage").getKey("/Position");
                pages.push_back({static_cast<int32_t>(p), position.isInteger() ? position.getIntValue() : 1000 + static_cast<long long>(p), {}});
            }
            const std::optional<ReadAnnotation> read = AnnotationReader::read(a, PdfDocument::frameOf(page, dpi));
            if (!read) {
                ++report.unreadable;
                return;
            }
            for (const StoredRecord& record : read->records) {
                if (pages.back().records.size() >= maxPerPage) {
                    ++report.overflow;
                    continue;
                }
                pages.back().records.push_back(record);
                ++report.imported;
                ++(read->restored ? report.restored : report.rebuilt);
            }
            report.bounded += read->bounded ? 1 : 0;
        });
    } catch (const PdfFailure&) {
        throw;
    } catch (const std::exception& e) {
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, input, std::string("damaged PDF: ") + e.what());
    }
    std::stable_sort(pages.begin(), pages.end(), [](const ImportedPage& a, const ImportedPage& b) { return a.position < b.position; });
    char* result = nullptr;
    if (pages.empty()) {
        container = nullptr;
        if (reportOut)
            *reportOut = report;
        return 0;
    }
    LibraryLayer layer(options.stampLibrary ? options.stampLibrary : "");
    for (const ImportedPage& page : pages) {
        if (page.records.empty())
            continue;
        const std::string one = ContainerPages::write({{page.number, page.records}});
        StreamLoadAnnotation(layer.key(), static_cast<uint32_t>(page.number), one.c_str());
        // The library leaves the string it is given alone and hands back a new one.
        char* previous = result;
        const int32_t saved = StreamSaveAnnotation(layer.key(), static_cast<uint32_t>(page.number), &result);
        vellum_free(previous);
        if (saved < 0) {
            const char* why = "";
            vellum_last_error(&why);
            vellum_free(result);
            throw PdfFailure::about(VELLUM_PDF_ERROR_LIBRARY, input, std::string("the container cannot be made: ") + why);
        }
    }
    ClearAnnotation(layer.key());
    container = result;
    if (reportOut)
        *reportOut = report;
    return report.imported;
}
