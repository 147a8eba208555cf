/*
 * Picks a suggestion for a mistyped word by edit distance, and falls back to a prefix match when
 * no candidate is close enough. hint wraps the answer of among in message text.
 */
#include "NearestWord.h"

#include <algorithm>
#include <cctype>

namespace {

// Words longer than this are no typing slip of a command or kind name.
constexpr size_t longestCompared = 64;

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

size_t distance(std::string_view a, std::string_view b)
{
    // Optimal string alignment over three rows.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
            // Deletion, insertion, then match or substitution; the test below adds the swap, so
            // "tset" is 1 from "test", not 2.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) && folded(a[i - 2]) == folded(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // Rotates the rows: previous takes the row just filled, before the one above it, and
        // current the oldest, which the next round overwrites.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

} // namespace

std::optional<std::string> NearestWord::among(std::string_view word, const std::vector<std::string_view>& candidates)
{
    if (word.empty() || word.size() > longestCompared)
        return std::nullopt;
    const size_t allowed = word.size() <= 3 ? 1 : 2;
    std::optional<std::string> nearest;
    // One past the limit, so the strict comparison admits only distances within it and the
    // earliest of equally near candidates stays.
    size_t best = allowed + 1;
    std::vector<std::string_view> begun;
    for (std::string_view candidate : candidates) {
        const size_t d = distance(word, candidate);
        if (d < best)
            best = d, nearest = std::string(candidate);
        if (word.size() >= 2 && candidate.size() > word.size() && candidate.substr(0, word.size()) == word)
            begun.push_back(candidate);
    }
    // "exp" is 3 edits from "export", over its limit of 1, yet is completed to it when no other
    // candidate begins that way.
    if (!nearest && begun.size() == 1)
        nearest = std::string(begun.front());
    return nearest;
}

std::string NearestWord::hint(std::string_view word, const std::vector<std::string_view>& candidates)
{
    const std::optional<std::string> nearest = among(word, candidates);
    return nearest ? " (did you mean \"" + *nearest + "\"?)" : "";
}
