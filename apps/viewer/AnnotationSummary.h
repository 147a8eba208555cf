#pragma once
// What the page's annotations are, for assistive technologies: each record of a page
// snapshot as its kind, its position in document units and its text, if any.
#include <string>
#include <vector>

class AnnotationSummary {
public:
    struct Item {
        std::string kind;      // "rectangle", "note" ...
        long x = 0, y = 0;     // the record's first two numbers
        std::string text;      // UTF-8; empty for kinds without text
    };

    static std::vector<Item> items(const std::string& snapshot);
    // "2 annotations: rectangle at 600, 300; note at 40, 50: Call back".
    static std::string describe(const std::string& snapshot);
};
