#pragma once
// Import: the standard annotations of a PDF's pages back into a container, page by page
// through libvellum's loading and saving, so that the container is exactly what the
// library writes.
#include <vellum-pdf/pdf.h>

#include <string>

class PdfImporter {
public:
    // Throws PdfFailure; `container` receives the library's string (null for none).
    static int32_t run(const std::string& input, const VellumPdfOptions& options, char*& container,
                       VellumPdfImportReport* report);
    static int32_t count(const std::string& input, const VellumPdfOptions& options);
};
