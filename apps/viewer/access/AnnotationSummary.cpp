/*
 * Turns annotation records into items with a kind, place, size and text, and writes those items as
 * translated sentences. A record comes either from a text snapshot, which records() cuts into tag
 * and payload, or from the library's annotation list. In both cases kKinds selects the layout by
 * which itemOf reads the payload; for list entries the library's bounds then replace the box of
 * items without points. place() and the describe() overloads build the wording from the finished
 * items. Nothing is kept between calls.
 */
#include "access/AnnotationSummary.h"

#include "Translation.h"

#include <vellum/host.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// How a kind's record payload is laid out (the numbers before the first byte 0x07).
enum class Layout {
    Box,      // left top width height pen style fillMode pattern ...
    Hilite,   // left top width height colour
    Image,    // left top width height colour fileName
    TextBox,  // iconic left top width height ... \a face \a text
    Stamp,    // left top \a name \a text
    Segment,  // startX startY endX endY ...
    Nodes,    // count ... then \a x y per node
};

// The name is stored untranslated, since a constant table cannot call gettext: N_ marks it for the
// translators and _() looks it up at each use.
struct Kind {
    const char* tag;
    const char* name;
    uint32_t code;
    Layout layout;
};

// Tags are matched against snapshots and codes against the library's annotations. itemOf also
// tests for code 8 and place() for code 12, so a change of those numbers has to reach both.
constexpr Kind kKinds[] = {
    {"RECTANGLE", N_("rectangle"), 1, Layout::Box},   {"HILITE", N_("highlight"), 2, Layout::Hilite},
    {"LINE", N_("line"), 3, Layout::Segment},         {"POINTER", N_("pointer"), 4, Layout::Segment},
    {"ELLIPSE", N_("ellipse"), 5, Layout::Box},       {"POLYLINE", N_("polyline"), 6, Layout::Nodes},
    {"FREEHAND", N_("freehand curve"), 7, Layout::Nodes}, {"POLYGON", N_("polygon"), 8, Layout::Nodes},
    {"IMAGE", N_("image"), 9, Layout::Image},         {"LABEL", N_("label"), 10, Layout::TextBox},
    {"NOTES", N_("note"), 11, Layout::TextBox},       {"STAMP", N_("stamp"), 12, Layout::Stamp}};

constexpr long kIconSize = 40;  // an iconic note or label is hit as a 40 by 40 box

struct Utf8Deleter {
    void operator()(char* text) const { vellum_free(text); }
};

// Works on its own copy of the text. Line breaks become spaces, so an item stays on one line; a
// null result from the conversion gives an empty string. The returned string is copied out before
// the deleter frees the library's buffer.
std::string toUtf8(std::string text) {
    // A note writes its line breaks as 0x01.
    for (char& c : text)
        if (c == '\x01' || c == '\r' || c == '\n') c = ' ';
    std::unique_ptr<char, Utf8Deleter> utf8(vellum_text_to_utf8(text.c_str()));
    return utf8 ? utf8.get() : "";
}

// The leading decimal numbers of a payload (colours, read as decimals, are not used).
std::vector<long> numbersOf(const std::string& header) {
    std::vector<long> numbers;
    const char* cursor = header.c_str();
    for (;;) {
        char* end = nullptr;
        const long value = std::strtol(cursor, &end, 10);
        // strtol leaves end at the start when it finds no digits, which ends the loop at the first
        // word or at the end of the text: "10 20 abc 30" gives 10 and 20.
        if (end == cursor) break;
        numbers.push_back(value);
        cursor = end;
    }
    return numbers;
}

// The fields that follow the bytes 0x07 of a payload.
std::vector<std::string> textFields(const std::string& payload) {
    std::vector<std::string> fields;
    size_t bell = payload.find('\a');
    while (bell != std::string::npos) {
        const size_t next = payload.find('\a', bell + 1);
        fields.push_back(payload.substr(bell + 1, next == std::string::npos ? std::string::npos : next - bell - 1));
        bell = next;
    }
    return fields;
}

// A number the payload lacks reads as 0, so a short record gives zeros instead of reading past the
// end.
long at(const std::vector<long>& numbers, size_t index) { return index < numbers.size() ? numbers[index] : 0; }

