#pragma once

#include <string>
#include <string_view>

namespace vellum {

class ARectangle;
struct TextFields;

// The record shared by notes and labels:
//   "[TAG] %ld %ld %ld %ld %ld %lX %lX %lX %ld %ld %ld %ld %ld %d %d %d %d %d %d %d %d \a%s\a%s"
// with the iconic flag; left, top, width, height; the box colour (backColor), the text
// background colour, the text colour; the description's height, width, escapement,
// orientation and weight; its eight one-byte fields; the face name after a 0x07 byte and
// the text after another. Every line feed of the record is written as the byte 0x01, so
// that a text of several lines stays on one record line.
class TextRecord {
public:
    static constexpr char fieldMark = '\x07';
    static constexpr char lineFeedMark = '\x01';

    static std::string Format(std::string_view tag, const ARectangle& box, const TextFields& fields);

    // Reads a payload (the text after the tag) into the box and the fields: the numbers
    // before the first 0x07 byte, the face name up to the next one (kept to 31
    // characters), the text after it (later 0x07 bytes belong to the text), with every
    // 0x01 byte turned back into a line feed. Numbers are read as far as they go; the
    // one-byte fields take the low 8 bits of theirs; any non-zero first number sets the
    // iconic flag. Neither the font nor the handles are made here.
    static void Read(std::string_view payload, ARectangle& box, TextFields& fields);
};

} // namespace vellum
