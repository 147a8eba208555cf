// The entry points of the TIFF reader module.
#include "TiffDecoder.h"
#include "common/ReaderServices.h"

#include <string>

using namespace vellum::pictures;

VELLUM_READER_EXPORT int32_t InitDLL(int32_t, const PictureServices* services)
{
    return keepServices(services) ? 1 : 0;
}

VELLUM_READER_EXPORT int32_t readtiffile(const char* path, int16_t, int32_t, int32_t, int32_t, void** bitmap,
                                         void** palette, int32_t, int32_t, int32_t, int32_t page)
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
        const DecodedTiff picture = decodeTiff(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), page);
        *bitmap = picture.bitmap;
        *palette = picture.palette;
        return picture.bitmap ? 1 : 0;
    } catch (...) {
        return 0; // out of memory: no picture
    }
}
