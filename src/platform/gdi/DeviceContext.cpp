/*
 * Keeps the drawing state of a device context and turns drawing calls into painting on the
 * selected bitmap. A call usually builds a Raster from that bitmap, the combined clip and a mix
 * mode, resolves pen or brush into paints, and hands both to the line, shape or blit code. The
 * combined clip is derived data: whatever changes the bitmap, the system clip or the application
 * clip must run updateClip afterwards. Bitmaps list the contexts that use them, so changes of
 * selection also pass through syncBitmaps. A context that was moved from or released has no state,
 * and its public methods then answer with a fallback value.
 */
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DrawingShortfall.h"

#include <algorithm>
#include <new>
#include <climits>
#include <cstring>

#include "platform/gdi/Blitter.h"
#include "platform/gdi/DeviceContextState.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/FontInstance.h"
#include "platform/gdi/LineRasterizer.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/RasterOps.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/ShapeRasterizer.h"
#include "platform/gdi/TextLayout.h"

namespace vellum::gdi {
namespace {

// Stands for "everything" when a clip operation needs a starting region.
constexpr Rect kEverything{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};

// ra is both the first operand and the target. The order matters for Diff, which takes b away from
// a.
std::vector<Rect> combineRects(const std::vector<Rect>& a, const std::vector<Rect>& b, RegionOp op) {
    Region ra = Region::fromRects(a), rb = Region::fromRects(b);
    ra.combine(ra, rb, op);
    return ra.rects();
}

// Keeps the order of the rectangles and drops those that miss r. With r = {5,5,20,20}, {0,0,10,10}
// becomes {5,5,10,10}, while {0,0,4,4} would get left 5 and right 4 and is left out.
std::vector<Rect> intersectWithRect(const std::vector<Rect>& clip, const Rect& r) {
    std::vector<Rect> out;
    for (const Rect& c : clip) {
        Rect i{std::max(c.left, r.left), std::max(c.top, r.top), std::min(c.right, r.right),
               std::min(c.bottom, r.bottom)};
        if (!i.isEmpty()) out.push_back(i);
    }
    return out;
}

// Judged by the number of rectangles alone: an L-shaped area needs two and is therefore Complex.
RegionKind kindOf(const std::vector<Rect>& rects) {
    if (rects.empty()) return RegionKind::Null;
    return rects.size() == 1 ? RegionKind::Simple : RegionKind::Complex;
}

// A negative length means the text ends at its zero byte. A given length is taken as it is,
// without looking for a terminator, and null text counts as empty whatever the length says.
size_t textLength(const char* text, int length) {
    if (text == nullptr) return 0;
    if (length >= 0) return size_t(length);
    return std::strlen(text);
}

}  // namespace

// ---- lifetime -------------------------------------------------------------------------

DeviceContext::DeviceContext() : s_(std::make_unique<State>()) {}

// The target is borrowed, not owned. syncBitmaps enters this context in the bitmap's list of
// users, and updateClip must follow because the clip starts from the bitmap's bounds.
DeviceContext::DeviceContext(Bitmap& target) : s_(std::make_unique<State>()) {
    s_->now.bitmap = &target;
    syncBitmaps();
    updateClip();
}

// Starts with a white bitmap of one pixel at one bit, owned by the context itself. It is also what
// detachBitmap falls back to, so a memory context is not left without a bitmap.
DeviceContext DeviceContext::memory() {
    DeviceContext dc;
    dc.s_->memory = true;
    dc.s_->stockBitmap.reset(new Bitmap(1, 1, 1, Bitmap::Stock{}));
    dc.s_->stockBitmap->fill(0xFFFFFF);
    dc.s_->now.bitmap = dc.s_->stockBitmap.get();
    dc.syncBitmaps();
    dc.updateClip();
    return dc;
}

DeviceContext::~DeviceContext() { release(); }

// The entries in the users_ lists go first, while the state still exists: the stock bitmap may be
// among those referenced, and it is destroyed together with the state.
void DeviceContext::release() {
    if (!s_) return;
    for (Bitmap* b : s_->referenced) std::erase(b->users_, this);
    s_->referenced.clear();
    s_.reset();
}

// Bitmaps remember their users by address, so a move has to rewrite each entry from the old object
// to this one. The source is left without state, and its destructor then has nothing to
// unregister.
DeviceContext::DeviceContext(DeviceContext&& other) noexcept
    : token_(std::move(other.token_)), s_(std::move(other.s_)) {
    if (s_)
        for (Bitmap* b : s_->referenced) std::replace(b->users_.begin(), b->users_.end(), &other, this);
}

// Releasing first removes this context's own entries. If both contexts use the same bitmap,
// replacing the other's entry afterwards leaves just one. The self test is needed because release
// would destroy the very state about to be taken over.
DeviceContext& DeviceContext::operator=(DeviceContext&& other) noexcept {
    if (this == &other) return *this;
    release();
    token_ = std::move(other.token_);
    s_ = std::move(other.s_);
    if (s_)
        for (Bitmap* b : s_->referenced) std::replace(b->users_.begin(), b->users_.end(), &other, this);
    return *this;
}

// Keeps every referenced bitmap's list of users in step with the current and saved states.
void DeviceContext::syncBitmaps() {
    if (!s_) return;
    // Collected without duplicates, since one bitmap can be current and also sit in several saved
    // states. With B current and A in two saved states, the list is B, A.
    std::vector<Bitmap*> now;
    auto note = [&](Bitmap* b) {
        if (b && std::find(now.begin(), now.end(), b) == now.end()) now.push_back(b);
    };
    note(s_->now.bitmap);
    for (const DrawingState& st : s_->saved) note(st.bitmap);
    for (Bitmap* b : s_->referenced)
        if (std::find(now.begin(), now.end(), b) == now.end()) std::erase(b->users_, this);
    // The lookup before adding keeps a single entry per context, however often this is called.
    for (Bitmap* b : now)
        if (std::find(b->users_.begin(), b->users_.end(), this) == b->users_.end()) b->users_.push_back(this);
    s_->referenced = std::move(now);
}

// Removes a bitmap from the current state and from the saved ones, so that a later restoreState
// can't bring it back. A memory context falls back to its stock bitmap; another context is left
// with none, which makes its clip empty.
void DeviceContext::detachBitmap(Bitmap* bitmap) {
    if (!s_) return;
    Bitmap* replacement = s_->memory ? s_->stockBitmap.get() : nullptr;
    if (s_->now.bitmap == bitmap) s_->now.bitmap = replacement;
    for (DrawingState& st : s_->saved)
        if (st.bitmap == bitmap) st.bitmap = replacement;
    // Taken out before syncBitmaps runs, so that its loop over the old references doesn't edit
    // this bitmap's users_ list.
    std::erase(s_->referenced, bitmap);
    syncBitmaps();
    updateClip();
}

// Changes only the context's side of the link. The users_ lists of both bitmaps stay as they are,
// so the caller must carry this context's entry over. The clip is computed again because the
// bounds may differ.
void DeviceContext::rebindBitmap(Bitmap* from, Bitmap* to) {
    if (!s_) return;
    if (s_->now.bitmap == from) s_->now.bitmap = to;
    for (DrawingState& st : s_->saved)
        if (st.bitmap == from) st.bitmap = to;
    std::replace(s_->referenced.begin(), s_->referenced.end(), from, to);
    updateClip();
}

// Expects s_ to be set; callers have checked it. Without a bitmap, or with an empty one, the clip
// stays empty, and that is how drawing and pixel access learn that there is nothing to reach.
void DeviceContext::updateClip() {
    s_->clip.clear();
    Bitmap* b = s_->now.bitmap;
    if (!b || b->empty()) return;
    // Selections are undone by destructors (scoped selections, the layer's drawing): when
    // memory for the combined clip runs out, the clip stays empty and nothing more is drawn
    // rather than the failure leaving a destructor. A burn learns of it from the shortfall.
    try {
        combineClip();
    } catch (const std::bad_alloc&) {
        s_->clip.clear();
        DrawingShortfall::note();
    }
}

void DeviceContext::combineClip() {
    Bitmap* b = s_->now.bitmap;
    // Intersecting banded rectangles with one rectangle keeps them banded, so the general
    // region combination is needed only when both clips are complex.
    std::vector<Rect> clip{b->bounds()};
    // The clip begins as the single bounds rectangle, so the first intersection always takes the
    // cheap path. If a system clip then leaves two pieces, an application clip of one rectangle
    // still takes the second branch, and only one with several rectangles needs combineRects.
    auto intersect = [&clip](const std::vector<Rect>& other) {
        if (clip.size() == 1) clip = intersectWithRect(other, clip.front());
        else if (other.size() == 1) clip = intersectWithRect(clip, other.front());
        else clip = combineRects(clip, other, RegionOp::And);
    };
    if (s_->systemClip) intersect(*s_->systemClip);
    if (s_->now.applicationClip) intersect(*s_->now.applicationClip);
    // Stored only when complete, so running out of memory above can't leave a half-combined clip
    // behind.
    s_->clip = std::move(clip);
}

// ---- selection ------------------------------------------------------------------------

Bitmap* DeviceContext::selectBitmap(Bitmap& bitmap) {
    if (!s_ || !s_->memory) return nullptr;
    // A bitmap may be current in one memory context at a time. Only the current state of the other
    // contexts counts, not their saved ones, and selecting a bitmap again into the same context is
    // allowed.
    for (DeviceContext* user : bitmap.users_) {
        if (user != this && user->s_ && user->s_->memory && user->s_->now.bitmap == &bitmap) return nullptr;
    }
    Bitmap* previous = s_->now.bitmap;
    s_->now.bitmap = &bitmap;
    syncBitmaps();
    updateClip();
    return previous;
}

// Style, width and colour are copied, and makeStroke reads those copies. The pointer is kept for
// reporting and for handing back as the previous pen.
const Pen* DeviceContext::selectPen(const Pen& pen) {
    if (!s_) return nullptr;
    const Pen* previous = s_->now.pen;
    s_->now.pen = &pen;
    s_->now.penStyle = pen.style();
    s_->now.penWidth = pen.width();
    s_->now.penColor = pen.color();
    return previous;
}

// Drawing with the selected brush reads brushCopy; the pointer serves only to identify the
// selection.
const Brush* DeviceContext::selectBrush(const Brush& brush) {
    if (!s_) return nullptr;
    const Brush* previous = s_->now.brush;
    s_->now.brush = &brush;
    s_->now.brushCopy = BrushCopy(brush);
    return previous;
}

const Font* DeviceContext::selectFont(const Font& font) {
    if (!s_) return nullptr;
    const Font* previous = s_->now.font;
    s_->now.font = &font;
    // A font without an instance draws with the stock default's, while selectedFont still reports
    // the font that was passed in.
    s_->now.fontInstance = font.instance() ? font.instance() : Font::stockDefault().instance();
    return previous;
}

// The flag is ignored. The palette is remembered so that it can be reported and given back, but
// the drawing code here doesn't consult it, and realizePalette accordingly reports 0 changed
// entries.
const Palette* DeviceContext::selectPalette(const Palette& palette, bool) {
    if (!s_) return nullptr;
    const Palette* previous = s_->now.palette;
    s_->now.palette = &palette;
    return previous;
}

uint32_t DeviceContext::realizePalette() { return 0; }

Bitmap* DeviceContext::selectedBitmap() const { return s_ ? s_->now.bitmap : nullptr; }
const Pen* DeviceContext::selectedPen() const { return s_ ? s_->now.pen : nullptr; }
const Brush* DeviceContext::selectedBrush() const { return s_ ? s_->now.brush : nullptr; }
const Font* DeviceContext::selectedFont() const { return s_ ? s_->now.font : nullptr; }
const Palette* DeviceContext::selectedPalette() const { return s_ ? s_->now.palette : nullptr; }
bool DeviceContext::isMemory() const { return s_ && s_->memory; }

// The result is the new depth counted from one, which restoreState accepts as an absolute
// position; 0 means failure.
int DeviceContext::saveState() {
    if (!s_) return 0;
    s_->saved.push_back(s_->now);
    syncBitmaps();
    return int(s_->saved.size());
}

bool DeviceContext::restoreState(int depth) {
    if (!s_) return false;
    int count = int(s_->saved.size());
    // Negative depths count back from the newest. With three saved states, -1 becomes 3 and -3
    // becomes 1, while -4 becomes 0 and is refused below.
    if (depth < 0) depth = count + 1 + depth;
    if (depth < 1 || depth > count) return false;
    // The resize drops the entry just moved from and all newer ones. syncBitmaps has to follow it,
    // so that bitmaps named only by the dropped states lose their entry for this context.
    s_->now = std::move(s_->saved[size_t(depth - 1)]);
    s_->saved.resize(size_t(depth - 1));
    syncBitmaps();
    updateClip();
    return true;
}

// ---- state ----------------------------------------------------------------------------

#define VELLUM_DC_SETTER(Type, setter, getter, field, fallback) \
    Type DeviceContext::setter(Type value) {                    \
        if (!s_) return fallback;                               \
        Type previous = s_->now.field;                          \
        s_->now.field = value;                                  \
        return previous;                                        \
    }                                                           \
    Type DeviceContext::getter() const { return s_ ? s_->now.field : fallback; }

// Each line defines a setter that returns the previous value and a matching getter. The last
// argument is what both answer when the context has no state. Values are stored without a range
// check.
VELLUM_DC_SETTER(Rop2, setRop2, rop2, rop, Rop2::CopyPen)
VELLUM_DC_SETTER(BackgroundMode, setBackgroundMode, backgroundMode, backgroundMode, BackgroundMode::Opaque)
VELLUM_DC_SETTER(ColorRef, setBackgroundColor, backgroundColor, backgroundColor, 0xFFFFFFu)
VELLUM_DC_SETTER(ColorRef, setTextColor, textColor, textColor, 0u)
VELLUM_DC_SETTER(StretchMode, setStretchMode, stretchMode, stretchMode, StretchMode::BlackOnWhite)
VELLUM_DC_SETTER(PolyFillMode, setPolyFillMode, polyFillMode, polyFillMode, PolyFillMode::Alternate)
VELLUM_DC_SETTER(uint32_t, setTextAlign, textAlign, textAlign, 0u)
#undef VELLUM_DC_SETTER

int DeviceContext::bitsPerPixel() const {
    // Answers 0 when no bitmap is selected, so callers that need a usable depth have to handle
    // that case.
    return s_ && s_->now.bitmap ? s_->now.bitmap->bitsPerPixel() : 0;
}
int32_t DeviceContext::width() const { return s_ && s_->now.bitmap ? s_->now.bitmap->width() : 0; }
int32_t DeviceContext::height() const { return s_ && s_->now.bitmap ? s_->now.bitmap->height() : 0; }

// ---- drawing helpers ------------------------------------------------------------------

Stroke DeviceContext::makeStroke() const {
    const DrawingState& st = s_->now;
    int bpp = bitsPerPixel();
    Stroke stroke;
    stroke.null = st.penStyle == PenStyle::Null;
    // Widths of 0 or less count as one pixel, which lets such pens use the dash styles too.
    stroke.width = std::max(1, st.penWidth);
    stroke.insideFrame = st.penStyle == PenStyle::InsideFrame;
    // Dash styles apply to one-pixel pens only; wider styled pens draw solid.
    if (stroke.width == 1) stroke.dashes = DashPattern(st.penStyle);
    // In transparent mode the gaps of a dashed line paint nothing and leave the destination as it
    // was.
    stroke.on = Paint::ink(st.penColor, bpp, st.backgroundColor);
    stroke.gap = st.backgroundMode == BackgroundMode::Opaque ? Paint::gap(st.penColor, bpp, st.backgroundColor)
                                                             : Paint::nothing();
    return stroke;
}

// Resolved again for each drawing call, so a new text colour, background colour or background mode
// takes effect without selecting the brush again.
Paint DeviceContext::brushPaint(const Brush& brush) const {
    const DrawingState& st = s_->now;
    return Paint::brush(brush, bitsPerPixel(), st.textColor, st.backgroundColor, st.backgroundMode,
                        st.bitmap && st.bitmap->isMonochromeDevice());
}

// ---- lines and shapes -----------------------------------------------------------------

Point DeviceContext::moveTo(int32_t x, int32_t y) {
    if (!s_) return Point{};
    Point previous = s_->now.position;
    s_->now.position = Point{x, y};
    return previous;
}

Point DeviceContext::currentPosition() const { return s_ ? s_->now.position : Point{}; }

bool DeviceContext::lineTo(int32_t x, int32_t y) {
    if (!s_) return false;
    Point from = s_->now.position;
    // Moved before any early return, so the position advances even when the clip is empty or the
    // pen is null. Having nothing to draw still counts as success.
    s_->now.position = Point{x, y};
    Raster raster(s_->now.bitmap, s_->clip, s_->now.rop);
    if (!raster.drawable()) return true;
    Stroke stroke = makeStroke();
    if (stroke.null) return true;
    // Wide segments get only the width and the main paint; dashes and gap paint matter to thin
    // lines alone.
    if (stroke.wide()) LineRasterizer::wideSegment(raster, from, Point{x, y}, stroke.width, stroke.on);
    else LineRasterizer::thinLine(raster, from, Point{x, y}, stroke);
    return true;
}

// Neither starts from the current position nor moves it, unlike lineTo.
bool DeviceContext::polyline(const Point* points, int count) {
    if (!s_ || points == nullptr || count < 2) return false;
    Raster raster(s_->now.bitmap, s_->clip, s_->now.rop);
    if (!raster.drawable()) return true;
    Stroke stroke = makeStroke();
    LineRasterizer::polyline(raster, points, count, false, stroke);
    return true;
}

// Shared by rectangle, ellipse and roundRect, which differ only in the corner size: zero, the
// whole box, or the caller's values.
bool DeviceContext::shape(const Rect& box, int64_t cornerWidth, int64_t cornerHeight) {
    if (!s_) return false;
    Raster raster(s_->now.bitmap, s_->clip, s_->now.rop);
    if (!raster.drawable()) return true;
    Stroke stroke = makeStroke();
    Paint brush = brushPaint(s_->now.brushCopy.get());
    ShapeRasterizer::roundedBox(raster, box, cornerWidth, cornerHeight, stroke, brush);
    return true;
}

bool DeviceContext::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return shape(Rect{left, top, right, bottom}, 0, 0);
}

