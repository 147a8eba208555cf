// The C functions of vellum-pdf/pdf.h: arguments checked, every failure caught and kept
// as the calling thread's last error.
#include "ContainerPages.h"
#include "PdfExporter.h"
#include "PdfFailure.h"
#include "PdfImporter.h"
#include "XfdfExporter.h"
#include "XfdfImporter.h"

#include <vellum-pdf/pdf.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace {

// The code and message of a failure are replaced together, so they belong to the same call. Each
// thread has its own through thread_local, and a failure on one thread cannot overwrite what
// another is about to read.
struct LastError {
    int32_t code = VELLUM_PDF_ERROR_NONE;
    std::string message;
};

thread_local LastError lastError;

// Gives the rest of the code one complete, current options struct whatever the host passed; null
// means the defaults. It reports bad options by throwing, so call it only inside guarded.
VellumPdfOptions optionsOf(const VellumPdfOptions* given)
{
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    if (!given)
        return options;
    // Only the bytes ahead of atShownResolution are copied, because the host's struct may end
    // there and reading on would run past it. The later fields keep the defaults set above.
    if (given->version == 1) {
        // A host built against the first options has none of the later fields.
        std::memcpy(&options, given, offsetof(VellumPdfOptions, atShownResolution));
        // The copy brought the host's 1 along, which no longer describes this filled-in struct.
        options.version = VELLUM_PDF_OPTIONS_VERSION;
    } else if (given->version == VELLUM_PDF_OPTIONS_VERSION) {
        options = *given;
    } else {
        throw PdfFailure(VELLUM_PDF_ERROR_ARGUMENT, "options of an unknown version");
    }
    // Zero passes this test; ExportTarget takes it to mean 150 dpi.
    if (options.pdfResolution < 0 || options.pdfResolution > 4800)
        throw PdfFailure(VELLUM_PDF_ERROR_ARGUMENT, "a resolution outside 1 to 4800 dpi");
    return options;
}

// Null and empty text are refused alike. The second argument completes the message, as in "no
// document named".
std::string required(const char* text, const char* what)
{
    if (!text || !*text)
        throw PdfFailure(VELLUM_PDF_ERROR_ARGUMENT, std::string("no ") + what + " named");
    return text;
}

// Every entry point that can throw runs its work through here, since no exception may cross into a
// C caller. The last error is cleared first, so after a success it reads as none. On failure the
// result is -1, and the reason waits in lastError.
template <typename Call> int32_t guarded(Call call)
{
    lastError = {};
    try {
        return call();
    } catch (const PdfFailure& failure) {
        lastError = {failure.code(), failure.what()};
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to stand ahead of the general
        // one to be reached.
        lastError = {VELLUM_PDF_ERROR_DAMAGED, "out of memory"};
    } catch (const std::exception& failure) {
        lastError = {VELLUM_PDF_ERROR_DAMAGED, failure.what()};
    } catch (...) {
        lastError = {VELLUM_PDF_ERROR_DAMAGED, "unexpected failure"};
    }
    return -1;
}

std::string readContainerFile(const std::string& path)
{
    // Opened as binary so that the bytes arrive unchanged and fromFileBytes alone decides about
    // carriage returns and the 0x1A.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, path, std::strerror(errno));
    return ContainerPages::fromFileBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

} // namespace

extern "C" {

VELLUM_PDF_API void vellum_pdf_default_options(VellumPdfOptions* options)
{
    // Null is accepted and does nothing; this function runs outside guarded and has no way to
    // report an error.
    if (!options)
        return;
    *options = VellumPdfOptions{};
    options->version = VELLUM_PDF_OPTIONS_VERSION;
    options->authorMode = VELLUM_PDF_AUTHOR_LOGIN;
    options->pdfResolution = 150;
}

VELLUM_PDF_API int32_t vellum_pdf_export(const char* document, const char* container, const char* output,
                                         const VellumPdfOptions* options)
{
    return guarded([&] {
        const VellumPdfOptions o = optionsOf(options);
        // A null container becomes empty text, which ContainerPages::read refuses as damaged
        // because it is shorter than the header. The arguments of run are evaluated in no fixed
        // order, so when several are bad, any one of them may be the failure reported.
        const std::string text = container ? container : "";
        return PdfExporter::run(required(document, "document"), ContainerPages::read(text, "the container"),
                                required(output, "output file"), o, {});
    });
}

VELLUM_PDF_API int32_t vellum_pdf_export_file(const char* document, const char* containerFile, const char* output,
                                              const VellumPdfOptions* options)
{
    return guarded([&] {
        const VellumPdfOptions o = optionsOf(options);
        const std::string file = required(containerFile, "container file");
        // The file's name is also the source named in messages about a damaged container.
        return PdfExporter::run(required(document, "document"), ContainerPages::read(readContainerFile(file), file),
                                required(output, "output file"), o, {file});
    });
}

VELLUM_PDF_API int32_t vellum_pdf_import(const char* input, const VellumPdfOptions* options, char** container,
                                         VellumPdfImportReport* report)
{
    // Cleared before anything can fail, so a caller whose options or input are refused finds null
    // and not an old pointer.
    if (container)
        *container = nullptr;
    return guarded([&] {
        if (!container)
            throw PdfFailure(VELLUM_PDF_ERROR_ARGUMENT, "no place for the container");
        const VellumPdfOptions o = optionsOf(options);
        return PdfImporter::run(required(input, "PDF"), o, *container, report);
    });
}

VELLUM_PDF_API int32_t vellum_pdf_count_annotations(const char* input, const VellumPdfOptions* options)
{
    return guarded([&] { return PdfImporter::count(required(input, "PDF"), optionsOf(options)); });
}

VELLUM_PDF_API int32_t vellum_pdf_export_xfdf(const char* document, const char* container, const char* output,
                                              const VellumPdfOptions* options)
{
    return guarded([&] {
        const VellumPdfOptions o = optionsOf(options);
        const std::string text = container ? container : "";
        return XfdfExporter::run(required(document, "document"), ContainerPages::read(text, "the container"),
                                 required(output, "output file"), o, {});
    });
}

VELLUM_PDF_API int32_t vellum_pdf_export_xfdf_file(const char* document, const char* containerFile, const char* output,
                                                   const VellumPdfOptions* options)
{
    return guarded([&] {
        const VellumPdfOptions o = optionsOf(options);
        const std::string file = required(containerFile, "container file");
        return XfdfExporter::run(required(document, "document"), ContainerPages::read(readContainerFile(file), file),
                                 required(output, "output file"), o, {file});
    });
}

VELLUM_PDF_API int32_t vellum_pdf_import_xfdf(const char* input, const char* document, const VellumPdfOptions* options,
                                              char** container, VellumPdfImportReport* report)
{
    if (container)
        *container = nullptr;
    return guarded([&] {
        if (!container)
            throw PdfFailure(VELLUM_PDF_ERROR_ARGUMENT, "no place for the container");
        const VellumPdfOptions o = optionsOf(options);
        // Unlike the input, the document is optional here: null is passed on as an empty name.
        return XfdfImporter::run(required(input, "XFDF file"), document ? document : "", o, *container, report);
    });
}

// Must be called on the thread whose call failed. The message points into that thread's lastError
// and holds only until its next guarded call, so a caller that keeps it has to copy it. It stays
// outside guarded, which would clear the very error asked for.
VELLUM_PDF_API int32_t vellum_pdf_last_error(const char** message)
{
    if (message)
        *message = lastError.message.c_str();
    return lastError.code;
}

} // extern "C"
