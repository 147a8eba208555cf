/*
 * Builds small test images in memory with GraphicsMagick and writes them to disk in a requested
 * format. Both writers get their pixels from constitute, which asks quadrantColor for them, so a
 * test can later ask the same function what a reader should have returned. nearColor then allows
 * for the loss of lossy formats. The format reaches the library as a prefix on the file name, such
 * as "PNG:" before the path, so the path's own extension does not decide it.
 */
#include "PictureFiles.h"

#include <magick/api.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace vellum::test {

namespace {

// DestroyImageList frees the whole chain of pages, so owning the first page is enough for a
// multi-page picture.
struct ImageDeleter {
    void operator()(Image* image) const { DestroyImageList(image); }
};
struct InfoDeleter {
    void operator()(ImageInfo* info) const { DestroyImageInfo(info); }
};

std::unique_ptr<Image, ImageDeleter> constitute(int32_t width, int32_t height, bool bilevel)
{
    // A static local is initialised once, on the first call, so the library is started before the
    // first image is made and not again after that.
    static const bool started = [] {
        InitializeMagick(nullptr);
        return true;
    }();
    (void)started;
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint32_t c = quadrantColor(x, y, width, height);
            if (bilevel)
                c = x < width / 2 ? 0x000000 : 0xFFFFFF;
            unsigned char* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            // The colour is 0x00BBGGRR and the "RGB" map wants red first, so the low byte goes out
            // first: 0x0000FF becomes 255, 0, 0.
            p[0] = c & 0xFF;
            p[1] = (c >> 8) & 0xFF;
            p[2] = (c >> 16) & 0xFF;
        }
    ExceptionInfo exception;
    GetExceptionInfo(&exception);
    Image* image = ConstituteImage(width, height, "RGB", CharPixel, rgb.data(), &exception);
    DestroyExceptionInfo(&exception);
    return std::unique_ptr<Image, ImageDeleter>(image);
}

bool write(Image* image, const std::string& magick, const std::string& path)
{
    std::unique_ptr<ImageInfo, InfoDeleter> info(CloneImageInfo(nullptr));
    const std::string target = magick + ":" + path;
    std::strncpy(image->filename, target.c_str(), MaxTextExtent - 1);
    std::strncpy(info->filename, target.c_str(), MaxTextExtent - 1);
    return WriteImage(info.get(), image) != MagickFalse;
}

} // namespace

uint32_t quadrantColor(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Integer division gives the odd column to the right half: with width 5 the split is at 2, so
    // columns 0-1 are left and 2-4 right. Rows split the same way.
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom)
        return right ? 0x00FF00 : 0x0000FF;
    return right ? 0xFFFFFF : 0xFF0000;
}

bool writePicture(const std::string& path, PictureFormat format, int32_t width, int32_t height)
{
    if (format == PictureFormat::Tiff)
        return writeTiff(path, TiffCompression::None, width, height);
    auto image = constitute(width, height, false);
    if (!image)
        return false;
    switch (format) {
    case PictureFormat::Bmp: return write(image.get(), "BMP", path);
    case PictureFormat::Gif: return write(image.get(), "GIF", path);
    case PictureFormat::Jpeg: image->compression = JPEGCompression; return write(image.get(), "JPEG", path);
    case PictureFormat::Pcd: return write(image.get(), "PCD", path);
    case PictureFormat::Pcx: return write(image.get(), "PCX", path);
    case PictureFormat::Png: return write(image.get(), "PNG", path);
    case PictureFormat::Tiff: break;
    }
    return false;
}

bool writeTiff(const std::string& path, TiffCompression compression, int32_t width, int32_t height, int pages)
{
    // The two fax codings store one bit per pixel, hence a picture that is pure black and white
    // from the start.
    const bool bilevel = compression == TiffCompression::Group3 || compression == TiffCompression::Group4;
    auto image = constitute(width, height, bilevel);
    if (!image)
        return false;
    switch (compression) {
    case TiffCompression::None: image->compression = NoCompression; break;
    case TiffCompression::Lzw: image->compression = LZWCompression; break;
    case TiffCompression::PackBits: image->compression = RLECompression; break;
    case TiffCompression::Group3: image->compression = FaxCompression; break;
    case TiffCompression::Group4: image->compression = Group4Compression; break;
    case TiffCompression::Jpeg: image->compression = JPEGCompression; break;
    }
    if (bilevel) {
        SetImageType(image.get(), BilevelType);
    }
    // Further pages: plain grey, so a reader that took a later page would be seen.
    Image* last = image.get();
    // The quadrant picture counts as page 0, so pages = 3 adds two grey ones.
    for (int page = 1; page < pages; ++page) {
        auto next = constitute(width, height, false);
        if (!next)
            return false;
        PixelPacket grey{};
        grey.red = grey.green = grey.blue = MaxRGB / 2;
        SetImageColor(next.get(), &grey);
        next->compression = image->compression;
        // Ownership moves from next to the chain, which image frees from its head. A failure on a
        // later page therefore releases the pages already linked as well.
        last->next = next.release();
        last->next->previous = last;
        last = last->next;
    }
    std::unique_ptr<ImageInfo, InfoDeleter> info(CloneImageInfo(nullptr));
    // With adjoin set, the linked pages go into one file instead of one file per page.
    info->adjoin = MagickTrue;
    const std::string target = "TIFF:" + path;
    std::strncpy(image->filename, target.c_str(), MaxTextExtent - 1);
    std::strncpy(info->filename, target.c_str(), MaxTextExtent - 1);
    return WriteImage(info.get(), image.get()) != MagickFalse;
}

bool nearColor(uint32_t a, uint32_t b, int tolerance)
{
    // Compares red, green and blue separately and ignores the top byte. The tolerance is
    // inclusive: 0xFF against 0xF5 differs by 10 and passes with tolerance 10.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

} // namespace vellum::test