// An ellipse is a rounded box whose corners are as large as the box. Swapped edges give a negative
// extent, hence the sign change. The extents are 64-bit because edges at -2000000000 and
// 2000000000 lie 4000000000 apart.
bool DeviceContext::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    int64_t w = int64_t(right) - left, h = int64_t(bottom) - top;
    return shape(Rect{left, top, right, bottom}, w < 0 ? -w : w, h < 0 ? -h : h);
}

bool DeviceContext::roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                              int32_t cornerHeight) {
    return shape(Rect{left, top, right, bottom}, cornerWidth, cornerHeight);
}

bool DeviceContext::polygon(const Point* points, int count) {
    if (!s_ || points == nullptr || count < 2) return false;
    Raster raster(s_->now.bitmap, s_->clip, s_->now.rop);
    if (!raster.drawable()) return true;
    Stroke stroke = makeStroke();
    Paint brush = brushPaint(s_->now.brushCopy.get());
    ShapeRasterizer::polygon(raster, points, count, s_->now.polyFillMode, stroke, brush);
    return true;
}

// Always copies, whatever mix mode is set, and uses the brush passed in instead of the selected
// one.
bool DeviceContext::fillRect(const Rect& rect, const Brush& brush) {
    if (!s_) return false;
    Raster raster(s_->now.bitmap, s_->clip, Rop2::CopyPen);
    raster.rect(rect, brushPaint(brush));
    return true;
}

