#pragma once
// One annotation layer on a window of the library's own that nobody sees: menus, dialogs
// and messages go to the scripted backend, which answers them unattended.
#include <vellum/annotation.h>

#include <string>

class HeadlessLayer {
public:
    // The window is `width` by `height` (creation and painting need none bigger than 1 by 1).
    explicit HeadlessLayer(const std::string& stampLibrary = "", int32_t width = 1, int32_t height = 1);
    ~HeadlessLayer();
    HeadlessLayer(const HeadlessLayer&) = delete;
    HeadlessLayer& operator=(const HeadlessLayer&) = delete;

    int32_t key() const { return key_; }
    bool valid() const { return window_ != nullptr; }

private:
    static constexpr int32_t key_ = 1;
    VellumWindow* window_;
};

// A bitmap of the library, destroyed with its owner.
class HostBitmap {
public:
    HostBitmap(int32_t width, int32_t height, int32_t bitsPerPixel)
        : bitmap_(vellum_bitmap_create(width, height, bitsPerPixel))
    {
    }
    ~HostBitmap() { vellum_bitmap_destroy(bitmap_); }
    HostBitmap(HostBitmap&& other) noexcept : bitmap_(other.bitmap_) { other.bitmap_ = nullptr; }
    HostBitmap& operator=(HostBitmap&& other) noexcept
    {
        std::swap(bitmap_, other.bitmap_);
        return *this;
    }
    HostBitmap(const HostBitmap&) = delete;
    HostBitmap& operator=(const HostBitmap&) = delete;

    VellumBitmap* get() const { return bitmap_; }
    explicit operator bool() const { return bitmap_ != nullptr; }

private:
    VellumBitmap* bitmap_;
};
