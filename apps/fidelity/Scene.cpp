/*
 * Turns scenes into lines of text and back, and computes their starting and source pixels by
 * formula, so programs that read the same line get the same pixels without sharing images. The
 * writer and the parser must agree on field names, order and number bases, and both go through the
 * same name tables. Pixels are compared, hashed and stored by their low 24 bits.
 */
#include "Scene.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace vellum::fidelity {
namespace {

// Each name table is indexed by its enum's value and searched when reading, so its entries must
// stay in the enum's order.
constexpr const char* kPrimitives[] = {"Rectangle", "Ellipse",   "RoundRect",  "PolygonAlternate", "PolygonWinding",
                                       "Polyline",  "LineTo",    "BitBlt",     "StretchBlt",       "PatBlt",
                                       "InvertRect", "TextOut",  "DrawText",   "Metrics",          "Extent",
                                       "FillRgn",   "InvertRgn"};
constexpr const char* kSurfaces[] = {"32", "dib1", "mono1"};
constexpr const char* kBrushes[] = {"solid", "hatch", "hollow", "pattern"};
constexpr const char* kGrounds[] = {"plain", "noise"};

// The array's size is deduced, so a longer table needs no change here. On failure index keeps its
// old value.
template <size_t N>
bool lookup(const char* const (&names)[N], const std::string& word, int& index) {
    for (size_t i = 0; i < N; ++i)
        if (word == names[i]) {
            index = int(i);
            return true;
        }
    return false;
}

// Hex keeps a text with spaces in one word, as the parser splits the line at blanks: "A b" becomes
// 412062. The unsigned loop variable keeps bytes above 7F from being sign-extended.
std::string hexText(const std::string& text) {
    std::string out;
    char b[3];
    for (unsigned char c : text) {
        std::snprintf(b, sizeof b, "%02X", c);
        out += b;
    }
    return out;
}

bool unhexText(const std::string& hex, std::string& text) {
    if (hex.size() % 2) return false;
    text.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        if (std::sscanf(hex.substr(i, 2).c_str(), "%2x", &v) != 1) return false;
        text += char(v);
    }
    return true;
}

// Fields after the fixed ones, each written only when it differs from its default.
void formatOptional(const Scene& s, std::string& line) {
    char b[160];
    if (s.surface != Surface::Rgb32) line += std::string(" surface=") + kSurfaces[int(s.surface)];
    // The whole group is written for these primitives whatever its values, so PatBlt and
    // InvertRect carry their rop3 even though they name a source too.
    if (isBlit(s.primitive) || s.primitive == Primitive::FillRgn) {
        std::snprintf(b, sizeof b, " src=%s,%X,%06X,%06X rop3=%06X stretch=%d", kSurfaces[int(s.source)],
                      s.sourceSeed, s.sourceBackground, s.sourceText, s.rop3, s.stretchMode);
        line += b;
    }
    if (isText(s.primitive)) {
        std::snprintf(b, sizeof b, " font=%d,%d,%d,%d,%d,%d flags=%X str=", s.face, s.fontHeight, s.fontWeight,
                      s.italic, s.underline, s.strikeOut, s.textFlags);
        // The hex text is appended outside b, so its length is not bound by the buffer.
        line += b + hexText(s.text);
    }
    if (!s.clip.empty()) {
        line += " clip=";
        for (size_t i = 0; i < s.clip.size(); ++i) {
            const ClipRect& c = s.clip[i];
            std::snprintf(b, sizeof b, "%s%c:%d,%d,%d,%d", i ? ";" : "", c.op, c.left, c.top, c.right, c.bottom);
            line += b;
        }
    }
}

// The list's order is kept, because the operations apply one after another. An empty list gives no
// clip, and a semicolon after the last item is accepted.
bool parseClip(const std::string& list, std::vector<ClipRect>& clip) {
    clip.clear();
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find(';', at);
        std::string item = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
        ClipRect c;
        if (std::sscanf(item.c_str(), "%c:%d,%d,%d,%d", &c.op, &c.left, &c.top, &c.right, &c.bottom) != 5) return false;
        if (c.op != 'r' && c.op != 'i' && c.op != 'e') return false;
        clip.push_back(c);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return true;
}

