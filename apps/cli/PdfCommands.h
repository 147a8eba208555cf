#pragma once
// vellum export --pdf/--xfdf and vellum import --pdf/--xfdf: the PDF bridge (libvellum-pdf)
// from the command line. export and import hand their words over when they hold either.
#include <string>
#include <vector>

class PdfCommands {
public:
    static bool wanted(const std::vector<std::string>& words);
    static int exportPdf(const std::vector<std::string>& words);
    static int importPdf(const std::vector<std::string>& words);
};
