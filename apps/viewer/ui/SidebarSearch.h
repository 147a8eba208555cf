#pragma once
// The sidebar's search over the texts of the document's notes, labels and stamps, page
// by page. A text matches when it holds the words searched for as they are written,
// whatever their case and accents ("Muller" finds "Müller", "strasse" finds "Straße").
#include "access/AnnotationSummary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SidebarSearch {
public:
    struct Page {
        int index = 0;  // 0-based, as the document counts its pages
        std::vector<AnnotationSummary::Item> items;  // bottom first
    };
    struct Match {
        int page = 0;
        size_t position = 0;  // the annotation's place among the page's, bottom first
        int32_t index = -1;   // the library's index when the page is the one shown, else -1
        uint32_t kindCode = 0;
        std::string text;
        bool operator==(const Match&) const = default;
    };

    // Every match of `query` (surrounding blanks ignored; nothing for an empty query),
    // in page order, then bottom first.
    static std::vector<Match> find(const std::vector<Page>& pages, const std::string& query);
    // The text as it is compared: without accents, case folded ("" for text that is not UTF-8).
    static std::string folded(const std::string& text);
    // "Page 3: Call back" (pages counted from 1, as the viewer shows them).
    static std::string label(const Match& match);
};
