#pragma once

#include "store/AnnotationStore.h"
#include "store/PageOperations.h"
#include "store/RecordFraming.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vellum::test {

// The two records of the worked example.
inline const std::string hiliteRecord = "[HILITE] 40 50 200 20 FF";
inline const std::string rectangleRecord = "[RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF";

inline std::string framed(std::initializer_list<std::string> records)
{
    std::string block;
    for (const std::string& record : records)
        RecordFraming::appendRecord(block, record);
    return block;
}

// A block that names its page, so that tests can follow pages through renumbering.
inline std::string pageBlock(int mark) { return framed({"[RECTANGLE] " + std::to_string(mark) + " 0 1 1 1 0 1 0 0 0"}); }

// A container built by saving pages in order, each with pageBlock(its number).
inline std::string containerOfPages(std::initializer_list<int> pages)
{
    std::string container;
    for (int page : pages) {
        ContainerEdit edit = PageOperations::ReplacePage(static_cast<uint32_t>(page), container, pageBlock(page));
        EXPECT_EQ(edit.outcome, ContainerEdit::Outcome::Rewritten);
        container = std::move(edit.container);
    }
    return container;
}

// (page number, block) of every directory line, in directory order; fails the test on a
// container that is not whole.
inline std::vector<std::pair<int32_t, std::string>> directoryOf(const std::string& container)
{
    AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(container);
    EXPECT_TRUE(parsed.whole()) << container;
    std::vector<std::pair<int32_t, std::string>> lines;
    for (PageDirectoryEntry& entry : parsed.pages)
        lines.emplace_back(entry.pageNumber, entry.block);
    return lines;
}

using Directory = std::vector<std::pair<int32_t, std::string>>;

// A header (total 0, as readers do not check it) for a directory of that length, then `rest`.
inline std::string withHeader(int64_t directoryLength, const std::string& rest)
{
    char header[32];
    std::snprintf(header, sizeof header, "%10d %10lld\n", 0, static_cast<long long>(directoryLength));
    return header + rest;
}

// A container with the most directory lines there can be: 100 lines, two for each of the
// pages 0..49, so that pages 50..99 are free yet none can be added.
inline std::string fullContainer()
{
    PageList pages(100);
    for (int i = 0; i < 100; ++i) {
        pages[static_cast<size_t>(i)].pageNumber = i % 50;
        pages[static_cast<size_t>(i)].block = pageBlock(i);
    }
    return AnnotationStore::WriteContainer(pages);
}

} // namespace vellum::test
