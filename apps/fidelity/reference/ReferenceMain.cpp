// The reference side of the fidelity comparison: draws every scene of a scene file with the
// Windows graphics device interface into a 32-bit DIB section and writes the pixels
// (0x00BBGGRR, 96 x 72 per scene, top row first) to the output file. Built with mingw and
// run under wine by scripts/fidelity; it is not part of the library.
//
// usage: fidelity-reference.exe <scenes.txt> <pixels.bin>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../Scene.h"

using namespace vellum::fidelity;

namespace {

// Selects an object for the lifetime of this value and deletes it afterwards.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned) {
        // The object selected before is kept, because a device context must not still hold the new
        // one when it is deleted.
        previous_ = SelectObject(dc, object);
    }
    ~Selected() {
        // Deselecting comes first: GDI does not delete a pen or brush properly while it is
        // selected.
        SelectObject(dc_, previous_);
        if (owned_) DeleteObject(object_);
    }
    // A copy would restore and delete the same object a second time.
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_, previous_;
    bool owned_;
};

// Sets `owned` to tell the caller whether the brush has to be deleted; stock objects belong to the
// system and are not.
HBRUSH makeBrush(const Scene& s, bool& owned) {
    owned = true;
    switch (s.brush) {
        case BrushClass::Solid: return CreateSolidBrush(s.brushColor);
        case BrushClass::Hatch: return CreateHatchBrush(s.hatch, s.brushColor);
        case BrushClass::Hollow: owned = false; return HBRUSH(GetStockObject(NULL_BRUSH));
        case BrushClass::Pattern: {
            // Monochrome rows are padded to 16 bits.
            WORD rows[8];
            // Byte y of the pattern is row y. The low byte of the word comes first in memory and
            // holds the eight pixels; the high byte is the padding. For 0x0201, row 0 is 0x01, its
            // rightmost pixel set, and row 1 is 0x02.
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

// Sets every drawing attribute the scene names before the shape is drawn, because the device
// context is shared by all scenes and would otherwise carry values over from the one before.
void draw(HDC dc, const Scene& s) {
    bool brushOwned = false;
    Selected pen(dc, CreatePen(s.penStyle, s.penWidth, s.penColor), true);
    Selected brush(dc, makeBrush(s, brushOwned), brushOwned);
    // A monochrome pattern takes its colours from the device context: 0 bits get the text colour
    // and 1 bits the background colour.
    SetTextColor(dc, s.textColor);
    SetBkMode(dc, s.backgroundMode);
    SetBkColor(dc, s.backgroundColor);
    SetROP2(dc, s.rop2);
    SetPolyFillMode(dc, s.primitive == Primitive::PolygonWinding ? WINDING : ALTERNATE);
    // Hatches and patterns are aligned to the surface's corner, not to the shape.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    std::vector<POINT> pts;
    for (const ScenePoint& p : s.points) pts.push_back(POINT{p.x, p.y});
    // A missing point reads as (0, 0), so a scene with too few points does not index past the end
    // of the list.
    auto at = [&](size_t i) { return i < pts.size() ? pts[i] : POINT{0, 0}; };
    switch (s.primitive) {
        case Primitive::Rectangle: Rectangle(dc, at(0).x, at(0).y, at(1).x, at(1).y); break;
        case Primitive::Ellipse: Ellipse(dc, at(0).x, at(0).y, at(1).x, at(1).y); break;
        case Primitive::RoundRect: RoundRect(dc, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y); break;
        case Primitive::PolygonAlternate:
        case Primitive::PolygonWinding: Polygon(dc, pts.data(), int(pts.size())); break;
        case Primitive::Polyline: Polyline(dc, pts.data(), int(pts.size())); break;
        case Primitive::LineTo:
            // Each LineTo starts at the current position that the call before it left, so only the
            // first point needs a move.
            MoveToEx(dc, at(0).x, at(0).y, nullptr);
            for (size_t i = 1; i < pts.size(); ++i) LineTo(dc, pts[i].x, pts[i].y);
            break;
    }
    // GDI may batch its calls; the caller reads the pixels through a pointer and needs them
    // finished.
    GdiFlush();
}

}  // namespace

// Returns 2 for wrong usage and 1 for a file, surface or scene line that fails. All scenes are
// drawn on one surface, one after another.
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
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kSceneWidth;
    info.bmiHeader.biHeight = -kSceneHeight;  // top row first
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so pixel (x, y) lies at y * width + x.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    // `bits` points into memory that belongs to the bitmap and is valid until the bitmap is
    // deleted.
    HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !surface || !bits) {
        std::fprintf(stderr, "cannot make a DIB section\n");
        return 1;
    }
    HGDIOBJ previous = SelectObject(dc, surface);
    auto* pixels = static_cast<uint32_t*>(bits);
    std::vector<uint32_t> row(kScenePixels);
    std::string line;
    int drawn = 0;
    while (std::getline(in, line)) {
        Scene s;
        // Blank lines and comments write no pixels, so the output holds one block for each scene
        // line, in file order.
        if (line.empty() || line[0] == '#') continue;
        if (!parseScene(line, s)) {
            std::fprintf(stderr, "bad scene line: %s\n", line.c_str());
            return 1;
        }
        // Drawing still pending must be finished before the program writes to the bitmap's memory
        // itself.
        GdiFlush();
        // The DIB holds 0x00RRGGBB; scenes speak 0x00BBGGRR.
        auto swap = [](uint32_t c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); };
        // Every pixel is painted anew, so nothing of the previous scene shows through. The swap is
        // its own inverse, 0x112233 becoming 0x332211 and back, and so serves for both directions.
        for (int y = 0; y < kSceneHeight; ++y)
            for (int x = 0; x < kSceneWidth; ++x) pixels[y * kSceneWidth + x] = swap(groundPixel(s, x, y));
        draw(dc, s);
        // `row` holds the whole scene, not one line of it. The top byte, which GDI does not keep
        // meaningful, comes out as 0.
        for (int i = 0; i < kScenePixels; ++i) row[size_t(i)] = swap(pixels[i] & 0xFFFFFFu);
        // Blocks follow each other without a header: 96 * 72 pixels of 4 bytes, 27648 bytes a
        // scene.
        out.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size() * sizeof(uint32_t)));
        ++drawn;
    }
    // The bitmap is taken out of the device context before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(surface);
    DeleteDC(dc);
    return out ? 0 : 1;
}
