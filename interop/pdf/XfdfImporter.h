#pragma once
// XFDF import: the annotations of an XFDF file into a container, placed on their pages by
// the document they belong to when it is given, else by the page frames Vellum wrote into
// the file, else by the document the file names beside it.
#include <vellum-pdf/pdf.h>

#include <string>

class XfdfImporter {
public:
    // Throws PdfFailure; `container` receives the library's string (null for none).
    static int32_t run(const std::string& input, const std::string& document, const VellumPdfOptions& options,
                       char*& container, VellumPdfImportReport* report);
};
