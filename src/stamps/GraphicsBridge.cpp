/*
 * Loads two picture reader modules at run time and turns picture files into bitmaps with optional
 * palettes. LoadGraphics fills one process-wide table of entry points and hands the caller a
 * counted reference; ReadPicture then works while at least one reference is counted. During a read
 * the modules call back into createBitmap and createPalette, which keep what they make in a
 * session on the stack of readPicture. The finished picture is moved out of that session, and
 * whatever else was made there is freed with it. When the count falls to zero the table is
 * cleared.
 */
#include "stamps/GraphicsBridge.h"

#include "platform/kernel/LastError.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "objects/LayerContext.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vellum {

namespace {

std::optional<std::string>& moduleFolder()
{
    // While no folder is set, loadModule passes on the bare module name and leaves the search to
    // the platform.
    static std::optional<std::string> folder;
    return folder;
}

kernel::Module loadModule(const char* name)
{
    if (moduleFolder())
        return kernel::Module::load(*moduleFolder() + "/" + name);
    return kernel::Module::load(name);
}

void showError(const char* text)
{
    ui::messageBox(static_cast<ui::Window*>(nullptr), text, "Error", ui::MB_OK);
}

template <typename Function>
bool resolve(const kernel::Module& module, const char* name, Function& into)
{
    into = module.function<Function>(name);
    return into != nullptr;
}

// Whether `extension` (upper case, with its dot) occurs anywhere in the path, letters
// compared without regard to case.
bool containsExtension(std::string_view path, std::string_view extension)
{
    // Only the path's letters are raised to upper case, so the extension must come in upper case
    // already. The match need not be at the end: "scan.tiff" and "a.tif.bak" both match ".TIF",
    // while "a.jpeg" does not match ".JPG". The casts keep bytes above 0x7F from reaching toupper
    // as negative values, which is undefined.
    const auto it = std::search(path.begin(), path.end(), extension.begin(), extension.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
    });
    return it != path.end();
}

// The bits per pixel the readers are asked for: the layer's window surface, 24 for 16.
int32_t pictureDepth()
{
    // Without a window the readers are asked for 32 bits.
    int32_t depth = 32;
    if (ui::Window* window = currentLayer().window)
        depth = window->surface().bitsPerPixel();
    return depth == 16 ? 24 : depth;
}

} // namespace

GraphicsReference::~GraphicsReference() { release(); }

// Moving hands the reference to a new owner, so the bridge's count stays as it is.
GraphicsReference::GraphicsReference(GraphicsReference&& other) noexcept
    : graphics_(std::move(other.graphics_)), tiff_(std::move(other.tiff_))
{
}

GraphicsReference& GraphicsReference::operator=(GraphicsReference&& other) noexcept
{
    // Without this test a self-assignment would release the very modules it is meant to keep.
    if (this != &other) {
        release();
        graphics_ = std::move(other.graphics_);
        tiff_ = std::move(other.tiff_);
    }
    return *this;
}

void GraphicsReference::release()
{
    // Asked before the resets, because afterwards held() is false. A second release, or the
    // destructor after a release, therefore does not count down again.
    const bool wasHeld = held();
    graphics_.reset();
    tiff_.reset();
    if (wasHeld)
        GraphicsBridge::instance().referenceGone();
}

GraphicsBridge& GraphicsBridge::instance()
{
    static GraphicsBridge bridge;
    return bridge;
}

GraphicsBridge::GraphicsBridge()
{
    services_.maxSide = gdi::Bitmap::kMaxDimension;
    services_.maxPixels = gdi::Bitmap::kMaxPicturePixels;
    // The readers hand this pointer back to the static callbacks, which reach the bridge through
    // it. It stays valid because the one instance is a function-local static that never moves.
    services_.context = this;
    services_.createBitmap = &GraphicsBridge::createBitmap;
    services_.createPalette = &GraphicsBridge::createPalette;
}

void GraphicsBridge::setModuleFolderForTesting(std::optional<std::string> folder) { moduleFolder() = std::move(folder); }

void GraphicsBridge::referenceGone()
{
    // The entry points lead into the reader modules, so they are dropped as soon as no counted
    // reference keeps those modules loaded.
    if (references_ > 0 && --references_ == 0)
        entries_ = Entries{};
}

