/*
 * Reads a TIFF, PNG or JPEG into pages that each hold a size, a resolution where the file gives
 * one, and an image as PDF dictionary entries with matching encoded data. The first bytes of the
 * file choose the reader. JPEG files and suitable fax strips are passed on still encoded; other
 * bilevel strips are coded again as fax data, and the rest is decoded to RGB and deflated. Entries
 * and data have to describe the same coding, so the readers set them together.
 */
#include "PictureDocument.h"

#include "BilevelCoder.h"
#include "PdfFailure.h"
#include "PdfObjects.h"

#include <png.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

enum class Form { None, Tiff, Png, Jpeg };

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, path, std::strerror(errno));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Form formOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Zero-filled, so that a short file is compared with defined bytes and one that cannot be
    // opened matches no signature.
    char head[8] = {};
    in.read(head, sizeof head);
    if (!std::memcmp(head, "II*\0", 4) || !std::memcmp(head, "MM\0*", 4))
        return Form::Tiff;
    if (!std::memcmp(head, "\x89PNG\r\n\x1a\n", 8))
        return Form::Png;
    if (!std::memcmp(head, "\xff\xd8\xff", 3))
        return Form::Jpeg;
    return Form::None;
}

// Leaves out << >> and /Length, the form PdfSection::stream takes.
std::string imageEntries(int32_t width, int32_t height, const char* space, int bits, const char* filter)
{
    return "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " + std::to_string(height)
           + " /ColorSpace " + space + " /BitsPerComponent " + std::to_string(bits) + " /Filter " + filter;
}

void flateImage(PicturePage& page, const std::string& rgb)
{
    page.imageEntries = imageEntries(page.width, page.height, "/DeviceRGB", 8, "/FlateDecode");
    page.imageData = PdfObjects::deflated(rgb);
}

// /K -1 selects Group 4 coding, and /Columns and /Rows must match the coded rows. By default the
// filter gives coded black as 0, which is black in /DeviceGray; /Decode [ 1 0 ] swaps the two when
// the picture means the opposite.
void faxImage(PicturePage& page, std::string coded, bool inverted)
{
    page.imageEntries = imageEntries(page.width, page.height, "/DeviceGray", 1, "/CCITTFaxDecode") + " /DecodeParms << /K -1 /Columns "
                        + std::to_string(page.width) + " /Rows " + std::to_string(page.height) + " >>";
    if (inverted)
        page.imageEntries += " /Decode [ 1 0 ]";
    page.imageData = std::move(coded);
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

void quietTiff(const char*, const char*, va_list) {}

PicturePage tiffPage(TIFF* tiff, const std::string& path, int index)
{
    uint32_t width = 0, height = 0;
    // TIFFGetFieldDefaulted fills in the standard's default for an absent tag. Photometric is read
    // without one, so a file that lacks it keeps the white-is-zero set here.
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, compression = COMPRESSION_NONE,
             fillOrder = FILLORDER_MSB2LSB, unit = RESUNIT_INCH, planar = PLANARCONFIG_CONTIG;
    float xres = 0, yres = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &fillOrder);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    const std::string where = "page " + std::to_string(index + 1);
    // The product is taken in 64 bits because two sides of 200000 would overflow 32. This has to
    // come before the buffers below are sized from it.
    if (width == 0 || height == 0 || width > 200000 || height > 200000 || uint64_t{width} * height > (uint64_t{1} << 30))
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, where + " has no size that can be read");
    PicturePage page;
    page.width = static_cast<int32_t>(width), page.height = static_cast<int32_t>(height);
    // 100 pixels per centimetre are 254 per inch. Without a unit or a positive value the page
    // keeps the resolution it was created with.
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1;
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xres) && xres > 0 && unit != RESUNIT_NONE)
        page.dpiX = xres * perInch;
    if (TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yres) && yres > 0 && unit != RESUNIT_NONE)
        page.dpiY = yres * perInch;
    const bool bilevel = bits == 1 && samples == 1
                         && (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
    // Tiled files go to the RGBA path, as libtiff reads scanlines only from strips.
    if (bilevel && !TIFFIsTiled(tiff)) {
        // Strips are coded independently, so only a single one can serve as the whole PDF stream,
        // and its bits must already run from the highest down, as the PDF filter expects. If the
        // raw read falls short, the rows are decoded below instead.
        if (compression == COMPRESSION_CCITTFAX4 && TIFFNumberOfStrips(tiff) == 1 && fillOrder == FILLORDER_MSB2LSB) {
            const tmsize_t size = TIFFRawStripSize(tiff, 0);
            std::string coded(size > 0 ? static_cast<size_t>(size) : 0, '\0');
            if (size > 0 && TIFFReadRawStrip(tiff, 0, coded.data(), size) == size) {
                faxImage(page, std::move(coded), photometric == PHOTOMETRIC_MINISBLACK);
                return page;
            }
        }
        // Rows with a set bit black, as the fax coder takes them.
        const size_t stride = (width + 7) / 8;
        std::vector<uint8_t> rows(stride * height);
        for (uint32_t y = 0; y < height; ++y) {
            if (TIFFReadScanline(tiff, rows.data() + y * stride, y, 0) < 0)
                throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, where + " cannot be decoded");
            // Here a set bit means white, so the row is complemented; the new coding then needs no
            // /Decode, hence the false below.
            if (photometric == PHOTOMETRIC_MINISBLACK)
                for (size_t i = 0; i < stride; ++i)
                    rows[y * stride + i] = static_cast<uint8_t>(~rows[y * stride + i]);
        }
        faxImage(page, BilevelCoder::g4(rows, page.width, page.height), false);
        return page;
    }
    std::vector<uint32_t> rgba(static_cast<size_t>(width) * height);
    // libtiff converts the remaining colour layouts and tiles to packed RGBA with the top row
    // first. With 0 as the last argument it goes on after a read error where it can.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0))
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, where + " cannot be decoded");
    std::string rgb(rgba.size() * 3, '\0');
    for (size_t i = 0; i < rgba.size(); ++i) {
        const uint32_t p = rgba[i];
        const uint32_t a = TIFFGetA(p);
        // libtiff gives colours already multiplied by alpha, so adding 255 - a lays them on white:
        // red 64 at alpha 128 becomes 191. A pixel left at zero comes out white.
        rgb[3 * i] = static_cast<char>(TIFFGetR(p) + (255 - a));
        rgb[3 * i + 1] = static_cast<char>(TIFFGetG(p) + (255 - a));
        rgb[3 * i + 2] = static_cast<char>(TIFFGetB(p) + (255 - a));
    }
    flateImage(page, rgb);
    return page;
}

