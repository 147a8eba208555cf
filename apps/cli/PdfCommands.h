#pragma once
// vellum export --pdf and vellum import --pdf: the PDF bridge (libvellum-pdf) from the
// command line. export and import hand their words over when they hold --pdf.
#include <string>
#include <vector>

class PdfCommands {
public:
    static bool wanted(const std::vector<std::string>& words);
    static int exportPdf(const std::vector<std::string>& words);
    static int importPdf(const std::vector<std::string>& words);
};
