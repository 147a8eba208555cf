// The reference side of the fidelity comparison: draws every scene of a scene file with the
// Windows graphics device interface into a surface of the scene's kind (a 32-bit or 1-bit
// DIB section or a monochrome device bitmap) and writes the pixels (0x00BBGGRR, 96 x 72 per
// scene, top row first, a measuring scene's answers in the last row) to the output file. Built with mingw and
// run under wine by scripts/fidelity; it is not part of the library.
//
// usage: fidelity-reference.exe <scenes.txt> <pixels.bin>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../Scene.h"

using namespace vellum::fidelity;

namespace {

// Selects an object for the lifetime of this value and deletes it afterwards.
class Selected {
public:
    // The old selection is kept so that the destructor can put it back. Stock objects are passed
    // with owned false and are never deleted here.
    Selected(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned) {
        previous_ = SelectObject(dc, object);
    }
    ~Selected() {
        // The old object goes back first, since a pen or brush must not be deleted while a DC
        // still has it selected.
        SelectObject(dc_, previous_);
        if (owned_) DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_, previous_;
    bool owned_;
};

// Reports through owned whether the caller has to delete the brush: true for the created ones,
// false for stock brushes.
HBRUSH makeBrush(const Scene& s, bool& owned) {
    owned = true;
    switch (s.brush) {
        case BrushClass::Solid: return CreateSolidBrush(s.brushColor);
        case BrushClass::Hatch: return CreateHatchBrush(s.hatch, s.brushColor);
        case BrushClass::Hollow: owned = false; return HBRUSH(GetStockObject(NULL_BRUSH));
        case BrushClass::Pattern: {
            // Monochrome rows are padded to 16 bits.
            WORD rows[8];
            // Row y takes byte y of patternBits, counted from the low end: for bits ending in
            // 0xAA55, row 0 is 0x55 and row 1 is 0xAA. The byte lies first in its little-endian
            // word, so its high bit is the leftmost pixel.
            for (int y = 0; y < 8; ++y) rows[y] = WORD((s.patternBits >> (8 * y)) & 0xFFu);
            HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
            HBRUSH brush = CreatePatternBrush(bits);
            // The brush keeps its own copy of the pattern, so the bitmap can go at once.
            DeleteObject(bits);
            return brush;
        }
    }
    owned = false;
    return HBRUSH(GetStockObject(WHITE_BRUSH));
}

// A surface of the scene's kind with its pixels, selected into its own memory DC.
class Canvas {
public:
    // A DIB section exposes its memory through bits_; a device bitmap has no such pointer, so
    // bits_ stays null and the pixels travel through SetBitmapBits and GetBitmapBits.
    Canvas(vellum::fidelity::Surface kind, int width, int height) : kind_(kind), width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        if (kind == vellum::fidelity::Surface::Mono1) {
            bitmap_ = CreateBitmap(width, height, 1, 1, nullptr);
        } else {
            // BITMAPINFO itself has room for one colour only, while a 1-bit section reads two.
            // Zeroing makes colour 0 black, and colour 1 is set to white below.
            struct {
                BITMAPINFOHEADER header;
                RGBQUAD colors[2];
            } info{};
            info.header.biSize = sizeof(BITMAPINFOHEADER);
            info.header.biWidth = width;
            info.header.biHeight = -height;  // top row first
            info.header.biPlanes = 1;
            info.header.biBitCount = kind == vellum::fidelity::Surface::Rgb32 ? 32 : 1;
            info.header.biCompression = BI_RGB;
            info.colors[1] = RGBQUAD{255, 255, 255, 0};
            bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits_, nullptr, 0);
        }
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        // Selecting the old bitmap back frees ours from the DC, so that it can be deleted before
        // the DC goes.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return dc_ && bitmap_ && (bits_ || kind_ == vellum::fidelity::Surface::Mono1); }
    HDC dc() const { return dc_; }

