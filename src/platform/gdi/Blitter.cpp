#include "platform/gdi/Blitter.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/MonoRows.h"
#include "platform/gdi/RasterOps.h"
#include "platform/gdi/RowOps.h"
#include "platform/gdi/StretchRows.h"

namespace vellum::gdi {
namespace {

constexpr uint32_t kRgb = 0x00FFFFFFu;

// A straight copy that writes this many bytes or more (a picture at zoom 1) displaces what
// the cache held in any case, so its rows are streamed past the cache: each destination
// line is then written without being read first, a third less memory traffic.
constexpr int64_t kStreamedCopyBytes = int64_t(1) << 20;

// Source pixels converted to the destination's format: 32-bit values or 0/1. A monochrome
// device bitmap takes a colour source as white where it equals the source DC's background
// colour and gives its own bits as the destination DC's text (0) and background (1)
// colours; a 1-bit DIB section gives and takes colours through its black and white table
// (the nearer entry).
class SourceReader {
public:
    SourceReader(const Bitmap& src, const Bitmap& dst, const BlitRequest& r)
        : src_(src), dstBpp_(dst.bitsPerPixel()), dstMonoDevice_(dst.isMonochromeDevice()),
          srcMonoDevice_(src.isMonochromeDevice()), text_(toPixel32(r.dstText & kRgb)),
          background_(toPixel32(r.dstBackground & kRgb)), srcBackground_(toPixel32(r.srcBackground & kRgb)),
          srcBackgroundWhite_(isNearerWhite(r.srcBackground & kRgb)) {}

    uint32_t at(int32_t x, int32_t y) const {
        if (src_.bitsPerPixel() == 1) {
            bool white = src_.row1(y)[x >> 3] & (0x80u >> (x & 7));
            if (dstBpp_ == 1 && srcMonoDevice_ == dstMonoDevice_) return white ? 1u : 0u;
            if (srcMonoDevice_) return fromColor(white ? background_ : text_);
            // Into a monochrome device bitmap the source's background colour is matched
            // through the section's table too: its nearer entry becomes white.
            if (dstMonoDevice_) return white == srcBackgroundWhite_ ? 1u : 0u;
            return fromColor(white ? kRgb : 0u);
        }
        return fromColor(src_.row32(y)[x] & kRgb);
    }
    // 1-bit to 1-bit with every bit taken as it is.
    bool bitsAsTheyAre() const { return src_.bitsPerPixel() == 1 && dstBpp_ == 1 && srcMonoDevice_ == dstMonoDevice_; }

private:
    // A 32-bit pixel value in the destination's format.
    uint32_t fromColor(uint32_t v) const {
        if (dstBpp_ == 32) return v;
        if (dstMonoDevice_) return v == srcBackground_ ? 1u : 0u;
        return isNearerWhite(fromPixel32(v)) ? 1u : 0u;
    }

