/*
 * Holds pixels at 1 or 32 bits each in rows of 32-bit words, and keeps the device contexts listed
 * as its users in step with it. A size or depth that is refused, or memory that is not granted,
 * leaves the bitmap empty, and pixel access then does nothing or reads 0. Moving a bitmap passes
 * its users on to the new object, while reset and destruction detach them.
 */
#include "platform/gdi/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DrawingShortfall.h"

namespace vellum::gdi {

Bitmap::Bitmap() = default;

Bitmap::Bitmap(int32_t width, int32_t height, int bitsPerPixel, BitmapKind kind) : kind_(kind) {
    allocate(width, height, bitsPerPixel);
}

Bitmap::Bitmap(int32_t width, int32_t height, int bitsPerPixel, Stock)
    : token_(ObjectKind::Bitmap, LiveToken::Stock{}) {
    allocate(width, height, bitsPerPixel);
}

void Bitmap::allocate(int32_t width, int32_t height, int bitsPerPixel) {
    bitsPerPixel_ = bitsPerPixel == 32 ? 32 : 1;
    // An unsupported depth gives an empty bitmap that reports 1 bit per pixel.
    if (bitsPerPixel != 1 && bitsPerPixel != 32) return;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return;
    // The product is taken in 64 bits so that it cannot overflow before the comparison.
    if (int64_t(width) * height > kMaxPixels) return;
    // One-bit rows are rounded up to whole 32-bit words: width 32 takes 4 bytes, width 33 takes 8.
    int32_t stride = bitsPerPixel == 32 ? width * 4 : ((width + 31) / 32) * 4;
    // A bitmap of a size it may have that gets no memory is left empty; what would have been
    // drawn with it is missing, which a burn must report.
    if (!bits_.allocate(size_t(stride / 4) * size_t(height))) {
        DrawingShortfall::note();
        return;
    }
    // The dimensions are set only once the memory is there, so a failed allocation keeps them at
    // 0.
    width_ = width;
    height_ = height;
    stride_ = stride;
}

Bitmap::~Bitmap() { detachUsers(); }

Bitmap::Bitmap(Bitmap&& other) noexcept
    : token_(std::move(other.token_)),
      width_(other.width_),
      height_(other.height_),
      bitsPerPixel_(other.bitsPerPixel_),
      kind_(other.kind_),
      stride_(other.stride_),
      bits_(std::move(other.bits_)) {
    moveUsersFrom(other);
    other.width_ = other.height_ = other.stride_ = 0;
    other.bits_.clear();
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this == &other) return *this;
    // The contexts on the old pixels must let go first: moveUsersFrom replaces the user list, and
    // they would no longer be listed.
    detachUsers();
    token_ = std::move(other.token_);
    width_ = other.width_;
    height_ = other.height_;
    bitsPerPixel_ = other.bitsPerPixel_;
    kind_ = other.kind_;
    stride_ = other.stride_;
    bits_ = std::move(other.bits_);
    moveUsersFrom(other);
    other.width_ = other.height_ = other.stride_ = 0;
    other.bits_.clear();
    return *this;
}

// Takes over the other bitmap's contexts and points each at this object, so that none keeps the
// address of the moved-from one.
void Bitmap::moveUsersFrom(Bitmap& other) {
    users_ = std::move(other.users_);
    other.users_.clear();
    for (DeviceContext* dc : users_) dc->rebindBitmap(&other, this);
}

void Bitmap::detachUsers() {
    // The list is moved out and emptied first, so the loop does not depend on users_ while the
    // contexts detach.
    std::vector<DeviceContext*> users = std::move(users_);
    users_.clear();
    for (DeviceContext* dc : users) dc->detachBitmap(this);
}

void Bitmap::reset() {
    detachUsers();
    width_ = height_ = stride_ = 0;
    bits_.clear();
}

// Any depth other than 32 gives a 1-bit bitmap, and a context without a selected bitmap gives the
// Device kind.
Bitmap Bitmap::compatible(const DeviceContext& dc, int32_t width, int32_t height) {
    // A DC drawing on a DIB section makes DIB sections of its format.
    const Bitmap* target = dc.selectedBitmap();
    return Bitmap(width, height, dc.bitsPerPixel() == 32 ? 32 : 1, target ? target->kind() : BitmapKind::Device);
}

ColorRef Bitmap::pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (bitsPerPixel_ == 32) return fromPixel32(row32(y)[x] & 0xFFFFFFu);
    // The leftmost pixel is the highest bit of its byte: x 10 is bit 0x20 of byte 1.
    return (row1(y)[x >> 3] & (0x80u >> (x & 7))) ? 0xFFFFFF : 0;
}

void Bitmap::setPixel(int32_t x, int32_t y, ColorRef color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (bitsPerPixel_ == 32) {
        row32(y)[x] = toPixel32(color & 0xFFFFFFu);
        return;
    }
    uint8_t mask = uint8_t(0x80u >> (x & 7));
    uint8_t& byte = row1(y)[x >> 3];
    // A 1-bit pixel keeps only whether the colour is nearer white; the other seven pixels of the
    // byte stay as they were.
    byte = isNearerWhite(color) ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

void Bitmap::fill(ColorRef color) {
    if (empty()) return;
    if (bitsPerPixel_ == 32) {
        uint32_t value = toPixel32(color & 0xFFFFFFu);
        std::fill(bits_.begin(), bits_.end(), value);
    } else {
        // Whole words are written, including the padding bits at the end of each row.
        std::fill(bits_.begin(), bits_.end(), isNearerWhite(color) ? 0xFFFFFFFFu : 0u);
    }
}

uint32_t* Bitmap::row32(int32_t y) {
    // Null for the wrong depth as well as for a row outside the bitmap, so callers must know the
    // format first.
    if (bitsPerPixel_ != 32 || y < 0 || y >= height_) return nullptr;
    return bits_.data() + size_t(y) * size_t(stride_ / 4);
}

const uint32_t* Bitmap::row32(int32_t y) const { return const_cast<Bitmap*>(this)->row32(y); }

uint8_t* Bitmap::row1(int32_t y) {
    if (bitsPerPixel_ != 1 || y < 0 || y >= height_) return nullptr;
    return reinterpret_cast<uint8_t*>(bits_.data() + size_t(y) * size_t(stride_ / 4));
}

const uint8_t* Bitmap::row1(int32_t y) const { return const_cast<Bitmap*>(this)->row1(y); }

}  // namespace vellum::gdi