GraphicsReference GraphicsBridge::load()
{
    entries_ = Entries{};
    GraphicsReference reference;
    Entries found;
    reference.graphics_ = loadModule(pictures::graphicsModuleName);
    if (!reference.graphics_) {
        kernel::setLastError(kernel::ErrorCode::Picture, std::string("cannot load the picture reader module ")
                                                             + pictures::graphicsModuleName);
        showError("Loading LIB");
        return {};
    }
    reference.tiff_ = loadModule(pictures::tiffModuleName);
    if (!reference.tiff_) {
        reference.graphics_.reset();
        kernel::setLastError(kernel::ErrorCode::Picture, std::string("cannot load the picture reader module ")
                                                             + pictures::tiffModuleName);
        showError("Loading TIF LIB");
        return {};
    }
    const kernel::Module& g = reference.graphics_;
    const kernel::Module& t = reference.tiff_;
    const char* failure = nullptr;
    if (!resolve(g, "InitDll", found.initDll))
        failure = "Link Init";
    else if (!resolve(t, "InitDLL", found.initTif))
        failure = "Link Tif Init";
    else if (!resolve(g, "readjpgfile", found.readJpg))
        failure = "Link Read JPG";
    else if (!resolve(g, "readbmpfile", found.readBmp))
        failure = "Link Read BMP";
    else if (!resolve(g, "readpcdfile", found.readPcd))
        failure = "Link Read PCD";
    else if (!resolve(g, "readpcxfile", found.readPcx))
        failure = "Link Read PCX";
    else if (!resolve(g, "readpngfile", found.readPng))
        failure = "Link Read PNG";
    else if (!resolve(g, "readgiffile", found.readGif))
        failure = "Link Read GIF";
    else if (!resolve(t, "readtiffile", found.readTif))
        failure = "Link Read TIF";
    // Both modules are held here but the reference is not yet counted. Resetting them directly,
    // not through release(), keeps referenceGone from taking away a count that belongs to another
    // reference.
    if (failure) {
        reference.graphics_.reset();
        reference.tiff_.reset();
        kernel::setLastError(kernel::ErrorCode::Picture,
                             std::string("the picture reader modules lack an entry point (") + failure + ")");
        showError(failure);
        return {};
    }
    // Initialisation waits until all nine names are resolved, so a module set that lacks one is
    // never started. The readers get the address of a member of the bridge, not of a local.
    found.initDll(0, &services_);
    found.initTif(0, &services_);
    // The table is filled in one step from the complete local copy, so a failed load leaves no
    // partial set of entry points in it.
    entries_ = found;
    ++references_;
    return reference;
}

void* GraphicsBridge::createBitmap(void* context, int32_t width, int32_t height, uint32_t** pixels, int32_t* stride)
{
    auto* bridge = static_cast<GraphicsBridge*>(context);
    // With no session open there is nothing to own the bitmap, so a call made outside readPicture
    // gets null.
    if (!bridge || !bridge->session_ || !pixels || !stride)
        return nullptr;
    auto bitmap = std::make_unique<gdi::Bitmap>(width, height, 32);
    if (bitmap->empty())
        return nullptr; // beyond the limits, or no memory
    *pixels = bitmap->row32(0);
    *stride = bitmap->stride();
    // The session owns the bitmap and the reader gets a bare pointer. The pointer survives growth
    // of the vector, which moves the unique_ptrs and not the bitmaps.
    gdi::Bitmap* handle = bitmap.get();
    bridge->session_->bitmaps.push_back(std::move(bitmap));
    return handle;
}

void* GraphicsBridge::createPalette(void* context, const uint32_t* colors, int32_t count)
{
    auto* bridge = static_cast<GraphicsBridge*>(context);
    if (!bridge || !bridge->session_ || !colors || count <= 0)
        return nullptr;
    auto palette = std::make_unique<gdi::Palette>(colors, count);
    gdi::Palette* handle = palette.get();
    bridge->session_->palettes.push_back(std::move(palette));
    return handle;
}

Picture GraphicsBridge::takeFromSession(void* bitmap, void* palette)
{
    Picture picture;
    // Only what this session made is taken: a handle from anywhere else is no picture.
    for (auto& made : session_->bitmaps)
        if (made && made.get() == bitmap)
            picture.bitmap = std::move(made);
    // A palette counts only together with a bitmap; alone it stays in the session and is freed
    // there.
    if (picture.bitmap)
        for (auto& made : session_->palettes)
            if (made && made.get() == palette)
                picture.palette = std::move(made);
    return picture;
}

