/*
 * Sorts a command's words into positional words, option values and flags, and turns their text
 * into checked numbers, colours and page indexes. The constructor does the sorting in one pass
 * from left to right; the other methods work on what it stored or on text the caller passes. A
 * failed check ends in wrong(), which throws a usage failure carrying the command's name, so
 * callers need not test results.
 */
#include "Arguments.h"

#include "CliFailure.h"
#include "NearestWord.h"
#include "PageNumbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace {

// Only the first two characters count: "-5" and "-5,10" pass as numbers, "-p" and "-.5" do not.
bool looksLikeNumber(const std::string& word)
{
    return word.size() > 1 && word[0] == '-' && std::isdigit(static_cast<unsigned char>(word[1]));
}

bool declared(std::initializer_list<const char*> options, const std::string& word)
{
    return std::any_of(options.begin(), options.end(), [&](const char* o) { return word == o; });
}

} // namespace

Arguments::Arguments(std::string command, const std::vector<std::string>& words,
                     std::initializer_list<const char*> valueOptions, std::initializer_list<const char*> flags)
    : command_(std::move(command))
{
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // The number test comes before the option tests so that negative coordinates stay
        // positional. A lone "-" and everything after "--" are positional too.
        if (optionsEnded || word.empty() || word[0] != '-' || word == "-" || looksLikeNumber(word)) {
            positional_.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            help_ = true;
        } else if (declared(valueOptions, word)) {
            if (i + 1 >= words.size())
                wrong("option " + word + " needs a value");
            // The next word is taken whatever it looks like, so "-o --help" sets -o to "--help". A
            // repeated option keeps its last value.
            values_[word] = words[++i];
        } else if (declared(flags, word)) {
            flags_[word] = true;
        } else {
            std::vector<std::string_view> known{"--help", kZeroBased};
            known.insert(known.end(), valueOptions.begin(), valueOptions.end());
            known.insert(known.end(), flags.begin(), flags.end());
            wrong("unknown option " + word + NearestWord::hint(word, known));
        }
    }
}

std::optional<std::string> Arguments::value(const std::string& option) const
{
    const auto found = values_.find(option);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

std::string Arguments::required(const std::string& option) const
{
    const std::optional<std::string> given = value(option);
    if (!given)
        wrong("option " + option + " is required");
    return *given;
}

void Arguments::expectPositional(size_t min, size_t max) const
{
    if (positional_.size() < min)
        wrong("too few arguments");
    // The word at index max is the first surplus one, and it exists because the size is larger
    // than max.
    if (positional_.size() > max)
        wrong("unexpected argument " + positional_[max]);
}

int64_t Arguments::number(const std::string& text, const std::string& what, int64_t min, int64_t max) const
{
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign. Comparing its end pointer refuses "12a", and
    // its error code refuses numbers too large for 64 bits.
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        wrong(what + " must be a number, not \"" + text + "\"");
    if (value < min || value > max)
        wrong(what + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + text);
    return value;
}

uint32_t Arguments::color(const std::string& text, const std::string& what) const
{
    auto hex = [&](std::string_view digits) -> uint32_t {
        uint32_t value = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
            wrong(what + " must be a colour (#RRGGBB, 0xBBGGRR or a number), not \"" + text + "\"");
        return value;
    };
    if (text.size() == 7 && text[0] == '#') {
        const uint32_t rgb = hex(std::string_view(text).substr(1));
        // Swaps red and blue to get 0x00BBGGRR: "#FF8000" becomes 0x0080FF.
        return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
    }
    // These digits are already in the library's order, so they are not swapped.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return hex(std::string_view(text).substr(2));
    return static_cast<uint32_t>(number(text, what, 0, UINT32_MAX));
}

int64_t Arguments::pageIndex(const std::string& text, const std::string& what, int64_t last) const
{
    const int64_t first = PageNumbers::first();
    int64_t given = -1;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), given);
    // Caught before the general range check only to give a message that names the other numbering.
    if (first == 1 && read.ec == std::errc() && read.ptr == text.data() + text.size() && given == 0)
        wrong(what + " is 0, but pages count from 1 (the first page is 1; " + kZeroBased
              + " counts them from 0)");
    // Subtracting the first number turns the page as typed into an index: "3" is index 2 when
    // pages count from 1, and 3 when they count from 0.
    return number(text, what, first, PageNumbers::shown(static_cast<long long>(last))) - first;
}

uint32_t Arguments::page(const std::string& text) const
{
    constexpr int64_t lastContainerPage = 99;
    return static_cast<uint32_t>(pageIndex(text, "a page number", lastContainerPage));
}

void Arguments::wrong(const std::string& reason) const
{
    throw CliFailure::usage(command_, reason);
}
