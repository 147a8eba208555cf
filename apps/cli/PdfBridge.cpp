/*
 * Loads the library and fills in its entry points in the constructor, so whoever holds the object
 * that get() returns can call each of them without a null check.
 */
#include "PdfBridge.h"

#include "CliFailure.h"

#include <string>

const PdfBridge& PdfBridge::get()
{
    // A constructor that throws leaves the bridge to be loaded by the next call.
    static const PdfBridge bridge;
    return bridge;
}

PdfBridge::PdfBridge()
{
    std::string reason;
    library_ = DynamicLibrary::open(kLibraryName, reason);
    // Evaluation stops at the first step that fails, so reason tells of that one.
    if (!library_ || !library_.resolve("vellum_pdf_default_options", defaultOptions, reason) ||
        !library_.resolve("vellum_pdf_export_file", exportFile, reason) ||
        !library_.resolve("vellum_pdf_export_xfdf_file", exportXfdfFile, reason) ||
        !library_.resolve("vellum_pdf_import", import, reason) ||
        !library_.resolve("vellum_pdf_import_xfdf", importXfdf, reason) ||
        !library_.resolve("vellum_pdf_last_error", lastError, reason))
        throw CliFailure(CliFailure::failed, std::string("the PDF bridge (") + kLibraryName + ") cannot be loaded: " + reason);
}
