/*
 * Decodes a picture file with GdkPixbuf into a page of 0x00RRGGBB pixels. read() feeds the file to
 * a loader in chunks; the loader calls refuseOversized() when it knows the size, and the
 * DeclaredSize they share ends the feeding if that is past the bound. The decoded picture is then
 * turned, checked again, blended row by row and given the file's resolution.
 */
#include "PixbufReader.h"

#include "Translation.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, ObjectUnref>;
using Loader = std::unique_ptr<GdkPixbufLoader, ObjectUnref>;

// Written by the signal handler during a write or the close; read() takes the sizes from it for
// its refusal message.
struct DeclaredSize {
    int width = 0, height = 0;
    bool refused = false;
};

// The loader tells the picture's size from its header, before it allocates the pixels;
// a size past the bound stops it there (a size of 0 makes the loaders give up).
void refuseOversized(GdkPixbufLoader* loader, int width, int height, gpointer declared) {
    auto* size = static_cast<DeclaredSize*>(declared);
    *size = {width, height, !PageImage::fits(width, height)};
    if (size->refused) gdk_pixbuf_loader_set_size(loader, 0, 0);
}

}  // namespace

std::optional<PageImage> PixbufReader::read(const std::string& path, std::string& error) {
    // Regular files only, opened without blocking: a FIFO or a device named as a picture
    // would never end.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    const std::unique_ptr<FILE, int (*)(FILE*)> file(descriptor >= 0 ? ::fdopen(descriptor, "rb") : nullptr, std::fclose);
    if (!file) {
        // Once fdopen() succeeds the stream closes the descriptor; when it failed nothing owns it,
        // so it is closed here.
        if (descriptor >= 0) ::close(descriptor);
        error = _("not a readable picture");
        return std::nullopt;
    }
    // Asked of the open descriptor rather than the path, so the answer is about the very file
    // being read.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = _("not a regular file");
        return std::nullopt;
    }
    Loader loader(gdk_pixbuf_loader_new());
    DeclaredSize declared;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(refuseOversized), &declared);
    g_autoptr(GError) failure = nullptr;
    guchar chunk[65536];
    size_t got = 0;
    bool written = true;
    while (written && !declared.refused && (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        written = gdk_pixbuf_loader_write(loader.get(), chunk, got, &failure);
    // A loader has to be closed before it is released, even after a failed write. In that case
    // `failure` may already hold the write's error, and a GError must not be set over another, so
    // null is passed.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), written ? &failure : nullptr);
    if (declared.refused) {
        error = PageImage::sizeRefusal(declared.width, declared.height);
        return std::nullopt;
    }
    GdkPixbuf* decoded = written && closed && !std::ferror(file.get()) ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!decoded) {
        error = failure && failure->message ? failure->message : _("not a readable picture");
        return std::nullopt;
    }
    // The loader owns the pixbuf it returns, so a reference is added for this pointer to release.
    const Pixbuf loaded(GDK_PIXBUF(g_object_ref(decoded)));
    Pixbuf oriented(gdk_pixbuf_apply_embedded_orientation(loaded.get()));
    GdkPixbuf* pixbuf = oriented ? oriented.get() : loaded.get();
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    // Checked on the turned picture, whose width and height are swapped after a quarter turn.
    if (!PageImage::fits(width, height) || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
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
        // Rows may be padded, so they are a rowstride apart, not width * channels. The cast keeps
        // the offset from overflowing an int.
        const guchar* source = pixels + static_cast<size_t>(y) * stride;
        uint32_t* target = page.row(y);
        for (int x = 0; x < width; ++x, source += channels) {
            uint32_t r = source[0], g = source[1], b = source[2];
            if (alpha) {
                const uint32_t a = source[3];
                // The 127 rounds to the nearest value: r = 0 with a = 128 gives (0 + 32385 + 127)
                // / 255 = 127. An alpha of 255 keeps the colour and 0 gives 255.
                r = (r * a + 255 * (255 - a) + 127) / 255;
                g = (g * a + 255 * (255 - a) + 127) / 255;
                b = (b * a + 255 * (255 - a) + 127) / 255;
            }
            target[x] = r << 16 | g << 8 | b;
        }
    }
    // The PNG and JPEG loaders give the file's resolution as options.
    auto dpi = [&](const char* key) {
        // g_ascii_strtod() reads a point as the decimal sign in any locale; a missing option
        // counts as 0.
        const gchar* value = gdk_pixbuf_get_option(loaded.get(), key);
        return value ? g_ascii_strtod(value, nullptr) : 0.0;
    };
    page.setResolution(dpi("x-dpi"), dpi("y-dpi"));
    return page;
}
