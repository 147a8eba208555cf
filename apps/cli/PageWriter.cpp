/*
 * Encodes pages held as library bitmaps. A PNG or JPEG goes through a 32-bit copy of the page and
 * a temporary file that replaces the target only on success. A TIFF grows through one open handle:
 * write() sets the tags, codes the pixels and ends the directory, which readies the handle for the
 * next page, while appendPagesOf() adds finished pages by moving their coded strips unchanged.
 * Pages land in the order of these calls, and close() comes last because it gives the handle up.
 */
#include "PageWriter.h"

#include "CliFailure.h"
#include "PageImage.h"
#include "PngWriter.h"
#include "ReplacedFile.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct BitmapShape {
    int32_t width = 0, height = 0, stride = 0, bits = 0;
};

// Leaves the stride at 0: callers get it from the pixel or row accessor, together with the pointer
// it belongs to.
BitmapShape shapeOf(const PicturePage& page)
{
    BitmapShape s;
    vellum_bitmap_info(page.bitmap.get(), &s.width, &s.height, &s.bits);
    return s;
}

// A 32-bit copy of any page, for the writers of 8-bit channels.
PageImage colourImage(const PicturePage& page, const std::string& path)
{
    const BitmapShape s = shapeOf(page);
    PageImage image(s.width, s.height);
    if (image.empty())
        throw CliFailure::about(path, "out of memory"); // the page's size was checked when it was read
    int32_t stride = 0;
    if (s.bits == 32) {
        const uint32_t* pixels = vellum_bitmap_pixels(page.bitmap.get(), nullptr, nullptr, &stride);
        for (int32_t y = 0; y < s.height; ++y)
            std::memcpy(image.row(y), reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * stride,
                        static_cast<size_t>(s.width) * 4);
        return image;
    }
    const uint8_t* rows = vellum_bitmap_mono_rows(page.bitmap.get(), nullptr, nullptr, &stride);
    for (int32_t y = 0; y < s.height; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * stride;
        uint32_t* out = image.row(y);
        // The highest bit of a byte is its leftmost pixel: x = 10 tests row[1] with 0x80 >> 2,
        // which is 0x20. A set bit becomes white, a clear one black.
        for (int32_t x = 0; x < s.width; ++x)
            out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFFu : 0u;
    }
    return image;
}

struct ObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};

// Writes to `into`, the temporary file, but names `path` in messages, since that is the file the
// user asked for.
void writeJpeg(const PageImage& image, const std::string& into, const std::string& path)
{
    std::unique_ptr<GdkPixbuf, ObjectUnref> pixbuf(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.width(), image.height()));
    if (!pixbuf)
        throw CliFailure::about(path, "out of memory");
    const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
    for (int32_t y = 0; y < image.height(); ++y) {
        // Each row starts from the rowstride, as GdkPixbuf may pad rows: at width 5 the colours
        // fill 15 bytes, but the next row may begin at byte 16.
        guchar* out = pixels + static_cast<size_t>(y) * stride;
        for (const uint32_t* p = image.row(y); p != image.row(y) + image.width(); ++p) {
            *out++ = static_cast<guchar>(*p >> 16);
            *out++ = static_cast<guchar>(*p >> 8);
            *out++ = static_cast<guchar>(*p);
        }
    }
    GError* failure = nullptr;
    if (!gdk_pixbuf_save(pixbuf.get(), into.c_str(), "jpeg", &failure, "quality", "92", nullptr)) {
        // The text is copied out before g_error_free releases it, because the exception outlives
        // the GError.
        const std::string reason = failure ? failure->message : "cannot be written";
        if (failure)
            g_error_free(failure);
        throw CliFailure::about(path, reason);
    }
}

