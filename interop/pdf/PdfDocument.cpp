/*
 * Opens PDFs and answers the questions about them that import and export depend on. Failures of
 * opening become PdfFailure with a code for the cause, while odd values inside a page fall back to
 * usable ones, so that a frame can still be made.
 */
#include "PdfDocument.h"

#include "PdfFailure.h"
#include "PdfObjects.h"

#include <qpdf/QPDFExc.hh>

#include <cstring>
#include <fstream>

bool PdfDocument::looksLikePdf(const std::string& path)
{
    // A file that cannot be opened reads as zero bytes and so is no PDF.
    std::ifstream in(path, std::ios::binary);
    std::string head(1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head.find("%PDF-") != std::string::npos;
}

std::unique_ptr<QPDF> PdfDocument::open(const std::string& path, const char* password)
{
    // Tried first so that a missing or unreadable file is reported as a file error and not as
    // damage.
    std::ifstream probe(path, std::ios::binary);
    if (!probe)
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, path, std::strerror(errno));
    auto pdf = std::make_unique<QPDF>();
    // Only stops qpdf from printing them; they are still collected, and IncrementalUpdate::fits
    // reads them.
    pdf->setSuppressWarnings(true);
    try {
        // An empty password counts as none, here and in the message.
        pdf->processFile(path.c_str(), password && *password ? password : nullptr);
    } catch (const QPDFExc& e) {
        if (e.getErrorCode() == qpdf_e_password)
            throw PdfFailure::about(VELLUM_PDF_ERROR_ENCRYPTED, path,
                                    password && *password ? "is encrypted and the password given does not open it"
                                                          : "is encrypted: it needs its password to open");
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, std::string("damaged PDF: ") + e.getMessageDetail());
    } catch (const std::exception& e) {
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, std::string("damaged PDF: ") + e.what());
    }
    return pdf;
}

PageFrame PdfDocument::frameOf(QPDFPageObjectHelper& page, double dpi, bool keyWins)
{
    // The false arguments ask for no copying, so looking at a box does not alter the page.
    std::vector<double> box = PdfObjects::numbersOf(page.getCropBox(false, false), 4);
    if (box.size() != 4)
        box = PdfObjects::numbersOf(page.getMediaBox(false), 4);
    // A box without width or height would give a page of no pixels.
    if (box.size() != 4 || box[0] == box[2] || box[1] == box[3])
        box = {0, 0, 612, 792};
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    // The remainder is taken before the narrowing, so a huge value still fits an int. 450 becomes
    // 90; a negative turn stays negative here and PageFrame normalises it.
    const int turn = rotate.isInteger() ? static_cast<int>(rotate.getIntValue() % 360) : 0;
    double dpiX = dpi, dpiY = dpi;
    // Read only where it is a dictionary: a key of a null would be a warning, which would
    // count as damage.
    QPDFObjectHandle vellum = page.getObjectHandle().getKey("/VellumPage");
    const std::vector<double> resolution =
        vellum.isDictionary() ? PdfObjects::numbersOf(vellum.getKey("/Resolution"), 2) : std::vector<double>();
    // Both values must be in range or neither is used. PageFrame divides by them, so a zero must
    // not get through.
    if (keyWins && resolution.size() == 2 && resolution[0] >= 1 && resolution[1] >= 1 && resolution[0] < 100000 && resolution[1] < 100000)
        dpiX = resolution[0], dpiY = resolution[1];
    return PageFrame(box.data(), turn, dpiX, dpiY);
}

bool PdfDocument::isSigned(QPDF& pdf)
{
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    if (form.isDictionary()) {
        QPDFObjectHandle flags = form.getKey("/SigFlags");
        // Bit 1 of /SigFlags says that the document contains signatures. Without it, the fields
        // are looked at themselves.
        if (flags.isInteger() && (flags.getIntValue() & 1))
            return true;
        QPDFObjectHandle fields = form.getKey("/Fields");
        if (fields.isArray())
            for (int i = 0; i < fields.getArrayNItems() && i < 100000; ++i) {
                QPDFObjectHandle field = fields.getArrayItem(i);
                // A signature field counts only once it has a value dictionary; an empty one
                // waiting for a signature does not.
                if (field.isDictionary() && field.getKey("/FT").isNameAndEquals("/Sig") && field.getKey("/V").isDictionary())
                    return true;
            }
    }
    return false;
}
