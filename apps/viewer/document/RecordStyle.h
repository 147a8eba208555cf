#pragma once
// A new pen colour, pen width or fill for annotations of any kind, put into their
// records: each kind takes the fields it has and keeps the others (a note has no pen, a
// line no fill). The pen colour is the colour of the line kinds and the outline (and
// fill) of rectangles, ellipses and polygons; the fill is the fill mode and pattern of
// those three; the fill colour is the colour of highlights and the box (and text
// background) of notes and labels.
#include <cstdint>
#include <optional>
#include <string>

struct RecordStyle {
    std::optional<uint32_t> penColor;   // 0x00BBGGRR
    std::optional<int32_t> penWidth;    // document units
    std::optional<int> fill;            // FillChoice
    std::optional<uint32_t> fillColor;  // 0x00BBGGRR

    // The style fields a record has, as it holds them (none for one that does not read).
    static RecordStyle of(const std::string& record);
    // The record ("[TAG] numbers ...") with the style's fields its kind has; the same
    // record when it has none of them; nullopt when its numbers do not read.
    std::optional<std::string> applyTo(const std::string& record) const;
};
