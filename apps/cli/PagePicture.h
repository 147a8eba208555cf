#pragma once
// The pages of a picture file as library bitmaps: every page of a TIFF (bilevel pages kept
// at one bit, their rows copied straight into the bitmap), one page of a PNG or JPEG, every
// page of a PDF drawn at the document resolution (PdfReader), as the viewer shows it.
#include "HeadlessLayer.h"

#include <cstdint>
#include <memory>
#include <string>

class PdfReader;

struct PageResolution {
    bool known = false;
    float x = 0, y = 0;
    uint16_t unit = 2; // RESUNIT_INCH
};

struct PicturePage {
    HostBitmap bitmap{0, 0, 1};
    PageResolution resolution;
};

class PagePicture {
public:
    // Throws CliFailure naming the file when it is no picture that can be read. An
    // encrypted PDF opens with `pdfPassword`, its user or owner password.
    explicit PagePicture(std::string path, const std::string& pdfPassword = "");
    ~PagePicture();
    PagePicture(const PagePicture&) = delete;
    PagePicture& operator=(const PagePicture&) = delete;

    static int pageCount(const std::string& path, const std::string& pdfPassword = "");

    const std::string& path() const { return path_; }
    // Page `index` (0-based); throws CliFailure when it cannot be decoded.
    PicturePage read(int index);

private:
    struct Tiff;
    PicturePage readPdf(int index);

    std::string path_;
    std::unique_ptr<Tiff> tiff_;     // null for pictures of one page and PDFs
    std::unique_ptr<PdfReader> pdf_; // null for pictures
};
