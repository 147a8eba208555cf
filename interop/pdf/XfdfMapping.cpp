/*
 * Converts annotations between PDF dictionaries and XFDF elements, with one subtype table serving
 * both ways. toElement writes the standard keys as text, then runs the unfinished element back
 * through toAnnotation to take a digest, and adds the private record last. toAnnotation filters
 * names, holds number lists to limits and leaves an optional key out when its attribute is
 * missing. The helpers come in pairs that must agree on their text form: numberText with
 * numbersIn, colorText with colorOf, base64 with fromBase64.
 */
#include "XfdfMapping.h"

#include "AnnotationWriter.h"
#include "PdfObjects.h"

#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Subtype {
    const char* pdf;
    const char* xfdf;
};

// A new kind needs a row here: known(), toElement and toAnnotation look names up in this table by
// exact match.
const Subtype subtypes[] = {{"/Square", "square"},   {"/Circle", "circle"},     {"/Line", "line"},
                            {"/PolyLine", "polyline"}, {"/Polygon", "polygon"},   {"/Ink", "ink"},
                            {"/Highlight", "highlight"}, {"/FreeText", "freetext"}, {"/Text", "text"},
                            {"/Stamp", "stamp"}};

// At most four decimals, with trailing zeros cut: 12.5 gives "12.5" and 3 gives "3". The decimal
// point stops the cut, so 100 stays "100". A tiny negative such as -0.00001 would leave "-0" and
// is written as "0"; NaN and infinity become 0 as well.
std::string numberText(double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", std::isfinite(v) ? v : 0.0);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// "a,b,c,d", pairs joined by `pairSeparator` when it is not a comma.
std::string listText(QPDFObjectHandle array, char pairSeparator = ',')
{
    std::string out;
    const std::vector<double> values = PdfObjects::numbersOf(array, SIZE_MAX);
    for (size_t i = 0; i < values.size(); ++i) {
        // With ';' the numbers 1 2 3 4 become "1,2;3,4": an even index starts a new pair.
        if (i)
            out.push_back(i % 2 == 0 ? pairSeparator : ',');
        out += numberText(values[i]);
    }
    return out;
}

// Lenient where the importer's numbers() is strict: separators are skipped in runs, so one reader
// serves both "1,2,3,4" and "1,2;3,4".
std::vector<double> numbersIn(const std::string& text, size_t limit, bool* cut)
{
    std::vector<double> values;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        if (std::strchr(",; \t\r\n", *p)) {
            ++p;
            continue;
        }
        char* after = nullptr;
        const double v = std::strtod(p, &after);
        if (after == p) {
            ++p; // not a number: skipped, as a reader skips a non-number in an array
            continue;
        }
        // Tested after a number has been parsed, so `cut` is set only when one really is left
        // over; a list of exactly `limit` numbers is not cut.
        if (values.size() >= limit) {
            if (cut)
                *cut = true;
            break;
        }
        // Zero in place of a non-finite value keeps the count, so later x and y values stay
        // paired.
        values.push_back(std::isfinite(v) ? v : 0);
        p = after;
    }
    return values;
}

// Components are clamped to 0..1 and rounded to bytes, so 1, 0.5, 0 gives "#FF8000". Fewer than
// three give "", which setIf leaves out.
std::string colorText(QPDFObjectHandle array)
{
    const std::vector<double> c = PdfObjects::numbersOf(array, 3);
    if (c.size() != 3)
        return "";
    char text[16];
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c[0]), byte(c[1]), byte(c[2]));
    return text;
}

