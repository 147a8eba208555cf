// One drawing scene of the fidelity comparison: a surface (32 bits, a 1-bit DIB section or a
// monochrome device bitmap) with its starting pixels and a single drawing call with its pen,
// brush, background mode, raster operation, font and clip. Plain standard C++, so that the
// reference program built for the other platform reads the same scene files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellum::fidelity {

constexpr int kSceneWidth = 96;
constexpr int kSceneHeight = 72;
constexpr int kScenePixels = kSceneWidth * kSceneHeight;

// Measuring scenes (DrawText, Metrics, Extent) put their answers in the last row: the first
// kAnswerSlots pixels hold the numbers (low 24 bits), the rest of the row is 0.
constexpr int kAnswerSlots = 16;
constexpr int kAnswerRow = kSceneHeight - 1;

enum class Primitive {
    Rectangle, Ellipse, RoundRect, PolygonAlternate, PolygonWinding, Polyline, LineTo,
    BitBlt, StretchBlt, PatBlt, InvertRect,  // blits
    TextOut, DrawText, Metrics, Extent,      // text
    FillRgn, InvertRgn                       // regions (of the clip rectangles)
};
enum class BrushClass { Solid, Hatch, Hollow, Pattern };
enum class Ground { Plain, Noise };
// A 1-bit DIB section has a black and white colour table; a monochrome device bitmap
// (CreateBitmap with one plane of one bit) maps through the text and background colours.
enum class Surface { Rgb32, Dib1, Mono1 };

// A clip operation: 'r' rectangles joined into the region selected first, then 'i'
// IntersectClipRect and 'e' ExcludeClipRect in order.
struct ClipRect {
    char op = 'r';
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct ScenePoint {
    int32_t x = 0, y = 0;
};

// Colours are 0x00BBGGRR.
struct Scene {
    int id = 0;
    Primitive primitive = Primitive::Rectangle;
    int penStyle = 0;
    int penWidth = 0;
    uint32_t penColor = 0;
    BrushClass brush = BrushClass::Solid;
    int hatch = 0;
    uint32_t brushColor = 0xFFFFFF;
    uint64_t patternBits = 0;  // 8 rows of 8 bits, row 0 in the low byte, bit 7 = column 0, set = white
    uint32_t textColor = 0;
    int backgroundMode = 2;    // 1 transparent, 2 opaque
    uint32_t backgroundColor = 0xFFFFFF;
    int rop2 = 13;
    Ground ground = Ground::Plain;
    uint32_t groundValue = 0xFFFFFF;  // the colour, or the noise seed
    Surface surface = Surface::Rgb32;
    // Blits: the source surface (kSourceWidth x kSourceHeight), its pixels' seed and its
    // DC's background and text colours; the ternary raster operation and the stretch mode.
    Surface source = Surface::Rgb32;
    uint32_t sourceSeed = 0;
    uint32_t sourceBackground = 0xFFFFFF;
    uint32_t sourceText = 0;
    uint32_t rop3 = 0xCC0020;
    int stretchMode = 3;
    // Text: a face of kFaces, the LOGFONT height, weight, italic, underline and strike-out;
    // the text (Windows-1252 bytes), DrawText's flags or TextOut's alignment.
    int face = 0;
    int fontHeight = -12;
    int fontWeight = 400;
    int italic = 0, underline = 0, strikeOut = 0;
    std::string text;
    uint32_t textFlags = 0;
    std::vector<ClipRect> clip;
    // Rectangle, Ellipse, InvertRect: two corners; RoundRect: two corners and the corner size;
    // polygons and polylines: the vertices; LineTo: the start and each end point; BitBlt:
    // the destination, the size and the source origin; StretchBlt: the destination, its
    // size, the source origin and its size; PatBlt: the place and the size; TextOut: the
    // place; DrawText: the box's corners.
    std::vector<ScenePoint> points;
};

constexpr int kSourceWidth = 40;
constexpr int kSourceHeight = 30;
constexpr const char* kFaces[] = {"Arial", "Times New Roman", "Courier New", "Liberation Sans", "Liberation Serif",
                                  "Liberation Mono", "MS Sans Serif"};
constexpr int kFaceCount = int(sizeof kFaces / sizeof kFaces[0]);

const char* primitiveName(Primitive p);
bool isBlit(Primitive p);
bool isText(Primitive p);
bool measures(Primitive p);  // answers in the last row
bool isOneBit(Surface s);

// One line of text per scene; parse returns false for a malformed line.
std::string formatScene(const Scene& scene);
bool parseScene(const std::string& line, Scene& scene);

// The surface's starting pixel at (x, y), 0x00BBGGRR; black or white on 1-bit surfaces.
uint32_t groundPixel(const Scene& scene, int x, int y);
// The blit source's pixel at (x, y): black, white, the source background colour or a colour
// of the seed; black or white on 1-bit sources.
uint32_t sourcePixel(const Scene& scene, int x, int y);

// Writes a measuring scene's answers into the last row of its pixels.
void putAnswers(const std::vector<int32_t>& answers, uint32_t* pixels);

// FNV-1a over the pixels (0x00BBGGRR, low 24 bits of each).
uint64_t pixelHash(const uint32_t* pixels, int count);

}  // namespace vellum::fidelity
