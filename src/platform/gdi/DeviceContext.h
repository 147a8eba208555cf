// A device context: drawing state and the drawing operations on a target bitmap.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

class Bitmap;
class Brush;
class Palette;
class Pen;
class Region;
struct Paint;
struct Stroke;

// Objects are selected by copying what drawing needs, so destroying a selected pen, brush,
// font or palette leaves the DC drawing with its copy; the pointers that selections return
// are meant for selecting back. A bitmap that is destroyed while selected is replaced by
// the DC's 1 by 1 monochrome stock bitmap (memory DCs) or leaves the DC without a target
// (which draws nothing). Coordinates are device pixels.
struct TextLine;

class DeviceContext {
public:
    DeviceContext();  // empty state: no target, draws nothing
    explicit DeviceContext(Bitmap& target);  // a DC drawing on an existing surface
    ~DeviceContext();
    DeviceContext(DeviceContext&& other) noexcept;
    DeviceContext& operator=(DeviceContext&& other) noexcept;
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // CreateCompatibleDC: starts with a 1 by 1 monochrome stock bitmap.
    static DeviceContext memory();

    // Selection. selectBitmap works on memory DCs only and fails (null) on other DCs or
    // when the bitmap is selected into another memory DC.
    Bitmap* selectBitmap(Bitmap& bitmap);
    const Pen* selectPen(const Pen& pen);
    const Brush* selectBrush(const Brush& brush);
    const Font* selectFont(const Font& font);
    const Palette* selectPalette(const Palette& palette, bool forceBackground = false);
    uint32_t realizePalette();  // entries mapped: always 0 on these surfaces

    Bitmap* selectedBitmap() const;
    const Pen* selectedPen() const;
    const Brush* selectedBrush() const;
    const Font* selectedFont() const;
    const Palette* selectedPalette() const;
    bool isMemory() const;

    // SaveDC / RestoreDC: the whole state (selections, modes, colours, position, clip).
    int saveState();                // the new depth, 0 on failure
    bool restoreState(int depth);   // depth < 0: relative to the top

    // State. Each setter returns the previous value.
    Rop2 setRop2(Rop2 rop);
    Rop2 rop2() const;
    BackgroundMode setBackgroundMode(BackgroundMode mode);
    BackgroundMode backgroundMode() const;
    ColorRef setBackgroundColor(ColorRef color);
    ColorRef backgroundColor() const;
    ColorRef setTextColor(ColorRef color);
    ColorRef textColor() const;
    StretchMode setStretchMode(StretchMode mode);
    StretchMode stretchMode() const;
    PolyFillMode setPolyFillMode(PolyFillMode mode);
    PolyFillMode polyFillMode() const;
    uint32_t setTextAlign(uint32_t align);  // TA_ flags
    uint32_t textAlign() const;

    // Lines: current position; LineTo excludes its end point.
    Point moveTo(int32_t x, int32_t y);  // returns the previous position
    Point currentPosition() const;
    bool lineTo(int32_t x, int32_t y);
    bool polyline(const Point* points, int count);

    // Shapes: outline with the pen, interior with the brush, right and bottom edges
    // excluded; the raster operation applies to both.
    bool rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                   int32_t cornerHeight);
    bool polygon(const Point* points, int count);

    // Brush fills ignoring the raster operation (pattern copy).
    bool fillRect(const Rect& rect, const Brush& brush);
    bool frameRect(const Rect& rect, const Brush& brush);  // one-pixel frame inside rect
    bool invertRect(const Rect& rect);
    bool fillRegion(const Region& region, const Brush& brush);
    bool invertRegion(const Region& region);
    bool patBlt(int32_t x, int32_t y, int32_t width, int32_t height, BlitOp op);

    ColorRef setPixel(int32_t x, int32_t y, ColorRef color);  // the colour set, or kInvalidColor
    ColorRef pixel(int32_t x, int32_t y) const;                // kInvalidColor outside the clip

    // Blits. A monochrome device bitmap as the source paints its black bits in this DC's
    // text colour and its white bits in this DC's background colour; as the destination it
    // takes white where a colour source (a 32-bit pixel, or a 1-bit DIB section's black or
    // white) equals the source DC's background colour and black elsewhere. A 1-bit DIB
    // section converts through its colour table: it gives black and white and takes the
    // nearer of the two. Bitmaps of one kind and depth copy bits. A negative width or
    // height covers [x + w + 1, x + 1); differing signs mirror. Stretching samples the
    // source pixel under each destination pixel's centre when enlarging and keeps the last
    // of those falling on it when shrinking, where BlackOnWhite ANDs and WhiteOnBlack ORs
    // them instead. Source parts outside the source bitmap are not drawn.
    bool bitBlt(int32_t dx, int32_t dy, int32_t width, int32_t height, const DeviceContext& src, int32_t sx,
                int32_t sy, BlitOp op);
    bool stretchBlt(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const DeviceContext& src, int32_t sx,
                    int32_t sy, int32_t sw, int32_t sh, BlitOp op);

    // Clipping: the effective clip is the system clip ∩ the application clip ∩ the target.
    RegionKind selectClipRegion(const Region* region);  // null removes the application clip
    RegionKind intersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    RegionKind excludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void setSystemClip(const Region* region);  // null: the whole target
    bool applicationClip(Region& out) const;   // false when there is none
    bool systemClip(Region& out) const;        // false when there is none
    Rect clipBox() const;
    bool ptVisible(int32_t x, int32_t y) const;

    // Text (Windows-1252 bytes; length -1: zero-terminated), drawn with copy whatever the
    // raster operation, the background of each line's extent filled in opaque mode.
    // drawText: lines at CR LF, LF or CR; DT_WORDBREAK breaks before the word that would
    // cross the right edge and inside a word wider than the box; DT_VCENTER and DT_BOTTOM
    // apply to DT_SINGLELINE; "&x" underlines x unless DT_NOPREFIX; clipped to rect unless
    // DT_NOCLIP; DT_CALCRECT only sets rect.right (widest line) and rect.bottom. Returns the
    // height of the text (with DT_VCENTER or DT_BOTTOM: from rect.top to its bottom).
    int drawText(const char* text, int length, Rect& rect, uint32_t flags);
    Point textExtent(const char* text, int length) const;  // {cx, cy}
    bool textOut(int32_t x, int32_t y, const char* text, int length);
    TextMetrics textMetrics() const;

    int bitsPerPixel() const;  // of the target; 0 without one
    int32_t width() const;
    int32_t height() const;

    struct State;  // internal

private:
    friend class Bitmap;
    void detachBitmap(Bitmap* bitmap);
    void rebindBitmap(Bitmap* from, Bitmap* to);
    void release();
    RegionKind combineApplicationClip(const Rect& rect, RegionOp op);
    void syncBitmaps();
    void updateClip();   // never throws: no memory leaves the clip empty
    void combineClip();
    Stroke makeStroke() const;
    Paint brushPaint(const Brush& brush) const;
    bool shape(const Rect& box, int64_t cornerWidth, int64_t cornerHeight);
    void drawLine(const std::vector<Rect>& clip, int32_t x, int32_t top, const char* text, size_t length);
    // A line of drawText: its segments between tabs when `tab` (the stops' distance) is not
    // 0, and the prefix mark's line, kept within the box's columns unless it is null.
    void drawTextLine(const std::vector<Rect>& clip, int64_t x, int32_t top, const TextLine& line, int64_t tab,
                      const Rect* box);

    LiveToken token_{ObjectKind::DeviceContext};
    std::unique_ptr<State> s_;
};

}  // namespace vellum::gdi
