/*
 * Loads a picture through GdkPixbuf and copies it into a page of 32-bit pixels. The pixbuf is
 * turned upright first, so size, channels and row stride are taken from the turned one, while the
 * resolution comes from the options of the one loaded. Each failure sets the error text and
 * returns no page.
 */
#include "PixbufReader.h"

#include "Translation.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

namespace {

// Lets unique_ptr drop the GObject reference on every way out.
struct ObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, ObjectUnref>;

}  // namespace

std::optional<PageImage> PixbufReader::read(const std::string& path, std::string& error) {
    GError* failure = nullptr;
    Pixbuf loaded(gdk_pixbuf_new_from_file(path.c_str(), &failure));
    if (!loaded) {
        error = failure ? failure->message : _("not a readable picture");
        if (failure) g_error_free(failure);
        return std::nullopt;
    }
    Pixbuf oriented(gdk_pixbuf_apply_embedded_orientation(loaded.get()));
    // Without a turned copy the picture is used as loaded.
    GdkPixbuf* pixbuf = oriented ? oriented.get() : loaded.get();
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    // The loop below reads one byte per sample, so other depths are refused.
    if (int64_t{width} * height > PageImage::kMaxPixels || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
        error = _("the picture's size or depth is not supported");
        return std::nullopt;
    }
    PageImage page(width, height);
    if (page.empty()) {
        error = _("the picture is empty");
        return std::nullopt;
    }
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    for (int y = 0; y < height; ++y) {
        // Rows may be padded, so each starts a stride after the last, not width * channels.
        const guchar* source = pixels + static_cast<size_t>(y) * stride;
        uint32_t* target = page.row(y);
        for (int x = 0; x < width; ++x, source += channels) {
            uint32_t r = source[0], g = source[1], b = source[2];
            if (alpha) {
                const uint32_t a = source[3];
                // Blends with white, and 127 rounds to the nearest: 100 at alpha 128 gives (12800
                // + 32385 + 127) / 255 = 177. Alpha 0 gives 255 and alpha 255 leaves the value
                // alone.
                r = (r * a + 255 * (255 - a) + 127) / 255;
                g = (g * a + 255 * (255 - a) + 127) / 255;
                b = (b * a + 255 * (255 - a) + 127) / 255;
            }
            target[x] = r << 16 | g << 8 | b;
        }
    }
    // The PNG and JPEG loaders give the file's resolution as options.
    auto dpi = [&](const char* key) {
        const gchar* value = gdk_pixbuf_get_option(loaded.get(), key);
        // Reads a decimal point whatever the locale; a missing option gives 0, the page's value
        // for an unknown resolution.
        return value ? g_ascii_strtod(value, nullptr) : 0.0;
    };
    page.setResolution(dpi("x-dpi"), dpi("y-dpi"));
    return page;
}
