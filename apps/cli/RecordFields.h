#pragma once
// The values of one record's payload, read as the kind's record constructor reads them
// (numbers in decimal, colours in hexadecimal, texts after the byte 0x07), for listing
// and drawing annotations without a layer.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct RecordFields {
    std::string_view kind; // the tool's name of the kind ("rectangle"), "" for an unknown tag
    // Document units: the box of the box kinds, the bounds of the points of the others;
    // a stamp's box is its position only (its size comes from the stamp library).
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t penWidth = 0, penStyle = 0, fillMode = 0, pattern = 0;
    std::vector<std::pair<std::string, uint32_t>> colors; // name, 0x00BBGGRR
    std::vector<std::pair<int32_t, int32_t>> points;      // lines and node kinds
    std::string text;     // label and note text (line feeds restored), picture, stamp name
    std::string faceName; // labels and notes
    int32_t fontHeight = 0;
    bool iconic = false;
    // Values the kind expects that the payload lacks: the constructor leaves those fields
    // at their defaults.
    int missingValues = 0;
    // Loading passes over the record: a line without all its numbers, or a node kind whose
    // header (count, pens, colours) does not read or whose count is outside 0..2^20.
    bool refusedByLoading = false;
    // Node kinds: the count the record gives, and the points it holds (which loading reads
    // up to the count).
    int32_t declaredPoints = 0, pointsHeld = 0;

    static RecordFields read(std::string_view tag, std::string_view payload);
    uint32_t color(std::string_view name) const;
};
