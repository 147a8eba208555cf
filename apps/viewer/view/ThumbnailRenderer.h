#pragma once
// Small pictures of a document's pages, made on a worker thread of their own (each page
// decoded anew from the file, a PDF page drawn small by the drawing process), so that
// neither opening a long document nor reading it waits for them. Each finished picture
// is handed to the owner on the main loop's thread; destroyed, the renderer stops its
// worker (the page under way is finished and dropped) and nothing is handed any more.
#include "PageImage.h"
#include "PdfReader.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class ThumbnailRenderer {
public:
    // Called on the main loop's thread, with pictures no larger than side by side.
    using Done = std::function<void(int page, PageImage picture)>;

    ThumbnailRenderer(std::string path, int side, Done done);
    ~ThumbnailRenderer();
    ThumbnailRenderer(const ThumbnailRenderer&) = delete;
    ThumbnailRenderer& operator=(const ThumbnailRenderer&) = delete;

    // The pages to make, in turn (a page asked for again is not made twice).
    void want(const std::vector<int>& pages);

    // Page `index` of the file no larger than side by side; nullopt when it cannot be read.
    // A PDF is read through `pdf` when given (the worker opens the document once).
    static std::optional<PageImage> render(const std::string& path, int index, int side, const PdfReader* pdf = nullptr);
    // A picture reduced to fit side by side, each pixel the mean of the ones it covers.
    static PageImage reduced(const PageImage& page, int side);

private:
    struct Shared {
        std::mutex mutex;
        ThumbnailRenderer* owner = nullptr;  // null once the renderer is gone
        std::vector<std::pair<int, PageImage>> finished;
    };
    void run();
    static int deliver(void* shared);

    std::string path_;
    int side_;
    Done done_;
    std::shared_ptr<Shared> shared_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> queue_;
    std::vector<bool> asked_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;  // last: it starts when everything it uses is there
};
