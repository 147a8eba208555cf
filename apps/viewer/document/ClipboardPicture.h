#pragma once
// Copied annotations as a picture for other programs: drawn alone on white in a layer
// of their own (never the one on screen), at document scale or smaller so that neither
// side passes kMaxSide, then as PNG bytes and as SVG holding that PNG.
#include "document/ClipboardRecords.h"
#include "PageImage.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

class ClipboardPicture {
public:
    static constexpr int32_t kMaxSide = 2048;
    // Room around the box for the pens, which the box leaves out.
    static constexpr int32_t kMargin = 16;
    static constexpr int32_t kLayerKey = 3000;

    // An empty image when nothing could be drawn.
    static PageImage render(const ClipboardRecords& records, const std::string& stampLibrary);
    // The image's pixels in a new pixbuf (the caller's reference); null when it is empty.
    static GdkPixbuf* pixbuf(const PageImage& image);
    // "" when the image is empty or cannot be encoded.
    static std::string png(const PageImage& image);
    static std::string svg(const std::string& png, int32_t width, int32_t height);
};