uint32_t GraphicsBridge::readingOf(std::string_view path)
{
    // The depth sits above bit 7 and the seven extension flags below it, so they cannot overlap.
    // At depth 32, "a.png" gives 0x2000 | 0x01 = 0x2001, and "a.png.jpg" gives 0x2011.
    uint32_t reading = static_cast<uint32_t>(pictureDepth()) << 8;
    uint32_t bit = 1;
    for (std::string_view extension : {".PNG", ".PCX", ".GIF", ".PCD", ".JPG", ".BMP", ".TIF"}) {
        if (containsExtension(path, extension))
            reading |= bit;
        bit <<= 1;
    }
    return reading;
}

Picture GraphicsBridge::readPicture(std::string_view path)
{
    // A session already open means a reader is still running; a nested read is refused, since it
    // would replace the session the outer one fills.
    if (references_ == 0 || session_)
        return {};
    const std::string file(path); // zero-terminated for the readers, never shortened
    // Only regular files are handed to the readers (which check again when they open
    // them): a FIFO or a device named as a picture would hang or never end.
    struct stat info {};
    // A failing stat is let through: the read then yields no picture, and the access check at the
    // end reports the system's reason.
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        kernel::setLastError(kernel::ErrorCode::Picture, "cannot read picture " + file + ": not a regular file");
        return {};
    }
    const int32_t depth = pictureDepth();
    ReadSession session;
    session_ = &session;
    Picture picture;
    const Entries& e = entries_;
    // Each matching reader writes both outputs; the last one that matched decides.
    const auto run = [&](auto&& read) {
        // Both start as null, so a reader that writes nothing yields an empty picture, which also
        // replaces one from an earlier reader.
        void* bitmap = nullptr;
        void* palette = nullptr;
        read(&bitmap, &palette);
        picture = takeFromSession(bitmap, palette);
    };
    try {
        // The entry is tested as well as the extension, because load empties the table before it
        // tries the modules, while older references may still be counted.
        if (e.readPng && containsExtension(file, ".PNG"))
            run([&](void** b, void** p) { e.readPng(file.c_str(), depth, 0, b, p, 0, 0, 0); });
        if (e.readPcx && containsExtension(file, ".PCX"))
            run([&](void** b, void** p) { e.readPcx(file.c_str(), depth, 0, b, p, 0, 0, 0); });
        if (e.readGif && containsExtension(file, ".GIF")) {
            int16_t ignored = 0;
            run([&](void** b, void** p) { e.readGif(file.c_str(), depth, 0, b, p, 0, 0, 0, 0, &ignored); });
        }
        if (e.readPcd && containsExtension(file, ".PCD"))
            run([&](void** b, void** p) { e.readPcd(file.c_str(), depth, 0, 1, b, p, 0, 0, 0); });
        if (e.readJpg && containsExtension(file, ".JPG"))
            run([&](void** b, void** p) { e.readJpg(file.c_str(), depth, 1, 0, b, p, 0, 0, 1); });
        if (e.readBmp && containsExtension(file, ".BMP"))
            run([&](void** b, void** p) { e.readBmp(file.c_str(), depth, 0, b, p, 0, 0, 0); });
        if (e.readTif && containsExtension(file, ".TIF"))
            run([&](void** b, void** p) {
                e.readTif(file.c_str(), static_cast<int16_t>(depth), 0, 0, 100, b, p, 0, 0, 0, 0);
            });
    } catch (...) {
        // Swallowing the exception lets control reach the reset of session_ below; otherwise the
        // bridge would keep a pointer to a dead local and refuse later reads.
        picture.reset();
    }
    session_ = nullptr;
    if (!picture) {
        // Why, for the host: the file itself, or what it holds.
        if (::access(file.c_str(), R_OK) != 0)
            kernel::setLastSystemError(kernel::ErrorCode::Picture, "cannot read picture", file, errno);
        else
            kernel::setLastError(kernel::ErrorCode::Picture,
                                 "cannot read picture " + file + ": no reader decodes it (damaged, or not BMP, "
                                                                 "GIF, JPG, PCD, PCX, PNG or TIF)");
    }
    return picture;
}

int32_t LoadGraphics(GraphicsReference& reference)
{
    // load() counts the new reference before the assignment releases the old one. Reloading the
    // only reference takes the count from 1 to 2 and back to 1, so the fresh table is not cleared.
    // If the load fails, the old reference is given up all the same.
    reference = GraphicsBridge::instance().load();
    return reference.held() ? 1 : 0;
}

void UnloadGraphics(GraphicsReference& reference) { reference.release(); }

Picture ReadPicture(std::string_view path) { return GraphicsBridge::instance().readPicture(path); }

} // namespace vellum
