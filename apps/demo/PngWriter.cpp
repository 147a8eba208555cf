/*
 * Converts a 32-bit bitmap to 8-bit RGB and passes it to libpng one row at a time, so only one
 * converted row is held beside the bitmap. Refusals and failures return false with a message, and
 * libpng's own errors come back through the setjmp point.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/gdi/Bitmap.h"

namespace vellum::demo {

bool PngWriter::write(const gdi::Bitmap& bitmap, const std::string& path, std::string& error) {
    if (bitmap.empty() || bitmap.bitsPerPixel() != 32) {
        error = "nothing to write";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "libpng could not start";
        return false;
    }
    // Built before setjmp, so a jump out of libpng cannot bypass its construction, and the return
    // in the error branch destroys it normally.
    std::vector<png_byte> row(size_t(bitmap.width()) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed writing " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(bitmap.width()), png_uint_32(bitmap.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        const uint32_t* src = bitmap.row32(y);
        for (int32_t x = 0; x < bitmap.width(); ++x) {
            // Red is taken from bits 16-23, so 0x00112233 is written as the bytes 11 22 33 and the
            // top byte is dropped.
            row[size_t(x) * 3 + 0] = png_byte(src[x] >> 16);
            row[size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
            row[size_t(x) * 3 + 2] = png_byte(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace vellum::demo
