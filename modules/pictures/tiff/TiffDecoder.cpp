/*
 * Decodes one directory of an in-memory TIFF into a bitmap and, for a palette picture, a palette,
 * both made through the library's services. libtiff reaches the bytes through the stream
 * callbacks, which share one MemoryStream holding the read position. decodeTiff opens the stream,
 * selects the directory, checks its size, lets libtiff expand it to a 32-bit raster and then
 * reorders that raster into the bitmap. The services must have been kept beforehand, or nothing is
 * decoded.
 */
#include "TiffDecoder.h"

#include "common/ReaderServices.h"

#include <tiffio.h>

#include <cstring>
#include <memory>
#include <vector>

namespace vellum::pictures {

namespace {

// The bytes of the file as libtiff's client stream.
struct MemoryStream {
    // Borrowed from decodeTiff's caller, which is why closeStream and unmapStream release nothing.
    const unsigned char* data;
    toff_t size;
    toff_t position;
};

// Reads short at the end: with size 100 and position 90, a request for 20 copies 10 bytes, and the
// next returns 0. Testing the position first matters, since a seek may have gone past the end and
// the unsigned subtraction would wrap.
tmsize_t readStream(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* s = static_cast<MemoryStream*>(handle);
    if (count <= 0 || s->position >= s->size)
        return 0;
    const toff_t left = s->size - s->position;
    const toff_t n = toff_t(count) < left ? toff_t(count) : left;
    std::memcpy(buffer, s->data + s->position, size_t(n));
    s->position += n;
    return tmsize_t(n);
}

tmsize_t writeStream(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekStream(thandle_t handle, toff_t offset, int whence)
{
    auto* s = static_cast<MemoryStream*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = s->position;
    else if (whence == SEEK_END)
        base = s->size;
    // Offsets are unsigned: a backward seek arrives as a wrapped value.
    s->position = base + offset;
    // With size 100, a seek of -8 from the end arrives as 2^64 - 8, and the unsigned sum wraps
    // back to 92.
    return s->position;
}

int closeStream(thandle_t) { return 0; }
toff_t streamSize(thandle_t handle) { return static_cast<MemoryStream*>(handle)->size; }

// Returning 1 tells libtiff the whole file is mapped, so it can read straight from the buffer. The
// const_cast only satisfies the signature; the file is opened for reading.
int mapStream(thandle_t handle, void** base, toff_t* size)
{
    auto* s = static_cast<MemoryStream*>(handle);
    *base = const_cast<unsigned char*>(s->data);
    *size = s->size;
    return 1;
}

void unmapStream(thandle_t, void*, toff_t) {}

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// A non-zero return marks the message as handled, so libtiff doesn't pass it on to its global
// handlers.
int quietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

uint8_t overWhite(uint32_t value, uint32_t alpha)
{
    return uint8_t((value * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

void* makePalette(TIFF* tif)
{
    uint16_t photometric = 0, bits = 0;
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) || photometric != PHOTOMETRIC_PALETTE)
        return nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // At most 8 bits keeps the count within colors[256]: 4 bits give 16 entries, 8 give 256. The
    // map has one 16-bit value per colour and entry, of which the upper byte is kept, so 0xFFFF
    // becomes 0xFF.
    if (bits == 0 || bits > 8 || !TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
        return nullptr;
    const PictureServices& s = readerServices();
    if (!s.createPalette)
        return nullptr;
    const int count = 1 << bits;
    uint32_t colors[256];
    for (int i = 0; i < count; ++i)
        colors[i] = uint32_t(red[i] >> 8) | uint32_t(green[i] >> 8) << 8 | uint32_t(blue[i] >> 8) << 16;
    return s.createPalette(s.context, colors, count);
}

} // namespace

DecodedTiff decodeTiff(const unsigned char* bytes, size_t size, int32_t page)
{
    DecodedTiff result;
    // A TIFF header alone takes 8 bytes. servicesReady also ensures that createBitmap can be
    // called further down.
    if (!bytes || size < 8 || !servicesReady() || page < 0)
        return result;
    const PictureServices& s = readerServices();
    // Declared before tif, so it is destroyed after it: TIFFClose still calls back into this
    // stream.
    MemoryStream stream{bytes, toff_t(size), 0};
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options)
        return result;
    // No single allocation larger than the biggest picture allowed, whatever the tags claim.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(s.maxPixels) * 4 + (tmsize_t(1) << 20));
    // Set for this open alone, leaving libtiff's process-wide handlers untouched for other users.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quietHandler, nullptr);
    std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpenExt("picture", "r", &stream, readStream, writeStream, seekStream,
                                                            closeStream, streamSize, mapStream, unmapStream,
                                                            options.get()));
    if (!tif)
        return result;
    // Opening has already loaded directory 0, so only later pages need a move.
    if (page > 0 && !TIFFSetDirectory(tif.get(), tdir_t(page)))
        return result;
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
        return result;
    // Must come before the raster is sized, as both sides are taken straight from the file's tags.
    if (!withinLimits(width, height))
        return result;
    char message[1024] = "";
    if (!TIFFRGBAImageOK(tif.get(), message))
        return result;
    std::vector<uint32_t> raster(size_t(width) * size_t(height));
    // Top-left orientation puts the top row first, so the copy below needs no flipping. The final
    // 0 asks libtiff to go on after a read error.
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
        return result;

    uint32_t* pixels = nullptr;
    int32_t stride = 0;
    // Asked for only after decoding has succeeded, so the refusals above leave no bitmap behind.
    void* bitmap = s.createBitmap(s.context, int32_t(width), int32_t(height), &pixels, &stride);
    if (!bitmap || !pixels)
        return result;
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t* from = raster.data() + size_t(y) * width;
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + size_t(stride) * y);
        for (uint32_t x = 0; x < width; ++x) {
            // libtiff packs red in the low byte and alpha in the high one; the bitmap wants
            // 0x00RRGGBB. Opaque red goes from 0xFF0000FF to 0x00FF0000.
            const uint32_t p = from[x];
            const uint32_t a = TIFFGetA(p);
            row[x] = a == 255 ? (TIFFGetR(p) << 16 | TIFFGetG(p) << 8 | TIFFGetB(p))
                              : (uint32_t(overWhite(TIFFGetR(p), a)) << 16 | uint32_t(overWhite(TIFFGetG(p), a)) << 8
                                 | overWhite(TIFFGetB(p), a));
        }
    }
    result.bitmap = bitmap;
    // Must run while tif is open, since the colour map pointers belong to it.
    result.palette = makePalette(tif.get());
    return result;
}

} // namespace vellum::pictures
