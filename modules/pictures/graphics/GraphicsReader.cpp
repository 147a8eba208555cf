// The entry points of the BMP, GIF, JPEG, PCD, PCX and PNG reader module.
#include "MagickDecoder.h"
#include "common/ReaderServices.h"

using namespace vellum::pictures;

namespace {

// Shared by the six read functions, none of which passes on its format: the coder is chosen from
// the bytes, so a PNG handed to readbmpfile is still read as a PNG. readFileInto catches what the
// decoding throws, so no exception crosses the C boundary.
int32_t readInto(const char* path, int32_t frame, void** bitmap, void** palette)
{
    return readFileInto(path, bitmap, palette,
                        [frame](const unsigned char* bytes, size_t size) { return decodeWithMagick(bytes, size, frame); });
}

} // namespace

VELLUM_READER_EXPORT int32_t InitDll(int32_t, const PictureServices* services)
{
    // The services have to be kept first, because startMagick takes its limits from them; a
    // refused version returns before GraphicsMagick is started.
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

// The one entry point here that takes a frame; decodeWithMagick reads a negative one as 0.
VELLUM_READER_EXPORT int32_t readgiffile(const char* path, int32_t, int32_t, void** bitmap, void** palette, int32_t,
                                         int32_t, int32_t, int32_t frame, int16_t* ignored)
{
    if (ignored)
        *ignored = 0;
    return readInto(path, frame, bitmap, palette);
}

// C names carry no parameter types, so the extra integer before the outputs, here and in
// readjpgfile, must keep its place: a caller with another list would still find the symbol.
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
