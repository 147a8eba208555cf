/*
 * Runs a decode queue between the owner's calls and one worker thread, with one mutex over the
 * lists and one condition variable for both directions. want() fills the queue, run() takes its
 * front, decodes with the mutex released and stores the result, and take() moves it out to the
 * caller.
 */
#include "view/PagePrefetcher.h"

#include <algorithm>

PagePrefetcher::PagePrefetcher(Decoder decode) : decode_(std::move(decode)), worker_([this] { run(); }) {}

PagePrefetcher::~PagePrefetcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void PagePrefetcher::want(const std::vector<int>& pages) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto held = ready_.begin(); held != ready_.end();)
            held = std::find(pages.begin(), pages.end(), held->first) == pages.end() ? ready_.erase(held) : std::next(held);
        // Renewed even for a page being decoded, since run() checks its result against this list:
        // with 4 decoding, want({4, 5}) queues only 5 but still keeps 4.
        asked_ = pages;
        wanted_.clear();
        for (int page : pages)
            if (page != decoding_ && !ready_.count(page) && std::find(wanted_.begin(), wanted_.end(), page) == wanted_.end())
                wanted_.push_back(page);
    }
    changed_.notify_all();
}

void PagePrefetcher::offer(int index, DocumentPage page) {
    if (page.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    ready_[index] = std::move(page);
}

std::optional<DocumentPage> PagePrefetcher::take(int index) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Off the queue first, so the worker cannot start this page once the caller is left to decode
    // it.
    wanted_.erase(std::remove(wanted_.begin(), wanted_.end(), index), wanted_.end());
    changed_.notify_all();  // waitUntilIdle() may be waiting for no more than that page
    changed_.wait(lock, [&] { return decoding_ != index; });
    const auto found = ready_.find(index);
    if (found == ready_.end()) return std::nullopt;
    DocumentPage page = std::move(found->second);
    ready_.erase(found);
    return page;
}

std::vector<int> PagePrefetcher::held() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> pages;
    for (const auto& entry : ready_) pages.push_back(entry.first);
    return pages;
}

void PagePrefetcher::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stopping_ || (wanted_.empty() && decoding_ < 0); });
}

void PagePrefetcher::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !wanted_.empty(); });
        if (stopping_) return;
        const int index = wanted_.front();
        wanted_.erase(wanted_.begin());
        // Set under the same lock as the removal, so no waiter sees the page neither queued nor
        // decoding.
        decoding_ = index;
        lock.unlock();
        std::optional<DocumentPage> page;
        // An exception leaving the thread's function would end the program.
        try {
            page = decode_(index, stopping_);
        } catch (...) {
            // Out of memory or the like: the page is decoded when shown, which says why.
        }
        lock.lock();
        decoding_ = -1;
        // Kept only when still asked for: a page given up on while it was decoded is dropped.
        const bool asked = std::find(asked_.begin(), asked_.end(), index) != asked_.end();
        if (page && !page->empty() && !stopping_ && asked) ready_[index] = std::move(*page);
        changed_.notify_all();
    }
}
