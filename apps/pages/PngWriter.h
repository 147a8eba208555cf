#pragma once
// Writes a page to a PNG file (through libpng), with the document's resolution.
#include "PageImage.h"

#include <string>

class PngWriter {
public:
    // False with the reason in `error`.
    static bool write(const PageImage& page, const std::string& path, std::string& error);
};
