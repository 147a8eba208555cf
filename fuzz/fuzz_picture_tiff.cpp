// The TIFF reader (libtiff) on arbitrary bytes: no crash, no picture beyond the limits,
// nothing left behind.
#include "PictureFuzzSupport.h"

#include "tiff/TiffDecoder.h"
#include "common/ReaderServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vellum::fuzz::PictureServicesForFuzzing services;
    static const bool ready = vellum::pictures::keepServices(&services.services());
    (void)ready;
    const int32_t page = size > 0 ? data[size - 1] % 3 : 0;
    const vellum::pictures::DecodedTiff picture = vellum::pictures::decodeTiff(data, size, page);
    services.check(picture.bitmap);
    services.release();
    return 0;
}
