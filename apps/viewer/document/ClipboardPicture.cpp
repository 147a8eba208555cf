/*
 * Draws copied annotation records into a layer made for the purpose and passes the result on in
 * three forms, each built from the one before: pixels, a PNG, and an SVG that embeds the PNG as
 * base64. Failure travels the same way, as an empty value: an empty image gives a null pixbuf,
 * which gives an empty PNG, which gives an empty SVG. A caller can therefore chain the steps and
 * test only the last result.
 */
#include "document/ClipboardPicture.h"

#include "document/AnnotationLayer.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>

PageImage ClipboardPicture::render(const ClipboardRecords& records, const std::string& stampLibrary) {
    // Worked out in 64 bits, because the box's edges may lie anywhere in the int32 range. Edges
    // 100 and 4164 give 4064 + 32 = 4096.
    const int64_t width = int64_t{records.bounds.right} - records.bounds.left + 2 * kMargin;
    const int64_t height = int64_t{records.bounds.bottom} - records.bounds.top + 2 * kMargin;
    // The cap of 1.0 means a small box is not enlarged. A 4096 by 100 picture gets zoom 0.5 and
    // becomes 2048 by 50; the floor of 1 below keeps a very long, thin one from rounding to a side
    // of 0.
    const double zoom = std::min(1.0, static_cast<double>(kMaxSide) / static_cast<double>(std::max(width, height)));
    const auto pictureWidth = static_cast<int32_t>(std::max<int64_t>(1, static_cast<int64_t>(width * zoom)));
    const auto pictureHeight = static_cast<int32_t>(std::max<int64_t>(1, static_cast<int64_t>(height * zoom)));
    AnnotationLayer layer(kLayerKey, pictureWidth, pictureHeight, stampLibrary);
    if (!layer.valid()) return {};
    std::string reason;
    int32_t drawn = 0;
    for (const std::string& record : records.records) drawn += layer.addRecord(record, reason) >= 0;
    if (drawn == 0) return {};
    const ViewMapping mapping{zoom, records.bounds.left - kMargin, records.bounds.top - kMargin, 0, 0};
    layer.paintOnWhite(mapping);
    const SurfaceView surface = layer.surface();
    // The copy below takes its row length and row count from the picture, so a surface of another
    // size must not reach it.
    if (!surface.pixels || surface.width != pictureWidth || surface.height != pictureHeight) return {};
    PageImage image(pictureWidth, pictureHeight, PageImage::Fill::None);
    if (image.empty()) return {};
    for (int32_t y = 0; y < pictureHeight; ++y)
        std::memcpy(image.row(y), surface.pixels + static_cast<size_t>(y) * surface.stridePixels,
                    static_cast<size_t>(pictureWidth) * 4);
    return image;
}

GdkPixbuf* ClipboardPicture::pixbuf(const PageImage& image) {
    if (image.empty()) return nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.width(), image.height());
    if (!pixbuf) return nullptr;
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int32_t y = 0; y < image.height(); ++y) {
        const uint32_t* source = image.row(y);
        guchar* target = pixels + static_cast<size_t>(y) * stride;
        for (int32_t x = 0; x < image.width(); ++x) {
            // The pixel 0x00FF8040 becomes the bytes FF, 80, 40. The top byte is dropped because
            // the pixbuf has no alpha.
            target[3 * x] = static_cast<guchar>(source[x] >> 16);
            target[3 * x + 1] = static_cast<guchar>(source[x] >> 8);
            target[3 * x + 2] = static_cast<guchar>(source[x]);
        }
    }
    return pixbuf;
}

std::string ClipboardPicture::png(const PageImage& image) {
    g_autoptr(GdkPixbuf) pixbuf = ClipboardPicture::pixbuf(image);
    if (!pixbuf) return "";
    gchar* buffer = nullptr;
    gsize size = 0;
    if (!gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr)) return "";
    g_autofree gchar* owned = buffer;
    // The size is passed because PNG data contains zero bytes, which would end a plain C string
    // early.
    return std::string(owned, size);
}

std::string ClipboardPicture::svg(const std::string& png, int32_t width, int32_t height) {
    if (png.empty()) return "";
    g_autofree gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size());
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" + w +
           "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<image width=\"" + w + "\" height=\"" + h +
           "\" xlink:href=\"data:image/png;base64," + encoded + "\"/>\n</svg>\n";
}
