#pragma once
// Single-page pictures (PNG, JPEG and whatever else GdkPixbuf's loaders read).
#include "PageImage.h"

#include <optional>
#include <string>

class PixbufReader {
public:
    // The picture composited on white, turned as its EXIF orientation says; nullopt with
    // the reason in `error`.
    static std::optional<PageImage> read(const std::string& path, std::string& error);
};
