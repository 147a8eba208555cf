#pragma once
// What the picture readers' fuzz targets share: the library's services as the graphics
// bridge hands them to the reader modules, with bitmaps owned here and released after
// each input, and a check that a picture made is one the limits allow.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Palette.h"
#include "stamps/PictureReaderAbi.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vellum::fuzz {

class PictureServicesForFuzzing {
public:
    // Smaller limits than the library's (the unit tests cover those), so that a header
    // claiming a huge picture is refused quickly and memory stays within the fuzzer's.
    PictureServicesForFuzzing()
    {
        services_.maxSide = 4096;
        services_.maxPixels = int64_t(1) << 22;
        services_.context = this;
        services_.createBitmap = [](void* self, int32_t w, int32_t h, uint32_t** pixels, int32_t* stride) -> void* {
            auto& owner = *static_cast<PictureServicesForFuzzing*>(self);
            auto bitmap = std::make_unique<gdi::Bitmap>(w, h, 32);
            if (bitmap->empty())
                return nullptr;
            *pixels = bitmap->row32(0);
            *stride = bitmap->stride();
            owner.bitmaps_.push_back(std::move(bitmap));
            return owner.bitmaps_.back().get();
        };
        services_.createPalette = [](void* self, const uint32_t* colors, int32_t count) -> void* {
            auto& owner = *static_cast<PictureServicesForFuzzing*>(self);
            owner.palettes_.push_back(std::make_unique<gdi::Palette>(colors, count));
            return owner.palettes_.back().get();
        };
    }

    const pictures::PictureServices& services() const { return services_; }

    // A picture handed back must be one made here, within the limits.
    void check(void* bitmap)
    {
        if (!bitmap)
            return;
        for (const auto& made : bitmaps_)
            if (made.get() == bitmap) {
                if (made->width() > services_.maxSide || made->height() > services_.maxSide)
                    fail("a picture beyond the limits");
                return;
            }
        fail("a bitmap that the services did not make");
    }

    void release()
    {
        bitmaps_.clear();
        palettes_.clear();
    }

private:
    static void fail(const char* what)
    {
        std::fprintf(stderr, "picture fuzz check failed: %s\n", what);
        std::abort();
    }

    pictures::PictureServices services_;
    std::vector<std::unique_ptr<gdi::Bitmap>> bitmaps_;
    std::vector<std::unique_ptr<gdi::Palette>> palettes_;
};

} // namespace vellum::fuzz
