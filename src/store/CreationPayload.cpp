/*
 * Turns numbers and strings into the text of a record, one function per payload layout. Each
 * function sizes a PayloadWriter for the longest possible result, chains its fields in the order
 * the record needs, and ends with take(), which moves the text out. Every number brings its own
 * leading blank, so a payload starts with a blank and numbers need no separator between them.
 * Strings are appended raw, so delimiting or replacing bytes is up to the function that writes
 * them.
 */
#include "store/CreationPayload.h"

#include <charconv>

namespace vellum {

namespace {

constexpr char fieldMark = '\a';
constexpr char storedLineFeed = '\x01';

// Appends blank-separated numbers to a payload.
class PayloadWriter {
public:
    // The size is an upper estimate that saves reallocations, not a limit; a longer text would
    // simply grow the string.
    explicit PayloadWriter(size_t reserve) { text_.reserve(reserve); }

    PayloadWriter& decimal(int32_t value) { return number(value, 10); }
    PayloadWriter& hex(uint32_t value) { return number(value, 16); }
    PayloadWriter& raw(std::string_view text)
    {
        text_.append(text);
        return *this;
    }
    PayloadWriter& raw(char c)
    {
        text_.push_back(c);
        return *this;
    }
    // One "\a x y " per point.
    PayloadWriter& points(std::span<const int32_t> xs, std::span<const int32_t> ys)
    {
        for (size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
            raw(fieldMark);
            decimal(xs[i]).decimal(ys[i]).raw(' ');
        }
        return *this;
    }

    // Leaves the writer without its text, so it has to be the last call of a chain. The result is
    // a string of its own and outlives the temporary writer.
    std::string take() { return std::move(text_); }

private:
    template <typename Number>
    PayloadWriter& number(Number value, int base)
    {
        // Sixteen characters suffice: the longest decimal is -2147483648 with 11, the longest
        // hexadecimal has 8. to_chars therefore cannot run out of room, and its result needs no
        // check.
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, value, base);
        text_.push_back(' ');
        // to_chars writes no terminating zero, so result.ptr marks the end, and it gives
        // lower-case letters, which are raised here. 0xff00aa comes out as " FF00AA", without
        // prefix or padding.
        for (const char* c = digits; c != result.ptr; ++c)
            text_.push_back(base == 16 && *c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c);
        return *this;
    }

    std::string text_;
};

constexpr size_t numberRoom = 12; // a blank, a sign and ten digits

} // namespace

std::string CreationPayload::boxShape(const Box& box, const Style& style)
{
    return PayloadWriter(10 * numberRoom)
        .decimal(box.x).decimal(box.y).decimal(box.width).decimal(box.height)
        .decimal(style.penWidth).decimal(style.penStyle).decimal(style.fillMode).decimal(style.pattern)
        .hex(style.foreColor).hex(style.backColor)
        .take();
}

std::string CreationPayload::hilite(const Box& box, uint32_t color)
{
    return PayloadWriter(5 * numberRoom).decimal(box.x).decimal(box.y).decimal(box.width).decimal(box.height).hex(color).take();
}

std::string CreationPayload::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t penStyle,
                                  uint32_t color)
{
    return PayloadWriter(7 * numberRoom)
        .decimal(x1).decimal(y1).decimal(x2).decimal(y2).decimal(penWidth).decimal(penStyle).hex(color)
        .take();
}

std::string CreationPayload::openNodes(std::span<const int32_t> xs, std::span<const int32_t> ys, int32_t penWidth,
                                       int32_t penStyle, uint32_t color)
{
    // The shorter length is used so that the count never promises more points than follow. Two
    // points, (3, 4) and (5, 6), with pen width 1, style 0 and colour 0xFF give " 2 1 0 FF\a 3 4
    // \a 5 6 ".
    const size_t count = xs.size() < ys.size() ? xs.size() : ys.size();
    return PayloadWriter(4 * numberRoom + count * (2 * numberRoom + 2))
        .decimal(static_cast<int32_t>(count)).decimal(penWidth).decimal(penStyle).hex(color)
        .points(xs, ys)
        .take();
}

std::string CreationPayload::polygon(std::span<const int32_t> xs, std::span<const int32_t> ys, const Style& style)
{
    const size_t count = xs.size() < ys.size() ? xs.size() : ys.size();
    // The 2 added per point is room for its field mark and its trailing blank.
    return PayloadWriter(7 * numberRoom + count * (2 * numberRoom + 2))
        .decimal(static_cast<int32_t>(count)).decimal(style.penWidth).decimal(style.penStyle)
        .decimal(style.fillMode).decimal(style.pattern).hex(style.foreColor).hex(style.backColor)
        .points(xs, ys)
        .take();
}

std::string CreationPayload::image(const Box& box, uint32_t backColor, std::string_view pictureFileName)
{
    return PayloadWriter(5 * numberRoom + 1 + pictureFileName.size())
        .decimal(box.x).decimal(box.y).decimal(box.width).decimal(box.height).hex(backColor)
        .raw(' ').raw(pictureFileName)
        .take();
}

std::string CreationPayload::text(const Box& box, const Colors& colors, std::string_view faceName, int32_t fontHeight,
                                  std::string_view text)
{
    // The 21 numbers are the flag, four for the box, three colours, the font height and twelve
    // zeros; the 3 covers one blank and two field marks.
    PayloadWriter writer(21 * numberRoom + 3 + faceName.size() + text.size());
    writer.decimal(0).decimal(box.x).decimal(box.y).decimal(box.width).decimal(box.height);
    writer.hex(colors.mark).hex(colors.textBack).hex(colors.text);
    writer.decimal(fontHeight);
    for (int i = 0; i < 4 + 8; ++i) // width, escapement, orientation, weight; the eight one-byte fields
        writer.decimal(0);
    writer.raw(' ').raw(fieldMark);
    // A mark left in the face name would end its field early and push the rest into the text.
    for (char c : faceName)
        if (c != fieldMark && c != '\n')
            writer.raw(c);
    writer.raw(fieldMark);
    for (char c : text)
        writer.raw(c == '\n' ? storedLineFeed : c);
    return writer.take();
}

std::string CreationPayload::stamp(int32_t x, int32_t y, std::string_view stampName)
{
    // The name is written unfiltered between its marks, so callers must keep 0x07 out of it, as
    // CreateStamp does. Position (10, 20) with the name "Paid" gives " 10 20 \aPaid\a".
    return PayloadWriter(2 * numberRoom + 3 + stampName.size())
        .decimal(x).decimal(y).raw(' ').raw(fieldMark).raw(stampName).raw(fieldMark)
        .take();
}

} // namespace vellum