// Derives the box from the points, in whatever order they come: (10, 40) and (30, 20) give x 10, y
// 20, width 20, height 20. Without points the item is left as it was.
void boundPoints(AnnotationSummary::Item& item) {
    if (item.points.empty()) return;
    long left = item.points[0].first, right = left, top = item.points[0].second, bottom = top;
    for (const auto& [x, y] : item.points) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    item.x = left, item.y = top, item.width = right - left, item.height = bottom - top;
}

// Both values have to match. A box whose numbers are 0 0 50 30 1 0 1 100 has fillMode 1 at index 6
// and pattern 100 at index 7, so it is unfilled; with any other pattern it counts as filled.
bool unfilled(long fillMode, long pattern) { return fillMode == 1 && pattern == 100; }

// Numbers are taken only from the part before the first bell, so digits inside a text are not
// mistaken for coordinates. A payload without a bell is read whole.
AnnotationSummary::Item itemOf(const Kind& kind, const std::string& payload) {
    AnnotationSummary::Item item;
    item.kindCode = kind.code;
    item.kind = _(kind.name);
    const std::vector<long> numbers = numbersOf(payload.substr(0, payload.find('\a')));
    const std::vector<std::string> texts = textFields(payload);
    switch (kind.layout) {
    case Layout::Box:
    case Layout::Hilite:
    case Layout::Image:
        item.x = at(numbers, 0), item.y = at(numbers, 1), item.width = at(numbers, 2), item.height = at(numbers, 3);
        item.filled = kind.layout != Layout::Box || !unfilled(at(numbers, 6), at(numbers, 7));
        if (kind.layout == Layout::Image) {
            // The file name follows the colour, the fifth field.
            size_t position = 0;
            // Each round skips spaces and then one field, so after five rounds the position is the
            // space before the file name. In "10 20 30 40 255 /pics/my cat.png" the rest is
            // "/pics/my cat.png", with its inner space kept, and only "my cat.png" becomes the
            // text. A payload that ends sooner leaves the text empty.
            for (int field = 0; field < 5 && position != std::string::npos; ++field) {
                position = payload.find_first_not_of(' ', position);
                position = position == std::string::npos ? position : payload.find(' ', position);
            }
            if (position != std::string::npos) {
                const std::string path = payload.substr(position + 1);
                item.text = toUtf8(path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1));
            }
        }
        break;
    case Layout::TextBox: {
        const bool iconic = at(numbers, 0) != 0;
        item.x = at(numbers, 1), item.y = at(numbers, 2);
        // An iconic note or label ignores the size in its record and takes the fixed one.
        item.width = iconic ? kIconSize : at(numbers, 3), item.height = iconic ? kIconSize : at(numbers, 4);
        item.filled = true;
        // The first field is the font face, so the text is the second.
        if (texts.size() > 1) item.text = toUtf8(texts[1]);
        break;
    }
    case Layout::Stamp:
        // The record holds no size for a stamp; the overload that takes the library's annotations
        // fills it in from the bounds.
        item.x = at(numbers, 0), item.y = at(numbers, 1);
        item.filled = true;
        if (!texts.empty()) item.text = toUtf8(texts[0]);
        break;
    case Layout::Segment:
        item.points = {{at(numbers, 0), at(numbers, 1)}, {at(numbers, 2), at(numbers, 3)}};
        boundPoints(item);
        break;
    case Layout::Nodes:
        // Nodes are taken from the fields themselves and not from the count in the header. A field
        // with fewer than two numbers is passed over.
        for (const std::string& node : texts) {
            const std::vector<long> xy = numbersOf(node);
            if (xy.size() >= 2) item.points.emplace_back(xy[0], xy[1]);
        }
        // Of the node kinds only the polygon, code 8, can be filled, and only with at least three
        // usable nodes. Its fill values are at indexes 3 and 4, unlike those of a box.
        item.filled = kind.code == 8 && !unfilled(at(numbers, 3), at(numbers, 4)) && item.points.size() >= 3;
        boundPoints(item);
        break;
    }
    return item;
}

}  // namespace

// An unknown code gives an empty string.
std::string AnnotationSummary::kindName(uint32_t code) {
    for (const Kind& kind : kKinds)
        if (kind.code == code) return _(kind.name);
    return "";
}

