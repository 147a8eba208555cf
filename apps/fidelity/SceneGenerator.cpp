/*
 * Builds lists of scenes from a seed, one maker function per family. generate() creates a single
 * Dice and passes it through each maker in turn, so every random draw shifts what follows: adding,
 * removing or reordering one changes the later scenes of that seed. Makers build on each other:
 * monoShape() starts from shape() and overrides fields, and clipped() takes a scene from any other
 * random maker and adds a clip. The "kinds" family uses no dice and returns two fixed scenes.
 */
#include "SceneGenerator.h"

#include <array>
#include <random>
#include <utility>

namespace vellum::fidelity {
namespace {

// Wraps the generator behind a few kinds of draw. The standard fixes the mt19937 sequence but not
// how its distributions map it, so range() does its own mapping with a remainder.
class Dice {
public:
    explicit Dice(uint32_t seed) : rng_(seed) {}
    // hi must not be below lo: hi = lo - 1 would divide by zero. For 0 to 9 the remainder is taken
    // by 10, giving 0 to 9.
    int32_t range(int32_t lo, int32_t hi) { return lo + int32_t(rng_() % uint32_t(hi - lo + 1)); }  // inclusive
    bool chance(int percent) { return range(0, 99) < percent; }
    uint32_t color() { return rng_() & 0xFFFFFFu; }
    uint64_t bits() { return (uint64_t(rng_()) << 32) | rng_(); }

private:
    std::mt19937 rng_;
};

// Small extents are frequent: the edge cases live there.
int32_t extent(Dice& d, int32_t largest) { return d.chance(25) ? d.range(0, 4) : d.range(0, largest); }

// Swapping left with right or top with bottom keeps the box's area but reverses its corners, so
// code using the points must expect negative differences. Extents can be zero.
void box(Dice& d, Scene& s) {
    int32_t l = d.range(-8, 88), t = d.range(-8, 64);
    int32_t r = l + extent(d, 64), b = t + extent(d, 48);
    if (d.chance(15)) std::swap(l, r);
    if (d.chance(15)) std::swap(t, b);
    s.points = {{l, t}, {r, b}};
}

// Elements of a braced list are evaluated left to right, so x is always drawn before y. Function
// arguments would have no such fixed order.
ScenePoint anywhere(Dice& d) { return {d.range(-10, kSceneWidth + 10), d.range(-10, kSceneHeight + 10)}; }

// A chain of points; some steps are horizontal, vertical or diagonal.
void chain(Dice& d, Scene& s, int count) {
    s.points.clear();
    ScenePoint p{d.range(-4, kSceneWidth + 4), d.range(-4, kSceneHeight + 4)};
    s.points.push_back(p);
    for (int i = 1; i < count; ++i) {
        ScenePoint q = anywhere(d);
        // Four of ten steps are special: horizontal, vertical, 45 degrees or tiny. For the
        // diagonal, p = (10,20) and q.x = 15 give q.y = 25 or 15, which may fall outside the range
        // of anywhere().
        switch (d.range(0, 9)) {
            case 0: q.y = p.y; break;
            case 1: q.x = p.x; break;
            case 2: q.y = p.y + (q.x - p.x) * (d.chance(50) ? 1 : -1); break;
            case 3: q = {p.x + d.range(-3, 3), p.y + d.range(-3, 3)}; break;
            default: break;
        }
        s.points.push_back(q);
        p = q;
    }
}

void pen(Dice& d, Scene& s) {
    int roll = d.range(0, 99);
    // The shares are 30% width 0, 25% width 1, 30% widths 2 to 6 and 15% widths 7 to 14.
    s.penWidth = roll < 30 ? 0 : roll < 55 ? 1 : roll < 85 ? d.range(2, 6) : d.range(7, 14);
    // Style 0 comes up about 40% of the time: 30% directly, plus one in seven of the remaining
    // 70%.
    s.penStyle = d.chance(30) ? 0 : d.range(0, 6);
    s.penColor = d.color();
}

void brush(Dice& d, Scene& s) {
    int roll = d.range(0, 99);
    s.brush = roll < 30 ? BrushClass::Solid : roll < 65 ? BrushClass::Hatch : roll < 80 ? BrushClass::Hollow
                                                                                        : BrushClass::Pattern;
    s.hatch = s.brush == BrushClass::Hatch ? d.range(0, 5) : 0;
    s.brushColor = d.color();
    s.patternBits = s.brush == BrushClass::Pattern ? d.bits() : 0;
    // Shapes draw no text but still need this colour: GDI paints a monochrome pattern brush in the
    // context's text and background colours.
    s.textColor = d.color();
}

Scene shape(Dice& d, int id) {
    Scene s;
    s.id = id;
    // The cast expects the seven shape primitives to be the first enumerators, matching the cases
    // below. Any other value would leave the scene without points.
    s.primitive = Primitive(d.range(0, 6));
    pen(d, s);
    brush(d, s);
    s.backgroundMode = d.chance(50) ? 1 : 2;
    s.backgroundColor = d.chance(20) ? 0xFFFFFF : d.color();
    s.rop2 = d.chance(45) ? 13 : d.range(1, 16);
    int ground = d.range(0, 9);
    // Half the scenes get noise, with the value drawn as a colour; 30% get plain white and 20% a
    // plain random colour.
    s.ground = ground < 5 ? Ground::Noise : Ground::Plain;
    s.groundValue = ground < 5 ? d.color() : ground < 8 ? 0xFFFFFF : d.color();
    switch (s.primitive) {
        case Primitive::Rectangle:
        case Primitive::Ellipse: box(d, s); break;
        case Primitive::RoundRect: {
            box(d, s);
            int32_t w = s.points[1].x - s.points[0].x, h = s.points[1].y - s.points[0].y;
            // The box may be reversed, and a negative width would break range(): w = -30 would ask
            // for 0 to -24. Made positive, it gives corner sizes 0 to 36, so a corner can be
            // larger than its box.
            w = w < 0 ? -w : w, h = h < 0 ? -h : h;
            s.points.push_back({d.chance(20) ? d.range(0, 3) : d.range(0, w + 6),
                                d.chance(20) ? d.range(0, 3) : d.range(0, h + 6)});
            break;
        }
        case Primitive::PolygonAlternate:
        case Primitive::PolygonWinding: chain(d, s, d.range(3, 8)); break;
        case Primitive::Polyline: chain(d, s, d.range(2, 6)); break;
        case Primitive::LineTo: chain(d, s, d.range(2, 4)); break;
        default: break;
    }
    return s;
}

// A colour as 1-bit surfaces see them: pure black or white, the background colour, or any.
uint32_t oneBitColor(Dice& d, uint32_t background) {
    switch (d.range(0, 5)) {
        case 0: return 0x000000;
        case 1: return 0xFFFFFF;
        case 2: return background;
        default: return d.color();
    }
}

// Takes a complete shape and replaces its surface, colours and ground. The background colour must
// be set first, because oneBitColor() may return it for the pen, brush or text.
Scene monoShape(Dice& d, int id) {
    Scene s = shape(d, id);
    s.surface = d.chance(50) ? Surface::Dib1 : Surface::Mono1;
    s.backgroundColor = d.chance(30) ? 0xFFFFFF : d.chance(30) ? 0 : d.color();
    s.penColor = oneBitColor(d, s.backgroundColor);
    s.brushColor = oneBitColor(d, s.backgroundColor);
    s.textColor = oneBitColor(d, s.backgroundColor);
    int ground = d.range(0, 3);
    s.ground = ground == 0 ? Ground::Noise : Ground::Plain;
    s.groundValue = ground == 0 ? d.color() : ground == 1 ? 0 : 0xFFFFFF;
    return s;
}

Surface anySurface(Dice& d) { return Surface(d.range(0, 2)); }

// The raster operations the kinds, the library and the usual masking tricks use.
constexpr uint32_t kSourceRops[] = {0xCC0020, 0x8800C6, 0x660046, 0xEE0086, 0x440328, 0x330008,
                                    0x1100A6, 0xBB0226, 0xC000CA, 0xB8074A, 0xE20746};
// blit() picks from this table with 0 to 6 and from the one above with 0 to 10, so a change in
// either length needs the same change there.
constexpr uint32_t kPatternRops[] = {0xF00021, 0x5A0049, 0x550009, 0x000042, 0xFF0062, 0x0F0001, 0xA000C9};

int32_t signedExtent(Dice& d, int32_t largest) {
    // Zero comes only from the small branch, in about 5% of draws. A negative extent runs left or
    // up from the origin.
    int32_t e = d.chance(20) ? d.range(0, 3) : d.range(1, largest);
    return d.chance(20) ? -e : e;
}

// A scene of one of four primitives, by their shares in percent (the last takes the rest).
Scene sceneOf(Dice& d, int id, const std::array<Primitive, 4>& primitives, int first, int second, int third) {
    Scene s;
    s.id = id;
    int roll = d.range(0, 99);
    // The shares are added up as thresholds. With 35, 40 and 15, rolls 0 to 34 pick the first
    // primitive, 35 to 74 the second, 75 to 89 the third and 90 to 99 the fourth.
    s.primitive = primitives[roll < first ? 0 : roll < first + second ? 1 : roll < first + second + third ? 2 : 3];
    return s;
}

Scene blit(Dice& d, int id) {
    Scene s = sceneOf(d, id, {Primitive::BitBlt, Primitive::StretchBlt, Primitive::PatBlt, Primitive::InvertRect}, 35,
                      40, 15);
    s.surface = anySurface(d);
    s.source = anySurface(d);
    s.sourceSeed = d.color();
    s.sourceBackground = d.chance(40) ? 0xFFFFFF : d.color();
    s.sourceText = d.chance(40) ? 0 : d.color();
    s.penStyle = 5;
    brush(d, s);
    // A hollow brush would leave the pattern operations no colour to paint. The change keeps the
    // brush colour already drawn and raises the solid share from 30% to 45%.
    if (s.brush == BrushClass::Hollow) s.brush = BrushClass::Solid;
    s.backgroundMode = d.chance(50) ? 1 : 2;
    s.backgroundColor = d.chance(30) ? 0xFFFFFF : d.color();
    if (d.chance(30)) s.textColor = 0;
    s.stretchMode = d.range(1, 3);
    int ground = d.range(0, 3);
    s.ground = ground < 2 ? Ground::Noise : Ground::Plain;
    s.groundValue = ground < 3 ? d.color() : 0xFFFFFF;
    bool pattern = s.primitive == Primitive::PatBlt || d.chance(15);
    // PatBlt has no source, so it only takes pattern operations; 15% of the other calls use them
    // too. Among source operations the first entry gets 40% outright, plus one in eleven of the
    // rest.
    s.rop3 = pattern ? kPatternRops[d.range(0, 6)] : kSourceRops[d.chance(40) ? 0 : d.range(0, 10)];
    ScenePoint at{d.range(-10, 80), d.range(-10, 60)};
    switch (s.primitive) {
        case Primitive::BitBlt:
            s.points = {at, {signedExtent(d, 44), signedExtent(d, 34)}, {d.range(-6, 30), d.range(-6, 24)}};
            break;
        case Primitive::StretchBlt:
            s.points = {at, {signedExtent(d, 70), signedExtent(d, 50)}, {d.range(-4, 34), d.range(-4, 26)},
                        {signedExtent(d, 40), signedExtent(d, 30)}};
            if (d.chance(25)) s.points[3] = {s.points[1].x / 2, s.points[1].y / 2};  // a whole-factor enlargement
            // Uses the source extent as the line above left it. If both apply, a target width of
            // 40 sets the source to 20 and then becomes 10 itself, so the reduction wins.
            if (d.chance(25)) s.points[1] = {s.points[3].x / 2, s.points[3].y / 2};  // a whole-factor reduction
            break;
        case Primitive::PatBlt: s.points = {at, {signedExtent(d, 60), signedExtent(d, 50)}}; break;
        // InvertRect takes corners, not an extent, so the extent is added to the origin; a
        // negative one gives a reversed rectangle.
        default: s.points = {at, {at.x + signedExtent(d, 50), at.y + signedExtent(d, 40)}}; break;
    }
    return s;
}

// The ampersands exercise DrawText's prefix handling, and the long run of m is a word too wide for
// many boxes. A hex escape takes in every hex digit after it; here the t ends it.
constexpr const char* kWords[] = {"Note",   "the",  "annotation", "layer",    "wide",  "Wednesday", "a",
                                  "of",     "page", "Illustrious", "mmmmmmmmmmmmmmmmmmm", "I", "WW", "x",
                                  "review", "&File", "a&b", "&&", "fi", "AVAVA", "jQy", "12:45", "\xE9t\xE9"};

std::string words(Dice& d, int count, bool breaks) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) {
            // Without breaks the separator is fixed at a single space and no die is rolled. With
            // breaks, CRLF, tab, LF and a double space each get one chance in twenty.
            int sep = breaks ? d.range(0, 19) : 9;
            out += sep == 0 ? "\r\n" : sep == 1 ? "\t" : sep == 2 ? "\n" : sep == 3 ? "  " : " ";
        }
        out += kWords[d.range(0, int(sizeof kWords / sizeof kWords[0]) - 1)];
    }
    if (breaks && d.chance(10)) out += d.chance(50) ? " " : "\r\n";
    return out;
}

