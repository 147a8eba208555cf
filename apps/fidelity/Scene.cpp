/*
 * Turns scenes into one-line text records and back, and computes their starting ground and pixel
 * hashes. Writing and parsing share the name tables, whose order must follow the enums in Scene.h
 * because the enum value is the index. Each field before the points is a single word without
 * blanks, so a line can be split on whitespace first and each word scanned by itself.
 */
#include "Scene.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace vellum::fidelity {
namespace {

constexpr const char* kPrimitives[] = {"Rectangle", "Ellipse", "RoundRect", "PolygonAlternate",
                                       "PolygonWinding", "Polyline", "LineTo"};
constexpr const char* kBrushes[] = {"solid", "hatch", "hollow", "pattern"};
constexpr const char* kGrounds[] = {"plain", "noise"};

// The index is left untouched when the word is not found, so callers must test the result.
template <size_t N>
bool lookup(const char* const (&names)[N], const std::string& word, int& index) {
    for (size_t i = 0; i < N; ++i)
        if (word == names[i]) {
            index = int(i);
            return true;
        }
    return false;
}

}  // namespace

const char* primitiveName(Primitive p) { return kPrimitives[int(p)]; }

// id primitive pen=style,width,color brush=class,hatch,color,pattern text=color
// bk=mode,color rop=n ground=kind,value pts=x,y x,y ...
std::string formatScene(const Scene& s) {
    char head[320];
    std::snprintf(head, sizeof head,
                  "%d %s pen=%d,%d,%06X brush=%s,%d,%06X,%016llX text=%06X bk=%d,%06X rop=%d ground=%s,%06X pts=",
                  s.id, kPrimitives[int(s.primitive)], s.penStyle, s.penWidth, s.penColor, kBrushes[int(s.brush)],
                  s.hatch, s.brushColor, static_cast<unsigned long long>(s.patternBits), s.textColor,
                  s.backgroundMode, s.backgroundColor, s.rop2, kGrounds[int(s.ground)], s.groundValue);
    std::string line = head;
    for (size_t i = 0; i < s.points.size(); ++i) {
        if (i) line += ' ';
        line += std::to_string(s.points[i].x) + ',' + std::to_string(s.points[i].y);
    }
    return line;
}

bool parseScene(const std::string& line, Scene& s) {
    std::istringstream in(line);
    std::string primitive, pen, brush, text, bk, rop, ground, pts;
    // The last word read here holds pts= and the first point only; further points stay in the
    // stream for the loop below.
    if (!(in >> s.id >> primitive >> pen >> brush >> text >> bk >> rop >> ground >> pts)) return false;
    int index = 0;
    if (!lookup(kPrimitives, primitive, index)) return false;
    s.primitive = Primitive(index);
    unsigned color = 0;
    if (std::sscanf(pen.c_str(), "pen=%d,%d,%x", &s.penStyle, &s.penWidth, &color) != 3) return false;
    s.penColor = color;
    char brushName[16] = {};
    unsigned long long bits = 0;
    // The limit of 15 letters leaves room for the terminator in the 16-byte buffer.
    if (std::sscanf(brush.c_str(), "brush=%15[a-z],%d,%x,%llx", brushName, &s.hatch, &color, &bits) != 4) return false;
    if (!lookup(kBrushes, brushName, index)) return false;
    s.brush = BrushClass(index);
    s.brushColor = color;
    s.patternBits = bits;
    if (std::sscanf(text.c_str(), "text=%x", &color) != 1) return false;
    s.textColor = color;
    if (std::sscanf(bk.c_str(), "bk=%d,%x", &s.backgroundMode, &color) != 2) return false;
    s.backgroundColor = color;
    if (std::sscanf(rop.c_str(), "rop=%d", &s.rop2) != 1) return false;
    char groundName[16] = {};
    if (std::sscanf(ground.c_str(), "ground=%15[a-z],%x", groundName, &color) != 2) return false;
    if (!lookup(kGrounds, groundName, index)) return false;
    s.ground = Ground(index);
    s.groundValue = color;
    if (pts.rfind("pts=", 0) != 0) return false;
    s.points.clear();
    std::string xy = pts.substr(4);
    // The first pass uses the point cut from the pts= word, and clearing xy makes later passes
    // read from the stream. For "pts=1,2 3,4" the passes see "1,2" and then "3,4".
    while (!xy.empty() || in >> xy) {
        ScenePoint p;
        if (std::sscanf(xy.c_str(), "%d,%d", &p.x, &p.y) != 2) return false;
        s.points.push_back(p);
        xy.clear();
    }
    return !s.points.empty();
}

// The result must depend on the scene and position alone: drawing starts from these pixels and the
// reach test compares against them, so a mismatch would make untouched pixels look painted.
uint32_t groundPixel(const Scene& scene, int x, int y) {
    if (scene.ground == Ground::Plain) return scene.groundValue & 0xFFFFFFu;
    // A small integer hash: every pixel differs, so raster operations show what they read.
    uint32_t h = scene.groundValue * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h & 0xFFFFFFu;
}

uint64_t pixelHash(const uint32_t* pixels, int count) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (int i = 0; i < count; ++i) {
        uint32_t v = pixels[i] & 0xFFFFFFu;
        for (int b = 0; b < 3; ++b) {
            // Bytes are taken by shifting, low byte first, so the hash does not depend on the
            // machine's byte order: 0x00112233 feeds 33, 22, 11.
            h ^= (v >> (8 * b)) & 0xFFu;
            h *= 0x100000001B3ull;
        }
    }
    return h;
}

}  // namespace vellum::fidelity
