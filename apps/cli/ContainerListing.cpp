/*
 * Walks the parsed pages and gives each record that loading would keep its index. The results
 * point into the container passed in, which must outlive them and stay unchanged.
 */
#include "ContainerListing.h"

#include <cstdio>
#include <map>

std::vector<ListedPage> ContainerListing::of(const ContainerText& container)
{
    constexpr int32_t tableCapacity = 300;
    std::map<int32_t, int32_t> nextIndex; // by page number
    std::vector<ListedPage> pages;
    for (const ContainerPage& page : container.pages) {
        ListedPage listed;
        listed.page = &page;
        // A reference into the map, so the count goes on when the same page number comes again:
        // after 3 kept records the second block starts at index 3.
        int32_t& next = nextIndex[page.number];
        for (const ContainerRecord& record : page.records) {
            ListedAnnotation annotation;
            annotation.record = &record;
            annotation.fields = RecordFields::read(record.tag, record.payload);
            if (!annotation.fields.kind.empty() && !annotation.fields.refusedByLoading && next < tableCapacity)
                annotation.index = next++;
            listed.annotations.push_back(std::move(annotation));
        }
        pages.push_back(std::move(listed));
    }
    return pages;
}

std::string ContainerListing::webColor(uint32_t color)
{
    // Room for the #, six digits and the NUL; 0x0000FFFF gives #FFFF00.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFFu, (color >> 8) & 0xFFu, (color >> 16) & 0xFFu);
    return text;
}
