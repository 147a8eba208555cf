// The layouts one font instance gave to texts already drawn, so that a text painted again
// unchanged (a note at each paint) is not laid out again.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/TextLayout.h"

namespace vellum::gdi {

class LayoutCache {
public:
    using Lines = std::shared_ptr<const std::vector<TextLine>>;

    // The lines of `text` laid out with `flags` in a box `maxWidth` wide, null when they are
    // not kept.
    Lines find(std::string_view text, uint32_t flags, int64_t maxWidth);
    // Keeps lines just laid out. Bounded in entries and bytes: the oldest go first, and a
    // text too long to be worth keeping is not kept.
    void add(std::string_view text, uint32_t flags, int64_t maxWidth, Lines lines);

private:
    struct Entry {
        size_t hash;
        uint32_t flags;
        int64_t maxWidth;
        std::string text;
        Lines lines;
        size_t bytes;
    };
    std::mutex mutex_;
    std::deque<Entry> entries_;  // oldest first
    size_t bytes_ = 0;
};

}  // namespace vellum::gdi
