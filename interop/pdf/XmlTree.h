#pragma once
// A small element tree for XFDF: read with expat (no entities of a document type, no
// network, bounded depth and element count), written back with every text escaped.
// Texts and attribute values are UTF-8.
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text; // the character data directly inside, concatenated
    std::vector<std::unique_ptr<XmlElement>> children;

    // The value of an attribute, "" when absent.
    const std::string& attribute(const std::string& key) const;
    bool has(const std::string& key) const;
    // The first child of that name, or null.
    const XmlElement* child(const std::string& childName) const;
    XmlElement& add(const std::string& childName);
    XmlElement& set(const std::string& key, const std::string& value);
};

class XmlTree {
public:
    // Throws PdfFailure (damaged) naming `source`.
    static std::unique_ptr<XmlElement> parse(const std::string& bytes, const std::string& source);
    // The document with an XML declaration, two spaces a level.
    static std::string write(const XmlElement& root);
};
