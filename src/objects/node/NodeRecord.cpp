/*
 * Converts a shape's points and style values to record text and back. Reading makes two
 * independent passes over the same payload: ReadHeader takes the values at its start, then
 * ReadPoints searches for the 0x07 marks without being told where the header ended. Write walks
 * from node 0 and ReadPoints prepends, so points written and read back keep their node numbers.
 */
#include "objects/node/NodeRecord.h"

#include "objects/RecordScanner.h"
#include "objects/node/List.h"

#include <charconv>
#include <new>

namespace vellum::node_record {

bool ReadHeader(std::string_view payload, int32_t& count, std::initializer_list<Field> style)
{
    RecordScanner scan(payload);
    if (!scan.readDecimal(count))
        return false;
    for (const Field& field : style) {
        const bool read = field.decimal ? scan.readDecimal(*field.decimal) : scan.readHex(*field.hex);
        if (!read)
            return false;
    }
    // The range is tested last, so a bad count still leaves the style values filled in.
    return count >= 0 && count <= List::maxCount;
}

void ReadPoints(std::string_view payload, int32_t count, List& nodes)
{
    size_t from = 0;
    for (int32_t i = 0; i < count && !nodes.full(); ++i) {
        const size_t mark = payload.find('\a', from);
        if (mark == std::string_view::npos)
            return;
        // The next search starts here too, so extra text after a point's two numbers is skipped.
        from = mark + 1;
        RecordScanner scan(payload.substr(from));
        int32_t x = 0, y = 0;
        if (!scan.readDecimal(x) || !scan.readDecimal(y))
            return;
        nodes.Prepend(x, y);
    }
}

namespace {

void appendNumber(std::string& out, int64_t value, int base)
{
    char digits[24];
    // A 64-bit value needs at most 20 characters in decimal, sign included, so the buffer cannot
    // run out.
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, base);
    // to_chars gives lower-case hexadecimal digits, and records use capitals: 0xff00 is written as
    // FF00.
    for (char* c = digits; c < end; ++c)
        out.push_back(base == 16 && *c >= 'a' ? char(*c - 'a' + 'A') : *c);
}

} // namespace

std::string Write(std::string_view tag, std::initializer_list<int32_t> decimals,
                  std::initializer_list<uint32_t> colors, const List& nodes)
{
    // The header's values, and up to 26 characters for each point ("\a -2147483648
    // -2147483648 ").
    constexpr size_t perPoint = 26;
    // This is just an estimate; a longer header makes the string grow, and the catch below covers
    // that allocation as well.
    constexpr size_t header = 16 + 12 * 8;
    try {
        std::string out;
        out.reserve(tag.size() + header + perPoint * size_t(nodes.count()));
        out.push_back('[');
        out.append(tag);
        out.push_back(']');
        out.push_back(' ');
        appendNumber(out, nodes.count(), 10);
        for (int32_t value : decimals) {
            out.push_back(' ');
            appendNumber(out, value, 10);
        }
        for (uint32_t color : colors) {
            out.push_back(' ');
            appendNumber(out, color, 16);
        }
        for (const gdi::Point& p : nodes) {
            out.append("\a ");
            appendNumber(out, p.x, 10);
            out.push_back(' ');
            appendNumber(out, p.y, 10);
            out.push_back(' ');
        }
        return out;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace vellum::node_record
