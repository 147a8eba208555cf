/*
 * Works out how many annotations each listed page should yield, then loads one page and compares
 * that number with what the layer really holds, so that a short load becomes an error.
 */
#include "PageLoading.h"

#include "ContainerListing.h"
#include "LibraryFailure.h"
#include "PageNumbers.h"

#include <vellum/annotation.h>

std::map<int32_t, int32_t> PageLoading::expectedCounts(const std::string& container)
{
    std::map<int32_t, int32_t> counts;
    const ContainerText text = ContainerText::parse(container);
    // Only records with an index of 0 or more count, and the last such index sets the total:
    // indices 0, 1 and 2 give 3. A page without one gets no entry.
    for (const ListedPage& page : ContainerListing::of(text))
        for (const ListedAnnotation& annotation : page.annotations)
            if (annotation.index >= 0)
                counts[page.page->number] = annotation.index + 1;
    return counts;
}

void PageLoading::load(int32_t key, uint32_t page, const char* container, const std::map<int32_t, int32_t>& expected,
                       const std::string& file)
{
    StreamLoadAnnotation(key, page, container);
    if (vellum_last_error(nullptr) != VELLUM_ERROR_NONE)
        throw libraryFailure(file, "cannot be read");
    const auto found = expected.find(static_cast<int32_t>(page));
    // A page with no entry must load exactly 0 annotations.
    const int32_t wanted = found == expected.end() ? 0 : found->second;
    const int32_t loaded = IsAnnotation(key);
    if (loaded != wanted)
        throw CliFailure::about(file, PageNumbers::name(page) + " loaded only in part (" + std::to_string(loaded)
                                          + " of " + std::to_string(wanted) + " annotations); nothing was written");
}
