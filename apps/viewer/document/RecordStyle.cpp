#include "document/RecordStyle.h"

#include "document/FillChoice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Where each style field stands among a kind's numbers after the tag (-1: the kind has
// none); colours are hexadecimal.
struct Layout {
    const char* tag;
    int penWidth, fillMode, pattern, penColor;
    int fillColors[2];
};

constexpr Layout kLayouts[] = {
    {"RECTANGLE", 4, 6, 7, 8, {-1, -1}}, {"ELLIPSE", 4, 6, 7, 8, {-1, -1}},  {"POLYGON", 1, 3, 4, 5, {-1, -1}},
    {"LINE", 4, -1, -1, 6, {-1, -1}},    {"POINTER", 4, -1, -1, 6, {-1, -1}}, {"POLYLINE", 1, -1, -1, 3, {-1, -1}},
    {"FREEHAND", 1, -1, -1, 3, {-1, -1}}, {"HILITE", -1, -1, -1, -1, {4, -1}}, {"NOTES", -1, -1, -1, -1, {5, 6}},
    {"LABEL", -1, -1, -1, -1, {5, 6}},
};

// The numbers of a record's head (up to the first 0x07), each as its place in the text.
struct Token {
    size_t start, length;
};

std::vector<Token> tokens(const std::string& record, size_t from) {
    std::vector<Token> found;
    const size_t end = std::min(record.find('\a', from), record.size());
    size_t p = from;
    while (p < end) {
        while (p < end && (record[p] == ' ' || record[p] == '\t')) ++p;
        const size_t start = p;
        while (p < end && record[p] != ' ' && record[p] != '\t') ++p;
        if (p > start) found.push_back({start, p - start});
    }
    return found;
}

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

}  // namespace

std::optional<std::string> RecordStyle::applyTo(const std::string& record) const {
    const size_t close = record.find(']');
    if (record.empty() || record[0] != '[' || close == std::string::npos) return std::nullopt;
    const std::string tag = record.substr(1, close - 1);
    const Layout* layout = nullptr;
    for (const Layout& candidate : kLayouts)
        if (tag == candidate.tag) layout = &candidate;
    if (!layout) return record;  // images and stamps have none of these fields
    const std::vector<Token> numbers = tokens(record, close + 1);
    int needed = std::max({layout->penWidth, layout->fillMode, layout->pattern, layout->penColor, layout->fillColors[0],
                           layout->fillColors[1]});
    if (static_cast<int>(numbers.size()) <= needed) return std::nullopt;
    auto text = [&](int place) { return record.substr(numbers[place].start, numbers[place].length); };
    // New texts by place, put in from the last place back so that the earlier stay where they are.
    std::vector<std::pair<int, std::string>> changes;
    if (penWidth && layout->penWidth >= 0) changes.emplace_back(layout->penWidth, std::to_string(*penWidth));
    if (penColor && layout->penColor >= 0) changes.emplace_back(layout->penColor, hex(*penColor));
    if (fill && layout->fillMode >= 0) {
        const auto [mode, pattern] = FillChoice::modeAndPattern(*fill, std::strtol(text(layout->fillMode).c_str(), nullptr, 10),
                                                                std::strtol(text(layout->pattern).c_str(), nullptr, 10));
        changes.emplace_back(layout->fillMode, std::to_string(mode));
        changes.emplace_back(layout->pattern, std::to_string(pattern));
    }
    if (fillColor)
        for (const int place : layout->fillColors)
            if (place >= 0) changes.emplace_back(place, hex(*fillColor));
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string styled = record;
    for (const auto& [place, value] : changes) styled.replace(numbers[place].start, numbers[place].length, value);
    return styled;
}