// Takes exactly '#' and six hex digits, checked before strtol, which would accept a sign or stop
// early. "#FF8000" gives 1, 128/255 and 0; anything else gives null, and the caller leaves the key
// out.
QPDFObjectHandle colorOf(const std::string& text)
{
    if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return QPDFObjectHandle::newNull();
    const long value = std::strtol(text.c_str() + 1, nullptr, 16);
    return PdfObjects::numbers({((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0});
}

std::string utf8Of(QPDFObjectHandle string) { return string.isString() ? string.getUTF8Value() : ""; }

std::string nameOf(QPDFObjectHandle name) { return name.isName() ? name.getName().substr(1) : ""; }

// Private records are bytes (of the library's code page, any value): base64 keeps them
// exact in XML.
std::string base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes fill 24 bits, read out as four groups of six. A short last group is filled with
    // zero bits, and n + 1 digits are written before the '=' signs: the single byte "M" gives
    // "TQ==".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        for (size_t k = 0; k < 4; ++k)
            out.push_back(k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

// Decodes with or without '=' padding and with white space between the digits; any other character
// refuses the whole text. Leftover bits short of a byte are dropped: "TQ" holds 12 bits, giving
// one byte and four unused bits.
std::optional<std::string> fromBase64(const std::string& text)
{
    std::string out;
    uint32_t v = 0;
    int bits = 0;
    for (char c : text) {
        int d;
        if (c >= 'A' && c <= 'Z')
            d = c - 'A';
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            d = c - '0' + 52;
        else if (c == '+')
            d = 62;
        else if (c == '/')
            d = 63;
        else if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return std::nullopt;
        // Old bits fall off the top of v, which is harmless as at most its 12 lowest bits are
        // still wanted.
        v = (v << 6) | static_cast<uint32_t>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((v >> bits) & 255));
        }
    }
    return out;
}

// An empty value writes no attribute, so has() is false on the way back and toAnnotation makes no
// key from it.
void setIf(XmlElement& e, const char* key, const std::string& value)
{
    if (!value.empty())
        e.set(key, value);
}

QPDFObjectHandle numbersFrom(const std::string& text, size_t limit, bool* cut)
{
    return PdfObjects::numbers(numbersIn(text, limit, cut));
}

QPDFObjectHandle pdfText(const std::string& utf8) { return QPDFObjectHandle::newUnicodeString(utf8); }

} // namespace

bool XfdfMapping::known(const std::string& elementName)
{
    return std::any_of(std::begin(subtypes), std::end(subtypes), [&](const Subtype& s) { return elementName == s.xfdf; });
}

// Nine digits at most keep the value, up to 999999999, within an int. Signs, spaces and an empty
// text give -1, which the importer takes as no page.
int XfdfMapping::numberOf(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(text.c_str());
}

std::optional<std::unique_ptr<XmlElement>> XfdfMapping::toElement(QPDFObjectHandle a, int page)
{
    const std::string subtype = a.getKey("/Subtype").isName() ? a.getKey("/Subtype").getName() : "";
    const Subtype* kind = std::find_if(std::begin(subtypes), std::end(subtypes), [&](const Subtype& s) { return subtype == s.pdf; });
    if (kind == std::end(subtypes))
        return std::nullopt;
    auto e = std::make_unique<XmlElement>();
    e->name = kind->xfdf;
    e->set("page", std::to_string(page));
    e->set("rect", listText(a.getKey("/Rect")));
    setIf(*e, "color", colorText(a.getKey("/C")));
    setIf(*e, "interior-color", colorText(a.getKey("/IC")));
    setIf(*e, "name", utf8Of(a.getKey("/NM")));
    setIf(*e, "date", utf8Of(a.getKey("/M")));
    setIf(*e, "creationdate", utf8Of(a.getKey("/CreationDate")));
    setIf(*e, "title", utf8Of(a.getKey("/T")));
    // Bit value 4 is PDF's print flag, the one flag carried either way.
    if (a.getKey("/F").isInteger() && (a.getKey("/F").getIntValue() & 4))
        e->set("flags", "print");
    QPDFObjectHandle bs = a.getKey("/BS");
    if (bs.isDictionary()) {
        if (bs.getKey("/W").isNumber())
            e->set("width", numberText(bs.getKey("/W").getNumericValue()));
        const bool dashed = bs.getKey("/S").isNameAndEquals("/D");
        e->set("style", dashed ? "dash" : "solid");
        if (dashed)
            setIf(*e, "dashes", listText(bs.getKey("/D")));
    }
    setIf(*e, "fringe", listText(a.getKey("/RD")));
    setIf(*e, "coords", listText(a.getKey("/QuadPoints")));
    const std::vector<double> line = PdfObjects::numbersOf(a.getKey("/L"), 4);
    // Both ends are written or neither, as toAnnotation needs both to rebuild /L.
    if (line.size() == 4) {
        e->set("start", numberText(line[0]) + "," + numberText(line[1]));
        e->set("end", numberText(line[2]) + "," + numberText(line[3]));
    }
    QPDFObjectHandle ends = a.getKey("/LE");
    if (ends.isArray() && ends.getArrayNItems() == 2) {
        e->set("head", nameOf(ends.getArrayItem(0)));
        e->set("tail", nameOf(ends.getArrayItem(1)));
    }
    setIf(*e, "icon", nameOf(a.getKey("/Name")));
    if (a.getKey("/Open").isBool())
        e->set("open", a.getKey("/Open").getBoolValue() ? "yes" : "no");
    if (a.getKey("/Contents").isString())
        e->add("contents").text = utf8Of(a.getKey("/Contents"));
    if (a.getKey("/DA").isString())
        e->add("defaultappearance").text = a.getKey("/DA").getStringValue();
    if (a.getKey("/Vertices").isArray())
        e->add("vertices").text = listText(a.getKey("/Vertices"), ';');
    QPDFObjectHandle ink = a.getKey("/InkList");
    if (ink.isArray()) {
        XmlElement& list = e->add("inklist");
        for (int i = 0; i < ink.getArrayNItems(); ++i)
            list.add("gesture").text = listText(ink.getArrayItem(i), ';');
    }
    QPDFObjectHandle popup = a.getKey("/Popup");
    if (popup.isDictionary()) {
        XmlElement& p = e->add("popup");
        p.set("rect", listText(popup.getKey("/Rect")));
        p.set("open", popup.getKey("/Open").isBool() && popup.getKey("/Open").getBoolValue() ? "yes" : "no");
    }
    // This part must stay last: a key added to the element afterwards would not be in the digest.
    // Rebuilding from the element lets the digest see the numbers as rounded in the text, 1.23456
    // as 1.2346, and no limit is set so that no list is cut.
    QPDFObjectHandle record = a.getKey("/Vellum").getKey("/Record");
    if (record.isString()) {
        // The digest covers the standard keys as import will rebuild them from this element.
        const std::string digest = AnnotationWriter::digestOf(toAnnotation(*e, SIZE_MAX, nullptr));
        XmlElement& r = e->add(recordElement);
        r.set("digest", digest);
        r.text = base64(record.getStringValue());
    }
    return e;
}

