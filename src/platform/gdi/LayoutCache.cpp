/*
 * Keeps finished text layouts in a mutex-guarded queue that is searched linearly and emptied
 * oldest first; a hit does not move an entry, so age counts from insertion.
 */
#include "platform/gdi/LayoutCache.h"

#include <functional>

namespace vellum::gdi {
namespace {

constexpr size_t kMaxEntries = 256;
constexpr size_t kMaxBytes = size_t(4) << 20;
constexpr size_t kMaxTextBytes = size_t(64) << 10;

}  // namespace

LayoutCache::Lines LayoutCache::find(std::string_view text, uint32_t flags, int64_t maxWidth) {
    if (text.size() > kMaxTextBytes) return nullptr;
    const size_t hash = std::hash<std::string_view>{}(text);
    std::lock_guard lock(mutex_);
    // The cheap fields are compared first, so the text itself is compared only when they all
    // match.
    for (const Entry& e : entries_)
        if (e.hash == hash && e.flags == flags && e.maxWidth == maxWidth && e.text == text) return e.lines;
    return nullptr;
}

void LayoutCache::add(std::string_view text, uint32_t flags, int64_t maxWidth, Lines lines) {
    if (text.size() > kMaxTextBytes || !lines) return;
    size_t bytes = 2 * text.size() + sizeof(Entry);
    for (const TextLine& line : *lines) bytes += sizeof line;
    const size_t hash = std::hash<std::string_view>{}(text);
    std::lock_guard lock(mutex_);
    // Room is made before the insert: at 256 entries one goes, and the new one makes 256 again.
    // The empty check ends the loop even if the new entry alone exceeds kMaxBytes.
    while (!entries_.empty() && (entries_.size() >= kMaxEntries || bytes_ + bytes > kMaxBytes)) {
        bytes_ -= entries_.front().bytes;
        entries_.pop_front();
    }
    entries_.push_back(Entry{hash, flags, maxWidth, std::string(text), std::move(lines), bytes});
    bytes_ += bytes;
}

}  // namespace vellum::gdi
