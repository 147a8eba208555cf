// Tables of a fidelity comparison: per primitive family, pen width class, pen style,
// brush class, background mode and raster operation, the scenes drawn identically and the
// share of differing pixels. Scenes whose reference pixels cannot be trusted (unstable
// between runs, or faulty) are counted apart in every row and listed by id, never compared.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ReferenceRuns.h"
#include "Scene.h"

namespace vellum::fidelity {

class FidelityReport {
public:
    void add(const Scene& scene, int differingPixels);
    // A measuring scene's numbers (the answer row of both pixel sets), counted one by one.
    void addAnswers(const Scene& scene, const uint32_t* ours, const uint32_t* reference);
    // A scene left out of the comparison because its reference is not Stable. Whether the
    // graphics layer drew one of the versions the reference's runs drew, and whether it did
    // within the call's reach (all but what the reference spilt beyond it).
    void setAside(const Scene& scene, ReferenceVerdict why, bool oursAmongThem, bool oursWithinReach);
    void print(std::ostream& out) const;
    int scenes() const { return total_.scenes; }
    int identical() const { return total_.identical; }

private:
    struct Tally {
        int scenes = 0;
        int identical = 0;
        long long differing = 0;
        int setAside = 0;
    };
    template <typename Visit>
    void rows(const Scene& scene, Visit visit);
    void print(std::ostream& out, const char* title, const std::map<std::string, Tally>& rows) const;
    static void printIds(std::ostream& out, const char* what, const std::vector<int>& ids);

    Tally total_;
    std::map<std::string, Tally> families_, surfaces_, widths_, styles_, brushes_, modes_, rops_;
    struct Answers {
        int numbers = 0, equal = 0;
    };
    std::map<std::string, Answers> answers_;  // per measuring primitive
    std::vector<int> unstable_, faulty_;
    std::vector<int> unmatched_, unmatchedWithinReach_;  // set aside, ours none of the reference's versions
};

}  // namespace vellum::fidelity