    // Pixels 0x00BBGGRR, top row first.
    template <typename PixelAt>
    void fill(PixelAt at) {
        // GDI may still hold batched calls for this bitmap; they must finish before its memory is
        // touched directly.
        GdiFlush();
        if (kind_ == vellum::fidelity::Surface::Rgb32) {
            auto* p = static_cast<uint32_t*>(bits_);
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x) p[y * width_ + x] = swap(at(x, y));
            return;
        }
        std::vector<uint8_t> rows(size_t(monoStride()) * height_, 0);
        // Only pure black gives a 0 bit; every other colour gives 1. Pixel x = 10 lands in byte 1
        // under mask 0x80 >> 2 = 0x20.
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) & 0xFFFFFFu) rows[size_t(y * monoStride() + x / 8)] |= uint8_t(0x80u >> (x & 7));
        putMono(rows);
    }
    std::vector<uint32_t> pixels() {
        GdiFlush();
        std::vector<uint32_t> out(size_t(width_) * height_);
        if (kind_ == vellum::fidelity::Surface::Rgb32) {
            auto* p = static_cast<uint32_t*>(bits_);
            // The top byte of a 32-bit DIB pixel carries no colour, so it is masked off to keep it
            // out of the comparison.
            for (size_t i = 0; i < out.size(); ++i) out[i] = swap(p[i] & 0xFFFFFFu);
            return out;
        }
        std::vector<uint8_t> rows = getMono();
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                out[size_t(y * width_ + x)] = rows[size_t(y * monoStride() + x / 8)] & (0x80u >> (x & 7)) ? 0xFFFFFF : 0;
        return out;
    }

