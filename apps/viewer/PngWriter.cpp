#include "PngWriter.h"

#include <cairo.h>

bool PngWriter::write(const PageImage& page, const std::string& path, std::string& error) {
    if (page.empty()) {
        error = "the page is empty";
        return false;
    }
    // PageImage rows are packed 0x00RRGGBB, which is cairo's RGB24 with a stride of
    // width * 4 (always a multiple of 4).
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(page.data())), CAIRO_FORMAT_RGB24, page.width(),
        page.height(), page.strideBytes());
    const cairo_status_t status = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS
                                      ? cairo_surface_write_to_png(surface, path.c_str())
                                      : cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}