// Draws a border one pixel thick. For {0,0,4,3} that is row 0, row 2, then column 0 and column 3
// in row 1 only, since the sides leave out the rows already painted.
bool DeviceContext::frameRect(const Rect& r, const Brush& brush) {
    if (!s_ || r.isEmpty()) return false;
    Raster raster(s_->now.bitmap, s_->clip, Rop2::CopyPen);
    Paint paint = brushPaint(brush);
    raster.rect(Rect{r.left, r.top, r.right, r.top + 1}, paint);
    // In a box one row high the bottom edge is the top edge, so it isn't drawn again; the right
    // edge is treated likewise.
    if (r.bottom - 1 > r.top) raster.rect(Rect{r.left, r.bottom - 1, r.right, r.bottom}, paint);
    raster.rect(Rect{r.left, r.top + 1, r.left + 1, r.bottom - 1}, paint);
    if (r.right - 1 > r.left) raster.rect(Rect{r.right - 1, r.top + 1, r.right, r.bottom - 1}, paint);
    return true;
}

bool DeviceContext::invertRect(const Rect& rect) {
    if (!s_) return false;
    Raster raster(s_->now.bitmap, s_->clip, Rop2::Not);
    // An inverted rectangle is a negative size: it covers [right + 1, left + 1).
    auto from = [](int32_t a, int32_t b) { return a <= b ? a : saturateToInt32(int64_t(b) + 1); };
    // With left 10 and right 4, from gives 5 and to gives 11, so columns 5 to 10 are inverted. The
    // sum is made in 64 bits because adding 1 to INT32_MAX would overflow.
    auto to = [](int32_t a, int32_t b) { return a <= b ? b : saturateToInt32(int64_t(a) + 1); };
    const Rect r{from(rect.left, rect.right), from(rect.top, rect.bottom), to(rect.left, rect.right),
                 to(rect.top, rect.bottom)};
    // The Not mode works from the destination alone, so the colour has no effect. Without a bitmap
    // the depth would be 0, and 32 is passed instead.
    raster.rect(r, Paint::color(0, bitsPerPixel() ? bitsPerPixel() : 32));
    return true;
}

