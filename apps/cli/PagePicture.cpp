/*
 * Turns one page of a picture file into a library bitmap, with the resolution of TIFF and PDF
 * pages that have one. The constructor sorts the file into TIFF, PDF or other picture and opens
 * the first two; read() then follows whichever of the two handles is set. One-bit TIFF pages
 * stored in strips keep their depth, while other pages are decoded to a PageImage and copied into
 * a 32-bit bitmap. TIFF and PDF page sizes are checked against the bitmap bound before the pixels
 * are decoded.
 */
#include "PagePicture.h"

#include "CliFailure.h"
#include "PageNumbers.h"
#include "PdfReader.h"
#include "PixbufReader.h"
#include "RegularFile.h"
#include "TiffReader.h"

#include <tiffio.h>

#include <cstring>
#include <vector>

namespace {

// The library's bitmap bound, which the viewer's pages keep too.
constexpr int64_t largestSide = PageImage::kMaxSide;
constexpr int64_t mostPixels = PageImage::kMaxPixels;
const std::string bitmapBound = "(" + std::to_string(largestSide) + " a side, " + std::to_string(mostPixels) + " pixels)";

std::string pageName(int index) { return PageNumbers::name(index); }

// Copies row by row, because the bitmap's stride may differ from the length of an image row. A
// bitmap that the library will not make shows up as null pixels, and the message then gives the
// refused size.
HostBitmap bitmapOf(const PageImage& image, const std::string& path)
{
    HostBitmap bitmap(image.width(), image.height(), 32);
    int32_t width = 0, height = 0, stride = 0;
    uint32_t* pixels = bitmap ? vellum_bitmap_pixels(bitmap.get(), &width, &height, &stride) : nullptr;
    if (!pixels)
        throw CliFailure::about(path, std::to_string(image.width()) + " by " + std::to_string(image.height())
                                          + " pixels is beyond the library's bitmaps " + bitmapBound);
    // Both hold 0x00RRGGBB.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * stride, image.row(y),
                    static_cast<size_t>(width) * 4);
    return bitmap;
}

// Turns off libtiff's warnings for the whole process; its error handler is left as it was.
void quietTiffErrors()
{
    TIFFSetWarningHandler(nullptr);
}

std::unique_ptr<PdfReader> openPdf(const std::string& path, const std::string& password)
{
    std::string error;
    std::unique_ptr<PdfReader> reader = PdfReader::open(path, error, &password);
    if (!reader)
        throw CliFailure::about(path, error);
    return reader;
}

} // namespace

struct PagePicture::Tiff {
    TIFF* file = nullptr;
    ~Tiff()
    {
        if (file)
            TIFFClose(file);
    }
};

// A file that is neither TIFF nor PDF is not decoded here, so a damaged PNG or JPEG is reported
// only by read().
PagePicture::PagePicture(std::string path, const std::string& pdfPassword) : path_(std::move(path))
{
    if (!TiffReader::looksLikeTiff(path_)) {
        if (PdfReader::looksLikePdf(path_))
            pdf_ = openPdf(path_, pdfPassword);
        return;
    }
    quietTiffErrors();
    tiff_ = std::make_unique<Tiff>();
    tiff_->file = TIFFOpen(path_.c_str(), "r");
    if (!tiff_->file)
        throw CliFailure::about(path_, "not a readable TIFF file");
}

// Defined here, where Tiff and PdfReader are complete types, because the unique_ptr members need
// that to delete them.
PagePicture::~PagePicture() = default;

int PagePicture::pageCount(const std::string& path, const std::string& pdfPassword)
{
    RegularFile::require(path);
    if (!TiffReader::looksLikeTiff(path)) {
        // Opened and closed at once, so that a file that cannot be opened is reported with the
        // system's reason. After that, anything that is not a PDF counts as one page without being
        // decoded.
        std::FILE* probe = std::fopen(path.c_str(), "rb");
        if (!probe)
            throw CliFailure::about(path, std::strerror(errno));
        std::fclose(probe);
        return PdfReader::looksLikePdf(path) ? openPdf(path, pdfPassword)->pageCount() : 1;
    }
    std::string error;
    const std::optional<int> count = TiffReader::pageCount(path, error);
    if (!count)
        throw CliFailure::about(path, error);
    return *count;
}

