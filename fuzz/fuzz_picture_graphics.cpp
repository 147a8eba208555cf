// The BMP, GIF, JPEG, PCD, PCX and PNG reader (GraphicsMagick) on arbitrary bytes: no
// crash, no picture beyond the limits, nothing left behind.
#include "PictureFuzzSupport.h"

#include "graphics/MagickDecoder.h"
#include "common/ReaderServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vellum::fuzz::PictureServicesForFuzzing services;
    static const bool ready = vellum::pictures::keepServices(&services.services());
    (void)ready;
    const int32_t frame = size > 0 ? data[0] % 3 : 0;
    const vellum::pictures::DecodedPicture picture = vellum::pictures::decodeWithMagick(data, size, frame);
    services.check(picture.bitmap);
    services.release();
    return 0;
}