QPDFObjectHandle XfdfMapping::toAnnotation(const XmlElement& e, size_t maxNumbers, bool* cut)
{
    QPDFObjectHandle a = QPDFObjectHandle::newDictionary();
    a.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    for (const Subtype& s : subtypes)
        if (e.name == s.xfdf)
            a.replaceKey("/Subtype", QPDFObjectHandle::newName(s.pdf));
    // Set whether or not the attribute is there; missing text gives an empty list.
    a.replaceKey("/Rect", numbersFrom(e.attribute("rect"), 4, nullptr));
    if (QPDFObjectHandle c = colorOf(e.attribute("color")); !c.isNull())
        a.replaceKey("/C", c);
    if (QPDFObjectHandle c = colorOf(e.attribute("interior-color")); !c.isNull())
        a.replaceKey("/IC", c);
    // As a PDF annotation carries them: name, modification and creation date.
    if (e.has("name"))
        a.replaceKey("/NM", pdfText(e.attribute("name")));
    if (e.has("date"))
        a.replaceKey("/M", pdfText(e.attribute("date")));
    if (e.has("creationdate"))
        a.replaceKey("/CreationDate", pdfText(e.attribute("creationdate")));
    if (e.has("title"))
        a.replaceKey("/T", pdfText(e.attribute("title")));
    if (e.attribute("flags").find("print") != std::string::npos)
        a.replaceKey("/F", QPDFObjectHandle::newInteger(4));
    // A width or a style alone is enough for a border. A missing width counts as 1 and a dashed
    // style without dashes as a dash of 3, the PDF defaults.
    if (e.has("width") || e.has("style")) {
        QPDFObjectHandle bs = QPDFObjectHandle::newDictionary();
        bs.replaceKey("/Type", QPDFObjectHandle::newName("/Border"));
        const std::vector<double> width = numbersIn(e.attribute("width"), 1, nullptr);
        bs.replaceKey("/W", PdfObjects::number(width.empty() ? 1 : width[0]));
        const bool dashed = e.attribute("style") == "dash";
        bs.replaceKey("/S", QPDFObjectHandle::newName(dashed ? "/D" : "/S"));
        if (dashed)
            bs.replaceKey("/D", numbersFrom(e.has("dashes") ? e.attribute("dashes") : "3", 8, nullptr));
        a.replaceKey("/BS", bs);
    }
    if (e.has("fringe"))
        a.replaceKey("/RD", numbersFrom(e.attribute("fringe"), 4, nullptr));
    // Eight numbers make one quadrilateral, so up to 1024 of them are kept.
    if (e.has("coords"))
        a.replaceKey("/QuadPoints", numbersFrom(e.attribute("coords"), 8 * 1024, nullptr));
    if (e.has("start") && e.has("end")) {
        std::vector<double> line = numbersIn(e.attribute("start"), 2, nullptr);
        const std::vector<double> end = numbersIn(e.attribute("end"), 2, nullptr);
        line.insert(line.end(), end.begin(), end.end());
        a.replaceKey("/L", PdfObjects::numbers(line));
    }
    if (e.has("head") || e.has("tail")) {
        QPDFObjectHandle ends = QPDFObjectHandle::newArray();
        // /LE needs two entries in this order, so a missing or odd name becomes None instead of
        // being left out. Letters alone are let through, since the text goes into a PDF name as it
        // is.
        for (const char* key : {"head", "tail"}) {
            const std::string& name = e.attribute(key);
            const bool plain = !name.empty() && name.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") == std::string::npos;
            ends.appendItem(QPDFObjectHandle::newName("/" + (plain ? name : std::string("None"))));
        }
        a.replaceKey("/LE", ends);
    }
    // Only characters that need no escaping in a PDF name pass, and fewer than 64 of them;
    // otherwise the annotation gets no /Name.
    if (const std::string& icon = e.attribute("icon"); !icon.empty() && icon.size() < 64
        && icon.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.") == std::string::npos)
        a.replaceKey("/Name", QPDFObjectHandle::newName("/" + icon));
    if (e.has("open"))
        a.replaceKey("/Open", QPDFObjectHandle::newBool(e.attribute("open") == "yes"));
    if (const XmlElement* contents = e.child("contents"))
        a.replaceKey("/Contents", pdfText(contents->text));
    if (const XmlElement* da = e.child("defaultappearance"))
        a.replaceKey("/DA", QPDFObjectHandle::newString(da->text));
    if (const XmlElement* vertices = e.child("vertices"))
        a.replaceKey("/Vertices", numbersFrom(vertices->text, maxNumbers, cut));
    if (const XmlElement* ink = e.child("inklist")) {
        QPDFObjectHandle strokes = QPDFObjectHandle::newArray();
        // One allowance covers all the strokes together. With maxNumbers 10 and gestures of 6 and
        // 8 numbers, the first keeps 6, the second keeps 4 and sets `cut`, and a third ends the
        // loop.
        size_t left = maxNumbers;
        for (const auto& gesture : ink->children) {
            if (gesture->name != "gesture")
                continue;
            if (left == 0) {
                if (cut)
                    *cut = true;
                break;
            }
            QPDFObjectHandle stroke = numbersFrom(gesture->text, left, cut);
            left -= std::min(left, static_cast<size_t>(stroke.getArrayNItems()));
            strokes.appendItem(stroke);
        }
        a.replaceKey("/InkList", strokes);
    }
    if (const XmlElement* popup = e.child("popup")) {
        QPDFObjectHandle p = QPDFObjectHandle::newDictionary();
        p.replaceKey("/Subtype", QPDFObjectHandle::newName("/Popup"));
        p.replaceKey("/Rect", numbersFrom(popup->attribute("rect"), 4, nullptr));
        p.replaceKey("/Open", QPDFObjectHandle::newBool(popup->attribute("open") == "yes"));
        a.replaceKey("/Popup", p);
    }
    if (const XmlElement* record = e.child(recordElement)) {
        // Text that is not base64 drops the record alone; the annotation keeps its standard keys.
        // The digest is copied as read and not compared here.
        if (const std::optional<std::string> bytes = fromBase64(record->text)) {
            QPDFObjectHandle vellum = QPDFObjectHandle::newDictionary();
            vellum.replaceKey("/Record", QPDFObjectHandle::newString(*bytes));
            vellum.replaceKey("/Digest", QPDFObjectHandle::newString(record->attribute("digest")));
            a.replaceKey("/Vellum", vellum);
        }
    }
    return a;
}
