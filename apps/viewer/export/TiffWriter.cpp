/*
 * Writes each page as one TIFF directory: tags first, then the rows from top to bottom, then the
 * directory itself. The kind of page decides both the tags and the way rows are packed, and the
 * two must agree. libtiff reports its reasons through a global handler, so calls that may fail are
 * preceded by clearing lastError and followed by reading it. After the last page, close flushes
 * the file and reports what went wrong then.
 */
#include "export/TiffWriter.h"

#include "Translation.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// One message for the whole process, since the handler installed in libtiff is global too and gets
// no pointer to a writer.
std::string& lastError() {
    static std::string message;
    return message;
}

// Messages longer than 511 characters are cut; a later error replaces an earlier one.
void recordError(const char*, const char* format, va_list arguments) {
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    lastError() = buffer;
}

// Replaces libtiff's default handler, which would print warnings to standard error.
void ignoreWarning(const char*, const char*, va_list) {}

}  // namespace

TiffWriter::TiffWriter(const std::string& path, std::string& error) {
    TIFFSetErrorHandler(recordError);
    TIFFSetWarningHandler(ignoreWarning);
    lastError().clear();
    tif_ = TIFFOpen(path.c_str(), "w");
    if (!tif_) error = lastError().empty() ? _("the file cannot be created") : lastError();
}

TiffWriter::~TiffWriter() {
    if (tif_) TIFFClose(tif_);
}

bool TiffWriter::addPage(const PageImage& page, int pageNumber, int pageCount, std::string& error) {
    if (!tif_ || page.empty()) {
        error = _("the page is empty");
        return false;
    }
    // Keeps a message left from an earlier page from being given as the reason for this one.
    lastError().clear();
    const bool bilevel = page.bilevel();
    TIFFSetField(tif_, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(page.width()));
    TIFFSetField(tif_, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(page.height()));
    TIFFSetField(tif_, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif_, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif_, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    // Page numbers in this tag count from 0, and both values are stored in 16 bits.
    TIFFSetField(tif_, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(pageNumber), static_cast<uint16_t>(pageCount));
    // Without both resolutions the tags are left out, rather than claiming a size the page does
    // not give.
    if (page.dpiX() > 0 && page.dpiY() > 0) {
        TIFFSetField(tif_, TIFFTAG_XRESOLUTION, static_cast<float>(page.dpiX()));
        TIFFSetField(tif_, TIFFTAG_YRESOLUTION, static_cast<float>(page.dpiY()));
        TIFFSetField(tif_, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    std::vector<uint8_t> row;
    if (bilevel) {
        TIFFSetField(tif_, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tif_, TIFFTAG_SAMPLESPERPIXEL, 1);
        // White is 0, so a set bit means black, matching how the rows are packed below.
        TIFFSetField(tif_, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif_, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        // The whole page forms a single strip, so G4, which codes each row against the one above,
        // is not restarted midway.
        TIFFSetField(tif_, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(page.height()));
        // Rounded up to whole bytes: 10 pixels need 2.
        row.assign((static_cast<size_t>(page.width()) + 7) / 8, 0);
    } else {
        TIFFSetField(tif_, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif_, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tif_, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif_, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // Stores differences between neighbouring pixels, which LZW usually packs better. The tag
        // belongs to the codec, so the compression must be set before it.
        TIFFSetField(tif_, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        // The default is worked out from the row size, so width, bits and samples have to be set
        // by now.
        TIFFSetField(tif_, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif_, 0));
        row.assign(static_cast<size_t>(page.width()) * 3, 0);
    }
    for (int32_t y = 0; y < page.height(); ++y) {
        const uint32_t* source = page.row(y);
        if (bilevel) {
            // Pixels only ever set bits, so the row must start blank or black would carry over
            // from the row above. Pixel 10, when black, sets 0x20 in byte 1.
            std::fill(row.begin(), row.end(), 0);
            for (int32_t x = 0; x < page.width(); ++x)
                if ((source[x] & 0xFFFFFF) == 0) row[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        } else {
            for (int32_t x = 0; x < page.width(); ++x) {
                // Red, green and blue sit in the low 24 bits of the pixel; the top byte is
                // ignored.
                row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(source[x] >> 16);
                row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(source[x] >> 8);
                row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(source[x]);
            }
        }
        if (TIFFWriteScanline(tif_, row.data(), static_cast<uint32_t>(y), 0) < 0) {
            error = lastError().empty() ? _("a row could not be written") : lastError();
            return false;
        }
    }
    // Ends this page and starts an empty directory, which is why the tags are set again for each
    // page.
    if (!TIFFWriteDirectory(tif_)) {
        error = lastError().empty() ? _("the page could not be written") : lastError();
        return false;
    }
    return true;
}

bool TiffWriter::close(std::string& error) {
    if (!tif_) return false;
    lastError().clear();
    // TIFFClose returns nothing, so a failure while flushing can be seen only through the message
    // the handler recorded.
    TIFFClose(tif_);
    // Keeps the destructor from closing the file a second time.
    tif_ = nullptr;
    if (!lastError().empty()) {
        error = lastError();
        return false;
    }
    return true;
}
