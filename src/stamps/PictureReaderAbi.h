#pragma once
// The calling convention between the graphics bridge and the two run-time picture reader
// modules. The modules decode; the library owns every bitmap and palette they make, which
// they create through the services that the initialisation entry point hands them, so a
// picture is a platform bitmap from the start and nothing crosses the boundary twice.
#include <cstdint>

namespace vellum::pictures {

inline constexpr int32_t servicesVersion = 1;

struct PictureServices {
    int32_t version = servicesVersion;
    // Pictures wider or higher than maxSide, or of more than maxPixels pixels, are refused
    // from their headers, before anything is decoded.
    int32_t maxSide = 0;
    int64_t maxPixels = 0;
    void* context = nullptr;
    // A new 32-bit bitmap, black, rows of 0x00RRGGBB pixels `*stride` bytes apart; null
    // when it cannot be made. It stays the library's.
    void* (*createBitmap)(void* context, int32_t width, int32_t height, uint32_t** pixels, int32_t* stride) = nullptr;
    // A new palette of `count` colours (0x00BBGGRR); null when it cannot be made.
    void* (*createPalette)(void* context, const uint32_t* colors, int32_t count) = nullptr;
};

// Entry points. Readers write both out parameters (null when there is no picture or no
// palette); their result is 1 for a picture, 0 otherwise, and the bridge ignores it. The
// constant arguments are those the bridge passes; `page` selects the frame of a GIF and
// the directory of a TIFF (0: the first).
using InitFunction = int32_t (*)(int32_t reserved, const PictureServices* services);
using ReadFunction = int32_t (*)(const char* path, int32_t depth, int32_t, void** bitmap, void** palette, int32_t,
                                 int32_t, int32_t);
using ReadGifFunction = int32_t (*)(const char* path, int32_t depth, int32_t, void** bitmap, void** palette, int32_t,
                                    int32_t, int32_t, int32_t page, int16_t* ignored);
using ReadPcdFunction = int32_t (*)(const char* path, int32_t depth, int32_t, int32_t, void** bitmap, void** palette,
                                    int32_t, int32_t, int32_t);
using ReadJpgFunction = int32_t (*)(const char* path, int32_t depth, int32_t, int32_t, void** bitmap, void** palette,
                                    int32_t, int32_t, int32_t);
using ReadTifFunction = int32_t (*)(const char* path, int16_t depth, int32_t, int32_t, int32_t, void** bitmap,
                                    void** palette, int32_t, int32_t, int32_t, int32_t page);

// Module file names, looked up beside libvellum.so.
inline constexpr const char* graphicsModuleName = "vota96v3.so";
inline constexpr const char* tiffModuleName = "k7tif32.so";

} // namespace vellum::pictures
