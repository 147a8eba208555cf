#pragma once
// Writes pages into a PDF file (through cairo), each page as a picture at the
// document's resolution (its paper size follows from pixels and pixels per inch).
#include "PageImage.h"

#include <cairo.h>

#include <memory>
#include <string>

class PdfWriter {
public:
    // The resolution assumed for pages that give none.
    static constexpr double kDefaultDpi = 150;

    explicit PdfWriter(const std::string& path);
    bool addPage(const PageImage& page, std::string& error);
    bool close(std::string& error);

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
};
