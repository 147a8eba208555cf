#pragma once
// Decodes the pages beside the one shown on a worker thread, so that paging forward or
// back finds its page decoded. It holds only the pages last asked for (the shown page's
// neighbours); the owner decides which pages are small enough to hold (black and white
// ones: 4 MB for a 600 dpi letter page). Destroyed, it stops its worker (a decoding under
// way is told to stop, and its page dropped) and joins it.
#include "DocumentPage.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class PagePrefetcher {
public:
    // Runs on the worker; `stopping` turns true when the prefetcher is being destroyed.
    using Decoder = std::function<std::optional<DocumentPage>(int index, const std::atomic<bool>& stopping)>;

    explicit PagePrefetcher(Decoder decode);
    ~PagePrefetcher();
    PagePrefetcher(const PagePrefetcher&) = delete;
    PagePrefetcher& operator=(const PagePrefetcher&) = delete;

    // The pages wanted now, most wanted first: the pages held that are not among them are
    // dropped, the others decoded in turn.
    void want(const std::vector<int>& pages);
    // A page already decoded, held if it is wanted at the next want() (the page that was
    // shown, a neighbour of the next).
    void offer(int index, DocumentPage page);
    // Page `index` when it was decoded, waiting for it if its decoding is under way;
    // nothing when it was not wanted or could not be decoded (the caller decodes it).
    std::optional<DocumentPage> take(int index);
    // The pages held now (in increasing order).
    std::vector<int> held();
    // Returns when every wanted page is decoded or given up (as when the person has been
    // reading the page for a moment).
    void waitUntilIdle();

private:
    void run();

    Decoder decode_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> asked_;   // the pages of the last want()
    std::vector<int> wanted_;  // of those, the ones still to decode, in turn
    std::map<int, DocumentPage> ready_;
    int decoding_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread worker_;  // last: it starts when everything it uses is there
};
