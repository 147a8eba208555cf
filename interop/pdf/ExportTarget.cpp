/*
 * Opens the document an export goes into and gives each page a frame, then turns a container's
 * records into annotations on those frames. The constructor fills either the PDF and its pages or
 * the pictures, and in both cases one frame per page in page order, so a page number indexes them
 * alike. annotate depends on those frames for placing records and for knowing which pages exist.
 */
#include "ExportTarget.h"

#include "AnnotationRecord.h"
#include "PdfDocument.h"
#include "PdfFailure.h"

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <vellum/host.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <pwd.h>
#include <random>
#include <unistd.h>

namespace {

// Sixteen random hex digits, drawn anew for each annotate call, so that names from separate
// exports do not meet.
std::string nameStem()
{
    std::random_device random;
    char stem[40];
    std::snprintf(stem, sizeof stem, "vellum-%08x%08x", random(), random());
    return stem;
}

std::string pdfDate()
{
    VellumLocalTime t{};
    vellum_local_time(&t);
    char date[40];
    std::snprintf(date, sizeof date, "D:%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return date;
}

} // namespace

ExportTarget::ExportTarget(const std::string& document, const VellumPdfOptions& options, bool refuseSigned)
    : document_(document)
{
    // Tested ahead of the parsers, so that an unreadable document is reported as a file error with
    // the system's reason.
    if (access(document.c_str(), R_OK) != 0)
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, document, std::strerror(errno));
    // Applies to PDF pages only; pictures bring their own resolution, separately for each axis.
    const double dpi = options.pdfResolution > 0 ? options.pdfResolution : 150;
    if (PdfDocument::looksLikePdf(document)) {
        pdf_ = PdfDocument::open(document, options.password);
        if (refuseSigned && PdfDocument::isSigned(*pdf_))
            throw PdfFailure::about(VELLUM_PDF_ERROR_SIGNED, document,
                                    "is signed: adding annotations would break its signature, so it is left as it is");
        pages_ = QPDFPageDocumentHelper(*pdf_).getAllPages();
        for (QPDFPageObjectHelper& page : pages_)
            frames_.push_back(PdfDocument::frameOf(page, dpi, !options.atShownResolution));
    } else {
        pictures_ = PictureDocument::read(document_);
        for (const PicturePage& picture : pictures_) {
            // PDF measures in points, 72 to the inch: 1240 pixels at 150 dpi become 595.2 points.
            const double box[4] = {0, 0, picture.width * 72.0 / picture.dpiX, picture.height * 72.0 / picture.dpiY};
            frames_.emplace_back(box, 0, picture.dpiX, picture.dpiY);
        }
    }
}

std::string ExportTarget::authorOf(const VellumPdfOptions& options)
{
    if (options.authorMode == VELLUM_PDF_AUTHOR_NONE)
        return "";
    if (options.authorMode == VELLUM_PDF_AUTHOR_GIVEN)
        return options.author ? options.author : "";
    // Any other mode means the login name. USER is asked only when the user database has no entry,
    // and without either the author is empty.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_name)
        return user->pw_name;
    const char* name = getenv("USER");
    return name ? name : "";
}

std::vector<AnnotatedPage> ExportTarget::annotate(PdfSection& section, const std::vector<StoredPage>& pages,
                                                  const VellumPdfOptions& options)
{
    // One writer serves all pages, so resources it shares between appearances are made once for
    // the export, and all annotations carry the same author, date and stem.
    AnnotationWriter writer(section, {authorOf(options), pdfDate(), options.stampLibrary ? options.stampLibrary : "", nameStem()});
    std::vector<AnnotatedPage> result;
    size_t records = 0;
    for (const StoredPage& stored : pages)
        records += stored.records.size();
    // About what an annotation takes, which spares copying the text as it grows.
    section.expect(section.size() + records * 1024);
    for (size_t position = 0; position < pages.size(); ++position) {
        const StoredPage& stored = pages[position];
        // Skipped before the page check, so an empty page entry beyond the document's end does not
        // fail the export.
        if (stored.records.empty())
            continue;
        // Stored page numbers start at 0, while the message counts from 1 as a reader does.
        if (stored.number >= static_cast<int32_t>(frames_.size()))
            throw PdfFailure::about(VELLUM_PDF_ERROR_ARGUMENT, document_,
                                    "has " + std::to_string(frames_.size()) + " pages, but the container holds annotations for page "
                                        + std::to_string(stored.number + 1));
        AnnotatedPage page{stored.number, position, {}};
        const PageFrame& frame = frames_[static_cast<size_t>(stored.number)];
        // The index counts unreadable records too, so the position given to the writer is the
        // record's place in the stored page. Records that cannot be read are left out, and a page
        // may come back without annotations.
        for (size_t i = 0; i < stored.records.size(); ++i)
            if (const std::optional<AnnotationRecord> record = AnnotationRecord::read(stored.records[i]))
                page.annotations.push_back(writer.write(stored.records[i], *record, frame, stored.number, static_cast<int>(i)));
        result.push_back(std::move(page));
    }
    return result;
}
