#pragma once
// One page of a picture in memory: 32 bits per pixel, 0x00RRGGBB, rows packed, which
// is both the library's bitmap layout and cairo's RGB24 on little-endian machines.
#include <vellum/host.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class PageImage {
public:
    // Pages past the library's bitmap bound are refused by the readers: what is shown
    // can be burnt, and a damaged header does not make the viewer allocate gigabytes.
    static constexpr int64_t kMaxSide = VELLUM_BITMAP_MAX_SIDE;
    static constexpr int64_t kMaxPixels = VELLUM_BITMAP_MAX_PIXELS;
    static bool fits(int64_t width, int64_t height) {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
    }
    // Why a page of that size is refused, for the readers' messages.
    static std::string sizeRefusal(int64_t width, int64_t height);

    enum class Fill { White, None };

    PageImage() = default;
    // White (or left as the allocator gives it, for a reader that writes every pixel);
    // an empty page when out of range or out of memory.
    PageImage(int32_t width, int32_t height, Fill fill = Fill::White);
    PageImage(const PageImage& other);
    PageImage& operator=(const PageImage& other);
    PageImage(PageImage&&) noexcept = default;
    PageImage& operator=(PageImage&&) noexcept = default;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool empty() const { return width_ == 0; }
    int32_t strideBytes() const { return width_ * 4; }

    uint32_t* row(int32_t y) { return pixels_.get() + static_cast<size_t>(y) * width_; }
    const uint32_t* row(int32_t y) const { return pixels_.get() + static_cast<size_t>(y) * width_; }
    uint32_t* data() { return pixels_.get(); }
    const uint32_t* data() const { return pixels_.get(); }
    size_t pixelCount() const { return static_cast<size_t>(width_) * height_; }

    // Pixels per inch as the document gives them; 0 when it does not say.
    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }
    void setResolution(double x, double y) { dpiX_ = x > 0 ? x : 0, dpiY_ = y > 0 ? y : 0; }
    // Every pixel black or white (a bilevel scan, kept 1-bit on export).
    bool bilevel() const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    double dpiX_ = 0, dpiY_ = 0;
    std::unique_ptr<uint32_t[]> pixels_;
};