    const Bitmap& src_;
    int dstBpp_;
    bool dstMonoDevice_, srcMonoDevice_;
    uint32_t text_, background_, srcBackground_;
    bool srcBackgroundWhite_;
};

struct Axis {
    int64_t d0, dn, s0, sn;         // normalised origins and sizes
    bool mirror;                    // the signs differ
    bool dstReversed, srcReversed;  // negative sizes: walked from the origin leftwards or upwards
    int64_t visible0, visible1;     // the part of the source inside its bitmap, [visible0, visible1)
    int64_t shift;                  // added to the destination origin where the source is mapped
};

// A negative size covers [origin + size + 1, origin + 1), as the platform has it. Only the
// destination pixels with source pixels inside the bitmap are drawn. When a mirroring
// stretch's source reaches outside its bitmap, the platform cuts the destination on the side
// the unmirrored source would have it: what remains is drawn moved by `shift` from where it
// falls in the whole stretch (the cut's ends in destination offsets rounded towards zero).
Axis normalise(int64_t d, int64_t dw, int64_t s, int64_t sw, int64_t sourceSize) {
    Axis a;
    a.d0 = dw < 0 ? d + dw + 1 : d;
    a.dn = dw < 0 ? -dw : dw;
    a.s0 = sw < 0 ? s + sw + 1 : s;
    a.sn = sw < 0 ? -sw : sw;
    a.mirror = (dw < 0) != (sw < 0);
    a.dstReversed = dw < 0;
    a.srcReversed = sw < 0;
    a.visible0 = std::max<int64_t>(a.s0, 0);
    a.visible1 = std::min<int64_t>(a.s0 + a.sn, sourceSize);
    a.shift = 0;
    if (a.visible0 >= a.visible1 || sw == 0) return a;
    const int64_t k = sw < 0 ? 1 : 0;
    // The cut source's ends in destination offsets, the quotients rounded towards zero.
    int64_t l = (a.visible0 - s - k) * dw / sw, r = (a.visible1 - s - k) * dw / sw;
    if (l > r) std::swap(l, r);
    if (sw < 0 && dw > 0 && (s + sw + 1 < a.visible0 || s > a.visible1)) a.shift = (dw - r) - l;
    else if (sw > 0 && dw < 0 && (s < a.visible0 || s + sw > a.visible1)) a.shift = -(r - (dw - l));
    return a;
}

// The first source offset that falls on destination offset i when shrinking.
int64_t startOnto(const Axis& a, int64_t i) {
    return int64_t((__int128(2 * i) * a.sn + a.dn) / (2 * a.dn));
}

// Which source pixel a destination pixel keeps when it is shrunk from several without
// combining them: the platform keeps the last of them in walking order along rows and the
// first along columns.
enum class Kept { Last, First };

// The source pixels [first, last) for destination pixel x (absolute coordinates), cut to the
// part of the source inside its bitmap; false when none of them is. Both sides are walked
// from their origins, so a negative size walks its side from its far end. Enlarging, each
// destination pixel takes the source pixel under its centre (the lower one on a boundary);
// shrinking, the source pixels fall on the destination pixel whose centre is nearest their
// start. Without combining only one is kept, the one `kept` names among those inside the
// bitmap, except that a single destination pixel shrunk along a row walked forwards on both
// sides takes the one before the last. StretchRows steps along the same columns.
bool sourceRange(const Axis& a, int64_t x, bool combine, Kept kept, int64_t& first, int64_t& last) {
    const int64_t i = x - a.d0 - a.shift;
    if (i < 0 || i >= a.dn) return false;
    const int64_t j = a.dstReversed ? a.dn - 1 - i : i;
    if (a.sn <= a.dn) {
        first = int64_t((__int128(2 * j + 1) * a.sn - 1) / (2 * a.dn));
        last = first + 1;
    } else {
        first = startOnto(a, j);
        last = startOnto(a, j + 1);
    }
    if (!combine && kept == Kept::Last && a.dn == 1 && a.sn > 1 && !a.dstReversed && !a.srcReversed) --last;
    if (a.srcReversed) {
        int64_t f = a.sn - last, l = a.sn - first;
        first = f, last = l;
    }
    first = std::max(first + a.s0, a.visible0);
    last = std::min(last + a.s0, a.visible1);
    if (first >= last) return false;
    // The kept one, in walking order: reversed sources walk from their high end.
    if (!combine) {
        if ((kept == Kept::Last) == a.srcReversed) last = first + 1;
        else first = last - 1;
    }
    return true;
}

void writePixel(Bitmap& dst, int32_t x, int32_t y, uint32_t value) {
    if (dst.bitsPerPixel() == 32) {
        dst.row32(y)[x] = value & kRgb;
    } else {
        uint8_t& b = dst.row1(y)[x >> 3];
        uint8_t m = uint8_t(0x80u >> (x & 7));
        b = value & 1u ? uint8_t(b | m) : uint8_t(b & ~m);
    }
}

uint32_t readPixel(const Bitmap& dst, int32_t x, int32_t y) {
    if (dst.bitsPerPixel() == 32) return dst.row32(y)[x] & kRgb;
    return (dst.row1(y)[x >> 3] & (0x80u >> (x & 7))) ? 1u : 0u;
}

// False where a transparent hatch leaves the destination alone, as it does in blits that
// read no source.
bool patternCovers(const Paint& pattern, int32_t x, int32_t y) {
    return !pattern.masked || ((pattern.mask[y & 7] >> (7 - (x & 7))) & 1u);
}

uint32_t patternAt(const Paint& pattern, int bpp, int32_t x, int32_t y) {
    if (bpp == 32) return (pattern.solid ? pattern.solidValue : pattern.values[y & 7][x & 7]) & kRgb;
    return (pattern.bits[y & 7] >> (7 - (x & 7))) & 1u;
}

// What the gaps of a transparent hatch read as in a blit that reads the source too: for most
// raster operations the platform draws there what the operation gives with the pattern
// black (0) or white (all ones), a bit per operation code as measured on the platform. The
// others, where it is neither, read the background colour.
constexpr uint32_t kGapReadsBlack[8] = {0x69801102u, 0x75F66912u, 0x59C66906u, 0x41160116u,
                                        0x68546802u, 0x61946348u, 0x49944B66u, 0x73D60194u};
constexpr uint32_t kGapReadsWhite[8] = {0x003D0000u, 0x000012C0u, 0x00080649u, 0xBE291629u,
                                        0x002914FDu, 0x12211000u, 0x06098409u, 0x0000BE2Bu};

bool inTable(const uint32_t (&table)[8], unsigned rop) { return (table[rop >> 5] >> (rop & 31u)) & 1u; }

// The pattern of a blit that reads the source: a transparent hatch's gaps as the platform
// reads them (see above).
class SourcePattern {
public:
    SourcePattern(const Paint& pattern, int bpp, unsigned table) : pattern_(pattern), bpp_(bpp) {
        const uint32_t ones = bpp == 32 ? kRgb : 1u;
        if (!pattern.masked) return;
        if (inTable(kGapReadsBlack, table)) gap_ = 0, fixedGap_ = true;
        else if (inTable(kGapReadsWhite, table)) gap_ = ones, fixedGap_ = true;
    }
    uint32_t at(int32_t x, int32_t y) const {
        if (fixedGap_ && !patternCovers(pattern_, x, y)) return gap_;
        return patternAt(pattern_, bpp_, x, y);
    }

private:
    const Paint& pattern_;
    int bpp_;
    uint32_t gap_ = 0;
    bool fixedGap_ = false;
};

// A copy of the source when it is also the destination, so that overlapping blits read
// the pixels as they were.
const Bitmap* privateSource(const Bitmap& dst, const Bitmap* src, Bitmap& copy) {
    if (src != &dst) return src;
    copy = Bitmap(src->width(), src->height(), src->bitsPerPixel(), src->kind());
    if (copy.empty()) return nullptr;
    for (int32_t y = 0; y < src->height(); ++y) {
        if (src->bitsPerPixel() == 32) std::memcpy(copy.row32(y), src->row32(y), size_t(src->width()) * 4);
        else std::memcpy(copy.row1(y), src->row1(y), size_t(src->stride()));
    }
    return &copy;
}

// Fast path of a stretch between 32-bit bitmaps with SRCCOPY, SRCAND or SRCINVERT and no
// combining of source pixels (COLORONCOLOR, or no shrinking): one destination row from
// one source row, through the row's precomputed source columns (those outside the source
// are not drawn).
void stretchRow32(uint32_t* d, const std::vector<int64_t>& columns, const uint32_t* s, int32_t sourceWidth,
                  unsigned table) {
    const size_t n = columns.size();
    const uint64_t w = uint64_t(sourceWidth);
    switch (table) {
        case 0xCC:
            for (size_t i = 0; i < n; ++i)
                if (uint64_t(columns[i]) < w) d[i] = s[columns[i]] & kRgb;
            break;
        case 0x88:
            for (size_t i = 0; i < n; ++i)
                if (uint64_t(columns[i]) < w) d[i] &= s[columns[i]];
            break;
        default:  // 0x66
            for (size_t i = 0; i < n; ++i)
                if (uint64_t(columns[i]) < w) d[i] = (d[i] ^ s[columns[i]]) & kRgb;
            break;
    }
}

}  // namespace

bool Blitter::blit(Bitmap& dst, const std::vector<Rect>& clip, const Bitmap* srcIn, const BlitRequest& r,
                   const Paint& pattern) {
    if (dst.empty() || clip.empty()) return false;
    unsigned table = r.rop3 & 0xFFu;
    bool usesSource = rop3UsesSource(table);
    bool usesPattern = rop3UsesPattern(table);
    if (usesSource && (srcIn == nullptr || srcIn->empty())) return false;
    if (usesPattern && pattern.none) usesPattern = false;  // a hollow brush: pattern reads as 0
    constexpr int64_t kNoSource = int64_t(1) << 40;  // nothing to cut
    Axis ax = normalise(r.dx, r.dw, r.sx, usesSource ? r.sw : r.dw, usesSource ? srcIn->width() : kNoSource);
    Axis ay = normalise(r.dy, r.dh, r.sy, usesSource ? r.sh : r.dh, usesSource ? srcIn->height() : kNoSource);
    if (ax.dn == 0 || ay.dn == 0 || (usesSource && (ax.sn == 0 || ay.sn == 0))) return false;
    Bitmap copy;
    const Bitmap* src = usesSource ? privateSource(dst, srcIn, copy) : nullptr;
    if (usesSource && !src) return false;
    int bpp = dst.bitsPerPixel();
    bool straight = !usesSource || (ax.dn == ax.sn && ay.dn == ay.sn && !ax.mirror && !ay.mirror);
    bool combineX = usesSource && ax.sn > ax.dn &&
                    (r.mode == StretchMode::BlackOnWhite || r.mode == StretchMode::WhiteOnBlack);
    bool combineY = usesSource && ay.sn > ay.dn &&
                    (r.mode == StretchMode::BlackOnWhite || r.mode == StretchMode::WhiteOnBlack);
    bool andCombine = r.mode == StretchMode::BlackOnWhite;
    std::optional<SourceReader> reader;
    if (src) reader.emplace(*src, dst, r);
    const SourcePattern sourcePattern(pattern, bpp, table);
    std::vector<int64_t> xFirst, xLast;
    bool fast = FastPaths::enabled();

    const bool fastStretch = fast && src && !straight && bpp == 32 && src->bitsPerPixel() == 32 && !usesPattern &&
                             !combineX && !combineY && (table == 0xCC || table == 0x88 || table == 0x66);
    bool streamed = false;  // rows copied with streaming stores, to be fenced at the end

    for (const Rect& c : clip) {
        // The fast stretch's previous row and its source row: an enlarged row is copied
        // again, when every column of it came from the source (the others keep what the
        // destination held, row by row).
        int64_t lastRow = -1, lastSourceRow = -1;
        bool wholeRows = false;
        // Copied rows of columns all inside the source, in source order: the column steps
        // on by a fixed amount (by exactly 2 when halving) instead of being looked up.
        enum class RowCopy { Table, Stepped, Halved } rowCopy = RowCopy::Table;
        StretchRows::Step step;
        int64_t y0 = std::max<int64_t>(c.top, ay.d0), y1 = std::min<int64_t>(c.bottom, ay.d0 + ay.dn);
        int64_t x0 = std::max<int64_t>(c.left, ax.d0), x1 = std::min<int64_t>(c.right, ax.d0 + ax.dn);
        if (y0 >= y1 || x0 >= x1) continue;
        if (src && straight) {
            // Keep the source inside its bitmap.
            x0 = std::max<int64_t>(x0, ax.d0 - ax.s0);
            x1 = std::min<int64_t>(x1, ax.d0 - ax.s0 + src->width());
            y0 = std::max<int64_t>(y0, ay.d0 - ay.s0);
            y1 = std::min<int64_t>(y1, ay.d0 - ay.s0 + src->height());
            if (y0 >= y1 || x0 >= x1) continue;
        }
        const bool streamRows = src && straight && (x1 - x0) * (y1 - y0) * 4 >= kStreamedCopyBytes;
        if (src && !straight) {
            xFirst.resize(size_t(x1 - x0));
            xLast.resize(size_t(x1 - x0));
            for (int64_t x = x0; x < x1; ++x) {
                int64_t& first = xFirst[size_t(x - x0)];
                int64_t& last = xLast[size_t(x - x0)];
                if (!sourceRange(ax, x, combineX, Kept::Last, first, last)) first = last = -1;  // not drawn
            }
            wholeRows = std::all_of(xFirst.begin(), xFirst.end(),
                                    [&](int64_t sx) { return uint64_t(sx) < uint64_t(src->width()); });
            // Stepping follows the whole stretch's columns: only for a source row wholly inside
            // its bitmap, where none is cut.
            if (fastStretch && table == 0xCC && wholeRows && !ax.dstReversed && !ax.srcReversed && ax.dn > 1 &&
                ax.s0 >= 0 && ax.s0 + ax.sn <= src->width() && ax.dn <= StretchRows::kMaxSteppedSize) {
                rowCopy = ax.sn == 2 * ax.dn ? RowCopy::Halved : RowCopy::Stepped;  // halving keeps odd columns
                step = StretchRows::step(ax.sn, ax.dn, x0 - ax.d0);
            }
        }
        for (int64_t y = y0; y < y1; ++y) {
            int32_t yy = int32_t(y);
            if (src && straight) {
                int32_t sy = int32_t(y - ay.d0 + ay.s0);
                int32_t sxStart = int32_t(x0 - ax.d0 + ax.s0);
                if (fast && bpp == 32 && src->bitsPerPixel() == 32 && !usesPattern) {
                    uint32_t* d = dst.row32(yy) + x0;
                    const uint32_t* s = src->row32(sy) + sxStart;
                    size_t n = size_t(x1 - x0);
                    if (table == 0xCC) {
                        if (streamRows) {
                            RowOps::copyStreaming(d, s, n);
                            streamed = true;
                        } else {
                            std::memcpy(d, s, n * 4);
                        }
                        continue;
                    }
                    if (table == 0x88) {
                        for (size_t i = 0; i < n; ++i) d[i] &= s[i];
                        continue;
                    }
                    if (table == 0x66) {
                        for (size_t i = 0; i < n; ++i) d[i] = (d[i] ^ s[i]) & kRgb;
                        continue;
                    }
                }
                if (fast && !usesPattern && reader->bitsAsTheyAre() && MonoRows::handles(table)) {
                    MonoRows::combine(dst.row1(yy), x0, x1, src->row1(sy), size_t(src->stride()), sxStart, table);
                    continue;
                }
                for (int64_t x = x0; x < x1; ++x) {
                    uint32_t s = reader->at(int32_t(sxStart + (x - x0)), sy);
                    uint32_t p = usesPattern ? sourcePattern.at(int32_t(x), yy) : 0;
                    uint32_t d = readPixel(dst, int32_t(x), yy);
                    writePixel(dst, int32_t(x), yy, applyRop3(table, p, s, d));
                }
                continue;
            }
            if (!src) {
                for (int64_t x = x0; x < x1; ++x) {
                    if (usesPattern && !patternCovers(pattern, int32_t(x), yy)) continue;
                    uint32_t p = usesPattern ? patternAt(pattern, bpp, int32_t(x), yy) : 0;
                    uint32_t d = readPixel(dst, int32_t(x), yy);
                    writePixel(dst, int32_t(x), yy, applyRop3(table, p, 0, d));
                }
                continue;
            }
            int64_t syFirst, syLast;
            if (!sourceRange(ay, y, combineY, Kept::First, syFirst, syLast)) continue;
            if (fastStretch) {
                uint32_t* d = dst.row32(yy) + x0;
                if (table == 0xCC && wholeRows && syFirst == lastSourceRow && lastRow == y - 1) {
                    std::memcpy(d, dst.row32(yy - 1) + x0, size_t(x1 - x0) * 4);  // an enlarged row again
                } else if (rowCopy == RowCopy::Table) {
                    stretchRow32(d, xFirst, src->row32(int32_t(syFirst)), src->width(), table);
                } else {
                    // From the row's first column on; every column is inside the source.
                    const uint32_t* s = src->row32(int32_t(syFirst)) + xFirst.front();
                    if (rowCopy == RowCopy::Halved) StretchRows::copyHalved(d, s, xFirst.size());
                    else StretchRows::copyStepped(d, s, xFirst.size(), step);
                }
                lastRow = y;
                lastSourceRow = syFirst;
                continue;
            }
            for (int64_t x = x0; x < x1; ++x) {
                const int64_t sxFirst = xFirst[size_t(x - x0)], sxLast = xLast[size_t(x - x0)];
                if (sxFirst >= sxLast) continue;
                uint32_t s = reader->at(int32_t(sxFirst), int32_t(syFirst));
                if (combineX || combineY) {
                    for (int64_t sy = syFirst; sy < syLast; ++sy)
                        for (int64_t sx = sxFirst; sx < sxLast; ++sx) {
                            uint32_t v = reader->at(int32_t(sx), int32_t(sy));
                            s = andCombine ? (s & v) : (s | v);
                        }
                }
                uint32_t p = usesPattern ? sourcePattern.at(int32_t(x), yy) : 0;
                uint32_t d = readPixel(dst, int32_t(x), yy);
                writePixel(dst, int32_t(x), yy, applyRop3(table, p, s, d));
            }
        }
    }
    if (streamed) RowOps::finishStreaming();
    return true;
}

}  // namespace vellum::gdi
