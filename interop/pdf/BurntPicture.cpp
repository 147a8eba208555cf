/*
 * Finds an annotation's colour and opacity by comparing its burn on white with its burn on black.
 * canvasFor picks the bitmap and moves the record onto it, burn draws both grounds, and of cuts
 * out the drawn box, works out each pixel and places the result back on the page through the
 * canvas origin. keyOf repeats the same move without drawing, so both must go on using canvasFor
 * for keys to match pictures.
 */
#include "BurntPicture.h"

#include <algorithm>

namespace {

// Free pixels on each side of the record's bounds, so that what is drawn slightly outside them
// still lands on the bitmap.
constexpr int32_t margin = 16;

// The origin is the bitmap's top left corner in page pixels; adding it to a bitmap position gives
// the page position.
struct Canvas {
    int32_t originX, originY, width, height;
};

// Box kinds are burnt near the origin of a bitmap of their own size; a stamp, whose size
// only the stamp library knows, on one of the page's size.
Canvas canvasFor(AnnotationRecord& moved, int32_t pageWidth, int32_t pageHeight)
{
    if (moved.kind == Kind::Stamp)
        return {0, 0, std::max(pageWidth, 1), std::max(pageHeight, 1)};
    int32_t l, t, r, b;
    moved.bounds(l, t, r, b);
    // Computed in 64 bits, since the difference of two far-apart 32-bit edges can overflow. A box
    // too large for its own bitmap stays unmoved and is burnt on one of the page's size.
    const int64_t w = int64_t{r} - l + 2 * margin, h = int64_t{b} - t + 2 * margin;
    if (w > 20000 || h > 20000)
        return {0, 0, std::max(pageWidth, 1), std::max(pageHeight, 1)};
    // With left 500 and bounds starting at 498, left becomes 16 + 2 = 18 and the origin 482, and
    // 482 + 18 is 500 again.
    moved.left = margin + (moved.left - l), moved.top = margin + (moved.top - t);
    return {l - margin, t - margin, static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

// Loaded once and drawn on both grounds: loading makes the annotation anew, settings and all.
void burn(int32_t key, const StoredRecord& record, VellumBitmap* onWhite, VellumBitmap* onBlack)
{
    const std::string container = ContainerPages::write({{0, {record}}});
    StreamLoadAnnotation(key, 0, container.c_str());
    HardDrawAnnotation(key, onWhite);
    HardDrawAnnotation(key, onBlack);
}

} // namespace

BurntPicture::Key BurntPicture::keyOf(const AnnotationRecord& record, int32_t pageWidth, int32_t pageHeight)
{
    AnnotationRecord moved = record;
    const Canvas canvas = canvasFor(moved, pageWidth, pageHeight);
    const StoredRecord stored = moved.write();
    // The origin is kept out of the text, so box records that differ only in place share a key
    // text. A stamp is not moved, so its place stays in its text.
    Key key{stored.tag + stored.payload, canvas.originX, canvas.originY};
    key.text += " " + std::to_string(canvas.width) + " " + std::to_string(canvas.height);
    return key;
}

BurntPicture BurntPicture::of(const LibraryLayer& layer, BurnGrounds& grounds, const AnnotationRecord& record, int32_t pageWidth,
                              int32_t pageHeight)
{
    AnnotationRecord moved = record;
    const Canvas canvas = canvasFor(moved, pageWidth, pageHeight);
    grounds.prepare(canvas.width, canvas.height);
    const StoredRecord stored = moved.write();
    burn(layer.key(), stored, grounds.white(), grounds.black());
    int32_t w = 0, h = 0, strideW = 0, strideB = 0;
    const uint32_t* white = vellum_bitmap_pixels(grounds.white(), &w, &h, &strideW);
    const uint32_t* black = vellum_bitmap_pixels(grounds.black(), &w, &h, &strideB);
    BurntPicture picture;
    if (!white || !black)
        return picture;
    auto at = [](const uint32_t* rows, int32_t stride, int32_t x, int32_t y) {
        // The stride counts bytes, not pixels, so the row is found through a byte pointer.
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(rows) + int64_t{y} * stride)[x];
    };
    // The box starts inside out, and r stays -1 when no pixel was touched.
    int32_t l = w, t = h, r = -1, b = -1;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (at(white, strideW, x, y) != 0xFFFFFF || at(black, strideB, x, y) != 0)
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    if (r < 0)
        return picture;
    picture.left = canvas.originX + l, picture.top = canvas.originY + t;
    picture.width = r - l + 1, picture.height = b - t + 1;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    std::vector<uint8_t> alpha(static_cast<size_t>(picture.width) * picture.height);
    uint8_t* rgb = picture.rgb.data();
    uint8_t* opacity = alpha.data();
    bool translucent = false;
    for (int32_t y = t; y <= b; ++y)
        for (int32_t x = l; x <= r; ++x) {
            const uint32_t wp = at(white, strideW, x, y) & 0xFFFFFF, bp = at(black, strideB, x, y) & 0xFFFFFF;
            // Most pixels are untouched or fully covered, which need no division.
            if (wp == 0xFFFFFF && bp == 0) {
                *rgb++ = 0, *rgb++ = 0, *rgb++ = 0, *opacity++ = 0;
                translucent = true;
                continue;
            }
            // The same colour on both grounds means that nothing of the ground shows through.
            if (wp == bp) {
                *rgb++ = static_cast<uint8_t>(bp >> 16), *rgb++ = static_cast<uint8_t>(bp >> 8), *rgb++ = static_cast<uint8_t>(bp);
                *opacity++ = 255;
                continue;
            }
            int coverage = 0;
            uint8_t channel[3];
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                const int wv = (wp >> shift) & 255, bv = (bp >> shift) & 255;
                // The ground shows through by the difference of the two values, so the rest is
                // coverage. Half-covered red gives 255,127,127 on white and 128,0,0 on black: each
                // channel yields 128, and the average is 128.
                coverage += 255 - (wv - bv);
                channel[c] = static_cast<uint8_t>(bv);
            }
            const int a = std::clamp(coverage / 3, 0, 255);
            for (uint8_t& c : channel)
                c = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, c * 255 / a));
            rgb = std::copy(channel, channel + 3, rgb);
            *opacity++ = static_cast<uint8_t>(a);
            translucent = translucent || a != 255;
        }
    if (translucent)
        picture.alpha = std::move(alpha);
    return picture;
}
