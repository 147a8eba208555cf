// One drawing scene of the fidelity comparison: a surface background and a single drawing
// call with its pen, brush, background mode and raster operation. Plain standard C++, so
// that the reference program built for the other platform reads the same scene files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellum::fidelity {

constexpr int kSceneWidth = 96;
constexpr int kSceneHeight = 72;
constexpr int kScenePixels = kSceneWidth * kSceneHeight;

enum class Primitive { Rectangle, Ellipse, RoundRect, PolygonAlternate, PolygonWinding, Polyline, LineTo };
enum class BrushClass { Solid, Hatch, Hollow, Pattern };
enum class Ground { Plain, Noise };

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
    // Rectangle, Ellipse: two corners; RoundRect: two corners and the corner size;
    // polygons and polylines: the vertices; LineTo: the start and each end point.
    std::vector<ScenePoint> points;
};

const char* primitiveName(Primitive p);

// One line of text per scene; parse returns false for a malformed line.
std::string formatScene(const Scene& scene);
bool parseScene(const std::string& line, Scene& scene);

// The surface's starting pixel at (x, y), 0x00BBGGRR.
uint32_t groundPixel(const Scene& scene, int x, int y);

// FNV-1a over the pixels (0x00BBGGRR, low 24 bits of each).
uint64_t pixelHash(const uint32_t* pixels, int count);

}  // namespace vellum::fidelity
