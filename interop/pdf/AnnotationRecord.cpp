/*
 * Turns tagged text records into AnnotationRecord values and back. The tag picks the kind, and the
 * kind decides the order in which numbers are scanned from the payload or formatted into it, so a
 * change to one direction has to be matched in the other. Points, names and free text follow the
 * numbers behind mark characters, except the image's text, which follows its colour after one
 * blank. A payload that ends early still gives a record, with defaults in the fields not reached.
 */
#include "AnnotationRecord.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstdarg>
#include <cstring>

namespace {

// Ordered as Kind, whose values start at 1: Kind::Line is 3 and its tag is tags[2]. Both tagOf and
// read rely on this, so a new kind goes in the same place in both lists.
constexpr std::array<const char*, 12> tags{"RECTANGLE", "HILITE",   "LINE",    "POINTER", "ELLIPSE", "POLYLINE",
                                           "FREEHAND",  "POLYGON",  "IMAGE",   "LABEL",   "NOTES",   "STAMP"};
// Precedes each point and separates the name from the text in labels, notes and stamps.
constexpr char mark = '\a';

// Numbers as the records' scan formats read them: blanks skipped, a sign, digits, the
// low 32 bits kept; once one fails the rest fail.
class Scanner {
public:
    // Keeps a reference, so the text must outlive the scanner. An end of npos is cut to the text's
    // size, which lets callers pass a failed find() as "up to the end".
    explicit Scanner(const std::string& text, size_t from = 0, size_t to = std::string::npos)
        : text_(text), position_(from), end_(std::min(to, text.size()))
    {
    }
    // On failure the value is left as it was, which is how a short payload keeps the record's
    // defaults.
    bool decimal(int32_t& value)
    {
        uint32_t v = 0;
        if (!number(10, v))
            return false;
        value = static_cast<int32_t>(v);
        return true;
    }
    bool hex(uint32_t& value) { return number(16, value); }
    size_t position() const { return position_; }

private:
    // Stops at the first character that is no digit of the base and leaves it for the next call:
    // decimal on "12AB" gives 12, and a following hex gives 0xAB.
    bool number(uint32_t base, uint32_t& value)
    {
        if (failed_)
            return false;
        while (position_ < end_ && (text_[position_] == ' ' || text_[position_] == '\t'))
            ++position_;
        size_t p = position_;
        bool negative = false;
        if (p < end_ && (text_[p] == '-' || text_[p] == '+'))
            negative = text_[p++] == '-';
        const size_t digits = p;
        uint32_t v = 0;
        for (; p < end_; ++p) {
            const char c = text_[p];
            uint32_t d;
            if (c >= '0' && c <= '9')
                d = static_cast<uint32_t>(c - '0');
            else if (base == 16 && c >= 'a' && c <= 'f')
                d = static_cast<uint32_t>(c - 'a' + 10);
            else if (base == 16 && c >= 'A' && c <= 'F')
                d = static_cast<uint32_t>(c - 'A' + 10);
            else
                break;
            // Unsigned arithmetic wraps instead of overflowing: 4294967297 reads as 1.
            v = v * base + d;
        }
        if (p == digits)
            return failed_ = true, false;
        // Negation is modular too: "-5" becomes 0xFFFFFFFB, which decimal casts to -5.
        value = negative ? 0u - v : v;
        position_ = p;
        return true;
    }

