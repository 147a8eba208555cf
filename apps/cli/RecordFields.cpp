/*
 * Takes a record's payload apart by its tag. A scanner moves over the leading numbers and, after
 * its first failure, refuses the rest, so missingValues counts the first number that does not read
 * and those expected after it. Points, and the texts of labels, notes and stamps, are found apart
 * from it, by searching for the 0x07 bytes. Values that could not be read keep their defaults; the
 * caller judges the record by missingValues, refusedByLoading and the two point counts.
 */
#include "RecordFields.h"

#include "ContainerText.h"

#include <algorithm>

namespace {

// Reads numbers as the records' scan formats do: blanks skipped, an optional sign, digits;
// values keep their low 32 bits. Once a read fails, the rest fail.
class PayloadScanner {
public:
    explicit PayloadScanner(std::string_view text) : text_(text) {}

    bool decimal(int32_t& value) { return number(10, reinterpret_cast<uint32_t&>(value)); }
    bool hex(uint32_t& value) { return number(16, value); }
    size_t position() const { return position_; }

private:
    bool number(uint32_t base, uint32_t& value)
    {
        if (failed_)
            return false;
        while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t'))
            ++position_;
        // Works on a copy of the position, so a sign without digits is not consumed.
        size_t p = position_;
        bool negative = false;
        if (p < text_.size() && (text_[p] == '-' || text_[p] == '+'))
            negative = text_[p++] == '-';
        uint32_t v = 0;
        const size_t digits = p;
        for (; p < text_.size(); ++p) {
            const char c = text_[p];
            uint32_t d = 0;
            if (c >= '0' && c <= '9')
                d = static_cast<uint32_t>(c - '0');
            else if (base == 16 && c >= 'a' && c <= 'f')
                d = static_cast<uint32_t>(c - 'a' + 10);
            else if (base == 16 && c >= 'A' && c <= 'F')
                d = static_cast<uint32_t>(c - 'A' + 10);
            else
                break;
            // Wraps modulo 2^32: 4294967297 leaves 1. In base 16 a 0x prefix is not skipped:
            // "0x1F" reads as 0 and stops at the x, on which the next read fails.
            v = v * base + d;
        }
        if (p == digits) {
            failed_ = true;
            return false;
        }
        // For "-1" this stores 0xFFFFFFFF, which an int32_t field shows as -1.
        value = negative ? 0u - v : v;
        position_ = p;
        return true;
    }

    std::string_view text_;
    size_t position_ = 0;
    bool failed_ = false;
};

constexpr char fieldMark = '\a';

void boundPoints(RecordFields& f)
{
    if (f.points.empty())
        return;
    // Starts from the first point, not from zero, which would stretch the bounds to the origin.
    f.left = f.right = f.points[0].first;
    f.top = f.bottom = f.points[0].second;
    for (const auto& [x, y] : f.points) {
        f.left = std::min(f.left, x), f.right = std::max(f.right, x);
        f.top = std::min(f.top, y), f.bottom = std::max(f.bottom, y);
    }
}

// Reads `expected` numbers into the fields given; counts the ones missing.
int readAll(PayloadScanner& scan, std::initializer_list<int32_t*> decimals)
{
    int missing = 0;
    for (int32_t* field : decimals)
        missing += scan.decimal(*field) ? 0 : 1;
    return missing;
}

void setBox(RecordFields& f, int32_t x, int32_t y, int32_t width, int32_t height)
{
    f.left = x, f.top = y;
    // Added in 64 bits, because the sum of two int32_t can overflow, then cut to the low 32: x
    // 2147483647 with width 1 gives -2147483648.
    f.right = static_cast<int32_t>(int64_t{x} + width);
    f.bottom = static_cast<int32_t>(int64_t{y} + height);
}

// The points after the leading numbers, each after the next 0x07: those up to `count`
// into the fields, all of them counted.
void readPoints(RecordFields& f, std::string_view payload, int32_t count)
{
    size_t from = 0;
    for (;;) {
        const size_t mark = payload.find(fieldMark, from);
        if (mark == std::string_view::npos)
            return;
        // A number ends at the next 0x07, which is neither blank nor digit, so a point cannot
        // borrow a value from the one after it. A point with only an x ends the search and leaves
        // later ones uncounted.
        PayloadScanner scan(payload.substr(mark + 1));
        int32_t x = 0, y = 0;
        if (!scan.decimal(x) || !scan.decimal(y))
            return;
        // With a count of 2 and three points given, points gets two and pointsHeld ends at 3.
        if (f.pointsHeld++ < count)
            f.points.emplace_back(x, y);
        from = mark + 1;
    }
}

} // namespace

