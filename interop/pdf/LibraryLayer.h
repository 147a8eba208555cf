#pragma once
// A layer of libvellum on a window of its own that nobody sees, under a key that no other
// layer of the process uses; destroyed with its owner. Bitmaps likewise.
#include <vellum/annotation.h>

#include <string>
#include <utility>

class LibraryLayer {
public:
    explicit LibraryLayer(const std::string& stampLibrary);
    ~LibraryLayer();
    LibraryLayer(const LibraryLayer&) = delete;
    LibraryLayer& operator=(const LibraryLayer&) = delete;

    int32_t key() const { return key_; }

private:
    VellumWindow* window_ = nullptr;
    int32_t key_ = 0;
};

class LibraryBitmap {
public:
    LibraryBitmap(int32_t width, int32_t height) : bitmap_(vellum_bitmap_create(width, height, 32)) {}
    ~LibraryBitmap() { vellum_bitmap_destroy(bitmap_); }
    LibraryBitmap(const LibraryBitmap&) = delete;
    LibraryBitmap& operator=(const LibraryBitmap&) = delete;
    VellumBitmap* get() const { return bitmap_; }

private:
    VellumBitmap* bitmap_;
};