private:
    // Exchanges the red and blue bytes, 0x112233 becoming 0x332211. It is its own inverse, so fill
    // and pixels both use it between COLORREF order and the DIB's 0x00RRGGBB.
    static uint32_t swap(uint32_t c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
    // Device bitmaps pad rows to 16 bits, DIB sections to 32.
    int monoStride() const {
        // The result is in bytes: 40 pixels take 6 in a device bitmap and 8 in a DIB section,
        // while 96 pixels take 12 in both.
        return kind_ == vellum::fidelity::Surface::Mono1 ? (width_ + 15) / 16 * 2 : (width_ + 31) / 32 * 4;
    }
    void putMono(const std::vector<uint8_t>& rows) {
        if (kind_ == vellum::fidelity::Surface::Mono1) SetBitmapBits(bitmap_, DWORD(rows.size()), rows.data());
        else std::memcpy(bits_, rows.data(), rows.size());
    }
    std::vector<uint8_t> getMono() {
        std::vector<uint8_t> rows(size_t(monoStride()) * height_);
        if (kind_ == vellum::fidelity::Surface::Mono1) GetBitmapBits(bitmap_, LONG(rows.size()), rows.data());
        else std::memcpy(rows.data(), bits_, rows.size());
        return rows;
    }

    vellum::fidelity::Surface kind_;
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

// Works in two passes: the 'r' rectangles are united into one base region, then the 'i' and 'e'
// rectangles cut it down. The base must come first because selecting a region replaces the clip
// already there. Without any 'r' the cuts start from the whole surface.
void applyClip(HDC dc, const Scene& s) {
    HRGN joined = nullptr;
    for (const ClipRect& c : s.clip) {
        if (c.op != 'r') continue;
        HRGN r = CreateRectRgn(c.left, c.top, c.right, c.bottom);
        if (!joined) joined = r;
        else {
            CombineRgn(joined, joined, r, RGN_OR);
            DeleteObject(r);
        }
    }
    if (joined) {
        SelectClipRgn(dc, joined);
        // The DC works with a copy of the region, so this one is still ours to delete.
        DeleteObject(joined);
    }
    for (const ClipRect& c : s.clip) {
        if (c.op == 'i') IntersectClipRect(dc, c.left, c.top, c.right, c.bottom);
        if (c.op == 'e') ExcludeClipRect(dc, c.left, c.top, c.right, c.bottom);
    }
}

// Antialiasing is off so that glyph edges are not blended into intermediate colours. The caller
// deletes the font.
HFONT makeFont(const Scene& s) {
    return CreateFontA(s.fontHeight, 0, 0, 0, s.fontWeight, s.italic, s.underline, s.strikeOut, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH,
                       kFaces[s.face]);
}

// The numbers a measuring scene answers with.
std::vector<int32_t> measure(HDC dc, const Scene& s) {
    std::vector<int32_t> answers;
    const int n = int(s.text.size());
    if (s.primitive == Primitive::Metrics) {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        answers = {tm.tmHeight, tm.tmAscent, tm.tmDescent, tm.tmInternalLeading, tm.tmExternalLeading,
                   tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmWeight};
    } else if (s.primitive == Primitive::Extent) {
        SIZE size{};
        GetTextExtentPoint32A(dc, s.text.c_str(), n, &size);
        answers = {size.cx, size.cy};
        // After the size of the whole string come the widths of its characters, each measured
        // alone, until the text or the answer slots run out. With 8 slots, for example, the first
        // 6 characters would fit.
        for (int i = 0; i < n && int(answers.size()) < kAnswerSlots; ++i) {
            GetTextExtentPoint32A(dc, s.text.c_str() + i, 1, &size);
            answers.push_back(size.cx);
        }
    } else {
        RECT r{s.points[0].x, s.points[0].y, s.points[1].x, s.points[1].y};
        // DrawTextA may rewrite r when the flags ask it to calculate, so the rectangle is reported
        // after the call, together with the returned height.
        int height = DrawTextA(dc, s.text.c_str(), n, &r, s.textFlags);
        answers = {height, r.left, r.top, r.right, r.bottom};
    }
    return answers;
}

// Sets up all the DC state from the scene, clips, then runs one primitive. The returned answers
// are empty unless the primitive goes through measure. The DC must outlive this call's Selected
// values, which restore it on return.
std::vector<int32_t> draw(HDC dc, const Scene& s) {
    bool brushOwned = false;
    Selected pen(dc, CreatePen(s.penStyle, s.penWidth, s.penColor), true);
    Selected brush(dc, makeBrush(s, brushOwned), brushOwned);
    Selected font(dc, makeFont(s), true);
    SetTextColor(dc, s.textColor);
    SetBkMode(dc, s.backgroundMode);
    SetBkColor(dc, s.backgroundColor);
    SetROP2(dc, s.rop2);
    SetStretchBltMode(dc, s.stretchMode);
    // The mode matters where outlines cross: the centre of a five-pointed star stays open with
    // ALTERNATE and is filled with WINDING.
    SetPolyFillMode(dc, s.primitive == Primitive::PolygonWinding ? WINDING : ALTERNATE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    applyClip(dc, s);
    std::vector<POINT> pts;
    for (const ScenePoint& p : s.points) pts.push_back(POINT{p.x, p.y});
    // A point the scene does not give reads as (0, 0), so a RoundRect with two points gets a
    // corner ellipse of zero size.
    auto at = [&](size_t i) { return i < pts.size() ? pts[i] : POINT{0, 0}; };
    std::vector<int32_t> answers;
    switch (s.primitive) {
        case Primitive::Rectangle: Rectangle(dc, at(0).x, at(0).y, at(1).x, at(1).y); break;
        case Primitive::Ellipse: Ellipse(dc, at(0).x, at(0).y, at(1).x, at(1).y); break;
        case Primitive::RoundRect: RoundRect(dc, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y); break;
        case Primitive::PolygonAlternate:
        case Primitive::PolygonWinding: Polygon(dc, pts.data(), int(pts.size())); break;
        case Primitive::Polyline: Polyline(dc, pts.data(), int(pts.size())); break;
        case Primitive::LineTo:
            // LineTo draws from the current position and moves it, so each segment starts where
            // the last one ended; Polyline neither uses nor moves that position.
            MoveToEx(dc, at(0).x, at(0).y, nullptr);
            for (size_t i = 1; i < pts.size(); ++i) LineTo(dc, pts[i].x, pts[i].y);
            break;
        case Primitive::BitBlt:
        case Primitive::StretchBlt: {
            Canvas source(s.source, kSourceWidth, kSourceHeight);
            source.fill([&](int x, int y) { return sourcePixel(s, x, y); });
            // These colours belong to the source DC: when a colour source goes to a monochrome
            // target, GDI turns pixels equal to the source's background colour white and the
            // others black.
            SetBkColor(source.dc(), s.sourceBackground);
            SetTextColor(source.dc(), s.sourceText);
            // Point 0 is the target corner, point 1 a width and height rather than a second
            // corner, and point 2 the source corner. StretchBlt also takes the source size from
            // point 3.
            if (s.primitive == Primitive::BitBlt)
                BitBlt(dc, at(0).x, at(0).y, at(1).x, at(1).y, source.dc(), at(2).x, at(2).y, s.rop3);
            else
                StretchBlt(dc, at(0).x, at(0).y, at(1).x, at(1).y, source.dc(), at(2).x, at(2).y, at(3).x, at(3).y,
                           s.rop3);
            // The blit may still be batched, and source is destroyed at the end of this block, so
            // it has to finish here.
            GdiFlush();
            break;
        }
        // Point 1 is a size here: (10, 10) and (20, 5) cover x 10 to 29 and y 10 to 14. InvertRect
        // below reads the same pair as two corners.
        case Primitive::PatBlt: PatBlt(dc, at(0).x, at(0).y, at(1).x, at(1).y, s.rop3); break;
        case Primitive::InvertRect: {
            RECT r{at(0).x, at(0).y, at(1).x, at(1).y};
            InvertRect(dc, &r);
            break;
        }
        case Primitive::TextOut:
            // textFlags holds alignment flags for this primitive, but format flags for DrawText.
            SetTextAlign(dc, s.textFlags);
            TextOutA(dc, at(0).x, at(0).y, s.text.c_str(), int(s.text.size()));
            break;
        case Primitive::DrawText:
        case Primitive::Metrics:
        case Primitive::Extent: answers = measure(dc, s); break;
        case Primitive::FillRgn:
        case Primitive::InvertRgn: {
            // CombineRgn needs an existing region as its target, so the union starts from an empty
            // one. Points are taken in pairs and an odd last one is ignored: five points give two
            // rectangles.
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            for (size_t i = 0; i + 1 < pts.size(); i += 2) {
                HRGN r = CreateRectRgn(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
                CombineRgn(region, region, r, RGN_OR);
                DeleteObject(r);
            }
            // The brush is borrowed from the DC, where draw selected it, and must not be deleted
            // here.
            if (s.primitive == Primitive::FillRgn) FillRgn(dc, region, HBRUSH(GetCurrentObject(dc, OBJ_BRUSH)));
            else InvertRgn(dc, region);
            DeleteObject(region);
            break;
        }
    }
    GdiFlush();
    SelectClipRgn(dc, nullptr);
    return answers;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <scenes.txt> <pixels.bin>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ofstream out(argv[2], std::ios::binary);
    if (!in || !out) {
        std::fprintf(stderr, "cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    std::string line;
    while (std::getline(in, line)) {
        Scene s;
        // Skipped lines write nothing, so the blocks in the output follow the order of the scenes,
        // not the line numbers of the file.
        if (line.empty() || line[0] == '#') continue;
        if (!parseScene(line, s)) {
            std::fprintf(stderr, "bad scene line: %s\n", line.c_str());
            return 1;
        }
        Canvas surface(s.surface, kSceneWidth, kSceneHeight);
        if (!surface.ok()) {
            std::fprintf(stderr, "cannot make the surface of scene %d\n", s.id);
            return 1;
        }
        // The ground is laid before drawing because raster operations and transparent backgrounds
        // combine with what is already there.
        surface.fill([&](int x, int y) { return groundPixel(s, x, y); });
        std::vector<int32_t> answers = draw(surface.dc(), s);
        std::vector<uint32_t> pixels = surface.pixels();
        // The answers go into the copied pixels, after the surface has been read, so drawing
        // cannot overwrite them.
        if (measures(s.primitive)) putAnswers(answers, pixels.data());
        // At 96 x 72 pixels of 4 bytes each scene adds 27648 bytes, with no header, so a reader
        // finds scene n, counted from 0, at n * 27648.
        out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size() * sizeof(uint32_t)));
    }
    return out ? 0 : 1;
}
