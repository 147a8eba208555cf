#include "document/RecordStyle.h"

#include "document/FillChoice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// One of a record's numbers as its place in the text.
struct Token {
    size_t start, length;
};

// A record's kind (null for images and stamps, which have no style field) and the
// numbers of its head (up to the first 0x07).
struct Parsed {
    const Layout* layout = nullptr;
    std::vector<Token> numbers;
};

// Nullopt for a record whose tag does not read or whose numbers are fewer than its
// kind's style fields need.
std::optional<Parsed> parse(const std::string& record) {
    const size_t close = record.find(']');
    if (record.empty() || record[0] != '[' || close == std::string::npos) return std::nullopt;
    const std::string tag = record.substr(1, close - 1);
    Parsed parsed;
    for (const Layout& candidate : kLayouts)
        if (tag == candidate.tag) parsed.layout = &candidate;
    const size_t end = std::min(record.find('\a', close + 1), record.size());
    for (size_t p = close + 1; p < end;) {
        while (p < end && (record[p] == ' ' || record[p] == '\t')) ++p;
        const size_t start = p;
        while (p < end && record[p] != ' ' && record[p] != '\t') ++p;
        if (p > start) parsed.numbers.push_back({start, p - start});
    }
    if (!parsed.layout) return parsed;
    const Layout& l = *parsed.layout;
    const int needed = std::max({l.penWidth, l.fillMode, l.pattern, l.penColor, l.fillColors[0], l.fillColors[1]});
    if (static_cast<int>(parsed.numbers.size()) <= needed) return std::nullopt;
    return parsed;
}

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

}  // namespace

RecordStyle RecordStyle::of(const std::string& record) {
    RecordStyle style;
    const std::optional<Parsed> parsed = parse(record);
    if (!parsed || !parsed->layout) return style;
    const Layout& layout = *parsed->layout;
    auto number = [&](int place, int base) {
        const Token& token = parsed->numbers[static_cast<size_t>(place)];
        return std::strtol(record.substr(token.start, token.length).c_str(), nullptr, base);
    };
    if (layout.penWidth >= 0) style.penWidth = static_cast<int32_t>(number(layout.penWidth, 10));
    if (layout.penColor >= 0) style.penColor = static_cast<uint32_t>(number(layout.penColor, 16));
    if (layout.fillMode >= 0) style.fill = FillChoice::of(number(layout.fillMode, 10), number(layout.pattern, 10));
    if (layout.fillColors[0] >= 0) style.fillColor = static_cast<uint32_t>(number(layout.fillColors[0], 16));
    return style;
}

std::optional<std::string> RecordStyle::applyTo(const std::string& record) const {
    const std::optional<Parsed> parsed = parse(record);
    if (!parsed) return std::nullopt;
    if (!parsed->layout) return record;
    const Layout& layout = *parsed->layout;
    const std::vector<Token>& numbers = parsed->numbers;
    auto number = [&](int place) {
        const Token& token = numbers[static_cast<size_t>(place)];
        return std::strtol(record.substr(token.start, token.length).c_str(), nullptr, 10);
    };
    // New texts by place, put in from the last place back so that the earlier stay where they are.
    std::vector<std::pair<int, std::string>> changes;
    if (penWidth && layout.penWidth >= 0) changes.emplace_back(layout.penWidth, std::to_string(*penWidth));
    if (penColor && layout.penColor >= 0) changes.emplace_back(layout.penColor, hex(*penColor));
    if (fill && layout.fillMode >= 0) {
        const auto [mode, pattern] = FillChoice::modeAndPattern(*fill, number(layout.fillMode), number(layout.pattern));
        changes.emplace_back(layout.fillMode, std::to_string(mode));
        changes.emplace_back(layout.pattern, std::to_string(pattern));
    }
    if (fillColor)
        for (const int place : layout.fillColors)
            if (place >= 0) changes.emplace_back(place, hex(*fillColor));
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string styled = record;
    for (const auto& [place, value] : changes)
        styled.replace(numbers[static_cast<size_t>(place)].start, numbers[static_cast<size_t>(place)].length, value);
    return styled;
}