// The tags of a page that PageWriter::Tiff writes, copied from one file to another.
void copyPageTags(TIFF* from, TIFF* to)
{
    uint32_t width = 0, height = 0, rowsPerStrip = 0;
    uint16_t bits = 0, samples = 0, photometric = 0, compression = 0, planar = PLANARCONFIG_CONTIG, unit = 0;
    uint16_t predictor = 0, fillOrder = FILLORDER_MSB2LSB;
    float xres = 0, yres = 0;
    TIFFGetField(from, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(from, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(from, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(from, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(from, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(from, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(from, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    TIFFGetFieldDefaulted(from, TIFFTAG_PLANARCONFIG, &planar);
    // Only where the page has one: the pages written directly carry it only when 1-bit,
    // and a copy must give the same bytes as writing the page.
    const bool hasFillOrder = TIFFGetField(from, TIFFTAG_FILLORDER, &fillOrder) == 1;
    TIFFSetField(to, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(to, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(to, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(to, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(to, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(to, TIFFTAG_PHOTOMETRIC, photometric);
    // Has to come before the predictor below: libtiff accepts that tag only once a codec that uses
    // it, here LZW, has been chosen.
    TIFFSetField(to, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(to, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(to, TIFFTAG_PLANARCONFIG, planar);
    if (hasFillOrder)
        TIFFSetField(to, TIFFTAG_FILLORDER, fillOrder);
    // The strips are copied still coded, so the predictor they were made with must be declared, or
    // a reader would take the stored differences for colours.
    if (compression == COMPRESSION_LZW && TIFFGetField(from, TIFFTAG_PREDICTOR, &predictor))
        TIFFSetField(to, TIFFTAG_PREDICTOR, predictor);
    if (TIFFGetField(from, TIFFTAG_XRESOLUTION, &xres) && TIFFGetField(from, TIFFTAG_YRESOLUTION, &yres)) {
        TIFFGetFieldDefaulted(from, TIFFTAG_RESOLUTIONUNIT, &unit);
        TIFFSetField(to, TIFFTAG_XRESOLUTION, xres);
        TIFFSetField(to, TIFFTAG_YRESOLUTION, yres);
        TIFFSetField(to, TIFFTAG_RESOLUTIONUNIT, unit);
    }
}

} // namespace

// A dot counts only in the last part of the path: "out.d/page" has a slash after its dot and gives
// nullopt. Case is ignored, so "scan.TIFF" gives Tiff.
std::optional<PictureFormat> PageWriter::formatOf(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 can be in a plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "tif" || extension == "tiff")
        return PictureFormat::Tiff;
    if (extension == "png")
        return PictureFormat::Png;
    if (extension == "jpg" || extension == "jpeg")
        return PictureFormat::Jpeg;
    return std::nullopt;
}

void PageWriter::writeSingle(const PicturePage& page, PictureFormat format, const std::string& path)
{
    // Converted before the replacement file is set up, so a page that cannot be copied fails
    // without touching the disk.
    const PageImage image = colourImage(page, path);
    // Written beside the file and renamed over it: never a part of a page under its name.
    ReplacedFile file(path);
    if (format == PictureFormat::Jpeg) {
        writeJpeg(image, file.temporaryPath(), path);
    } else {
        std::string error;
        if (!PngWriter::write(image, file.temporaryPath(), error))
            throw CliFailure::about(path, error);
    }
    // Reached only when the encoder succeeded; a throw above skips the rename and leaves the
    // earlier file under `path` as it was.
    file.commit();
}

// The destructor closes the handle when a throw prevents close(). The buffer lives here so that
// its memory is reused from one page to the next.
struct PageWriter::Tiff::File {
    TIFF* tif = nullptr;
    std::vector<uint8_t> buffer;
    ~File()
    {
        if (tif)
            TIFFClose(tif);
    }
};

// `path` is the file opened, while path_ keeps only the name for messages; without `shownAs` they
// are the same.
PageWriter::Tiff::Tiff(const std::string& path, const std::string& shownAs)
    : path_(shownAs.empty() ? path : shownAs), file_(std::make_unique<File>())
{
    TIFFSetWarningHandler(nullptr);
    file_->tif = TIFFOpen(path.c_str(), "w");
    if (!file_->tif)
        throw CliFailure::about(path_, std::string("cannot be written: ") + std::strerror(errno));
}

PageWriter::Tiff::~Tiff() = default;

// The tags must be set before any pixel data, because libtiff fixes the layout and the codec with
// the first write. Tags do not carry over from the page before, so each call sets them all again.
void PageWriter::Tiff::write(const PicturePage& page)
{
    TIFF* tif = file_->tif;
    const BitmapShape s = shapeOf(page);
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(s.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(s.height));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // A page of unknown resolution gets no resolution tags at all, rather than made-up ones.
    if (page.resolution.known) {
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, page.resolution.x);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, page.resolution.y);
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, page.resolution.unit);
    }
    bool written = true;
    if (s.bits == 1) {
        // One G4 strip of the whole page; 0 is white in fax coding.
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(s.height));
        int32_t stride = 0;
        const uint8_t* rows = vellum_bitmap_mono_rows(page.bitmap.get(), nullptr, nullptr, &stride);
        // Rows are packed to whole bytes, which drops any padding of the bitmap's stride: a width
        // of 10 takes (10 + 7) / 8 = 2 bytes.
        const size_t scanline = (static_cast<size_t>(s.width) + 7) / 8;
        file_->buffer.resize(scanline * static_cast<size_t>(s.height));
        for (int32_t y = 0; y < s.height; ++y) {
            const uint8_t* from = rows + static_cast<size_t>(y) * stride;
            uint8_t* to = file_->buffer.data() + static_cast<size_t>(y) * scanline;
            // The library's set bit is white and MINISWHITE's is black, so each byte is flipped:
            // 0xF0 becomes 0x0F.
            for (size_t i = 0; i < scanline; ++i)
                to[i] = static_cast<uint8_t>(~from[i]);
        }
        written = TIFFWriteEncodedStrip(tif, 0, file_->buffer.data(), static_cast<tmsize_t>(file_->buffer.size())) >= 0;
    } else {
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        // Asked for only after the width, depth and samples are set, since libtiff derives the
        // default from the size of a scanline.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        int32_t stride = 0;
        const uint32_t* pixels = vellum_bitmap_pixels(page.bitmap.get(), nullptr, nullptr, &stride);
        file_->buffer.resize(static_cast<size_t>(s.width) * 3);
        for (int32_t y = 0; y < s.height && written; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels)
                                                                + static_cast<size_t>(y) * stride);
            // The buffer is filled afresh for each row, as the predictor may work on it in place.
            // Pixels go out as red, green, blue: 0x00102030 becomes the bytes 10 20 30 in
            // hexadecimal.
            uint8_t* out = file_->buffer.data();
            for (int32_t x = 0; x < s.width; ++x) {
                *out++ = static_cast<uint8_t>(row[x] >> 16);
                *out++ = static_cast<uint8_t>(row[x] >> 8);
                *out++ = static_cast<uint8_t>(row[x]);
            }
            written = TIFFWriteScanline(tif, file_->buffer.data(), static_cast<uint32_t>(y), 0) >= 0;
        }
    }
    // TIFFWriteDirectory ends this page and starts an empty one; without it the next page's tags
    // would fall on this page.
    if (!written || !TIFFWriteDirectory(tif))
        throw CliFailure::about(path_, "a page could not be written");
}

// Moving raw strips avoids decoding, but it works only because copyPageTags gives the new page the
// same compression, strip height and photometric meaning as the old one.
void PageWriter::Tiff::appendPagesOf(const std::string& path)
{
    TIFF* from = TIFFOpen(path.c_str(), "r");
    if (!from)
        throw CliFailure::about(path, "cannot be read back");
    std::unique_ptr<TIFF, void (*)(TIFF*)> closer(from, TIFFClose);
    std::vector<uint8_t> raw;
    // TIFFOpen has already read the first directory, so the body runs once before
    // TIFFReadDirectory moves on; that call returns 0 after the last page.
    do {
        copyPageTags(from, file_->tif);
        const tstrip_t strips = TIFFNumberOfStrips(from);
        uint64_t* sizes = nullptr;
        // The array belongs to libtiff and describes the current directory, so it is fetched again
        // for each page and not freed here.
        TIFFGetField(from, TIFFTAG_STRIPBYTECOUNTS, &sizes);
        for (tstrip_t s = 0; s < strips; ++s) {
            raw.resize(static_cast<size_t>(sizes ? sizes[s] : 0));
            const tmsize_t got = TIFFReadRawStrip(from, s, raw.data(), static_cast<tmsize_t>(raw.size()));
            if (got < 0 || TIFFWriteRawStrip(file_->tif, s, raw.data(), got) < 0)
                throw CliFailure::about(path_, "a page could not be copied");
        }
        if (!TIFFWriteDirectory(file_->tif))
            throw CliFailure::about(path_, "a page could not be written");
    } while (TIFFReadDirectory(from));
}

// The handle is cleared before TIFFClose so that the destructor does not close it a second time.
// No page can be written or appended afterwards.
void PageWriter::Tiff::close()
{
    TIFF* tif = file_->tif;
    file_->tif = nullptr;
    TIFFClose(tif);
}
