/*
 * Converts between one choice number and the stored pair of fill mode and pattern.
 */
#include "document/FillChoice.h"

#include "Translation.h"

namespace FillChoice {

const char* name(int choice) {
    static constexpr const char* names[kChoices] = {
        N_("Outline only"),           N_("Filled"),                  N_("Horizontal hatch"), N_("Vertical hatch"),
        N_("Forward diagonal hatch"), N_("Backward diagonal hatch"), N_("Cross hatch"),      N_("Diagonal cross hatch")};
    return choice >= 0 && choice < kChoices ? names[choice] : names[0];
}

int of(long fillMode, long pattern) {
    // The pattern decides before the mode: pattern 3 is choice 5 whether opaque or transparent.
    if (pattern >= 0 && pattern <= 5) return 2 + static_cast<int>(pattern);
    return fillMode == 2 ? 1 : 0;
}

std::pair<int, int> modeAndPattern(int choice, long oldMode, long oldPattern) {
    if (choice <= 0) return {1, kSolidPattern};
    if (choice == 1) return {2, kSolidPattern};
    const bool wasHatch = oldPattern >= 0 && oldPattern <= 5;
    // Choice 4 over a solid fill (2, 100) gives {1, 2}; over an opaque hatch (2, 0) it gives {2,
    // 2}.
    return {wasHatch && oldMode == 2 ? 2 : 1, choice - 2};
}

}  // namespace FillChoice
