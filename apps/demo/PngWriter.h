// Writes a 32-bit bitmap as an 8-bit RGB PNG.
#pragma once

#include <string>

namespace vellum::gdi {
class Bitmap;
}

namespace vellum::demo {

class PngWriter {
public:
    // False with a message in error when the file cannot be written.
    static bool write(const gdi::Bitmap& bitmap, const std::string& path, std::string& error);
};

}  // namespace vellum::demo
