#pragma once
// Multi-page TIFF through libtiff: every directory of the file is a page. Each call opens
// the file anew with its own error report, so pages may be read on several threads.
#include "DocumentPage.h"
#include "PageImage.h"

#include <optional>
#include <string>

class TiffReader {
public:
    static bool looksLikeTiff(const std::string& path);
    // Number of pages, or nullopt with the reason in `error`.
    static std::optional<int> pageCount(const std::string& path, std::string& error);
    // Page `index` (0-based) as the viewer keeps it: a black and white page in strips at
    // one bit per pixel, any other composited on white at 32 bits; nullopt with the reason
    // in `error`. `reuse`: a 32-bit page no longer needed whose memory is taken when the
    // sizes agree. `bilevelOnly`: a page of any other form is not decoded (nullopt).
    static std::optional<DocumentPage> read(const std::string& path, int index, std::string& error,
                                            PageImage reuse = PageImage(), bool bilevelOnly = false);
    // Page `index` at 32 bits per pixel, composited on white.
    static std::optional<PageImage> readPage(const std::string& path, int index, std::string& error);
    // Through libtiff's general RGBA decoding alone, which takes every layout: the
    // reference that the black and white path is checked against.
    static std::optional<PageImage> readPageGeneral(const std::string& path, int index, std::string& error);
};
