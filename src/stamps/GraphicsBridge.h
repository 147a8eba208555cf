#pragma once

#include "platform/kernel/Module.h"
#include "stamps/Picture.h"
#include "stamps/PictureReaderAbi.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

// One reference to both picture reader modules: what LoadGraphics gives an image or an
// image stamp for its lifetime, released by UnloadGraphics or its destruction.
class GraphicsReference {
public:
    GraphicsReference() = default;
    ~GraphicsReference();
    GraphicsReference(GraphicsReference&& other) noexcept;
    GraphicsReference& operator=(GraphicsReference&& other) noexcept;
    GraphicsReference(const GraphicsReference&) = delete;
    GraphicsReference& operator=(const GraphicsReference&) = delete;

    bool held() const { return graphics_.loaded() && tiff_.loaded(); }
    void release();

private:
    friend class GraphicsBridge;
    kernel::Module graphics_;
    kernel::Module tiff_;
};

// The module-wide table of the two reader modules and their nine entry points, shared by
// all layers. It is filled by each successful load and emptied when the last reference
// goes, so no entry point outlives the modules it points into.
class GraphicsBridge {
public:
    static GraphicsBridge& instance();

    // LoadGraphics: empties the table, loads both modules and resolves the entry points;
    // on the first failure a message box ("Loading LIB", "Loading TIF LIB", "Link Init",
    // "Link Tif Init", "Link Read JPG", "Link Read BMP", "Link Read PCD", "Link Read PCX",
    // "Link Read PNG", "Link Read GIF", "Link Read TIF"; caption "Error", no owner) and an
    // empty reference, with nothing kept loaded. On success both initialisation entry
    // points have run once and the reference holds both modules.
    GraphicsReference load();

    // ReadPicture: every reader whose extension (.PNG .PCX .GIF .PCD .JPG .BMP .TIF, in
    // that order, compared without regard to case) occurs anywhere in the path reads the
    // file; the last one that matched decides. The path is passed exactly as given. Empty
    // without a loaded table or when no reader gave a picture.
    Picture readPicture(std::string_view path);
    // What decides how readPicture reads a path besides the file itself: the readers its
    // name selects and the depth they are asked for, as one number.
    static uint32_t readingOf(std::string_view path);
    // Whether readPicture has readers to run: a reference is held and the last load whole.
    bool readersLoaded() const { return references_ > 0 && entries_.readPng != nullptr && session_ == nullptr; }

    // References alive now (for checks that none leaked).
    int references() const { return references_; }

    // Test seam: load the modules from this folder instead of beside the library (null:
    // the ordinary lookup).
    static void setModuleFolderForTesting(std::optional<std::string> folder);

private:
    friend class GraphicsReference;
    struct Entries {
        pictures::InitFunction initDll = nullptr;
        pictures::InitFunction initTif = nullptr;
        pictures::ReadJpgFunction readJpg = nullptr;
        pictures::ReadFunction readBmp = nullptr;
        pictures::ReadPcdFunction readPcd = nullptr;
        pictures::ReadFunction readPcx = nullptr;
        pictures::ReadFunction readPng = nullptr;
        pictures::ReadGifFunction readGif = nullptr;
        pictures::ReadTifFunction readTif = nullptr;
    };
    // What the readers made during one readPicture; all of it is released with the
    // session except the picture that is handed out.
    struct ReadSession {
        std::vector<std::unique_ptr<gdi::Bitmap>> bitmaps;
        std::vector<std::unique_ptr<gdi::Palette>> palettes;
    };

    GraphicsBridge();
    void referenceGone();
    Picture takeFromSession(void* bitmap, void* palette);
    static void* createBitmap(void* context, int32_t width, int32_t height, uint32_t** pixels, int32_t* stride);
    static void* createPalette(void* context, const uint32_t* colors, int32_t count);

    Entries entries_;
    pictures::PictureServices services_;
    ReadSession* session_ = nullptr;
    int references_ = 0;
};

// The operations by their established names.
int32_t LoadGraphics(GraphicsReference& reference); // 1 on success, 0 after the message
void UnloadGraphics(GraphicsReference& reference);
Picture ReadPicture(std::string_view path);

} // namespace vellum
