// Tables of a fidelity comparison: per primitive family, pen width class, pen style,
// brush class, background mode and raster operation, the scenes drawn identically and the
// share of differing pixels.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Scene.h"

namespace vellum::fidelity {

class FidelityReport {
public:
    void add(const Scene& scene, int differingPixels);
    void print(std::ostream& out) const;
    int scenes() const { return total_.scenes; }
    int identical() const { return total_.identical; }

private:
    struct Tally {
        int scenes = 0;
        int identical = 0;
        long long differing = 0;
    };
    void print(std::ostream& out, const char* title, const std::map<std::string, Tally>& rows) const;
    static void count(Tally& t, int differingPixels);

    Tally total_;
    std::map<std::string, Tally> families_, widths_, styles_, brushes_, modes_, rops_;
};

}  // namespace vellum::fidelity