// Reads one record a line: "[HILITE]10 20 30 40 255" gives the tag HILITE and the payload "10 20
// 30 40 255". Tags must match the table exactly, and records with other tags are left out.
std::vector<AnnotationSummary::Record> AnnotationSummary::records(const std::string& snapshot) {
    std::vector<Record> found;
    size_t position = 0;
    while ((position = snapshot.find('[', position)) != std::string::npos) {
        const size_t close = snapshot.find(']', position);
        const size_t end = snapshot.find('\n', position);
        // The closing bracket has to be on the same line as the opening one. If it is not, reading
        // stops there and the records found so far are returned.
        if (close == std::string::npos || (end != std::string::npos && close > end)) break;
        Record record;
        record.tag = snapshot.substr(position + 1, close - position - 1);
        record.payload = snapshot.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1);
        // Lines may end in CR LF; without this the CR would become part of the last field.
        if (!record.payload.empty() && record.payload.back() == '\r') record.payload.pop_back();
        // Continues on the next line, so a bracket inside a payload does not start another record.
        position = end == std::string::npos ? snapshot.size() : end + 1;
        for (const Kind& kind : kKinds)
            if (record.tag == kind.tag) found.push_back(std::move(record));
    }
    return found;
}

std::vector<AnnotationSummary::Item> AnnotationSummary::items(const std::string& snapshot) {
    std::vector<Item> found;
    for (const Record& record : records(snapshot))
        for (const Kind& kind : kKinds)
            if (record.tag == kind.tag) found.push_back(itemOf(kind, record.payload));
    return found;
}

// Kinds missing from the table are skipped, so the result can be shorter than the input and an
// item's position may differ from its annotation's. The index copied from the annotation keeps the
// link.
std::vector<AnnotationSummary::Item> AnnotationSummary::items(const std::vector<AnnotationLayer::Annotation>& annotations) {
    std::vector<Item> found;
    found.reserve(annotations.size());
    for (const AnnotationLayer::Annotation& annotation : annotations) {
        const Kind* kind = nullptr;
        for (const Kind& candidate : kKinds)
            if (candidate.code == annotation.kindCode) kind = &candidate;
        if (!kind) continue;
        // The payload starts after the first closing bracket. A record without one is read as
        // empty, which leaves the numbers 0 until the bounds replace them.
        const size_t close = annotation.record.find(']');
        Item item = itemOf(*kind, close == std::string::npos ? std::string() : annotation.record.substr(close + 1));
        item.index = annotation.index;
        // The library's box: a stamp's measured size, a box of negative size set upright.
        if (item.points.empty()) {
            // Items with points keep the box made from those points; the others, including a node
            // kind with no readable node, take this one. The edges are widened to long before they
            // are subtracted.
            item.x = annotation.bounds.left, item.y = annotation.bounds.top;
            item.width = long{annotation.bounds.right} - annotation.bounds.left;
            item.height = long{annotation.bounds.bottom} - annotation.bounds.top;
        }
        found.push_back(std::move(item));
    }
    return found;
}

// Two points are told as a start and an end, which covers lines and pointers and also a polyline
// of just two nodes. Stamps are given without a size, and the rest with their box. The numbered
// placeholders let a translation change the order of the values.
std::string AnnotationSummary::place(const Item& item) {
    if (item.points.size() == 2)
        return Translation::format(_("%1$s from %2$ld, %3$ld to %4$ld, %5$ld"), item.kind.c_str(), item.points[0].first,
                                   item.points[0].second, item.points[1].first, item.points[1].second);
    if (item.kindCode == 12) return Translation::format(_("%1$s at %2$ld, %3$ld"), item.kind.c_str(), item.x, item.y);
    return Translation::format(_("%1$s at %2$ld, %3$ld, %4$ld by %5$ld"), item.kind.c_str(), item.x, item.y, item.width,
                               item.height);
}

std::string AnnotationSummary::describe(const Item& item) {
    std::string text = place(item);
    if (!item.text.empty()) text += Translation::format(_(": %s"), item.text.c_str());
    return text;
}

std::string AnnotationSummary::describe(const std::string& snapshot) { return describe(items(snapshot)); }

// ngettext chooses the singular or plural form by the count, as some languages have more than two
// forms. An empty list has its own sentence and never reaches the count.
std::string AnnotationSummary::describe(const std::vector<Item>& all) {
    if (all.empty()) return _("No annotations");
    std::string text = Translation::format(ngettext("%zu annotation: ", "%zu annotations: ", all.size()), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        // TRANSLATORS: what a screen reader says of a page, "2 annotations: rectangle at
        // 600, 300; note at 40, 50: Call back": the separator of two annotations, each
        // kind with its place in document pixels, and the text that follows a kind's place.
        if (i > 0) text += _("; ");
        text += describe(all[i]);
    }
    return text;
}
