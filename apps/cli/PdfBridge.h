#pragma once
// The PDF bridge (libvellum-pdf.so.0), opened the first time a PDF command needs it: the
// bridge and the PDF libraries under it (qpdf, gnutls, ...) would otherwise be mapped by
// every run of the tool, most of which never read a PDF. The entry points are typed from
// the bridge's own declarations, so that a changed signature fails to compile.
#include "DynamicLibrary.h"

#include <vellum-pdf/pdf.h>

class PdfBridge {
public:
    static constexpr const char* kLibraryName = "libvellum-pdf.so.0";

    // The bridge, loaded on the first call and kept for the rest of the run; a CliFailure
    // with the loader's reason when it cannot be loaded or lacks an entry point (tried
    // again on the next call).
    static const PdfBridge& get();

    decltype(&vellum_pdf_default_options) defaultOptions = nullptr;
    decltype(&vellum_pdf_export_file) exportFile = nullptr;
    decltype(&vellum_pdf_export_xfdf_file) exportXfdfFile = nullptr;
    decltype(&vellum_pdf_import) import = nullptr;
    decltype(&vellum_pdf_import_xfdf) importXfdf = nullptr;
    decltype(&vellum_pdf_last_error) lastError = nullptr;

private:
    PdfBridge();
    // Found through the program's run path: lib/ beside bin/ when installed, the bridge's
    // build folder in the build tree.
    DynamicLibrary library_;
};
