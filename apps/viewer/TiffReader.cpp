/*
 * Recognises TIFF files by their first bytes, counts their directories and decodes one directory
 * into a 32-bit page. Both calls that go through libtiff start with openTiff, which installs the
 * handlers and clears the stored message, so a later failure can be explained from lastTiffError.
 * readPage picks the directory, checks the size and settles the buffer before it decodes anything.
 * It then tries readBilevel and, if that declines, lets libtiff decode to RGBA and blends the
 * result on white. The resolution is set last, once the pixels are in place.
 */
#include "TiffReader.h"

#include "Translation.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>
#include <cstdio>
#include <fstream>
#include <memory>

namespace {

// libtiff reports through process-wide handlers; keep the last error for the caller
// instead of printing warnings about private tags to the terminal.
std::string& lastTiffError() {
    static std::string message;
    return message;
}

// Each new error replaces the one before, so the caller sees the last. Text beyond 511 characters
// is cut off by vsnprintf, and a null module leaves the message without a prefix.
void recordError(const char* module, const char* format, va_list arguments) {
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    lastTiffError() = module ? std::string(module) + ": " + buffer : std::string(buffer);
}

void ignoreWarning(const char*, const char*, va_list) {}

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

// The handlers are set before TIFFOpen so that its own errors are caught too. An empty result
// means `error` is filled; the fallback text serves a failure libtiff said nothing about.
TiffFile openTiff(const std::string& path, std::string& error) {
    TIFFSetErrorHandler(recordError);
    TIFFSetWarningHandler(ignoreWarning);
    lastTiffError().clear();
    TiffFile tif(TIFFOpen(path.c_str(), "r"));
    if (!tif) error = lastTiffError().empty() ? _("not a readable TIFF file") : lastTiffError();
    return tif;
}

// Weights each channel by alpha against 255 and repacks ABGR as 0x00RRGGBB. The added 127 rounds
// to nearest: c = 0 with a = 128 gives (0 + 32385 + 127) / 255 = 127. With a = 255 the channel is
// unchanged, with a = 0 it becomes 255.
uint32_t compositeOnWhite(uint32_t abgr) {
    const uint32_t a = TIFFGetA(abgr);
    auto channel = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return channel(TIFFGetR(abgr)) << 16 | channel(TIFFGetG(abgr)) << 8 | channel(TIFFGetB(abgr));
}

// Scans are mostly 1-bit pages in strips, top row first: decoded strip by strip and
// widened eight pixels at a time, several times faster than the general RGBA path. False
// (nothing decided) for any other layout, which the general path reads.
bool readBilevel(TIFF* tif, PageImage& page) {
    uint16_t bits = 0, samples = 1, photometric = 0, orientation = ORIENTATION_TOPLEFT;
    uint32_t rowsPerStrip = 0;
    if (!TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits) || bits != 1 || TIFFIsTiled(tif)) return false;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) || samples != 1 || orientation != ORIENTATION_TOPLEFT ||
        (photometric != PHOTOMETRIC_MINISWHITE && photometric != PHOTOMETRIC_MINISBLACK))
        return false;
    const int32_t width = page.width(), height = page.height();
    // Rows are padded to whole bytes: a width of 10 takes 2 bytes.
    const tmsize_t rowBytes = (width + 7) / 8;
    // The loop below steps through a strip by rowBytes, so libtiff's own row size has to agree
    // with it.
    if (TIFFScanlineSize(tif) != rowBytes || rowsPerStrip == 0) return false;
    // The eight pixels of each byte value, 1 as black for min-is-white.
    uint32_t widened[256][8];
    const uint32_t one = photometric == PHOTOMETRIC_MINISWHITE ? 0x000000u : 0xFFFFFFu;
    // The highest bit is the leftmost pixel. For min-is-white, 0xA0 (binary 10100000) gives black
    // at positions 0 and 2 and white elsewhere; for min-is-black the XOR turns this round.
    for (int value = 0; value < 256; ++value)
        for (int bit = 0; bit < 8; ++bit) widened[value][bit] = (value & (0x80 >> bit)) ? one : (one ^ 0xFFFFFFu);
    const uint32_t strips = TIFFNumberOfStrips(tif);
    std::vector<uint8_t> strip(static_cast<size_t>(TIFFStripSize(tif)));
    int32_t y = 0;
    for (uint32_t s = 0; s < strips && y < height; ++s) {
        const tmsize_t got = TIFFReadEncodedStrip(tif, s, strip.data(), static_cast<tmsize_t>(strip.size()));
        // Rows already written do no harm here: the caller then decodes the whole page again over
        // the same buffer.
        if (got < 0) return false;
        // Counts by the bytes really decoded, so an incomplete row at the end of a strip is not
        // used. y runs on across strips and stops at the page height even if the strips hold more
        // rows.
        for (tmsize_t offset = 0; offset + rowBytes <= got && y < height; offset += rowBytes, ++y) {
            uint32_t* out = page.row(y);
            const uint8_t* in = strip.data() + offset;
            const int32_t whole = width / 8;
            for (int32_t b = 0; b < whole; ++b) std::memcpy(out + b * 8, widened[in[b]], sizeof widened[0]);
            // The remaining pixels of a width that is no multiple of 8: for 10, pixels 8 and 9
            // come from the top two bits of in[1] and the padding bits are ignored. For a multiple
            // of 8 the loop does not run, so nothing past the row is read.
            for (int32_t x = whole * 8; x < width; ++x) out[x] = widened[in[whole]][x - whole * 8];
        }
    }
    for (; y < height; ++y) std::fill(page.row(y), page.row(y) + width, 0x00FFFFFFu);  // a short last strip
    return true;
}

}  // namespace