std::vector<PicturePage> tiffPages(const std::string& path)
{
    // libtiff's handlers are global to the process, so this silences its messages for other users
    // of the library as well.
    TIFFSetErrorHandler(quietTiff);
    TIFFSetWarningHandler(quietTiff);
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(path.c_str(), "r"));
    if (!tiff)
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, "not a TIFF that can be read");
    std::vector<PicturePage> pages;
    // Opening the file has already loaded the first directory, so the page is read before moving
    // on. Reading ends at the last directory, at one that cannot be read, or at 10000 pages.
    do {
        pages.push_back(tiffPage(tiff.get(), path, static_cast<int>(pages.size())));
    } while (pages.size() < 10000 && TIFFReadDirectory(tiff.get()));
    return pages;
}

// The resolution of a PNG's pHYs chunk, in pixels per inch.
void pngResolution(const std::string& bytes, PicturePage& page)
{
    // Skips the signature. Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte
    // checksum, hence the 12 bytes added to the length at each step.
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const auto u32 = [&](size_t p) {
            return (uint32_t(uint8_t(bytes[p])) << 24) | (uint32_t(uint8_t(bytes[p + 1])) << 16)
                   | (uint32_t(uint8_t(bytes[p + 2])) << 8) | uint32_t(uint8_t(bytes[p + 3]));
        };
        const uint32_t length = u32(at);
        const std::string type = bytes.substr(at + 4, 4);
        // pHYs has to precede the image data, so there is nothing to find after IDAT; a length
        // beyond the file ends the search as well.
        if (type == "IDAT" || length > bytes.size())
            return;
        // Unit 1 is the metre; with another unit the values give only a pixel ratio. 11811 pixels
        // per metre come to 29999.94, rounded to 30000, and so to 300 per inch.
        if (type == "pHYs" && length >= 9 && at + 17 <= bytes.size() && bytes[at + 16] == 1) {
            if (u32(at + 8) > 0)
                page.dpiX = std::round(u32(at + 8) * 2.54) / 100;
            if (u32(at + 12) > 0)
                page.dpiY = std::round(u32(at + 12) * 2.54) / 100;
            return;
        }
        at += 12 + length;
    }
}

