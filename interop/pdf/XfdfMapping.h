#pragma once
// The XFDF element of a PDF annotation and back: the same standard keys under XFDF's
// names (rect, color, interior-color, width, style, dashes, fringe, coords, start, end,
// head, tail, vertices, inklist, contents, defaultappearance, icon, open, popup, name,
// date, creationdate, title, flags), so that import reads an element as it reads the
// annotation. The private record rides in an element of Vellum's own namespace.
#include "XmlTree.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>

class XfdfMapping {
public:
    static constexpr const char* recordElement = "vellum:record";

    // Whether an element's name is an annotation kind the mapping knows.
    static bool known(const std::string& elementName);
    // The element of an annotation written by AnnotationWriter (its /Vellum record included)
    // with its page; nullopt for a subtype XFDF is not given.
    static std::optional<std::unique_ptr<XmlElement>> toElement(QPDFObjectHandle annotation, int page);
    // The annotation dictionary of an element (direct objects, no appearance), its private
    // record under /Vellum when it carries one. Numbers lists are cut at `maxNumbers`.
    static QPDFObjectHandle toAnnotation(const XmlElement& element, size_t maxNumbers, bool* cut);
    // The page of an element; -1 when it names none.
    static int pageOf(const XmlElement& element) { return numberOf(element.attribute("page")); }
    // A count written in decimal digits (at most nine), else -1.
    static int numberOf(const std::string& text);
};
