/*
 * Builds one JSON object as text from the values RecordFields::read took from a payload. A branch
 * per kind picks the members to write, and the small lambdas keep the names and order of box, pen
 * and fill values the same across kinds. Values are not checked here: a number missing from the
 * payload appears as its default.
 */
#include "RecordJson.h"

#include "ByteText.h"
#include "ContainerListing.h"
#include "Json.h"
#include "TextStream.h"

namespace {

class Members {
public:
    void number(const char* name, int64_t value) { add(name) << value; }
    void text(const char* name, const std::string& bytes) { add(name) << jsonString(ByteText::toUtf8(bytes)); }
    // "#RRGGBB"; a value above 0xFFFFFF, which no colour is, as the number it is.
    void colour(const char* name, uint32_t value)
    {
        if (value > 0xFFFFFFu)
            add(name) << value;
        else
            add(name) << jsonString(ContainerListing::webColor(value));
    }
    void points(const std::vector<std::pair<int32_t, int32_t>>& points)
    {
        TextStream& out = add("points");
        out << "[";
        for (size_t i = 0; i < points.size(); ++i)
            out << (i ? ", " : "") << "[" << points[i].first << ", " << points[i].second << "]";
        out << "]";
    }
    // Closes an object that add() has opened, so at least one member must come before; with none
    // the result would be a lone brace.
    std::string done() { return out_.str() + "}"; }

private:
    TextStream& add(const char* name)
    {
        // The first member writes the opening brace, later ones a comma. The name goes in
        // unescaped and so must be a plain literal, while text values pass through jsonString.
        out_ << (first_ ? "{" : ", ") << "\"" << name << "\": ";
        first_ = false;
        return out_;
    }
    TextStream out_;
    bool first_ = true;
};

} // namespace

std::string RecordJson::fields(const RecordFields& f)
{
    Members m;
    const std::string_view kind = f.kind;
    const auto box = [&] {
        m.number("x", f.left), m.number("y", f.top);
        // Widened first, as the difference can exceed 32 bits: from -1 to 2147483647 it is
        // 2147483648.
        m.number("width", int64_t{f.right} - f.left), m.number("height", int64_t{f.bottom} - f.top);
    };
    const auto pens = [&] { m.number("pen-width", f.penWidth), m.number("pen-style", f.penStyle); };
    const auto fills = [&] { m.number("fill-mode", f.fillMode), m.number("pattern", f.pattern); };
    if (kind == "rectangle" || kind == "ellipse") {
        box(), pens(), fills();
        m.colour("fore", f.color("fore")), m.colour("back", f.color("back"));
    } else if (kind == "hilite") {
        // Colours are looked up by the name read() stored, here highlight, and may be written
        // under another; a name that does not match gives 0 without an error.
        box(), m.colour("colour", f.color("highlight"));
    } else if (kind == "line" || kind == "pointer") {
        if (f.points.size() == 2) {
            m.number("x1", f.points[0].first), m.number("y1", f.points[0].second);
            m.number("x2", f.points[1].first), m.number("y2", f.points[1].second);
        }
        pens(), m.colour("colour", f.color("line"));
    } else if (kind == "polyline" || kind == "freehand") {
        pens(), m.colour("colour", f.color("line")), m.points(f.points);
    } else if (kind == "polygon") {
        pens(), fills(), m.colour("fore", f.color("fore")), m.colour("back", f.color("back")), m.points(f.points);
    } else if (kind == "image") {
        box(), m.colour("back", f.color("back")), m.text("picture", f.text);
    } else if (kind == "label" || kind == "notes") {
        box(), m.number("iconic", f.iconic ? 1 : 0);
        m.colour(kind == "label" ? "label" : "note", f.color(kind == "label" ? "label" : "note"));
        m.colour("text-back", f.color("text-back")), m.colour("text-colour", f.color("text"));
        m.text("face", f.faceName), m.number("font-height", f.fontHeight), m.text("text", f.text);
    } else if (kind == "stamp") {
        m.number("x", f.left), m.number("y", f.top), m.text("name", f.text);
    } else {
        return "{}";
    }
    return m.done();
}
