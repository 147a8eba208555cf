// The host API of bitmaps, texts, memory and the clock (include/vellum/host.h).
#include <vellum/host.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kernel/CodePage.h"
#include "platform/kernel/Clock.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/kernel/Cp1252.h"
#include "platform/ui/HostGuard.h"
#include "platform/ui/HostRegistry.h"
#include "platform/ui/PopupMenu.h"

using namespace vellum;
using vellum::ui::guarded;
using vellum::ui::HostRegistry;

static_assert(gdi::Bitmap::kMaxDimension == VELLUM_BITMAP_MAX_SIDE && gdi::Bitmap::kMaxPixels == VELLUM_BITMAP_MAX_PIXELS,
              "the bitmap bound that hosts are told is the one bitmaps keep");

namespace {
// The handle is looked up in the registry by its address before anything reads through it, so a
// null or unregistered one gives null here. The pointer returned leads into the registered object
// and ends with it.
gdi::Bitmap* live(VellumBitmap* handle) {
    VellumBitmap* bitmap = HostRegistry::bitmap(handle);
    return bitmap ? &bitmap->bitmap : nullptr;
}

// Copies the text and its terminating zero into malloc memory, which the host gives back through
// vellum_free. Null when malloc fails, so "abc" takes 4 bytes and an empty text still takes 1.
char* allocated(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
}  // namespace

extern "C" {

// Null stands for every failure: a depth other than 1 or 32, or an exception on the way, which
// guarded() turns into the fallback. On success the registry owns the bitmap until
// vellum_bitmap_destroy.
VELLUM_API VellumBitmap* vellum_bitmap_create(int32_t width, int32_t height, int32_t bitsPerPixel) {
    return guarded(static_cast<VellumBitmap*>(nullptr), [&]() -> VellumBitmap* {
        if (bitsPerPixel != 1 && bitsPerPixel != 32) return nullptr;
        auto bitmap = std::make_unique<VellumBitmap>();
        // A bilevel page is a DIB section: its colour table, not the text and background
        // colours, decides what blits from and into it give.
        bitmap->bitmap = gdi::Bitmap(width, height, bitsPerPixel, gdi::BitmapKind::DibSection);
        // All three colour bytes at 255, so a new bitmap starts white at either depth.
        bitmap->bitmap.fill(0x00FFFFFF);
        return HostRegistry::add(std::move(bitmap));
    });
}

VELLUM_API void vellum_bitmap_destroy(VellumBitmap* bitmap) {
    guarded([&] {
        // A null or unregistered handle is ignored.
        if (HostRegistry::bitmap(bitmap)) HostRegistry::remove(bitmap);
    });
}

VELLUM_API uint32_t vellum_bitmap_pixel(VellumBitmap* bitmap, int32_t x, int32_t y) {
    return guarded(uint32_t(0), [&] {
        gdi::Bitmap* b = live(bitmap);
        // A handle that is not live gives 0, which is also the value of a black pixel;
        // vellum_bitmap_info tells the two apart by its result.
        return b ? b->pixel(x, y) : 0u;
    });
}

VELLUM_API void vellum_bitmap_set_pixel(VellumBitmap* bitmap, int32_t x, int32_t y, uint32_t color) {
    guarded([&] {
        // The top byte is dropped, so 0xFF123456 is handed on as 0x00123456.
        if (gdi::Bitmap* b = live(bitmap)) b->setPixel(x, y, color & 0x00FFFFFFu);
    });
}

VELLUM_API void vellum_bitmap_fill(VellumBitmap* bitmap, uint32_t color) {
    guarded([&] {
        if (gdi::Bitmap* b = live(bitmap)) b->fill(color & 0x00FFFFFFu);
    });
}

VELLUM_API int32_t vellum_bitmap_info(VellumBitmap* bitmap, int32_t* width, int32_t* height, int32_t* bitsPerPixel) {
    return guarded(int32_t(0), [&] {
        gdi::Bitmap* b = live(bitmap);
        if (!b) return 0;
        // Each output may be null. With an unknown handle this is not reached, and the host's
        // variables keep their old values.
        ui::putOut(width, b->width()), ui::putOut(height, b->height()), ui::putOut(bitsPerPixel, b->bitsPerPixel());
        return 1;
    });
}

VELLUM_API uint32_t* vellum_bitmap_pixels(VellumBitmap* bitmap, int32_t* width, int32_t* height, int32_t* strideBytes) {
    return guarded(static_cast<uint32_t*>(nullptr), [&]() -> uint32_t* {
        // The outputs are zeroed first, so a call that returns null leaves a 0 by 0 size and not
        // stale numbers.
        ui::putOut(width, 0), ui::putOut(height, 0), ui::putOut(strideBytes, 0);
        gdi::Bitmap* b = live(bitmap);
        // Only a 32-bit bitmap has rows of uint32_t; a 1-bit one gets null here and is read
        // through vellum_bitmap_mono_rows.
        if (!b || b->empty() || b->bitsPerPixel() != 32) return nullptr;
        ui::putOut(width, b->width()), ui::putOut(height, b->height()), ui::putOut(strideBytes, b->stride());
        // This points to the bitmap's own first row, not to a copy: it must not go to vellum_free
        // and must not be used once the bitmap is destroyed.
        return b->row32(0);
    });
}

VELLUM_API uint8_t* vellum_bitmap_mono_rows(VellumBitmap* bitmap, int32_t* width, int32_t* height, int32_t* strideBytes) {
    return guarded(static_cast<uint8_t*>(nullptr), [&]() -> uint8_t* {
        ui::putOut(width, 0), ui::putOut(height, 0), ui::putOut(strideBytes, 0);
        gdi::Bitmap* b = live(bitmap);
        // The counterpart of the check in vellum_bitmap_pixels: here a 32-bit bitmap gives null.
        if (!b || b->empty() || b->bitsPerPixel() != 1) return nullptr;
        ui::putOut(width, b->width()), ui::putOut(height, b->height()), ui::putOut(strideBytes, b->stride());
        return b->row1(0);
    });
}

VELLUM_API int32_t vellum_live_objects(void) { return gdi::liveObjects().total(); }

VELLUM_API void vellum_live_object_counts(VellumLiveObjects* counts) {
    if (!counts) return;
    // The counts are read once and then placed by position, so their order must match the fields
    // of VellumLiveObjects. Menus come from PopupMenu's own count.
    const gdi::LiveObjectCounts live = gdi::liveObjects();
    *counts = VellumLiveObjects{live.pens,    live.brushes,  live.fonts,          live.regions,
                                live.bitmaps, live.palettes, live.deviceContexts, ui::PopupMenu::liveCount()};
}

// Must stay the partner of the malloc in allocated(); null is accepted, as free() does nothing
// with it.
VELLUM_API void vellum_free(void* memory) { std::free(memory); }

// Null comes back for null input and for a failed conversion or allocation alike. Any other result
// is the host's to release with vellum_free.
VELLUM_API char* vellum_text_to_utf8(const char* text) {
    return guarded(static_cast<char*>(nullptr),
                   [&] { return text ? allocated(kernel::textCodePage().toUtf8(text)) : nullptr; });
}

VELLUM_API char* vellum_text_from_utf8(const char* utf8) {
    return guarded(static_cast<char*>(nullptr),
                   [&] { return utf8 ? allocated(kernel::textCodePage().fromUtf8(utf8)) : nullptr; });
}

// The converted text is thrown away; only what fromUtf8 puts into its second argument is returned.
// If that stays empty, the host gets an allocated empty string, so null still means null input or
// failure.
VELLUM_API char* vellum_text_unkept(const char* utf8) {
    return guarded(static_cast<char*>(nullptr), [&] {
        // The cast gives both returns the type char*; a bare nullptr would make the lambda's
        // deduced return types differ.
        if (!utf8) return static_cast<char*>(nullptr);
        std::string unkept;
        kernel::textCodePage().fromUtf8(utf8, &unkept);
        return allocated(unkept);
    });
}

VELLUM_API int32_t vellum_text_code_page(void) {
    // The fallback is used only when finding the code page throws.
    return guarded(int32_t{kernel::CodePage::windows1252}, [&] { return kernel::textCodePage().number(); });
}

VELLUM_API void vellum_set_clock(const VellumLocalTime* time) {
    guarded([&] {
        // A null time passes an empty optional to the clock in place of a fixed time.
        if (!time) return kernel::setTestClock(std::nullopt);
        kernel::setTestClock(kernel::LocalTime{time->year, time->month, time->day, time->hour, time->minute,
                                               time->second, time->dayOfWeek});
    });
}

VELLUM_API void vellum_local_time(VellumLocalTime* time) {
    guarded([&] {
        if (!time) return;
        // The clock is read once, so that all fields belong to the same moment, even across a
        // change of minute or day.
        const kernel::LocalTime now = kernel::localTime();
        *time = VellumLocalTime{now.year, now.month, now.day, now.hour, now.minute, now.second, now.dayOfWeek};
    });
}

}  // extern "C"