PicturePage pngPage(const std::string& path)
{
    const std::string bytes = fileBytes(path);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, std::string("not a PNG that can be read: ") + png.message);
    // Only the header has been read so far, so an oversized picture is refused before its pixels
    // are allocated. The started read has to be freed by hand here; png_image_finish_read does
    // that itself.
    if (uint64_t{png.width} * png.height > (uint64_t{1} << 28)) {
        png_image_free(&png);
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, "a picture too large to be read");
    }
    png.format = PNG_FORMAT_RGB;
    std::string rgb(PNG_IMAGE_SIZE(png), '\0');
    // The output has no alpha channel, so libpng lays transparent pixels on this colour. The
    // stride of 0 means rows without padding, which flateImage's data needs.
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&png, &white, rgb.data(), 0, nullptr))
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, std::string("cannot be decoded: ") + png.message);
    PicturePage page;
    page.width = static_cast<int32_t>(png.width), page.height = static_cast<int32_t>(png.height);
    pngResolution(bytes, page);
    flateImage(page, rgb);
    return page;
}

// Walks the marker segments for the size, the component count and the resolution without decoding
// anything; the whole file then becomes the stream data.
PicturePage jpegPage( const std::string& path)
{
    std::string bytes = fileBytes(path);
    PicturePage page;
    int components = 0;
    bool adobe = false;
    const auto u16 = [&](size_t p) { return (uint32_t(uint8_t(bytes[p])) << 8) | uint8_t(bytes[p + 1]); };
    // Starts after the two-byte start marker and stops at the first frame header, so JFIF and
    // Adobe segments count only when they come before it.
    for (size_t at = 2; at + 4 <= bytes.size() && components == 0;) {
        if (uint8_t(bytes[at]) != 0xFF)
            break;
        const uint8_t marker = uint8_t(bytes[at + 1]);
        const size_t length = u16(at + 2);
        // The string is built with an explicit length because the tag ends in a NUL that belongs
        // to the comparison. Units of 0 give only an aspect ratio and leave the resolution alone;
        // 118 per centimetre gives 299.72 per inch.
        if (marker == 0xE0 && at + 18 <= bytes.size() && bytes.compare(at + 4, 5, std::string("JFIF\0", 5)) == 0) {
            const int units = uint8_t(bytes[at + 11]);
            const double scale = units == 1 ? 1 : units == 2 ? 2.54 : 0;
            if (scale > 0 && u16(at + 12) > 0 && u16(at + 14) > 0)
                page.dpiX = u16(at + 12) * scale, page.dpiY = u16(at + 14) * scale;
        }
        if (marker == 0xEE && at + 9 <= bytes.size() && bytes.compare(at + 4, 5, "Adobe") == 0)
            adobe = true;
        // The frame headers of the various JPEG processes lie in this range, except C4, C8 and CC,
        // which are Huffman tables, a reserved marker and arithmetic conditioning.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && at + 10 <= bytes.size()) {
            page.height = static_cast<int32_t>(u16(at + 5));
            page.width = static_cast<int32_t>(u16(at + 7));
            components = uint8_t(bytes[at + 9]);
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    if (page.width == 0 || page.height == 0 || (components != 1 && components != 3 && components != 4))
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, "not a JPEG whose frame can be read");
    page.imageEntries = imageEntries(page.width, page.height,
                                     components == 1 ? "/DeviceGray" : components == 3 ? "/DeviceRGB" : "/DeviceCMYK", 8, "/DCTDecode");
    // CMYK files with an Adobe segment conventionally store inverted inks, so /Decode turns each
    // of the four components round.
    if (components == 4 && adobe)
        page.imageEntries += " /Decode [ 1 0 1 0 1 0 1 0 ]";
    page.imageData = std::move(bytes);
    return page;
}

} // namespace

bool PictureDocument::looksLikePicture(const std::string& path) { return formOf(path) != Form::None; }

std::vector<PicturePage> PictureDocument::read(const std::string& path)
{
    // Only a TIFF can give more than one page. An unrecognised form leaves the switch and reaches
    // the throw below.
    switch (formOf(path)) {
    case Form::Tiff: return tiffPages(path);
    case Form::Png: return {pngPage(path)};
    case Form::Jpeg: return {jpegPage(path)};
    case Form::None: break;
    }
    throw PdfFailure::about(VELLUM_PDF_ERROR_UNSUPPORTED, path, "is neither a PDF nor a TIFF, PNG or JPEG picture");
}
