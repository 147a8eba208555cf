#pragma once
// Opening a PDF with qpdf: reasons for encrypted and damaged files, the page frames, and
// whether a signature would break.
#include "PageFrame.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <memory>
#include <string>

class PdfDocument {
public:
    static bool looksLikePdf(const std::string& path);
    // Throws PdfFailure (encrypted, damaged, file).
    static std::unique_ptr<QPDF> open(const std::string& path, const char* password);
    // The frame of a page rasterised at `dpi` (its resolution key, when it has one and
    // `keyWins`, wins).
    static PageFrame frameOf(QPDFPageObjectHelper& page, double dpi, bool keyWins = true);
    static bool isSigned(QPDF& pdf);
};