// Unlike FillRect, a region is filled through the DC's mix mode, as the platform does.
bool DeviceContext::fillRegion(const Region& region, const Brush& brush) {
    if (!s_) return false;
    Raster raster(s_->now.bitmap, s_->clip, s_->now.rop);
    Paint paint = brushPaint(brush);
    for (const Rect& r : region.rects()) raster.rect(r, paint);
    return true;
}

bool DeviceContext::invertRegion(const Region& region) {
    if (!s_) return false;
    Raster raster(s_->now.bitmap, s_->clip, Rop2::Not);
    Paint paint = Paint::color(0, bitsPerPixel() ? bitsPerPixel() : 32);
    // Relies on the region's rectangles not overlapping: a pixel covered twice would be inverted
    // back to its old value.
    for (const Rect& r : region.rects()) raster.rect(r, paint);
    return true;
}

bool DeviceContext::patBlt(int32_t x, int32_t y, int32_t w, int32_t h, BlitOp op) {
    if (!s_) return false;
    unsigned table = rop3Table(op);
    if (rop3UsesSource(table)) return false;
    // Without a source the ternary operation is a binary one of pattern and destination.
    unsigned t2 = (table & 1u) | ((table >> 1) & 1u) << 1 | ((table >> 4) & 1u) << 2 | ((table >> 5) & 1u) << 3;
    // The four bits kept are the table entries with the source at 0, ordered by pattern and then
    // destination. Rop2 values start at 1, hence the added one. A pattern copy, 0xF0, keeps 1100 =
    // 12 and becomes 13, CopyPen; a pattern invert, 0x5A, keeps 0110 = 6 and becomes 7, the
    // exclusive or.
    Raster raster(s_->now.bitmap, s_->clip, Rop2(int32_t(t2) + 1));
    // A negative size covers [x + w + 1, x + 1).
    int64_t l = w < 0 ? int64_t(x) + w + 1 : x, t = h < 0 ? int64_t(y) + h + 1 : y;
    // For x = 10 and w = -3, l is 8 and r is 11, so columns 8, 9 and 10 are covered. The 64-bit
    // sums are brought back into range only when the rectangle is built.
    int64_t r = l + (w < 0 ? -int64_t(w) : w), b = t + (h < 0 ? -int64_t(h) : h);
    Rect rc{saturateToInt32(l), saturateToInt32(t),
            saturateToInt32(r), saturateToInt32(b)};
    Paint paint = rop3UsesPattern(table) ? brushPaint(s_->now.brushCopy.get()) : Paint::color(0, bitsPerPixel());
    if (paint.none) paint = Paint::color(0, bitsPerPixel());  // a hollow brush reads as black
    raster.rect(rc, paint);
    return true;
}