    const std::string& text_;
    size_t position_, end_;
    bool failed_ = false;
};

// The count is only an upper limit: reading ends at the first missing mark or incomplete pair,
// keeping the points before it. A new scanner for each point starts right after its mark.
void readPoints(AnnotationRecord& r, const std::string& payload, int32_t count)
{
    size_t from = 0;
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = payload.find(mark, from);
        if (at == std::string::npos)
            return;
        Scanner scan(payload, at + 1);
        PixelPoint p;
        if (!scan.decimal(p.x) || !scan.decimal(p.y))
            return;
        // Tested only once a further point has been read, so exactly maxPoints points leave
        // pointsBounded false.
        if (r.points.size() >= AnnotationRecord::maxPoints) {
            r.pointsBounded = true;
            return;
        }
        r.points.push_back(p);
        from = at + 1;
    }
}

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    const int n = std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    // vsnprintf returns the length it wanted, or a negative value on error, so the result is
    // clamped to 0..511. Callers append names and free text outside this function, leaving only
    // numbers to fit the buffer.
    return std::string(buffer, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

std::string pointsText(const std::vector<PixelPoint>& points)
{
    std::string text;
    for (const PixelPoint& p : points)
        text += format("\a %d %d ", p.x, p.y);
    return text;
}

} // namespace

const char* tagOf(Kind kind) { return tags[static_cast<size_t>(kind) - 1]; }

std::optional<AnnotationRecord> AnnotationRecord::read(const StoredRecord& record)
{
    const auto found = std::find_if(tags.begin(), tags.end(), [&](const char* t) { return record.tag == t; });
    if (found == tags.end())
        return std::nullopt;
    AnnotationRecord r;
    r.kind = static_cast<Kind>(found - tags.begin() + 1);
    const std::string& p = record.payload;
    Scanner scan(p);
    switch (r.kind) {
    case Kind::Rectangle:
    case Kind::Ellipse:
        scan.decimal(r.left), scan.decimal(r.top), scan.decimal(r.width), scan.decimal(r.height);
        scan.decimal(r.penWidth), scan.decimal(r.penStyle), scan.decimal(r.fillMode), scan.decimal(r.pattern);
        scan.hex(r.foreColor), scan.hex(r.backColor);
        break;
    case Kind::Hilite:
        scan.decimal(r.left), scan.decimal(r.top), scan.decimal(r.width), scan.decimal(r.height), scan.hex(r.foreColor);
        break;
    case Kind::Line:
    case Kind::Pointer: {
        PixelPoint a, b;
        scan.decimal(a.x), scan.decimal(a.y), scan.decimal(b.x), scan.decimal(b.y);
        scan.decimal(r.penWidth), scan.decimal(r.penStyle), scan.hex(r.foreColor);
        // Both points are stored even when their numbers were missing, so a line or pointer that
        // was read has exactly two.
        r.points = {a, b};
        break;
    }
    case Kind::Polyline:
    case Kind::Freehand:
    case Kind::Polygon: {
        int32_t count = 0;
        scan.decimal(count), scan.decimal(r.penWidth), scan.decimal(r.penStyle);
        if (r.kind == Kind::Polygon)
            scan.decimal(r.fillMode), scan.decimal(r.pattern), scan.hex(r.foreColor), scan.hex(r.backColor);
        else
            scan.hex(r.foreColor);
        readPoints(r, p, std::max(count, 0));
        break;
    }
    case Kind::Image: {
        scan.decimal(r.left), scan.decimal(r.top), scan.decimal(r.width), scan.decimal(r.height), scan.hex(r.backColor);
        // Only the one blank that write puts after the colour is skipped; further blanks belong to
        // the text.
        size_t at = scan.position();
        if (at < p.size() && p[at] == ' ')
            ++at;
        r.text = p.substr(std::min(at, p.size()));
        break;
    }
    case Kind::Label:
    case Kind::Notes: {
        // Numbers are scanned only up to the first mark, so digits in a face name cannot pass for
        // missing font values. Face name and text are taken only when both marks are there.
        const size_t first = p.find(mark);
        const size_t second = first == std::string::npos ? first : p.find(mark, first + 1);
        Scanner numbers(p, 0, first);
        numbers.decimal(r.iconic), numbers.decimal(r.left), numbers.decimal(r.top), numbers.decimal(r.width),
            numbers.decimal(r.height);
        numbers.hex(r.foreColor), numbers.hex(r.textBackColor), numbers.hex(r.textColor);
        for (int32_t& value : r.font)
            numbers.decimal(value);
        if (second != std::string::npos) {
            r.faceName = p.substr(first + 1, second - first - 1);
            for (char c : p.substr(second + 1))
                r.text.push_back(r.kind == Kind::Notes && c == '\x01' ? '\n' : c);
        }
        break;
    }
    case Kind::Stamp: {
        // Unlike a label, a stamp needs only one mark: without a second, the rest is the name and
        // the text stays empty.
        const size_t first = p.find(mark);
        Scanner position(p, 0, first);
        position.decimal(r.left), position.decimal(r.top);
        if (first != std::string::npos) {
            const size_t second = p.find(mark, first + 1);
            r.stampName = p.substr(first + 1, second == std::string::npos ? second : second - first - 1);
            if (second != std::string::npos)
                r.text = p.substr(second + 1);
        }
        break;
    }
    }
    return r;
}