// Accepts both byte orders, "II" with the low byte of the version first and "MM" with it last. A
// file shorter than four bytes, or one that cannot be opened, is simply not a TIFF.
bool TiffReader::looksLikeTiff(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return false;
    return (magic[0] == 'I' && magic[1] == 'I' && magic[2] == 42 && magic[3] == 0) ||
           (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && magic[3] == 42) ||
           (magic[0] == 'I' && magic[1] == 'I' && magic[2] == 43 && magic[3] == 0) ||  // BigTIFF
           (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && magic[3] == 43);
}

std::optional<int> TiffReader::pageCount(const std::string& path, std::string& error) {
    TiffFile tif = openTiff(path, error);
    if (!tif) return std::nullopt;
    const int count = TIFFNumberOfDirectories(tif.get());
    if (count <= 0) {
        error = _("the TIFF file holds no page");
        return std::nullopt;
    }
    return count;
}

std::optional<PageImage> TiffReader::readPage(const std::string& path, int index, std::string& error, PageImage reuse) {
    TiffFile tif = openTiff(path, error);
    if (!tif) return std::nullopt;
    // A negative index is refused before the cast, which would make it a large unsigned number.
    // Messages count pages from 1, so index 0 is reported as page 1.
    if (index < 0 || !TIFFSetDirectory(tif.get(), static_cast<tdir_t>(index))) {
        error = Translation::format(_("the TIFF file has no page %d"), index + 1);
        return std::nullopt;
    }
    uint32_t width = 0, height = 0;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    // A missing size tag leaves its 0 and is caught here. The product is taken in 64 bits because
    // 65536 by 65536 would wrap to 0 in 32, and the single limits keep the later casts to int32_t
    // in range.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
        uint64_t{width} * height > static_cast<uint64_t>(PageImage::kMaxPixels)) {
        error = Translation::format(_("page %1$d has an unusable size (%2$u by %3$u)"), index + 1, unsigned(width),
                                    unsigned(height));
        return std::nullopt;
    }
    // The old buffer is taken only if both dimensions agree. Neither choice gives a blank page, so
    // the decoders have to write every pixel.
    PageImage page = reuse.width() == static_cast<int32_t>(width) && reuse.height() == static_cast<int32_t>(height)
                         ? std::move(reuse)
                         : PageImage(static_cast<int32_t>(width), static_cast<int32_t>(height), PageImage::Fill::None);
    reuse = PageImage();
    page.setResolution(0, 0);
    if (page.empty()) {
        error = Translation::format(_("page %d does not fit into memory"), index + 1);
        return std::nullopt;
    }
    if (!readBilevel(tif.get(), page)) {
        // TIFFReadRGBAImageOriented decodes every photometric (bilevel, grey, palette, RGB,
        // CMYK, YCbCr) into packed ABGR; decode straight into the page's buffer.
        uint32_t* raster = page.data();
        // Asks for the top row first, matching the page's rows. The final 0 tells libtiff to carry
        // on after a decoding error where it can.
        if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster, ORIENTATION_TOPLEFT, 0)) {
            error = lastTiffError().empty() ? Translation::format(_("page %d cannot be decoded"), index + 1) : lastTiffError();
            return std::nullopt;
        }
        const size_t pixels = size_t{width} * height;
        for (size_t i = 0; i < pixels; ++i) raster[i] = compositeOnWhite(raster[i]);
    }
    float dpiX = 0, dpiY = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetField(tif.get(), TIFFTAG_XRESOLUTION, &dpiX);
    TIFFGetField(tif.get(), TIFFTAG_YRESOLUTION, &dpiY);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    // Converts to dots per inch: 118.11 per centimetre times 2.54 is about 300. A unit without a
    // physical size gives 0, as does a missing resolution tag.
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
    page.setResolution(dpiX * perInch, dpiY * perInch);
    return page;
}