ColorRef DeviceContext::setPixel(int32_t x, int32_t y, ColorRef color) {
    if (!s_ || !ptVisible(x, y)) return kInvalidColor;
    Bitmap* b = s_->now.bitmap;
    b->setPixel(x, y, color);
    // Read back rather than echoed, because the bitmap's depth may not hold the exact colour asked
    // for.
    return b->pixel(x, y);
}

// A pixel hidden by the clip can't be read either, even if it lies inside the bitmap.
ColorRef DeviceContext::pixel(int32_t x, int32_t y) const {
    if (!s_ || !ptVisible(x, y)) return kInvalidColor;
    return s_->now.bitmap->pixel(x, y);
}

// ---- blits ----------------------------------------------------------------------------

bool DeviceContext::bitBlt(int32_t dx, int32_t dy, int32_t w, int32_t h, const DeviceContext& src, int32_t sx,
                           int32_t sy, BlitOp op) {
    return stretchBlt(dx, dy, w, h, src, sx, sy, w, h, op);
}

bool DeviceContext::stretchBlt(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const DeviceContext& src, int32_t sx,
                               int32_t sy, int32_t sw, int32_t sh, BlitOp op) {
    // A missing target bitmap is a failure here, while the line and shape methods report success
    // in that case.
    if (!s_ || !s_->now.bitmap) return false;
    BlitRequest r;
    r.dx = dx, r.dy = dy, r.dw = dw, r.dh = dh;
    r.sx = sx, r.sy = sy, r.sw = sw, r.sh = sh;
    r.rop3 = rop3Table(op);
    r.mode = s_->now.stretchMode;
    r.dstText = s_->now.textColor;
    r.dstBackground = s_->now.backgroundColor;
    r.srcBackground = src.s_ ? src.s_->now.backgroundColor : 0xFFFFFF;
    // A source context without state or bitmap is passed on as null, and Blitter decides what that
    // means for the operation. The source's clip isn't passed, so only the target's clip limits
    // the result.
    const Bitmap* source = src.s_ ? src.s_->now.bitmap : nullptr;
    return Blitter::blit(*s_->now.bitmap, s_->clip, source, r, brushPaint(s_->now.brushCopy.get()));
}

