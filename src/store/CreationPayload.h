#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vellum {

// The record payloads that the creation functions hand to the kinds' record constructors:
// the text a record holds after its tag (from the blank behind the bracket), built from
// the host's numbers with no fixed size. Positions are given here already in document
// units. Colours are written in upper-case hexadecimal, every other number in decimal.
class CreationPayload {
public:
    struct Style {
        int32_t penWidth = 0;
        int32_t penStyle = 0;
        int32_t fillMode = 0;
        int32_t pattern = 0;
        uint32_t foreColor = 0;
        uint32_t backColor = 0;
    };
    struct Box {
        int32_t x = 0, y = 0, width = 0, height = 0;
    };
    struct Colors {
        uint32_t mark = 0; // the label or note colour
        uint32_t textBack = 0;
        uint32_t text = 0;
    };

    // Rectangle and ellipse: x y width height penWidth penStyle fillMode pattern fore back.
    static std::string boxShape(const Box& box, const Style& style);
    // Highlight: x y width height colour.
    static std::string hilite(const Box& box, uint32_t color);
    // Line and pointer: x1 y1 x2 y2 penWidth penStyle colour.
    static std::string line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t penStyle,
                            uint32_t color);
    // Polyline and freehand: count penWidth penStyle colour, then "\a x y " per point.
    static std::string openNodes(std::span<const int32_t> xs, std::span<const int32_t> ys, int32_t penWidth,
                                 int32_t penStyle, uint32_t color);
    // Polygon: count penWidth penStyle fillMode pattern fore back, then the points.
    static std::string polygon(std::span<const int32_t> xs, std::span<const int32_t> ys, const Style& style);
    // Image: x y width height backColour and the picture's file name, whole (blanks and
    // all) to the end of the payload.
    static std::string image(const Box& box, uint32_t backColor, std::string_view pictureFileName);
    // Label and note: iconic flag 0, x y width height, the three colours, the font height,
    // zeros for the other font numbers, then "\a" face name "\a" text. Every line feed of
    // the text is written as the byte 0x01, as the two kinds' records keep them, so that
    // the constructor gives the text back with its lines. A face name cannot hold the two
    // bytes that delimit its field (0x07, line feed): they are left out.
    static std::string text(const Box& box, const Colors& colors, std::string_view faceName, int32_t fontHeight,
                            std::string_view text);
    // Stamp: x y "\a" name "\a"; the constructor takes the rest from the stamp library.
    static std::string stamp(int32_t x, int32_t y, std::string_view stampName);
};

} // namespace vellum