// DrawText's flags as the kinds and dialogs use them, and their neighbours.
uint32_t drawTextFlags(Dice& d) {
    constexpr uint32_t kUsed[] = {0x10, 0x25, 0x20, 0x0, 0x1, 0x11, 0x12, 0x24, 0x28, 0x14};
    uint32_t f = kUsed[d.range(0, 9)];
    if (d.chance(20)) f |= 0x400;  // DT_CALCRECT
    if (d.chance(20)) f |= 0x100;  // DT_NOCLIP
    if (d.chance(15)) f |= 0x40;   // DT_EXPANDTABS
    if (d.chance(15)) f |= 0x800;  // DT_NOPREFIX
    // The bit may already be set: 0x24 stays 0x24 with 0x4, but becomes 0x2C with 0x8.
    if (d.chance(10)) f |= d.chance(50) ? 0x4 : 0x8;
    return f;
}

Scene text(Dice& d, int id) {
    Scene s = sceneOf(d, id, {Primitive::TextOut, Primitive::DrawText, Primitive::Metrics, Primitive::Extent}, 30,
                      45, 10);
    s.surface = d.chance(80) ? Surface::Rgb32 : d.chance(50) ? Surface::Dib1 : Surface::Mono1;
    s.penStyle = 5;
    s.face = d.range(0, kFaceCount - 1);
    // In GDI a negative height measures the character, a positive one the whole cell, and 0 asks
    // for the default size. The shares are 70%, 24% and 6%.
    s.fontHeight = d.chance(70) ? -d.range(6, 26) : d.chance(20) ? 0 : d.range(8, 30);
    s.fontWeight = d.chance(65) ? 400 : 700;
    s.italic = d.chance(20), s.underline = d.chance(20), s.strikeOut = d.chance(15);
    s.textColor = d.chance(40) ? 0 : d.color();
    s.backgroundMode = d.chance(50) ? 1 : 2;
    s.backgroundColor = d.chance(40) ? 0xFFFFFF : d.color();
    // Must follow the background colour, which oneBitColor() may return.
    if (isOneBit(s.surface) && d.chance(50)) s.textColor = oneBitColor(d, s.backgroundColor);
    int ground = d.range(0, 3);
    s.ground = ground == 0 ? Ground::Noise : Ground::Plain;
    s.groundValue = ground == 0 ? d.color() : ground == 1 ? d.color() : 0xFFFFFF;
    switch (s.primitive) {
        case Primitive::TextOut:
            s.text = words(d, d.range(1, 4), false);
            s.textFlags = d.chance(60) ? 0 : std::array<uint32_t, 5>{0x2, 0x6, 0x8, 0x18, 0x1A}[size_t(d.range(0, 4))];
            s.points = {{d.range(-10, 90), d.range(-10, 66)}};
            break;
        case Primitive::DrawText: {
            // A few strings are empty, so the drawing side must cope with a length of zero.
            s.text = d.chance(4) ? "" : words(d, d.range(1, 14), true);
            s.textFlags = drawTextFlags(d);
            int32_t l = d.range(-6, 60), t = d.range(-6, 40);
            s.points = {{l, t}, {l + d.range(0, 90), t + d.range(0, 60)}};
            break;
        }
        case Primitive::Extent:
            s.text = words(d, d.range(1, 3), false);
            s.points = {{0, 0}};
            break;
        // Metrics depend only on the font, so that scene gets neither text nor points.
        default: break;
    }
    return s;
}

