/*
 * Turns the bytes of a picture file into a bitmap and, for palette pictures, a palette, both made
 * through the host's services. The leading bytes choose one coder, GraphicsMagick is started on
 * first use and told to use that coder alone, and the decoded rows are then packed into the host's
 * pixels. The services must have been kept beforehand, since the limits and both factories come
 * from them. A refusal at any step before the bitmap is made returns an empty result.
 */
#include "MagickDecoder.h"

#include "common/ReaderServices.h"

#include <magick/api.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace vellum::pictures {

namespace {

// The coder for bytes that begin as one of the six formats, or null. GraphicsMagick is
// only ever handed such bytes, so none of its other coders (some of which read further
// files or run programs) can be reached through a picture.
const char* coderFor(const unsigned char* bytes, size_t size)
{
    const std::string_view head(reinterpret_cast<const char*>(bytes), size);
    // The signature sits at offset 2048, so 2055 bytes are needed before it can be compared; a
    // shorter file falls through to the tests below.
    constexpr size_t pcdSignature = 2048; // "PCD_IPI" after the Photo CD's header sectors
    if (size >= pcdSignature + 7 && head.substr(pcdSignature, 7) == "PCD_IPI")
        return "PCD";
    if (head.starts_with("\x89PNG\r\n\x1A\n"))
        return "PNG";
    if (head.starts_with("GIF87a") || head.starts_with("GIF89a"))
        return "GIF";
    if (head.starts_with("\xFF\xD8\xFF"))
        return "JPEG";
    if (head.starts_with("BM"))
        return "BMP";
    // PCX has only a one-byte signature, so the version (up to 5) and encoding (0 or 1) bytes are
    // checked as well, and the size before any of them is read.
    if (size >= 128 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[2] <= 1) // PCX: 128-byte header
        return "PCX";
    return nullptr;
}

// Replaces GraphicsMagick's default handlers, which print to standard error; failures are read
// from the ExceptionInfo instead.
void quiet(const ExceptionType, const char*, const char*) {}

struct ImageInfoDeleter {
    void operator()(ImageInfo* info) const { DestroyImageInfo(info); }
};
// Frees the whole list, because a decode may yield several linked frames.
struct ImageListDeleter {
    void operator()(Image* image) const { DestroyImageList(image); }
};
// Ties an ExceptionInfo to a scope. Copying is barred because two copies would free the same
// strings.
class Exception {
public:
    Exception() { GetExceptionInfo(&info_); }
    ~Exception() { DestroyExceptionInfo(&info_); }
    Exception(const Exception&) = delete;
    Exception& operator=(const Exception&) = delete;
    ExceptionInfo* get() { return &info_; }

private:
    ExceptionInfo info_;
};

// One 8-bit channel, blended over white when the picture has a matte. GraphicsMagick's opacity is
// 0 for opaque, hence the inversion. Adding 127 rounds to nearest: value 100 with opacity 204
// gives a = 51 and (5100 + 52020 + 127) / 255 = 224.
uint8_t channel(Quantum value, Quantum opacity, bool matte)
{
    const unsigned c = ScaleQuantumToChar(value);
    if (!matte)
        return uint8_t(c);
    // Transparent parts show white, as on the page the picture is laid over.
    const unsigned a = 255u - ScaleQuantumToChar(opacity);
    return uint8_t((c * a + 255u * (255u - a) + 127u) / 255u);
}

// The colour map as a host palette, or null for a picture without one. At most 256 entries are
// taken, the size of the local array. Red goes in the low byte here, so pure red is 0x0000FF,
// whereas the bitmap's pixels hold it as 0xFF0000.
void* makePalette(const Image& image)
{
    if (image.storage_class != PseudoClass || !image.colormap || image.colors == 0)
        return nullptr;
    const PictureServices& s = readerServices();
    if (!s.createPalette)
        return nullptr;
    uint32_t colors[256];
    const unsigned count = image.colors < 256 ? unsigned(image.colors) : 256u;
    for (unsigned i = 0; i < count; ++i) {
        const PixelPacket& c = image.colormap[i];
        colors[i] = uint32_t(ScaleQuantumToChar(c.red)) | uint32_t(ScaleQuantumToChar(c.green)) << 8
                    | uint32_t(ScaleQuantumToChar(c.blue)) << 16;
    }
    return s.createPalette(s.context, colors, int32_t(count));
}

} // namespace