PicturePage PagePicture::read(int index)
{
    if (pdf_)
        return readPdf(index);
    std::string error;
    PicturePage page;
    if (!tiff_) {
        if (index != 0)
            throw CliFailure::about(path_, "has no " + pageName(index));
        const std::optional<PageImage> image = PixbufReader::read(path_, error);
        if (!image)
            throw CliFailure::about(path_, error);
        page.bitmap = bitmapOf(*image, path_);
        return page;
    }
    TIFF* tif = tiff_->file;
    if (!TIFFSetDirectory(tif, static_cast<tdir_t>(index)))
        throw CliFailure::about(path_, "has no " + pageName(index));
    uint32_t width = 0, height = 0;
    // A plain TIFFGetField leaves its variable alone when the tag is absent, so a page without a
    // photometric tag is taken as MINISWHITE.
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, unit = RESUNIT_INCH;
    float xres = 0, yres = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    // The resolution counts as known only when both axes are present; a missing unit then falls
    // back to libtiff's default.
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres)) {
        TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
        page.resolution = {true, xres, yres, unit};
    }
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the
    // pixel bound.
    if (width == 0 || height == 0 || width > largestSide || height > largestSide
        || int64_t{width} * height > mostPixels)
        throw CliFailure::about(path_, pageName(index) + " is " + std::to_string(width) + " by " + std::to_string(height)
                                           + " pixels, beyond the library's bitmaps " + bitmapBound);
    // Tiled pages are left out because the loop below reads strips; they go through TiffReader
    // even when they are one bit deep.
    const bool bilevel = bits == 1 && samples == 1 && !TIFFIsTiled(tif)
                         && (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
    if (!bilevel) {
        const std::optional<PageImage> image = TiffReader::readPage(path_, index, error);
        if (!image)
            throw CliFailure::about(path_, error);
        page.bitmap = bitmapOf(*image, path_);
        return page;
    }
    page.bitmap = HostBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height), 1);
    int32_t w = 0, h = 0, stride = 0;
    uint8_t* rows = vellum_bitmap_mono_rows(page.bitmap.get(), &w, &h, &stride);
    if (!rows)
        throw CliFailure::about(path_, pageName(index) + ": no bitmap for it");
    // Strips of whole rows; the library's set bit is white, as in MINISBLACK.
    const tmsize_t scanline = TIFFScanlineSize(tif);
    uint32_t rowsPerStrip = height;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // The tag's default is the largest 32-bit value, meaning one strip for the whole page, and is
    // brought down to the height. A stored 0 is raised to 1, or the loop below would never
    // advance. With a height of 100 and 64 rows a strip, the strips hold 64 and 36 rows.
    rowsPerStrip = std::min(std::max(rowsPerStrip, 1u), height);
    std::vector<uint8_t> strip(static_cast<size_t>(scanline) * rowsPerStrip);
    // MINISWHITE stores white as 0, so its bytes are complemented on the way in: 0x0F becomes
    // 0xF0.
    const bool invert = photometric == PHOTOMETRIC_MINISWHITE;
    // The shorter of the two row lengths, so that a copy overruns neither the strip's row nor the
    // bitmap's.
    const size_t rowBytes = std::min(static_cast<size_t>(scanline), static_cast<size_t>(stride));
    for (uint32_t first = 0; first < height; first += rowsPerStrip) {
        const uint32_t count = std::min(rowsPerStrip, height - first);
        const tstrip_t number = TIFFComputeStrip(tif, first, 0);
        if (TIFFReadEncodedStrip(tif, number, strip.data(), scanline * count) < 0)
            throw CliFailure::about(path_, pageName(index) + " cannot be decoded");
        for (uint32_t r = 0; r < count; ++r) {
            const uint8_t* from = strip.data() + static_cast<size_t>(r) * scanline;
            uint8_t* to = rows + static_cast<size_t>(first + r) * stride;
            if (invert)
                for (size_t i = 0; i < rowBytes; ++i)
                    to[i] = static_cast<uint8_t>(~from[i]);
            else
                std::memcpy(to, from, rowBytes);
        }
    }
    return page;
}

PicturePage PagePicture::readPdf(int index)
{
    const auto pixels = pdf_->pagePixels(index);
    if (!pixels)
        throw CliFailure::about(path_, "has no " + pageName(index));
    // Said here, in the tool's page numbers, before anything is drawn.
    const auto [width, height] = *pixels;
    if (!(width >= 1 && height >= 1 && width <= largestSide && height <= largestSide && width * height <= mostPixels))
        throw CliFailure::about(path_, pageName(index) + " is " + std::to_string(static_cast<int64_t>(width)) + " by "
                                           + std::to_string(static_cast<int64_t>(height)) + " pixels at "
                                           + std::to_string(static_cast<int>(PdfReader::documentResolution()))
                                           + " dpi, beyond the library's bitmaps " + bitmapBound);
    std::string error;
    // Drawn in a process of its own, within the page bound and a bounded working memory.
    const std::optional<PageImage> image = pdf_->readPage(index, error);
    if (!image)
        throw CliFailure::about(path_, error);
    PicturePage page;
    page.bitmap = bitmapOf(*image, path_);
    // The resolution comes from the drawn image, not from the file, and is in dots per inch.
    page.resolution = {true, static_cast<float>(image->dpiX()), static_cast<float>(image->dpiY()), RESUNIT_INCH};
    return page;
}
