/*
 * Sorts scenes into counters by their properties and prints the counters as text tables. Compared
 * and set-aside scenes go through the same row chooser, which hands the matching counter of each
 * table to a callback, so the tables stay in step with the grand total. Measured numbers are
 * counted one by one in a table of their own. Counters only grow, so printing belongs after the
 * last scene.
 */
#include "FidelityReport.h"

#include <cstdio>

namespace vellum::fidelity {
namespace {

// Indexed by the pen style number, 0 to 6, so the order matters.
constexpr const char* kStyles[] = {"solid", "dash", "dot", "dash-dot", "dash-dot-dot", "null", "inside-frame"};
constexpr const char* kHatches[] = {"horizontal", "vertical", "forward-diag", "backward-diag", "cross",
                                    "diag-cross"};

// Zero and negative widths share a class; 6 still falls in width 2-6, and 7 starts the last class.
std::string widthClass(int width) {
    if (width <= 0) return "width 0";
    if (width == 1) return "width 1";
    return width <= 6 ? "width 2-6" : "width 7+";
}

std::string brushClass(const Scene& s) {
    switch (s.brush) {
        case BrushClass::Solid: return "solid";
        case BrushClass::Hatch: return std::string("hatch ") + kHatches[s.hatch % 6];
        case BrushClass::Hollow: return "hollow";
        case BrushClass::Pattern: return "pattern";
    }
    return "?";
}

// The padding keeps the map's text order numeric: R2 02 sorts before R2 13, while an unpadded R2 2
// would sort after it.
std::string two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

}  // namespace

// The map lookup creates a counter on first use, so a table lists just the classes that occurred.
// The callback must take the counter by reference, or its changes are lost.
template <typename Visit>
void FidelityReport::rows(const Scene& s, Visit visit) {
    visit(total_);
    visit(families_[primitiveName(s.primitive)]);
    constexpr const char* kSurfaceNames[] = {"32 bits", "1-bit DIB section", "1-bit device bitmap"};
    visit(surfaces_[kSurfaceNames[int(s.surface)]]);
    // BitBlt and StretchBlt also read a source, so they count again under a pair such as "1-bit
    // DIB section to 32 bits". The surface rows can therefore add up to more than the total.
    if (isBlit(s.primitive) && s.primitive != Primitive::PatBlt && s.primitive != Primitive::InvertRect)
        visit(surfaces_[std::string(kSurfaceNames[int(s.source)]) + " to " + kSurfaceNames[int(s.surface)]]);
    visit(widths_[widthClass(s.penWidth)]);
    visit(styles_[s.penStyle >= 0 && s.penStyle <= 6 ? kStyles[s.penStyle] : "other"]);
    visit(brushes_[brushClass(s)]);
    visit(modes_[s.backgroundMode == 2 ? "opaque" : "transparent"]);
    visit(rops_["R2 " + two(s.rop2)]);
}

void FidelityReport::add(const Scene& s, int differingPixels) {
    rows(s, [&](Tally& t) {
        ++t.scenes;
        if (differingPixels == 0) ++t.identical;
        t.differing += differingPixels;
    });
}

void FidelityReport::addAnswers(const Scene& s, const uint32_t* ours, const uint32_t* reference) {
    Answers& a = answers_[primitiveName(s.primitive)];
    const size_t row = size_t(kAnswerRow) * kSceneWidth;
    for (int i = 0; i < kAnswerSlots; ++i) {
        uint32_t mine = ours[row + size_t(i)] & 0xFFFFFFu, theirs = reference[row + size_t(i)] & 0xFFFFFFu;
        // Zero on one side alone still counts, as an unequal number.
        if (mine == 0 && theirs == 0) continue;  // an unused slot
        ++a.numbers;
        a.equal += mine == theirs;
    }
}

void FidelityReport::setAside(const Scene& s, ReferenceVerdict why, bool oursAmongThem, bool oursWithinReach) {
    if (why == ReferenceVerdict::Stable) return;
    // The scenes count stays as it is, so a scene set aside does not move the shares of its rows.
    rows(s, [](Tally& t) { ++t.setAside; });
    (why == ReferenceVerdict::Unstable ? unstable_ : faulty_).push_back(s.id);
    if (!oursAmongThem) unmatched_.push_back(s.id);
    if (!oursWithinReach) unmatchedWithinReach_.push_back(s.id);
}

void FidelityReport::print(std::ostream& out, const char* title, const std::map<std::string, Tally>& rows) const {
    char line[160];
    std::snprintf(line, sizeof line, "%-46s %7s %9s %9s %12s %10s\n", title, "scenes", "identical", "share",
                  "pixels off", "set aside");
    out << line;
    for (const auto& [name, t] : rows) {
        // A row holding only set-aside scenes has no compared scene to divide by and shows 0.
        double share = t.scenes ? 100.0 * t.identical / t.scenes : 0;
        // The share is of all pixels compared: 1728 differing pixels in 2 scenes are 1728 of
        // 13824, or 12.5%.
        double pixels = t.scenes ? 100.0 * double(t.differing) / (double(t.scenes) * kScenePixels) : 0;
        std::snprintf(line, sizeof line, "  %-44s %7d %9d %8.1f%% %11.3f%% %10d\n", name.c_str(), t.scenes,
                      t.identical, share, pixels, t.setAside);
        out << line;
    }
    out << '\n';
}

void FidelityReport::printIds(std::ostream& out, const char* what, const std::vector<int>& ids) {
    out << "  " << what << ": " << ids.size() << (ids.size() == 1 ? " scene" : " scenes");
    for (size_t i = 0; i < ids.size(); ++i) out << (i ? " " : ", ids ") << ids[i];
    out << '\n';
}

void FidelityReport::print(std::ostream& out) const {
    print(out, "family", families_);
    print(out, "surface", surfaces_);
    print(out, "pen width", widths_);
    print(out, "pen style", styles_);
    print(out, "brush", brushes_);
    print(out, "background mode", modes_);
    print(out, "raster operation", rops_);
    // Wrapping the total in a one-row map lets the same table code print it.
    print(out, "all", std::map<std::string, Tally>{{"scenes", total_}});
    if (!answers_.empty()) {
        char line[160];
        std::snprintf(line, sizeof line, "%-22s %7s %9s %9s\n", "numbers measured", "numbers", "equal", "share");
        out << line;
        for (const auto& [name, a] : answers_) {
            std::snprintf(line, sizeof line, "  %-20s %7d %9d %8.1f%%\n", name.c_str(), a.numbers, a.equal,
                          a.numbers ? 100.0 * a.equal / a.numbers : 0.0);
            out << line;
        }
        out << '\n';
    }
    out << "set aside, not compared (the reference cannot be trusted there):\n";
    printIds(out, "unstable (the reference drew otherwise in another run)", unstable_);
    printIds(out, "faulty (the reference drew beyond the call's reach)", faulty_);
    printIds(out, "of these, drawn by the graphics layer unlike every run of the reference", unmatched_);
    printIds(out, "unlike every run even within the call's reach", unmatchedWithinReach_);
    out << '\n';
}

}  // namespace vellum::fidelity
