// The entry points of the BMP, GIF, JPEG, PCD, PCX and PNG reader module.
#include "MagickDecoder.h"
#include "common/ReaderServices.h"

#include <string>

using namespace vellum::pictures;

namespace {

int32_t readInto(const char* path, int32_t frame, void** bitmap, void** palette)
{
    if (bitmap)
        *bitmap = nullptr;
    if (palette)
        *palette = nullptr;
    if (!bitmap || !palette)
        return 0;
    try {
        std::string bytes;
        if (!readWholeFile(path, bytes))
            return 0;
        const DecodedPicture picture =
            decodeWithMagick(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), frame);
        *bitmap = picture.bitmap;
        *palette = picture.palette;
        return picture.bitmap ? 1 : 0;
    } catch (...) {
        return 0; // out of memory: no picture
    }
}

} // namespace

VELLUM_READER_EXPORT int32_t InitDll(int32_t, const PictureServices* services)
{
    if (!keepServices(services))
        return 0;
    startMagick();
    return 1;
}

VELLUM_READER_EXPORT int32_t readpngfile(const char* path, int32_t, int32_t, void** bitmap, void** palette, int32_t,
                                         int32_t, int32_t)
{
    return readInto(path, 0, bitmap, palette);
}

VELLUM_READER_EXPORT int32_t readpcxfile(const char* path, int32_t, int32_t, void** bitmap, void** palette, int32_t,
                                         int32_t, int32_t)
{
    return readInto(path, 0, bitmap, palette);
}

VELLUM_READER_EXPORT int32_t readbmpfile(const char* path, int32_t, int32_t, void** bitmap, void** palette, int32_t,
                                         int32_t, int32_t)
{
    return readInto(path, 0, bitmap, palette);
}

VELLUM_READER_EXPORT int32_t readgiffile(const char* path, int32_t, int32_t, void** bitmap, void** palette, int32_t,
                                         int32_t, int32_t, int32_t frame, int16_t* ignored)
{
    if (ignored)
        *ignored = 0;
    return readInto(path, frame, bitmap, palette);
}

VELLUM_READER_EXPORT int32_t readpcdfile(const char* path, int32_t, int32_t, int32_t, void** bitmap, void** palette,
                                         int32_t, int32_t, int32_t)
{
    return readInto(path, 0, bitmap, palette);
}

VELLUM_READER_EXPORT int32_t readjpgfile(const char* path, int32_t, int32_t, int32_t, void** bitmap, void** palette,
                                         int32_t, int32_t, int32_t)
{
    return readInto(path, 0, bitmap, palette);
}
