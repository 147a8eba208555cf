/*
 * Passes documents between the session and the C interface of libvellum-pdf. Exporting hands over
 * the session's annotations as container text; taking in goes the other way, with the library
 * returning such text for the session to merge. Both use the options built by optionsFor, so
 * positions refer to the same page resolution.
 */
#include "export/PdfAnnotations.h"

#include "PdfReader.h"

#include <vellum-pdf/pdf.h>
#include <vellum/host.h>

#include <memory>
#include <sys/stat.h>

namespace {

// The bridge sees a PDF's pages at the resolution the viewer shows them.
VellumPdfOptions optionsFor(const std::string& stampLibrary) {
    // Defaults go in first, so that fields not set below still hold the library's values.
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    options.pdfResolution = PdfReader::documentResolution();
    options.atShownResolution = 1;
    options.stampLibrary = stampLibrary.c_str();
    return options;
}

std::string lastReason() {
    const char* why = "";
    vellum_pdf_last_error(&why);
    return why ? why : "";
}

}  // namespace

int PdfAnnotations::exportTo(DocumentSession& session, const std::string& stampLibrary, const std::string& path,
                             std::string& error) {
    const VellumPdfOptions options = optionsFor(stampLibrary);
    // Taken from the session and not from the container file, so unsaved changes are exported too.
    const std::string container = session.annotationsText();
    const int32_t written = vellum_pdf_export(session.document().path().c_str(), container.c_str(), path.c_str(), &options);
    if (written < 0) error = lastReason();
    return written;
}

int PdfAnnotations::offered(DocumentSession& session) {
    struct stat info {};
    const std::string& path = session.document().path();
    // An existing container file means the document is already annotated here, so nothing is
    // offered.
    if (!PdfReader::looksLikePdf(path) || ::stat(session.containerPath().c_str(), &info) == 0) return 0;
    const VellumPdfOptions options = optionsFor("");
    // A negative count stands for a failure and is reported as nothing to offer.
    return std::max(0, vellum_pdf_count_annotations(path.c_str(), &options));
}

int PdfAnnotations::takeIn(DocumentSession& session, const std::string& stampLibrary, std::string& error) {
    const VellumPdfOptions options = optionsFor(stampLibrary);
    char* text = nullptr;
    if (vellum_pdf_import(session.document().path().c_str(), &options, &text, nullptr) < 0) {
        error = lastReason();
        return -1;
    }
    // The text was allocated by the library and goes back through vellum_free once the session has
    // read it. A null text means 0 pages changed, and the deleter is then not called.
    const std::unique_ptr<char, void (*)(void*)> container(text, vellum_free);
    return container ? session.takeIn(container.get()) : 0;
}