// Tries each known field in turn, so optional fields may come in any order and a repeated one
// replaces the earlier. An unknown word makes the line malformed. A failed match may already have
// stored some numbers in s.
bool parseOptional(const std::string& word, Scene& s) {
    int index = 0;
    char name[16] = {};
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (word.rfind("surface=", 0) == 0) {
        if (!lookup(kSurfaces, word.substr(8), index)) return false;
        s.surface = Surface(index);
        return true;
    }
    // The character set ends the name at the comma, and the limit of 15 leaves room for the
    // terminator.
    if (std::sscanf(word.c_str(), "src=%15[a-z0-9],%x,%x,%x", name, &a, &b, &c) == 4) {
        if (!lookup(kSurfaces, name, index)) return false;
        s.source = Surface(index);
        s.sourceSeed = a, s.sourceBackground = b, s.sourceText = c;
        return true;
    }
    if (std::sscanf(word.c_str(), "rop3=%x", &d) == 1) return s.rop3 = d, true;
    if (std::sscanf(word.c_str(), "stretch=%d", &s.stretchMode) == 1) return true;
    if (std::sscanf(word.c_str(), "font=%d,%d,%d,%d,%d,%d", &s.face, &s.fontHeight, &s.fontWeight, &s.italic,
                    &s.underline, &s.strikeOut) == 6)
        return s.face >= 0 && s.face < kFaceCount;
    if (std::sscanf(word.c_str(), "flags=%x", &d) == 1) return s.textFlags = d, true;
    if (word.rfind("str=", 0) == 0) return unhexText(word.substr(4), s.text);
    if (word.rfind("clip=", 0) == 0) return parseClip(word.substr(5), s.clip);
    return false;
}

}  // namespace

const char* primitiveName(Primitive p) { return kPrimitives[int(p)]; }

// These tests compare enum positions, so a new primitive must be placed inside or outside the
// ranges on purpose. DrawText, Metrics and Extent are both text and measuring, while TextOut is
// text only.
bool isBlit(Primitive p) { return p >= Primitive::BitBlt && p <= Primitive::InvertRect; }
bool isText(Primitive p) { return p >= Primitive::TextOut && p <= Primitive::Extent; }
bool measures(Primitive p) { return p >= Primitive::DrawText && p <= Primitive::Extent; }
bool isOneBit(Surface s) { return s != Surface::Rgb32; }

// id primitive pen=style,width,color brush=class,hatch,color,pattern text=color
// bk=mode,color rop=n ground=kind,value [surface=kind] [src=kind,seed,bk,text rop3=hex
// stretch=n] [font=face,height,weight,italic,underline,strikeout flags=hex str=hexbytes]
// [clip=op:l,t,r,b;...] pts=x,y x,y ...
std::string formatScene(const Scene& s) {
    char head[320];
    std::snprintf(head, sizeof head,
                  "%d %s pen=%d,%d,%06X brush=%s,%d,%06X,%016llX text=%06X bk=%d,%06X rop=%d ground=%s,%06X",
                  s.id, kPrimitives[int(s.primitive)], s.penStyle, s.penWidth, s.penColor, kBrushes[int(s.brush)],
                  s.hatch, s.brushColor, static_cast<unsigned long long>(s.patternBits), s.textColor,
                  s.backgroundMode, s.backgroundColor, s.rop2, kGrounds[int(s.ground)], s.groundValue);
    std::string line = head;
    formatOptional(s, line);
    // The points come last because they are separated by blanks and run to the end of the line.
    line += " pts=";
    for (size_t i = 0; i < s.points.size(); ++i) {
        if (i) line += ' ';
        line += std::to_string(s.points[i].x) + ',' + std::to_string(s.points[i].y);
    }
    return line;
}

