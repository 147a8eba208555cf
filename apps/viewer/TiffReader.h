#pragma once
// Multi-page TIFF through libtiff: every directory of the file is a page.
#include "PageImage.h"

#include <optional>
#include <string>

class TiffReader {
public:
    static bool looksLikeTiff(const std::string& path);
    // Number of pages, or nullopt with the reason in `error`.
    static std::optional<int> pageCount(const std::string& path, std::string& error);
    // Page `index` (0-based), composited on white; nullopt with the reason in `error`.
    // `reuse`: a page no longer needed whose memory is taken when the sizes agree (a big
    // scan's pages are all alike, and memory already in use is written faster).
    static std::optional<PageImage> readPage(const std::string& path, int index, std::string& error,
                                             PageImage reuse = PageImage());
};
