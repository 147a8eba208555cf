// Stand-ins for the reader modules: the ones that lack one entry point each (OMIT_<name>),
// for the loader's failure messages, read nothing. With READS_PICTURES the graphics module
// reads every existing file whose name holds .png as a 2 by 2 white picture, so a test can
// tell an image that took a picture from one that did not without real decoders.
#include <cstdint>

#if defined(READS_PICTURES)
#include "stamps/PictureReaderAbi.h"

#include <cstdio>
#endif

#define EXPORTED extern "C" __attribute__((visibility("default")))

#if defined(GRAPHICS_MODULE)
#if defined(READS_PICTURES)
namespace {
vellum::pictures::PictureServices services;
}
EXPORTED int32_t InitDll(int32_t, const vellum::pictures::PictureServices* given)
{
    if (given)
        services = *given;
    return 1;
}
EXPORTED int32_t readpngfile(const char* path, int32_t, int32_t, void** bitmap, void** palette, int32_t, int32_t,
                             int32_t)
{
    *bitmap = nullptr;
    *palette = nullptr;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return 0;
    std::fclose(file);
    uint32_t* pixels = nullptr;
    int32_t stride = 0;
    *bitmap = services.createBitmap ? services.createBitmap(services.context, 2, 2, &pixels, &stride) : nullptr;
    if (!*bitmap)
        return 0;
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t column = 0; column < 2; ++column)
            pixels[row * (stride / 4) + column] = 0xFFFFFF;
    return 1;
}
#else
#ifndef OMIT_InitDll
EXPORTED int32_t InitDll(int32_t, const void*) { return 1; }
#endif
#ifndef OMIT_readpngfile
EXPORTED int32_t readpngfile() { return 0; }
#endif
#endif
#ifndef OMIT_readjpgfile
EXPORTED int32_t readjpgfile() { return 0; }
#endif
#ifndef OMIT_readbmpfile
EXPORTED int32_t readbmpfile() { return 0; }
#endif
#ifndef OMIT_readpcdfile
EXPORTED int32_t readpcdfile() { return 0; }
#endif
#ifndef OMIT_readpcxfile
EXPORTED int32_t readpcxfile() { return 0; }
#endif
#ifndef OMIT_readgiffile
EXPORTED int32_t readgiffile() { return 0; }
#endif
#else
#ifndef OMIT_InitDLL
EXPORTED int32_t InitDLL(int32_t, const void*) { return 1; }
#endif
#ifndef OMIT_readtiffile
EXPORTED int32_t readtiffile() { return 0; }
#endif
#endif
