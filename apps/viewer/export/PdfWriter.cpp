/*
 * Draws each page as an image onto one cairo PDF surface, whose size is set anew for every page.
 * Call addPage once per page and then close, which completes the file. Cairo keeps the first error
 * in its objects, so failures are read from their status after the calls, not from each call.
 */
#include "export/PdfWriter.h"

#include "Translation.h"

#include <cairo-pdf.h>

// The starting size of 612 by 792 points is only a placeholder: addPage sets the real one before
// drawing.
PdfWriter::PdfWriter(const std::string& path)
    : surface_(cairo_pdf_surface_create(path.c_str(), 612, 792), cairo_surface_destroy), cr_(nullptr, cairo_destroy) {
    cr_.reset(cairo_create(surface_.get()));
}

bool PdfWriter::addPage(const PageImage& page, std::string& error) {
    // The constructor reports nothing, so a file that could not be created is noticed here, at the
    // first page.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(surface_.get()));
        return false;
    }
    if (page.empty()) {
        error = _("the page is empty");
        return false;
    }
    const double dpiX = page.dpiX() > 0 ? page.dpiX() : kDefaultDpi;
    const double dpiY = page.dpiY() > 0 ? page.dpiY() : kDefaultDpi;
    // PDF lengths are points, 72 to the inch: 1275 pixels at 150 dpi give 612 points, or 8.5
    // inches.
    const double width = page.width() * 72.0 / dpiX, height = page.height() * 72.0 / dpiY;
    // The size has to be set before anything is drawn on the page, as cairo applies it to the
    // current page and those after it.
    cairo_pdf_surface_set_size(surface_.get(), width, height);
    // Page rows are cairo's RGB24 with a stride of width * 4.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(page.data())),
                                            CAIRO_FORMAT_RGB24, page.width(), page.height(), page.strideBytes()),
        cairo_surface_destroy);
    // Without the save and restore, the scale would multiply from page to page.
    cairo_save(cr_.get());
    cairo_scale(cr_.get(), 72.0 / dpiX, 72.0 / dpiY);
    cairo_set_source_surface(cr_.get(), image.get(), 0, 0);
    // Scans keep their pixels sharp when viewed enlarged.
    cairo_pattern_set_filter(cairo_get_source(cr_.get()), CAIRO_FILTER_NEAREST);
    cairo_paint(cr_.get());
    cairo_restore(cr_.get());
    cairo_show_page(cr_.get());
    const cairo_status_t status = cairo_status(cr_.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}

// Finishing the surface writes the rest of the file, so late write errors appear only in the
// status read after it.
bool PdfWriter::close(std::string& error) {
    cr_.reset();
    cairo_surface_finish(surface_.get());
    const cairo_status_t status = cairo_surface_status(surface_.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}
