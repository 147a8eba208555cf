/*
 * Reads XML into a tree of elements with expat and writes such a tree back as indented text.
 * During a parse the handlers share one Building: started() appends an element under the innermost
 * open one and pushes it, characters() adds text to the innermost, ended() pops it. A handler that
 * refuses the input records a reason and stops expat, and parse() turns that into an exception
 * once XML_Parse returns.
 */
#include "XmlTree.h"

#include "PdfFailure.h"

#include <expat.h>

#include <cstdint>
#include <memory>

namespace {

// The root counts as level 1, so 64 levels pass and the 65th is refused. The bound also limits the
// recursion when a parsed tree is written or destroyed.
constexpr size_t maxDepth = 64;
constexpr size_t maxElements = 4000000;

struct Building {
    std::unique_ptr<XmlElement> root;
    // Innermost last. The pointers stay good while siblings are added, as each element is owned
    // through its own unique_ptr.
    std::vector<XmlElement*> open;
    size_t elements = 0;
    std::string failure;
    XML_Parser parser = nullptr;

    // The first reason is kept. Expat may still call a handler after being stopped, such as the
    // one for the end of an empty element, so the others test for an empty stack.
    void stop(const std::string& why)
    {
        if (failure.empty())
            failure = why;
        XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL started(void* data, const XML_Char* name, const XML_Char** attributes)
{
    Building& b = *static_cast<Building*>(data);
    if (b.open.size() >= maxDepth)
        return b.stop("elements nested deeper than 64");
    if (++b.elements > maxElements)
        return b.stop("more than 4000000 elements");
    XmlElement* element;
    if (b.open.empty()) {
        b.root = std::make_unique<XmlElement>();
        b.root->name = name;
        element = b.root.get();
    } else {
        element = &b.open.back()->add(name);
    }
    for (const XML_Char** a = attributes; a[0] && a[1]; a += 2)
        element->attributes.emplace_back(a[0], a[1]);
    b.open.push_back(element);
}

void XMLCALL ended(void* data, const XML_Char*)
{
    Building& b = *static_cast<Building*>(data);
    if (!b.open.empty())
        b.open.pop_back();
}

void XMLCALL characters(void* data, const XML_Char* text, int length)
{
    Building& b = *static_cast<Building*>(data);
    // Expat may hand over one run of text in several pieces, so they are appended. Text between
    // child elements, indentation included, gathers in the same string.
    if (!b.open.empty())
        b.open.back()->text.append(text, static_cast<size_t>(length));
}

// A document type declaring entities could expand without bound; XFDF never needs one.
void XMLCALL declaresEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                            const XML_Char*, const XML_Char*)
{
    static_cast<Building*>(data)->stop("declares entities");
}

// A parser turns a bare carriage return into a newline, and a newline or tab inside an attribute
// into a space; character references bring them through unchanged. Bytes from 0x80 up belong to
// UTF-8 sequences and pass as they are.
void escape(std::string& out, const std::string& text, bool attribute)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default:
            // XML 1.0 has no other control characters; they are left out.
            if (static_cast<unsigned char>(c) >= 0x20)
                out.push_back(c);
        }
    }
}

void writeElement(std::string& out, const XmlElement& e, int depth)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += "<" + e.name;
    for (const auto& [key, value] : e.attributes) {
        out += " " + key + "=\"";
        escape(out, value, true);
        out += "\"";
    }
    if (e.children.empty() && e.text.empty()) {
        out += "/>\n";
        return;
    }
    // No space is put around the text, so a leaf gains none when read back; an element with
    // children does gain line breaks and indentation.
    out += ">";
    escape(out, e.text, false);
    if (!e.children.empty()) {
        out += "\n";
        for (const auto& child : e.children)
            writeElement(out, *child, depth + 1);
        out.append(static_cast<size_t>(depth) * 2, ' ');
    }
    out += "</" + e.name + ">\n";
}

} // namespace

// Gives an empty string for a missing key, so has() is needed to tell missing from empty.
const std::string& XmlElement::attribute(const std::string& key) const
{
    static const std::string none;
    for (const auto& [k, v] : attributes)
        if (k == key)
            return v;
    return none;
}

bool XmlElement::has(const std::string& key) const
{
    for (const auto& a : attributes)
        if (a.first == key)
            return true;
    return false;
}

const XmlElement* XmlElement::child(const std::string& childName) const
{
    for (const auto& c : children)
        if (c->name == childName)
            return c.get();
    return nullptr;
}

// The returned reference outlives later add() calls on the same parent, which XfdfExporter relies
// on.
XmlElement& XmlElement::add(const std::string& childName)
{
    children.push_back(std::make_unique<XmlElement>());
    children.back()->name = childName;
    return *children.back();
}

// Appends without looking for an earlier value. Set each key once: attribute() returns the first,
// and XML allows no repeats.
XmlElement& XmlElement::set(const std::string& key, const std::string& value)
{
    attributes.emplace_back(key, value);
    return *this;
}

std::unique_ptr<XmlElement> XmlTree::parse(const std::string& bytes, const std::string& source)
{
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser)
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, source, "out of memory");
    Building building;
    building.parser = parser.get();
    XML_SetUserData(parser.get(), &building);
    XML_SetElementHandler(parser.get(), started, ended);
    XML_SetCharacterDataHandler(parser.get(), characters);
    XML_SetEntityDeclHandler(parser.get(), declaresEntity);
    // XML_Parse takes the length as an int.
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, source, "larger than 2 GiB");
    const XML_Status status = XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    // Asked before the status, which after a stop would say no more than that parsing was aborted.
    if (!building.failure.empty())
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, source, "not XFDF: " + building.failure);
    if (status != XML_STATUS_OK)
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, source,
                                std::string("not XML: ") + XML_ErrorString(XML_GetErrorCode(parser.get())) + " at line "
                                    + std::to_string(XML_GetCurrentLineNumber(parser.get())));
    if (!building.root)
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, source, "not XML: no element");
    return std::move(building.root);
}

std::string XmlTree::write(const XmlElement& root)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    writeElement(out, root, 0);
    return out;
}
