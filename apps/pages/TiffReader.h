#pragma once
// Multi-page TIFF through libtiff: every directory of the file is a page. Each call opens
// the file anew with its own error report, so pages may be read on several threads.
#include "DocumentPage.h"
#include "PageImage.h"

#include <optional>
#include <string>

struct TiffReadOptions {
    // A 32-bit page no longer needed whose memory is taken when the sizes agree.
    PageImage reuse;
    // A page of any other form than black and white is not decoded (nothing is returned).
    bool bilevelOnly = false;
    // Threads decoding a black and white page's strips at once (each opening the file for
    // itself); 0: as many as pay for a page of its size, up to four.
    int decoders = 0;
};

class TiffReader {
public:
    static bool looksLikeTiff(const std::string& path);
    // Number of pages, or nullopt with the reason in `error`.
    static std::optional<int> pageCount(const std::string& path, std::string& error);
    // Page `index` (0-based) as the viewer keeps it: a black and white page in strips at
    // one bit per pixel, any other composited on white at 32 bits; nullopt with the reason
    // in `error`.
    static std::optional<DocumentPage> read(const std::string& path, int index, std::string& error,
                                            TiffReadOptions options = TiffReadOptions());
    // Page `index` at 32 bits per pixel, composited on white.
    static std::optional<PageImage> readPage(const std::string& path, int index, std::string& error);
    // Through libtiff's general RGBA decoding alone, which takes every layout: the
    // reference that the black and white path is checked against.
    static std::optional<PageImage> readPageGeneral(const std::string& path, int index, std::string& error);
};
