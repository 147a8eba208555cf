#pragma once
// "Did you mean": the known word closest to a mistyped one, for the tool's messages.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NearestWord {
public:
    // The candidate at the smallest edit distance (insertions, deletions, substitutions
    // and swaps of two neighbours, ignoring case), when that distance is small for the
    // word's length; or the only candidate that the word begins.
    static std::optional<std::string> among(std::string_view word, const std::vector<std::string_view>& candidates);

    // " (did you mean \"hilite\"?)", or "" without a near word.
    static std::string hint(std::string_view word, const std::vector<std::string_view>& candidates);
};