// ---- clipping -------------------------------------------------------------------------

RegionKind DeviceContext::selectClipRegion(const Region* region) {
    if (!s_) return RegionKind::Error;
    // The rectangles are copied, so later changes to the region have no effect. An empty region is
    // a clip that hides everything, whereas null removes the application clip. The answer
    // describes the combined clip: a region lying wholly outside the bitmap gives Null.
    if (region) s_->now.applicationClip = region->rects();
    else s_->now.applicationClip.reset();
    updateClip();
    return kindOf(s_->clip);
}

RegionKind DeviceContext::intersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return combineApplicationClip(Rect{left, top, right, bottom}, RegionOp::And);
}

RegionKind DeviceContext::excludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return combineApplicationClip(Rect{left, top, right, bottom}, RegionOp::Diff);
}

// Without an application clip the operations start from the whole surface.
RegionKind DeviceContext::combineApplicationClip(const Rect& rect, RegionOp op) {
    if (!s_) return RegionKind::Error;
    Region r = Region::rect(rect);
    // The base reaches beyond the bitmap on purpose: the application clip outlives the selection,
    // and must still be right when a larger bitmap comes in. Excluding {2,2,4,4} from it leaves
    // four rectangles: above, left, right and below.
    std::vector<Rect> base = s_->now.applicationClip ? *s_->now.applicationClip : std::vector<Rect>{kEverything};
    s_->now.applicationClip = combineRects(base, r.rects(), op);
    updateClip();
    return kindOf(s_->clip);
}

// Held outside the saved drawing states, so saveState and restoreState don't touch it. An
// application clip can only narrow it further.
void DeviceContext::setSystemClip(const Region* region) {
    if (!s_) return;
    if (region) s_->systemClip = region->rects();
    else s_->systemClip.reset();
    updateClip();
}

// On false, out is left alone. True with an empty region means that a clip is set and hides
// everything.
bool DeviceContext::applicationClip(Region& out) const {
    if (!s_ || !s_->now.applicationClip) return false;
    out = Region::fromRects(*s_->now.applicationClip);
    return true;
}

bool DeviceContext::systemClip(Region& out) const {
    if (!s_ || !s_->systemClip) return false;
    out = Region::fromRects(*s_->systemClip);
    return true;
}

// Bounds of the combined clip, so the box doesn't reach past the bitmap.
Rect DeviceContext::clipBox() const {
    if (!s_ || s_->clip.empty()) return Rect{};
    return Region::fromRects(s_->clip).bounds();
}

// True implies that a bitmap is selected, since the clip holds rectangles only then. setPixel and
// pixel depend on this when they use the bitmap without testing it.
bool DeviceContext::ptVisible(int32_t x, int32_t y) const {
    if (!s_) return false;
    for (const Rect& r : s_->clip)
        if (r.contains(x, y)) return true;
    return false;
}

// ---- text -----------------------------------------------------------------------------

TextMetrics DeviceContext::textMetrics() const {
    if (!s_ || !s_->now.fontInstance) return TextMetrics{};
    return s_->now.fontInstance->metrics();
}

// Empty text has no width but still the height of one line.
Point DeviceContext::textExtent(const char* text, int length) const {
    if (!s_ || !s_->now.fontInstance) return Point{};
    FontInstance& font = *s_->now.fontInstance;
    size_t n = textLength(text, length);
    return Point{n ? font.textWidth(text, n) : 0, font.metrics().height};
}

// Draws one stretch of text with its cell's upper left corner at x, top. The clip is a parameter
// so that drawText can narrow it to its box. Callers keep x and top within half the 32-bit range,
// which leaves room for adding ascent and height. The text is copied in, whatever mix mode is set.
void DeviceContext::drawLine(const std::vector<Rect>& clip, int32_t x, int32_t top, const char* text, size_t n) {
    FontInstance& font = *s_->now.fontInstance;
    const TextMetrics& m = font.metrics();
    int bpp = bitsPerPixel();
    int32_t width = font.textWidth(text, n);
    Raster raster(s_->now.bitmap, clip, Rop2::CopyPen);
    if (!raster.drawable()) return;
    if (s_->now.backgroundMode == BackgroundMode::Opaque && width > 0) {
        // The box is what lies between the text, as between dashes and hatch lines.
        raster.rect(Rect{x, top, int32_t(std::min<int64_t>(int64_t(x) + width, INT32_MAX)), top + m.height},
                    Paint::gap(s_->now.textColor, bpp, s_->now.backgroundColor));
    }
    Paint ink = Paint::ink(s_->now.textColor, bpp, s_->now.backgroundColor);
    int32_t baseline = top + m.ascent;
    int64_t penX = x;
    // Glyphs painted run by run; with the fast paths off, bit by bit as the reference.
    const bool runs = FastPaths::enabled();
    // glyphAt reports how many bytes the character took, so the loop steps by characters even
    // where one spans several bytes.
    for (size_t i = 0, bytes = 1; i < n; i += bytes) {
        const Glyph& g = font.glyphAt(text + i, n - i, bytes);
        // g.top counts upwards from the baseline. With top 50, ascent 12 and g.top 9, the baseline
        // is row 62 and the glyph's first row is 53.
        const int64_t gx = penX + g.left, glyphTop = int64_t(baseline) - g.top;
        if (runs) {
            raster.glyph(gx, glyphTop, g, ink);
        } else {
            for (int32_t row = 0; row < g.rows; ++row) {
                const int64_t y = glyphTop + row;
                // Rows outside the clip's bounds are skipped before y is narrowed to 32 bits, so
                // the conversion can't change its value.
                if (y < raster.clipBounds().top || y >= raster.clipBounds().bottom) continue;
                raster.maskRow(int32_t(y), gx, g.bits.data() + size_t(row) * size_t(g.pitch), g.width, ink);
            }
        }
        penX += g.penAdvance;
    }
    if (!font.underline() && !font.strikeOut()) return;
    // The bars are filled with a solid brush of the text colour (dithered on monochrome
    // device bitmaps), not drawn with the text's ink.
    const Paint barPaint = brushPaint(Brush::solid(s_->now.textColor));
    auto bar = [&](int64_t x0, int64_t x1, int32_t y, int32_t thickness) {
        x0 = std::clamp<int64_t>(x0, INT32_MIN, INT32_MAX);
        x1 = std::clamp<int64_t>(x1, INT32_MIN, INT32_MAX);
        raster.rect(Rect{int32_t(x0), y, int32_t(x1), y + thickness}, barPaint);
    };
    // The underline position counts down from the baseline and the strike-out position counts up.
    // With the baseline at 62, positions 2 and 4 put the bars at rows 64 and 58.
    if (font.underline()) bar(x, int64_t(x) + width, baseline + font.underlinePosition(), font.underlineThickness());
    if (font.strikeOut()) bar(x, int64_t(x) + width, baseline - font.strikeOutPosition(), font.strikeOutThickness());
}

