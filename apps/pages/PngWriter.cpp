/*
 * Writes a page as an 8-bit RGB PNG, one row at a time through a small buffer. Errors inside
 * libpng do not return: the error handler stores the message in the caller's string and jumps back
 * to the setjmp in the writing method, which then returns false. The file, the libpng structures
 * and the row buffer are freed by their owners on each way out.
 */
#include "PngWriter.h"

#include "Translation.h"

#include <png.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Also runs when creating either structure failed; libpng accepts the null pointers.
    ~PngWrite() { png_destroy_write_struct(&png, &info); }
};

// The error pointer is the string handed over when the write structure was created. libpng
// requires that this handler does not return, hence the jump.
void onError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

}  // namespace

bool PngWriter::write(const PageImage& page, const std::string& path, std::string& error) {
    if (page.empty()) {
        error = _("the page is empty");
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    PngWrite writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (writer.png) writer.info = png_create_info_struct(writer.png);
    if (!writer.png || !writer.info) {
        error = _("out of memory");
        return false;
    }
    // Made before the setjmp, so that a jump does not skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(page.width()) * 3);
    // Returns 0 when first called; an error in any libpng call below comes back here with another
    // value.
    if (setjmp(png_jmpbuf(writer.png))) return false;  // `error` holds libpng's message
    png_init_io(writer.png, file.get());
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(page.width()), static_cast<png_uint_32>(page.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (page.dpiX() > 0 && page.dpiY() > 0)  // the document's resolution, in pixels per metre
        png_set_pHYs(writer.png, writer.info, static_cast<png_uint_32>(std::lround(page.dpiX() / 0.0254)),
                     static_cast<png_uint_32>(std::lround(page.dpiY() / 0.0254)), PNG_RESOLUTION_METER);
    png_write_info(writer.png, writer.info);
    for (int32_t y = 0; y < page.height(); ++y) {
        const uint32_t* source = page.row(y);
        for (int32_t x = 0; x < page.width(); ++x) {
            // The bytes go out as red, green, blue: 0x112233 becomes 11, 22, 33, whatever the
            // machine's byte order.
            row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(source[x] >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(source[x] >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(source[x]);
        }
        png_write_row(writer.png, row.data());
    }
    png_write_end(writer.png, nullptr);
    // Bytes still buffered are written now, so that a full disk is reported; the result of the
    // later fclose is not looked at.
    if (std::fflush(file.get()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
