/*
 * Writes and reads PNG files through GraphicsMagick, with 32-bit pixels on the caller's side. Both
 * functions call start first, then free the image, its info and the exception record before
 * returning.
 */
#include "PictureBenchFiles.h"

#include <magick/api.h>

#include <cstring>

namespace picture_bench {

namespace {

void start()
{
    // A function-local static is initialised once, so the library is set up on the first call and
    // later calls cost only a check.
    static const bool started = [] {
        InitializeMagick(nullptr);
        return true;
    }();
    (void)started;
}

} // namespace

void writePng(const std::string& file, const std::vector<uint32_t>& pixels, int side)
{
    start();
    ExceptionInfo exception;
    GetExceptionInfo(&exception);
    // "BGRP" is the byte order of 0x00RRGGBB words in little-endian memory, P being the unused
    // byte. pixels must hold side * side values.
    Image* image = ConstituteImage(side, side, "BGRP", CharPixel, pixels.data(), &exception);
    ImageInfo* info = CloneImageInfo(nullptr);
    // The prefix selects the PNG coder whatever the file's extension.
    const std::string target = "PNG:" + file;
    if (image) {
        std::strncpy(image->filename, target.c_str(), MaxTextExtent - 1);
        std::strncpy(info->filename, target.c_str(), MaxTextExtent - 1);
        WriteImage(info, image);
        DestroyImage(image);
    }
    DestroyImageInfo(info);
    DestroyExceptionInfo(&exception);
}

// When the file can't be read, out keeps its former size and content.
void decodePng(const std::string& file, std::vector<uint32_t>& out)
{
    start();
    ExceptionInfo exception;
    GetExceptionInfo(&exception);
    ImageInfo* info = CloneImageInfo(nullptr);
    const std::string source = "PNG:" + file;
    std::strncpy(info->filename, source.c_str(), MaxTextExtent - 1);
    Image* image = ReadImage(info, &exception);
    if (image) {
        out.resize(size_t(image->columns) * image->rows);
        for (unsigned long y = 0; y < image->rows; ++y) {
            const PixelPacket* p = AcquireImagePixels(image, 0, long(y), image->columns, 1, &exception);
            if (!p)
                break;
            uint32_t* row = out.data() + size_t(y) * image->columns;
            // Quantums are scaled to 8 bits first: red 0x12, green 0x34 and blue 0x56 give
            // 0x00123456.
            for (unsigned long x = 0; x < image->columns; ++x, ++p)
                row[x] = uint32_t(ScaleQuantumToChar(p->red)) << 16 | uint32_t(ScaleQuantumToChar(p->green)) << 8
                         | ScaleQuantumToChar(p->blue);
        }
        DestroyImage(image);
    }
    DestroyImageInfo(info);
    DestroyExceptionInfo(&exception);
}

} // namespace picture_bench
