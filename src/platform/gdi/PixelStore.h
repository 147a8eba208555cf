// The zeroed memory behind a bitmap's rows. Stores of kHugeBytes or more (a scanned page,
// a picture, a window's back buffer) are mapped on their own, aligned to 2 MiB and offered
// to the kernel for transparent huge pages: a row of such a bitmap then rarely needs a
// fresh page translation, which otherwise costs more than copying the row when pictures
// are stretched or copied a row at a time. Smaller stores come from the heap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellum::gdi {

#if defined(__SANITIZE_ADDRESS__)
#define VELLUM_PIXELS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLUM_PIXELS_ON_HEAP 1
#endif
#endif

class PixelStore {
public:
    static constexpr size_t kHugeBytes = size_t(2) << 20;
    // Sanitizer builds keep every store on the heap, where the sanitizer guards its ends.
#if defined(VELLUM_PIXELS_ON_HEAP)
    static constexpr bool kMapsLargeStores = false;
#else
    static constexpr bool kMapsLargeStores = true;
#endif

    PixelStore() = default;
    ~PixelStore();
    PixelStore(PixelStore&& other) noexcept;
    PixelStore& operator=(PixelStore&& other) noexcept;
    PixelStore(const PixelStore&) = delete;
    PixelStore& operator=(const PixelStore&) = delete;

    // `count` zeroed words, replacing what was held; false (and empty) when the memory
    // cannot be had.
    bool allocate(size_t count);
    void clear();

    uint32_t* data() { return words_; }
    const uint32_t* data() const { return words_; }
    size_t size() const { return count_; }
    uint32_t* begin() { return words_; }
    uint32_t* end() { return words_ + count_; }

private:
    uint32_t* words_ = nullptr;
    size_t count_ = 0;
    size_t mappedBytes_ = 0;  // 0: words_ came from the heap
};

}  // namespace vellum::gdi