bool DeviceContext::textOut(int32_t x, int32_t y, const char* text, int length) {
    if (!s_ || !s_->now.fontInstance) return false;
    size_t n = textLength(text, length);
    FontInstance& font = *s_->now.fontInstance;
    const TextMetrics& m = font.metrics();
    uint32_t align = s_->now.textAlign;
    // In this mode the x and y passed in are ignored and the current position is used.
    if (align & TA_UPDATECP) x = s_->now.position.x, y = s_->now.position.y;
    int32_t width = font.textWidth(text, n);
    int64_t left = x;
    // TA_CENTER includes the TA_RIGHT bit, so the full value has to be compared before the single
    // bit is tested; TA_BASELINE and TA_BOTTOM below are related in the same way. For x = 100 and
    // a width of 31, centred text starts at 85 and right-aligned text at 69.
    if ((align & TA_CENTER) == TA_CENTER) left = int64_t(x) - width / 2;
    else if (align & TA_RIGHT) left = int64_t(x) - width;
    int64_t top = y;
    if ((align & TA_BASELINE) == TA_BASELINE) top = int64_t(y) - m.ascent;
    else if (align & TA_BOTTOM) top = int64_t(y) - m.height;
    if (align & TA_UPDATECP) {
        // Left-aligned text moves the position to its end, right-aligned text to its start, and
        // centred text leaves it in place. From x = 100 with a width of 30 that gives 130, 70 and
        // 100. The row doesn't change.
        int64_t nx = (align & TA_CENTER) == TA_CENTER ? x : (align & TA_RIGHT) ? left : left + width;
        s_->now.position.x = saturateToInt32(nx);
    }
    // Text this far out is dropped and still reported as drawn. The position has already been
    // updated, so a following call continues from the right place.
    if (top < INT32_MIN / 2 || top > INT32_MAX / 2 || left < INT32_MIN / 2 || left > INT32_MAX / 2) return true;
    drawLine(s_->clip, int32_t(left), int32_t(top), text, n);
    return true;
}