void startMagick()
{
    // A static initialiser runs once even when threads race to it. The limits are therefore those
    // of the services present at the first call; services kept later do not change them.
    static const bool started = [] {
        InitializeMagick(nullptr);
        SetErrorHandler(quiet);
        SetWarningHandler(quiet);
        const PictureServices& s = readerServices();
        // Refused from the header, before pixels are decoded or memory is taken for them.
        SetMagickResourceLimit(WidthResource, s.maxSide);
        SetMagickResourceLimit(HeightResource, s.maxSide);
        SetMagickResourceLimit(PixelsResource, s.maxPixels);
        SetMagickResourceLimit(ThreadsResource, 1);
        return true;
    }();
    (void)started;
}

DecodedPicture decodeWithMagick(const unsigned char* bytes, size_t size, int32_t frame)
{
    DecodedPicture result;
    const char* coder = coderFor(bytes, size);
    if (!coder || !servicesReady())
        return result;
    startMagick();
    std::unique_ptr<ImageInfo, ImageInfoDeleter> info(CloneImageInfo(nullptr));
    if (!info)
        return result;
    // The coder is named both in magick and as a filename prefix such as "GIF:", so that
    // GraphicsMagick does not choose one by itself.
    std::strncpy(info->magick, coder, MaxTextExtent - 1);
    std::strncpy(info->filename, coder, MaxTextExtent - 1);
    std::strncat(info->filename, ":", MaxTextExtent - std::strlen(info->filename) - 1);
    // Only GIF heeds the frame number; a negative one means the first. A subrange of 1 asks for
    // that single frame.
    if (std::strcmp(coder, "GIF") == 0) {
        info->subimage = frame < 0 ? 0 : static_cast<unsigned long>(frame);
        info->subrange = 1;
    }
    Exception exception;
    std::unique_ptr<Image, ImageListDeleter> image(BlobToImage(info.get(), bytes, size, exception.get()));
    // Warnings rank below ErrorException, so a picture that decoded with only warnings is kept.
    if (!image || exception.get()->severity >= ErrorException)
        return result;
    Image& picture = *image;
    if (std::strcmp(picture.magick, coder) != 0 && !(std::strcmp(coder, "JPEG") == 0 && std::strcmp(picture.magick, "JPG") == 0))
        return result; // decoded by another coder than the signature named
    // Checked in 64 bits, before the sides are narrowed to int32_t.
    if (!withinLimits(int64_t(picture.columns), int64_t(picture.rows)))
        return result;

    const int32_t width = int32_t(picture.columns);
    const int32_t height = int32_t(picture.rows);
    const PictureServices& s = readerServices();
    uint32_t* pixels = nullptr;
    int32_t stride = 0;
    void* bitmap = s.createBitmap(s.context, width, height, &pixels, &stride);
    if (!bitmap || !pixels)
        return result;
    const bool matte = picture.matte != MagickFalse;
    for (int32_t y = 0; y < height; ++y) {
        const PixelPacket* p = AcquireImagePixels(&picture, 0, y, picture.columns, 1, exception.get());
        // The stride counts bytes, not pixels, so the row's address is worked out on a byte
        // pointer.
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + size_t(stride) * size_t(y));
        if (!p)
            break; // the rest stays black
        if (matte)
            for (int32_t x = 0; x < width; ++x, ++p)
                row[x] = uint32_t(channel(p->red, p->opacity, true)) << 16
                         | uint32_t(channel(p->green, p->opacity, true)) << 8 | channel(p->blue, p->opacity, true);
        else // most pictures: a loop without the opacity, which the compiler can widen
            for (int32_t x = 0; x < width; ++x, ++p)
                row[x] = uint32_t(ScaleQuantumToChar(p->red)) << 16 | uint32_t(ScaleQuantumToChar(p->green)) << 8
                         | ScaleQuantumToChar(p->blue);
    }
    // A null palette does not fail the decode; the bitmap alone decides success.
    result.bitmap = bitmap;
    result.palette = makePalette(picture);
    return result;
}

} // namespace vellum::pictures
