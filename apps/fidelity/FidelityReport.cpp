#include "FidelityReport.h"

#include <cstdio>

namespace vellum::fidelity {
namespace {

constexpr const char* kStyles[] = {"solid", "dash", "dot", "dash-dot", "dash-dot-dot", "null", "inside-frame"};
constexpr const char* kHatches[] = {"horizontal", "vertical", "forward-diag", "backward-diag", "cross",
                                    "diag-cross"};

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

std::string two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

}  // namespace

void FidelityReport::count(Tally& t, int differingPixels) {
    ++t.scenes;
    if (differingPixels == 0) ++t.identical;
    t.differing += differingPixels;
}

void FidelityReport::add(const Scene& s, int differingPixels) {
    count(total_, differingPixels);
    count(families_[primitiveName(s.primitive)], differingPixels);
    count(widths_[widthClass(s.penWidth)], differingPixels);
    count(styles_[s.penStyle >= 0 && s.penStyle <= 6 ? kStyles[s.penStyle] : "other"], differingPixels);
    count(brushes_[brushClass(s)], differingPixels);
    count(modes_[s.backgroundMode == 2 ? "opaque" : "transparent"], differingPixels);
    count(rops_["R2 " + two(s.rop2)], differingPixels);
}

void FidelityReport::print(std::ostream& out, const char* title, const std::map<std::string, Tally>& rows) const {
    char line[160];
    std::snprintf(line, sizeof line, "%-22s %7s %9s %9s %12s\n", title, "scenes", "identical", "share", "pixels off");
    out << line;
    for (const auto& [name, t] : rows) {
        double share = t.scenes ? 100.0 * t.identical / t.scenes : 0;
        double pixels = t.scenes ? 100.0 * double(t.differing) / (double(t.scenes) * kScenePixels) : 0;
        std::snprintf(line, sizeof line, "  %-20s %7d %9d %8.1f%% %11.3f%%\n", name.c_str(), t.scenes, t.identical,
                      share, pixels);
        out << line;
    }
    out << '\n';
}

void FidelityReport::print(std::ostream& out) const {
    print(out, "family", families_);
    print(out, "pen width", widths_);
    print(out, "pen style", styles_);
    print(out, "brush", brushes_);
    print(out, "background mode", modes_);
    print(out, "raster operation", rops_);
    print(out, "all", std::map<std::string, Tally>{{"scenes", total_}});
}

}  // namespace vellum::fidelity
