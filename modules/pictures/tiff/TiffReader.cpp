// The entry points of the TIFF reader module.
#include "TiffDecoder.h"
#include "common/ReaderServices.h"

using namespace vellum::pictures;

VELLUM_READER_EXPORT int32_t InitDLL(int32_t, const PictureServices* services)
{
    // No library start-up is needed here: decodeTiff sets its handlers and memory limit at each
    // open.
    return keepServices(services) ? 1 : 0;
}

// The page counts from 0 and is passed on unchanged; decodeTiff refuses a negative one.
VELLUM_READER_EXPORT int32_t readtiffile(const char* path, int16_t, int32_t, int32_t, int32_t, void** bitmap,
                                         void** palette, int32_t, int32_t, int32_t, int32_t page)
{
    return readFileInto(path, bitmap, palette,
                        [page](const unsigned char* bytes, size_t size) { return decodeTiff(bytes, size, page); });
}