// A clip of one to four operations.
void clipOf(Dice& d, Scene& s) {
    int n = d.range(1, 4);
    for (int i = 0; i < n; ++i) {
        ClipRect c;
        // The first operation is always 'r', so there is a base region to narrow. Later ones are
        // 'r' in 40% of cases, 'i' in 30% and 'e' in 30%.
        c.op = i == 0 || d.chance(40) ? 'r' : d.chance(50) ? 'i' : 'e';
        c.left = d.range(-8, 80), c.top = d.range(-8, 60);
        c.right = c.left + d.range(0, 60), c.bottom = c.top + d.range(0, 50);
        s.clip.push_back(c);
    }
}

Scene clipped(Dice& d, int id) {
    int roll = d.range(0, 99);
    Scene s = roll < 35 ? shape(d, id) : roll < 50 ? monoShape(d, id) : roll < 70 ? blit(d, id)
              : roll < 85 ? text(d, id) : shape(d, id);
    // The last 15% borrow a shape's pen, brush, colours and ground, then swap in a region call.
    // Its old points must be cleared, since drawCall() reads them in pairs as rectangle corners.
    if (roll >= 85) {
        s.primitive = d.chance(60) ? Primitive::FillRgn : Primitive::InvertRgn;
        if (s.brush == BrushClass::Hollow) s.brush = BrushClass::Solid;
        s.points.clear();
        for (int i = d.range(1, 3); i > 0; --i) {
            int32_t l = d.range(-8, 80), t = d.range(-8, 60);
            s.points.push_back({l, t});
            s.points.push_back({l + d.range(0, 50), t + d.range(0, 40)});
        }
    }
    clipOf(d, s);
    return s;
}

