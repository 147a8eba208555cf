#include "TiffReader.h"

#include <tiffio.h>

#include <cstdarg>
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

TiffFile openTiff(const std::string& path, std::string& error) {
    TIFFSetErrorHandler(recordError);
    TIFFSetWarningHandler(ignoreWarning);
    lastTiffError().clear();
    TiffFile tif(TIFFOpen(path.c_str(), "r"));
    if (!tif) error = lastTiffError().empty() ? "not a readable TIFF file" : lastTiffError();
    return tif;
}

uint32_t compositeOnWhite(uint32_t abgr) {
    const uint32_t a = TIFFGetA(abgr);
    auto channel = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return channel(TIFFGetR(abgr)) << 16 | channel(TIFFGetG(abgr)) << 8 | channel(TIFFGetB(abgr));
}

}  // namespace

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
        error = "the TIFF file holds no page";
        return std::nullopt;
    }
    return count;
}

std::optional<PageImage> TiffReader::readPage(const std::string& path, int index, std::string& error) {
    TiffFile tif = openTiff(path, error);
    if (!tif) return std::nullopt;
    if (index < 0 || !TIFFSetDirectory(tif.get(), static_cast<tdir_t>(index))) {
        error = "the TIFF file has no page " + std::to_string(index + 1);
        return std::nullopt;
    }
    uint32_t width = 0, height = 0;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
        uint64_t{width} * height > static_cast<uint64_t>(PageImage::kMaxPixels)) {
        error = "page " + std::to_string(index + 1) + " has an unusable size (" + std::to_string(width) + " by " +
                std::to_string(height) + ")";
        return std::nullopt;
    }
    PageImage page(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // TIFFReadRGBAImageOriented decodes every photometric (bilevel, grey, palette, RGB,
    // CMYK, YCbCr) into packed ABGR; decode straight into the page's buffer.
    uint32_t* raster = page.data();
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster, ORIENTATION_TOPLEFT, 0)) {
        error = lastTiffError().empty() ? "page " + std::to_string(index + 1) + " cannot be decoded" : lastTiffError();
        return std::nullopt;
    }
    const size_t pixels = size_t{width} * height;
    for (size_t i = 0; i < pixels; ++i) raster[i] = compositeOnWhite(raster[i]);
    float dpiX = 0, dpiY = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetField(tif.get(), TIFFTAG_XRESOLUTION, &dpiX);
    TIFFGetField(tif.get(), TIFFTAG_YRESOLUTION, &dpiY);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
    page.setResolution(dpiX * perInch, dpiY * perInch);
    return page;
}
