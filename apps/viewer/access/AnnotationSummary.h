#pragma once
// What the page's annotations are, as the library lists them (or read from a page
// snapshot): each as its kind, its place in document units (a box, and the points of the
// line kinds) and its text, if any. Assistive technologies are told these, and the
// keyboard goes through them.
#include "document/AnnotationLayer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class AnnotationSummary {
public:
    struct Item {
        int32_t index = -1;     // the library's index of the annotation; -1 read from a snapshot
        uint32_t kindCode = 0;  // the library's kind number, 1 (rectangle) to 12 (stamp)
        std::string kind;       // "rectangle", "note" ...
        // The box that holds the annotation (an iconic note or label: its 40 by 40 icon).
        // A stamp's size is the library's measurement, not recorded: 0 by 0 from a snapshot.
        long x = 0, y = 0;
        long width = 0, height = 0;
        // Lines and pointers: start and end; polylines, polygons, freehand curves: the nodes.
        std::vector<std::pair<long, long>> points;
        bool filled = false;   // the inside is painted (and so selects)
        std::string text;      // UTF-8; empty for kinds without text
    };

    struct Record {
        std::string tag;      // "RECTANGLE" ...
        std::string payload;  // what follows the tag on the record's line
        bool operator==(const Record&) const = default;
    };

    // "rectangle" for 1 ... "stamp" for 12; "" for other numbers.
    static std::string kindName(uint32_t code);
    // The records of the known kinds in the table's order, bottom of the z-order first.
    static std::vector<Record> records(const std::string& snapshot);
    // The same records read.
    static std::vector<Item> items(const std::string& snapshot);
    // The layer's annotations as the library lists them, bottom first.
    static std::vector<Item> items(const std::vector<AnnotationLayer::Annotation>& annotations);
    // "rectangle at 600, 300, 300 by 140", "line from 10, 20 to 110, 70".
    static std::string place(const Item& item);
    // The place, then the text: "rectangle at 600, 300, 300 by 140" or "note at 40, 50, 200 by 80: Call back".
    static std::string describe(const Item& item);
    // "2 annotations: rectangle at 600, 300, 300 by 140; note at 40, 50, 200 by 80: Call back".
    static std::string describe(const std::string& snapshot);
    static std::string describe(const std::vector<Item>& items);
};
