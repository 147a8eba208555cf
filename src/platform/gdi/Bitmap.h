// A bitmap of 1 or 32 bits per pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/LiveObjects.h"
#include "platform/gdi/PixelStore.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class DeviceContext;

// A 1-bit bitmap is either a device bitmap (CreateBitmap with one plane of one bit: blits
// map it through the text and background colours, solid brushes of other colours than black
// and white are dithered) or a DIB section with a black and white colour table (blits
// convert through the table). 32-bit bitmaps behave alike whatever their kind.
enum class BitmapKind { Device, DibSection };

// 32-bit rows hold 0x00RRGGBB. 1-bit rows are packed most significant bit first; a set bit
// is white (the two-colour table is black, white). Sizes that are zero, negative or larger
// than kMaxDimension / kMaxPixels give an empty bitmap (width 0, height 0).
class Bitmap {
public:
    static constexpr int32_t kMaxDimension = 32767;
    static constexpr int64_t kMaxPixels = int64_t(1) << 28;
    // Decoded pictures (image records, stamps) stay at half of that: a record's picture
    // is not a page.
    static constexpr int64_t kMaxPicturePixels = int64_t(1) << 27;

    Bitmap();
    Bitmap(int32_t width, int32_t height, int bitsPerPixel /* 1 or 32 */, BitmapKind kind = BitmapKind::Device);
    ~Bitmap();
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // CreateCompatibleBitmap: the bits per pixel of the DC's current target.
    static Bitmap compatible(const DeviceContext& dc, int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    BitmapKind kind() const { return kind_; }
    // A 1-bit device bitmap: blits and brushes follow the monochrome rules.
    bool isMonochromeDevice() const { return bitsPerPixel_ == 1 && kind_ == BitmapKind::Device; }
    bool empty() const { return width_ == 0; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }

    // 0 outside the bitmap; 1-bit pixels read as black or white.
    ColorRef pixel(int32_t x, int32_t y) const;
    // Ignored outside; 1-bit bitmaps store the nearer of black and white.
    void setPixel(int32_t x, int32_t y, ColorRef color);
    void fill(ColorRef color);

    // Row access; null outside or for the wrong depth.
    uint32_t* row32(int32_t y);
    const uint32_t* row32(int32_t y) const;
    uint8_t* row1(int32_t y);
    const uint8_t* row1(int32_t y) const;
    int32_t stride() const { return stride_; }  // bytes per row

    // Back to the empty state.
    void reset();

private:
    friend class DeviceContext;
    struct Stock {};
    Bitmap(int32_t width, int32_t height, int bitsPerPixel, Stock);
    void allocate(int32_t width, int32_t height, int bitsPerPixel);
    void moveUsersFrom(Bitmap& other);
    void detachUsers();

    LiveToken token_{ObjectKind::Bitmap};
    int32_t width_ = 0;
    int32_t height_ = 0;
    int bitsPerPixel_ = 1;
    BitmapKind kind_ = BitmapKind::Device;
    int32_t stride_ = 0;
    PixelStore bits_;  // rows of stride_ bytes (a multiple of 4)
    std::vector<DeviceContext*> users_;  // DCs drawing on this bitmap
};

}  // namespace vellum::gdi