// Expects a freshly made scene: an optional field missing from the line keeps what s already held.
// After false, s may be partly filled.
bool parseScene(const std::string& line, Scene& s) {
    std::istringstream in(line);
    std::string primitive, pen, brush, text, bk, rop, ground, pts;
    if (!(in >> s.id >> primitive >> pen >> brush >> text >> bk >> rop >> ground)) return false;
    // Stops with the first point's word in pts. If the line ends before that, the prefix check
    // further down refuses it.
    while (in >> pts && pts.rfind("pts=", 0) != 0)
        if (!parseOptional(pts, s)) return false;
    int index = 0;
    if (!lookup(kPrimitives, primitive, index)) return false;
    s.primitive = Primitive(index);
    // The scans write to plain unsigned variables that match %x, and the values are then copied
    // into the fixed-width fields.
    unsigned color = 0;
    if (std::sscanf(pen.c_str(), "pen=%d,%d,%x", &s.penStyle, &s.penWidth, &color) != 3) return false;
    s.penColor = color;
    char brushName[16] = {};
    unsigned long long bits = 0;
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
    // The first point is attached to the prefix and the others are read from the stream; clearing
    // xy makes the loop move on. For "pts=1,2 3,4" it takes 1,2 and then 3,4.
    while (!xy.empty() || in >> xy) {
        ScenePoint p;
        if (std::sscanf(xy.c_str(), "%d,%d", &p.x, &p.y) != 2) return false;
        s.points.push_back(p);
        xy.clear();
    }
    return !s.points.empty() || s.primitive == Primitive::Metrics;
}

namespace {

// A small integer hash: every pixel differs, so raster operations show what they read.
uint32_t noise(uint32_t seed, int x, int y) {
    // Unsigned arithmetic wraps, so the result is the same on every platform. Changing a constant
    // changes every noise ground and every source, and stored reference pixels would no longer
    // match.
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// The three channels are summed against just over half of 765: grey 128 gives 384 and turns white,
// grey 127 gives 381 and turns black.
uint32_t blackOrWhite(uint32_t c) { return (c & 0xFFu) + ((c >> 8) & 0xFFu) + ((c >> 16) & 0xFFu) >= 383 ? 0xFFFFFFu : 0u; }

}  // namespace

uint32_t groundPixel(const Scene& scene, int x, int y) {
    if (isOneBit(scene.surface)) {
        if (scene.ground == Ground::Plain) return blackOrWhite(scene.groundValue);
        return (noise(scene.groundValue, x, y) >> 7) & 1u ? 0xFFFFFFu : 0u;
    }
    if (scene.ground == Ground::Plain) return scene.groundValue & 0xFFFFFFu;
    return noise(scene.groundValue, x, y) & 0xFFFFFFu;
}

uint32_t sourcePixel(const Scene& scene, int x, int y) {
    // Changing the seed keeps a source from repeating the ground's noise when both are given the
    // same number.
    uint32_t h = noise(scene.sourceSeed ^ 0x5A5A5A5Au, x, y);
    if (isOneBit(scene.source)) return (h >> 9) & 1u ? 0xFFFFFFu : 0u;
    // Bits 24 and 25 make the choice, apart from the 24 bits that serve as the colour.
    switch ((h >> 24) & 3u) {
        case 0: return 0;
        case 1: return 0xFFFFFF;
        case 2: return scene.sourceBackground & 0xFFFFFFu;
        default: return h & 0xFFFFFFu;
    }
}

void putAnswers(const std::vector<int32_t>& answers, uint32_t* pixels) {
    uint32_t* row = pixels + kAnswerRow * kSceneWidth;
    // The whole row is overwritten: answers past the slots are dropped and unused pixels become 0.
    // A negative answer keeps its low 24 bits, so -1 is stored as FFFFFF.
    for (int i = 0; i < kSceneWidth; ++i)
        row[i] = i < kAnswerSlots && size_t(i) < answers.size() ? uint32_t(answers[size_t(i)]) & 0xFFFFFFu : 0u;
}

uint64_t pixelHash(const uint32_t* pixels, int count) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (int i = 0; i < count; ++i) {
        // The top byte is masked off, so pixels differing only there hash alike. Taking bytes by
        // shifts, lowest first, makes the hash independent of the machine's byte order.
        uint32_t v = pixels[i] & 0xFFFFFFu;
        for (int b = 0; b < 3; ++b) {
            h ^= (v >> (8 * b)) & 0xFFu;
            h *= 0x100000001B3ull;
        }
    }
    return h;
}

}  // namespace vellum::fidelity