// The annotation kinds' own text calls, fixed: a note's word-wrapped text in its text box
// (the box 10 pixels in from a note at the origin, 15 from its far sides), Arial 16 in black
// on the note's yellow, transparent.
std::vector<Scene> kindScenes() {
    Scene note;
    note.primitive = Primitive::DrawText;
    note.penStyle = 5;
    note.backgroundMode = 1;
    note.backgroundColor = 0x00FFFF;
    note.groundValue = 0x00FFFF;
    note.face = 0;
    note.fontHeight = 16;
    note.fontWeight = 400;
    note.textFlags = 0x10;  // DT_WORDBREAK
    note.text = "Notes wrap where the platform wraps them: Illustrious annotations, a word whose blank "
                "does not fit, and more";
    note.points = {{10, 10}, {72, 56}};
    // Copies everything but the id and text, so the two scenes differ only in long wrapped lines
    // against explicit CRLF and LF breaks.
    Scene unwrapped = note;
    unwrapped.id = 1;
    unwrapped.text = "first\r\nsecond line of a note\nthird";
    return {note, unwrapped};
}

}  // namespace

const std::vector<std::string>& SceneGenerator::families() {
    // These names must match the strings compared in generate(), where each is mapped to its
    // maker.
    static const std::vector<std::string> names{"shapes", "mono", "blits", "text", "clip", "kinds"};
    return names;
}

bool SceneGenerator::generate(const std::string& family, uint32_t seed, int count, std::vector<Scene>& scenes) {
    using Make = Scene (*)(Dice&, int);
    Make make = family == "shapes" ? shape : family == "mono" ? monoShape : family == "blits" ? blit
                : family == "text"  ? text  : family == "clip" ? clipped : nullptr;
    // Checked before the null test below, because "kinds" has no maker and would otherwise be
    // refused as unknown.
    if (family == "kinds") {
        scenes = kindScenes();
        // A count of 1 keeps only the first scene; a negative count, or one of 2 or more, returns
        // both.
        if (count >= 0 && size_t(count) < scenes.size()) scenes.resize(size_t(count));
        return true;
    }
    // An unknown family leaves the caller's list untouched.
    if (!make) return false;
    Dice d(seed);
    scenes.clear();
    // One Dice serves the whole run, so for the same seed a shorter run is the beginning of a
    // longer one. A count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i) scenes.push_back(make(d, i));
    return true;
}

}  // namespace vellum::fidelity