int DeviceContext::drawText(const char* text, int length, Rect& rect, uint32_t flags) {
    if (!s_ || !s_->now.fontInstance || text == nullptr) return 0;
    size_t n = textLength(text, length);
    FontInstance& font = *s_->now.fontInstance;
    const TextMetrics& m = font.metrics();
    const int64_t lineHeight = m.height;
    if (n == 0) return 0;  // the box stays as it was, even when measuring
    // The lines of a text drawn before with the same font, flags and width are kept.
    const std::string_view source(text, n);
    // The cache belongs to the font instance, so the font needn't be part of the key. Height and
    // position of the box are left out because the layout depends only on its width.
    LayoutCache::Lines kept = FastPaths::enabled() ? font.layouts().find(source, flags, rect.width()) : nullptr;
    if (!kept) {
        kept = std::make_shared<const std::vector<TextLine>>(TextLayout::layout(font, text, n, flags, rect.width()));
        if (FastPaths::enabled()) font.layouts().add(source, flags, rect.width(), kept);
    }
    const std::vector<TextLine>& lines = *kept;
    const bool measuring = flags & DT_CALCRECT;
    // Measuring counts as unclipped so that the bottom of the box doesn't end the loop early and
    // cut the measured height short.
    const bool noClip = measuring || (flags & DT_NOCLIP);
    // A tab width of 0 tells drawTextLine not to split the line at tabs.
    const int64_t tab = (flags & DT_EXPANDTABS) ? TextLayout::tabWidth(font) : 0;
    const std::vector<Rect> clip = noClip ? s_->clip : intersectWithRect(s_->clip, rect);
    // Used only to skip lines that lie wholly above or below the visible area; the exact clipping
    // is done while painting.
    const Rect bounds = clip.empty() ? Rect{} : Region::fromRects(clip).bounds();
    int64_t y = rect.top, widest = 0;
    for (const TextLine& line : lines) {
        // Clipped to the box, the line that crosses its bottom is the last.
        const bool last = !noClip && y + lineHeight > rect.bottom;
        int64_t x = rect.left;
        // A line wider than the box hangs over on both sides: 50 pixels centred in a box from 0 to
        // 20 start at -15.
        if (flags & DT_CENTER) x = (int64_t(rect.left) + rect.right - line.width) / 2;
        else if (flags & DT_RIGHT) x = int64_t(rect.right) - line.width;
        // A box of height 20 and a line of height 15 give 10 - 7 = 3 rows above the text, where
        // halving the difference would give 2.
        if (flags & DT_SINGLELINE) {
            // Box and text height are halved each on their own.
            if (flags & DT_VCENTER) y = rect.top + rect.height() / 2 - lineHeight / 2;
            else if (flags & DT_BOTTOM) y = rect.bottom - lineHeight;
        }
        if (measuring) widest = std::max<int64_t>(widest, line.width);
        else if (!clip.empty() && y < bounds.bottom && y + lineHeight > bounds.top && y > INT32_MIN / 2)
            drawTextLine(clip, x, int32_t(y), line, tab, noClip ? nullptr : &rect);
        // Advances for skipped lines too, so the returned height covers them. In a box 40 high
        // with lines of 16, the third line runs from 32 to 48: it is drawn cut off, ends the loop,
        // and the result is 48.
        y += lineHeight;
        if (last || y > INT32_MAX / 2) break;
    }
    // Only the right and bottom edges change; the upper left corner stays where the caller put it.
    if (measuring) {
        rect.right = int32_t(std::min<int64_t>(rect.left + widest, INT32_MAX));
        rect.bottom = int32_t(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
    }
    // 0 would say the call failed: text laid out to end exactly at the box's top (a line
    // placed at the bottom of an empty box) answers 1.
    const int64_t height = y - rect.top;
    return int(std::clamp<int64_t>(height == 0 ? 1 : height, INT_MIN, INT_MAX));
}

// Draws a laid-out line piece by piece between tabs and adds the line under its marked character.
// A null box means that the mark isn't limited to a rectangle.
void DeviceContext::drawTextLine(const std::vector<Rect>& clip, int64_t x, int32_t top, const TextLine& line,
                                 int64_t tab, const Rect* box) {
    FontInstance& font = *s_->now.fontInstance;
    const std::string& t = line.text;
    int64_t segX = x;
    for (size_t begin = 0; begin <= t.size();) {
        size_t end = tab > 0 ? std::min(t.find('\t', begin), t.size()) : t.size();
        // A piece out of range isn't drawn, but segX still moves past it, so later pieces that
        // come back into range land correctly.
        if (end > begin && segX >= INT32_MIN / 2 && segX <= INT32_MAX / 2)
            drawLine(clip, int32_t(segX), top, t.data() + begin, end - begin);
        // The mark belongs to the piece that contains its index, and prefix is its byte offset
        // within that piece. A negative prefixIndex means there is no mark.
        const int prefix = line.prefixIndex - int(begin);
        if (line.prefixIndex >= 0 && prefix >= 0 && size_t(line.prefixIndex) < end) {
            // The mark's line is drawn with a pen: one row under the baseline, from the
            // character's start to one short of its end, within the box's columns.
            const size_t marked = size_t(line.prefixIndex);
            // Counts the bytes up to the end of the whole marked character, which may be longer
            // than one byte. With segX 20 and a first character 8 wide, x0 is 20 and x1 is 27, so
            // columns 20 to 26 are painted.
            const size_t after = marked + font.characterLength(t.data() + marked, t.size() - marked) - begin;
            int64_t x0 = segX + font.textWidth(t.data() + begin, size_t(prefix));
            int64_t x1 = segX + font.textWidth(t.data() + begin, after) - 1;
            const int64_t y = int64_t(top) + font.metrics().ascent + 1;
            bool inside = !box || (x0 <= box->right && x1 >= box->left && y >= box->top && y <= box->bottom);
            if (box) x0 = std::max<int64_t>(x0, box->left), x1 = std::min<int64_t>(x1, box->right);
            if (inside && x1 > x0) {
                // Unlike the text, the mark follows the context's mix mode and uses the context's
                // own clip. The box has already been applied through inside and the limits on x0
                // and x1.
                Raster raster(s_->now.bitmap, s_->clip, s_->now.rop);
                if (raster.drawable())
                    raster.rect(Rect{int32_t(std::clamp<int64_t>(x0, INT32_MIN, INT32_MAX)), int32_t(y),
                                     int32_t(std::clamp<int64_t>(x1, INT32_MIN, INT32_MAX)), int32_t(y + 1)},
                                Paint::ink(s_->now.textColor, bitsPerPixel(), s_->now.backgroundColor));
            }
        }
        // Past this point a tab was found, so tab is above 0 and can be divided by. With stops
        // every 40, a piece 50 wide moves on by 80, one exactly 80 wide by 120, and an empty piece
        // between two tabs by 40.
        if (end >= t.size()) break;
        // A run of tabs: each reaches the next stop after what came before it.
        segX += (font.textWidth(t.data() + begin, end - begin) / tab + 1) * tab;
        begin = end + 1;
    }
}

}  // namespace vellum::gdi