StoredRecord AnnotationRecord::write() const
{
    std::string p;
    switch (kind) {
    case Kind::Rectangle:
    case Kind::Ellipse:
        p = format(" %d %d %d %d %d %d %d %d %X %X", left, top, width, height, penWidth, penStyle, fillMode, pattern,
                   foreColor, backColor);
        break;
    case Kind::Hilite:
        p = format(" %d %d %d %d %X", left, top, width, height, foreColor);
        break;
    case Kind::Line:
    case Kind::Pointer: {
        const PixelPoint a = points.size() > 0 ? points[0] : PixelPoint{};
        // A single point is used for both ends, and no points give 0,0 twice, so the layout keeps
        // its four coordinates.
        const PixelPoint b = points.size() > 1 ? points[1] : a;
        p = format(" %d %d %d %d %d %d %X", a.x, a.y, b.x, b.y, penWidth, penStyle, foreColor);
        break;
    }
    case Kind::Polyline:
    case Kind::Freehand:
        p = format(" %zu %d %d %X", points.size(), penWidth, penStyle, foreColor) + pointsText(points);
        break;
    case Kind::Polygon:
        p = format(" %zu %d %d %d %d %X %X", points.size(), penWidth, penStyle, fillMode, pattern, foreColor, backColor)
            + pointsText(points);
        break;
    case Kind::Image:
        p = format(" %d %d %d %d %X ", left, top, width, height, backColor) + text;
        break;
    case Kind::Label:
    case Kind::Notes: {
        // The last eight font values are bytes and are masked: -1 is written as 255.
        p = format( " %d %d %d %d %d %X %X %X %d %d %d %d %d %d %d %d %d %d %d %d %d ", iconic, left, top, width, height,
                   foreColor, textBackColor, textColor, font[0], font[1], font[2], font[3], font[4], font[5] & 255,
                   font[6] & 255, font[7] & 255, font[8] & 255, font[9] & 255, font[10] & 255, font[11] & 255,
                   font[12] & 255);
        // A note's line feeds travel as \x01, which read turns back. A label's are dropped, so
        // "a\nb" comes back as "ab".
        std::string body = text;
        if (kind == Kind::Notes)
            std::replace(body.begin(), body.end(), '\n', '\x01');
        else
            body.erase(std::remove(body.begin(), body.end(), '\n'), body.end());
        p += std::string(1, mark) + faceName + std::string(1, mark) + body;
        break;
    }
    case Kind::Stamp:
        p = format(" %d %d ", left, top) + std::string(1, mark) + stampName + std::string(1, mark) + text;
        break;
    }
    return {tagOf(kind), p};
}

// For line kinds, right and bottom are the largest point coordinates themselves; for boxes they
// are left + width and top + height. Negative sizes are put in order: left 10 with width -4 gives
// 6 to 10.
void AnnotationRecord::bounds(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const
{
    if (isLineKind()) {
        if (points.empty()) {
            l = t = r = b = 0;
            return;
        }
        l = r = points[0].x, t = b = points[0].y;
        for (const PixelPoint& p : points)
            l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
        return;
    }
    l = std::min(left, left + width), r = std::max(left, left + width);
    t = std::min(top, top + height), b = std::max(top, top + height);
}
