#pragma once
// The annotations of a container page by page, as loading would number them, with their
// fields: what list, check and the SVG export show.
#include "ContainerText.h"
#include "RecordFields.h"

#include <string>
#include <vector>

struct ListedAnnotation {
    int32_t index = -1; // -1: the record is passed over (unknown or empty tag, refused, past 300)
    const ContainerRecord* record = nullptr;
    RecordFields fields;
};

struct ListedPage {
    const ContainerPage* page = nullptr;
    std::vector<ListedAnnotation> annotations;
};

class ContainerListing {
public:
    // One entry per directory line. Loading a page reads every directory line of its
    // number in turn, so the indexes of a page listed twice run on into its second block.
    static std::vector<ListedPage> of(const ContainerText& container);

    // "#RRGGBB" of a 0x00BBGGRR colour.
    static std::string webColor(uint32_t color);
};
