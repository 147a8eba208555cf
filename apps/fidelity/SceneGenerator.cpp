/*
 * Turns a seed into a list of scenes by drawing every choice from one random generator. The
 * generating loop picks pen, brush, modes and ground first, then the points that suit the
 * primitive. The helpers fill in a scene passed by reference and share the same dice, so each draw
 * moves the sequence on for all that follow: adding, removing or reordering a draw changes the
 * later scenes of every seed. Since the count does not enter the dice, a longer list begins with
 * the scenes of a shorter one.
 */
#include "SceneGenerator.h"

#include <random>
#include <utility>

namespace vellum::fidelity {
namespace {

class Dice {
public:
    explicit Dice(uint32_t seed) : rng_(seed) {}
    // A plain remainder, since the results of the standard library's distributions differ between
    // implementations. It needs hi >= lo: hi = lo - 1 would divide by zero. For -8 to 88 the
    // remainder is taken by 97 and runs from 0 to 96.
    int32_t range(int32_t lo, int32_t hi) { return lo + int32_t(rng_() % uint32_t(hi - lo + 1)); }  // inclusive
    bool chance(int percent) { return range(0, 99) < percent; }
    uint32_t color() { return rng_() & 0xFFFFFFu; }
    uint64_t bits() { return (uint64_t(rng_()) << 32) | rng_(); }

private:
    std::mt19937 rng_;
};

// Small extents are frequent: the edge cases live there.
int32_t extent(Dice& d, int32_t largest) { return d.chance(25) ? d.range(0, 4) : d.range(0, largest); }

// Stores two opposite corners. The swaps make some boxes inverted, so callers must not take the
// first point for the top left: l = 80 with an extent of 30 gives 80 and 110, or 110 and 80 after
// a swap.
void box(Dice& d, Scene& s) {
    int32_t l = d.range(-8, 88), t = d.range(-8, 64);
    int32_t r = l + extent(d, 64), b = t + extent(d, 48);
    if (d.chance(15)) std::swap(l, r);
    if (d.chance(15)) std::swap(t, b);
    s.points = {{l, t}, {r, b}};
}

ScenePoint anywhere(Dice& d) { return {d.range(-10, kSceneWidth + 10), d.range(-10, kSceneHeight + 10)}; }

// A chain of points; some steps are horizontal, vertical or diagonal.
void chain(Dice& d, Scene& s, int count) {
    s.points.clear();
    ScenePoint p{d.range(-4, kSceneWidth + 4), d.range(-4, kSceneHeight + 4)};
    s.points.push_back(p);
    for (int i = 1; i < count; ++i) {
        ScenePoint q = anywhere(d);
        // Cases 0 to 3 each come up one time in ten; the other six leave the free point as it is.
        switch (d.range(0, 9)) {
            case 0: q.y = p.y; break;
            case 1: q.x = p.x; break;
            // Equal distances in x and y make an exact diagonal: from (10, 20) to x = 25 the y
            // becomes 35 or 5.
            case 2: q.y = p.y + (q.x - p.x) * (d.chance(50) ? 1 : -1); break;
            // A step of at most 3 pixels each way, which may also repeat the point.
            case 3: q = {p.x + d.range(-3, 3), p.y + d.range(-3, 3)}; break;
            default: break;
        }
        s.points.push_back(q);
        p = q;
    }
}

void pen(Dice& d, Scene& s) {
    int roll = d.range(0, 99);
    // Of 100 rolls, 30 give width 0, 25 give width 1, 30 give 2 to 6 and 15 give 7 to 14.
    s.penWidth = roll < 30 ? 0 : roll < 55 ? 1 : roll < 85 ? d.range(2, 6) : d.range(7, 14);
    // Style 0 comes up in about 40% of scenes: 30% outright and a seventh of the other 70%.
    s.penStyle = d.chance(30) ? 0 : d.range(0, 6);
    s.penColor = d.color();
}

void brush(Dice& d, Scene& s) {
    int roll = d.range(0, 99);
    s.brush = roll < 30 ? BrushClass::Solid : roll < 65 ? BrushClass::Hatch : roll < 80 ? BrushClass::Hollow
                                                                                        : BrushClass::Pattern;
    // Fields that the chosen brush class does not use stay 0.
    s.hatch = s.brush == BrushClass::Hatch ? d.range(0, 5) : 0;
    s.brushColor = d.color();
    s.patternBits = s.brush == BrushClass::Pattern ? d.bits() : 0;
    s.textColor = d.color();
}

}  // namespace

std::vector<Scene> SceneGenerator::generate(uint32_t seed, int count) {
    Dice d(seed);
    std::vector<Scene> scenes;
    for (int i = 0; i < count; ++i) {
        Scene s;
        s.id = i;
        s.primitive = Primitive(d.range(0, 6));
        pen(d, s);
        brush(d, s);
        s.backgroundMode = d.chance(50) ? 1 : 2;
        s.backgroundColor = d.chance(20) ? 0xFFFFFF : d.color();
        s.rop2 = d.chance(45) ? 13 : d.range(1, 16);
        int ground = d.range(0, 9);
        s.ground = ground < 5 ? Ground::Noise : Ground::Plain;
        // Half of the scenes have noise with a random value, three in ten a white ground and two
        // in ten a random plain colour.
        s.groundValue = ground < 5 ? d.color() : ground < 8 ? 0xFFFFFF : d.color();
        switch (s.primitive) {
            case Primitive::Rectangle:
            case Primitive::Ellipse: box(d, s); break;
            case Primitive::RoundRect: {
                box(d, s);
                int32_t w = s.points[1].x - s.points[0].x, h = s.points[1].y - s.points[0].y;
                // The box may be inverted, so its sides are made positive before they serve as the
                // upper bound of a range. Corner sizes may exceed the box by up to 6: a width of
                // 20 allows 0 to 26.
                w = w < 0 ? -w : w, h = h < 0 ? -h : h;
                s.points.push_back({d.chance(20) ? d.range(0, 3) : d.range(0, w + 6),
                                    d.chance(20) ? d.range(0, 3) : d.range(0, h + 6)});
                break;
            }
            case Primitive::PolygonAlternate:
            case Primitive::PolygonWinding: chain(d, s, d.range(3, 8)); break;
            case Primitive::Polyline: chain(d, s, d.range(2, 6)); break;
            case Primitive::LineTo: chain(d, s, d.range(2, 4)); break;
        }
        scenes.push_back(std::move(s));
    }
    return scenes;
}

}  // namespace vellum::fidelity