RecordFields RecordFields::read(std::string_view tag, std::string_view payload)
{
    RecordFields f;
    f.kind = kindName(tag);
    PayloadScanner scan(payload);
    int32_t x = 0, y = 0, width = 0, height = 0;
    uint32_t c1 = 0, c2 = 0, c3 = 0;
    // Adds to missingValues, so it has to run after the readAll that assigns it.
    auto hex = [&](uint32_t& value) { f.missingValues += scan.hex(value) ? 0 : 1; };
    if (tag == "RECTANGLE" || tag == "ELLIPSE") {
        // For "10 20 30" three values are read and seven of the ten count as missing; height stays
        // 0, so the box runs from 10, 20 to 40, 20.
        f.missingValues = readAll(scan, {&x, &y, &width, &height, &f.penWidth, &f.penStyle, &f.fillMode, &f.pattern});
        hex(c1), hex(c2);
        setBox(f, x, y, width, height);
        f.colors = {{"fore", c1}, {"back", c2}};
    } else if (tag == "HILITE") {
        f.missingValues = readAll(scan, {&x, &y, &width, &height});
        hex(c1);
        setBox(f, x, y, width, height);
        f.colors = {{"highlight", c1}};
    } else if (tag == "LINE" || tag == "POINTER") {
        int32_t x2 = 0, y2 = 0;
        f.missingValues = readAll(scan, {&x, &y, &x2, &y2, &f.penWidth, &f.penStyle});
        hex(c1);
        f.points = {{x, y}, {x2, y2}};
        boundPoints(f);
        f.colors = {{"line", c1}};
        f.refusedByLoading = f.missingValues > 0;
    } else if (tag == "POLYLINE" || tag == "FREEHAND" || tag == "POLYGON") {
        int32_t count = 0;
        f.missingValues = readAll(scan, {&count, &f.penWidth, &f.penStyle});
        if (tag == "POLYGON") {
            f.missingValues += readAll(scan, {&f.fillMode, &f.pattern});
            hex(c1), hex(c2);
            f.colors = {{"fore", c1}, {"back", c2}};
        } else {
            hex(c1);
            f.colors = {{"line", c1}};
        }
        constexpr int32_t mostPoints = 1 << 20;
        f.refusedByLoading = f.missingValues > 0 || count < 0 || count > mostPoints;
        // A refused record gets no points and keeps both counts at 0, so they do not disagree.
        if (!f.refusedByLoading) {
            f.declaredPoints = count;
            readPoints(f, payload, count);
        }
        boundPoints(f);
    } else if (tag == "IMAGE") {
        f.missingValues = readAll(scan, {&x, &y, &width, &height});
        hex(c1);
        setBox(f, x, y, width, height);
        f.colors = {{"back", c1}};
        // The picture's name is the rest of the payload after one blank.
        std::string_view rest = payload.substr(scan.position());
        // Only one blank goes, so a name that begins with blanks keeps the others. The text stays
        // the exact tail of the payload, which PictureRecords::changed relies on to replace it.
        if (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        f.text = std::string(rest);
    } else if (tag == "LABEL" || tag == "NOTES") {
        const size_t first = payload.find(fieldMark);
        const size_t second = first == std::string_view::npos ? first : payload.find(fieldMark, first + 1);
        PayloadScanner numbers(payload.substr(0, first));
        int32_t iconic = 0, unused = 0;
        // hex holds scan by reference, so this scanner has to take scan's place for the colours to
        // be read after the numbers.
        scan = numbers;
        f.missingValues = readAll(scan, {&iconic, &x, &y, &width, &height});
        hex(c1), hex(c2), hex(c3);
        f.missingValues += readAll(scan, {&f.fontHeight});
        for (int i = 0; i < 12; ++i)
            f.missingValues += scan.decimal(unused) ? 0 : 1;
        f.iconic = iconic != 0;
        setBox(f, x, y, width, height);
        f.colors = {{tag == "LABEL" ? "label" : "note", c1}, {"text-back", c2}, {"text", c3}};
        // The face name lies between the first two 0x07 bytes and the text after the second, with
        // 0x01 standing for a line feed. With fewer than two, both count as missing, even if one
        // byte is there.
        if (second != std::string_view::npos) {
            f.faceName = std::string(payload.substr(first + 1, second - first - 1));
            for (char c : payload.substr(second + 1))
                f.text.push_back(c == '\x01' ? '\n' : c);
        } else {
            f.missingValues += 2;
        }
    } else if (tag == "STAMP") {
        const size_t first = payload.find(fieldMark);
        PayloadScanner position(payload.substr(0, first));
        f.missingValues = (position.decimal(x) ? 0 : 1) + (position.decimal(y) ? 0 : 1);
        f.left = f.right = x, f.top = f.bottom = y;
        if (first != std::string_view::npos) {
            // The name ends at a second 0x07 or, without one, at the payload's end.
            const size_t second = payload.find(fieldMark, first + 1);
            f.text = std::string(payload.substr(first + 1, second == std::string_view::npos ? second : second - first - 1));
        } else {
            f.missingValues += 1;
        }
    }
    return f;
}

uint32_t RecordFields::color(std::string_view name) const
{
    // A name the kind does not have also gives 0, so a misspelt one looks like black.
    for (const auto& [n, value] : colors)
        if (n == name)
            return value;
    return 0;
}
