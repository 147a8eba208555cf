#pragma once
// The rows of the sidebar's list of the page's annotations: each annotation as the
// library lists it (bottom first) with its kind, what a person recognises it by (the
// text of a note, label or stamp, else its size) and where it sits, in document units.
#include "access/AnnotationSummary.h"

#include <cstdint>
#include <string>
#include <vector>

class SidebarRows {
public:
    struct Row {
        int32_t index = -1;     // the library's index of the annotation
        uint32_t kindCode = 0;  // 1 (rectangle) to 12 (stamp)
        std::string kind;       // "note"
        std::string title;      // "Call back", or "300 × 140" for kinds without text
        std::string position;   // "at 600, 300"
        std::string name;       // what assistive technologies read: the annotation described
        bool operator==(const Row&) const = default;
    };

    // Texts longer than this many characters are cut, with an ellipsis.
    static constexpr size_t kTitleCharacters = 60;

    static std::vector<Row> rows(const std::vector<AnnotationSummary::Item>& items);
    static Row row(const AnnotationSummary::Item& item);
    // The kinds whose text names them in the list (notes, labels, stamps).
    static bool showsText(uint32_t kindCode);
    // At most `characters` characters of UTF-8 text, on a character's boundary; an
    // ellipsis ends a text that was cut.
    static std::string shortened(const std::string& text, size_t characters);
};
