/*
 * Turns page numbers into small pictures on one worker thread and hands them over in the main
 * loop. want queues pages under mutex_, run takes them one at a time through render, and the
 * results gather in Shared until the idle callback deliver passes them to done_. Shared is
 * reference-counted and has a mutex of its own, so a callback still pending when the renderer is
 * destroyed finds a null owner. Bitmap pages are reduced by averaging, while PDF pages are drawn
 * at the small size directly.
 */
#include "view/ThumbnailRenderer.h"

#include "PdfPageRender.h"
#include "PixbufReader.h"
#include "TiffReader.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

ThumbnailRenderer::ThumbnailRenderer(std::string path, int side, Done done)
    : path_(std::move(path)), side_(std::max(side, 1)), done_(std::move(done)), shared_(std::make_shared<Shared>()),
      worker_([this] { run(); }) {
    // The worker has started by now, but it does not read owner; only deliver does, under this
    // same lock.
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->owner = this;
}

ThumbnailRenderer::~ThumbnailRenderer() {
    {
        // The flag is atomic, yet it is set under the mutex: otherwise the change could fall
        // between the worker's check and its sleep, and the wake-up would be lost.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined before anything the worker uses goes away; this waits for a page being rendered.
    worker_.join();
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->owner = nullptr;
    shared_->finished.clear();
}

void ThumbnailRenderer::want(const std::vector<int>& pages) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int page : pages) {
            if (page < 0) continue;
            // Grows to the highest page asked for: page 7 makes the size 8. Marks are not cleared,
            // so a page that failed is not tried again either.
            if (static_cast<size_t>(page) >= asked_.size()) asked_.resize(static_cast<size_t>(page) + 1, false);
            if (asked_[static_cast<size_t>(page)]) continue;
            asked_[static_cast<size_t>(page)] = true;
            queue_.push_back(page);
        }
    }
    changed_.notify_all();
}

void ThumbnailRenderer::run() {
    std::string error;
    // Stays null for other formats and when opening fails; in the latter case render tries to open
    // the file anew for each page.
    const std::unique_ptr<PdfReader> pdf = PdfReader::looksLikePdf(path_) ? PdfReader::open(path_, error) : nullptr;
    for (;;) {
        int page = -1;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the queue is read, so pages still waiting are dropped on stopping.
            if (stopping_) return;
            page = queue_.front();
            queue_.pop_front();
        }
        // No lock is held here, so want does not wait for a page to be decoded.
        std::optional<PageImage> picture = render(path_, page, side_, pdf.get());
        // A page that cannot be read is passed over silently: done_ is not called for it.
        if (!picture || stopping_) continue;
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            // An empty list means that no pending callback will pick this picture up, so one must
            // be scheduled. Later pictures join the list until deliver empties it: three pages
            // finished before the loop is idle need one callback.
            first = shared_->finished.empty();
            shared_->finished.emplace_back(page, std::move(*picture));
        }
        // One hand-over for the pictures finished meanwhile.
        if (first) g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, deliver, new std::shared_ptr<Shared>(shared_),
                                   [](gpointer shared) { delete static_cast<std::shared_ptr<Shared>*>(shared); });
    }
}

int ThumbnailRenderer::deliver(void* data) {
    const std::shared_ptr<Shared>& shared = *static_cast<std::shared_ptr<Shared>*>(data);
    std::vector<std::pair<int, PageImage>> finished;
    ThumbnailRenderer* owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        // Swapped out so that done_ runs without the lock. A picture the worker adds meanwhile
        // finds the list empty and schedules a new callback.
        finished.swap(shared->finished);
        owner = shared->owner;
    }
    // The owner is destroyed on this thread only: it cannot go while its pictures are handed.
    if (owner && owner->done_)
        for (auto& [page, picture] : finished) owner->done_(page, std::move(picture));
    return G_SOURCE_REMOVE;
}

PageImage ThumbnailRenderer::reduced(const PageImage& page, int side) {
    if (page.empty() || side <= 0) return PageImage();
    // Capped at 1, so a small page is not enlarged. A page of 1000 by 500 with side 100 has scale
    // 0.1 and becomes 100 by 50.
    const double scale = std::min(1.0, static_cast<double>(side) / std::max(page.width(), page.height()));
    // A long thin page could round to nothing: 10 pixels at scale 0.02 give 0, raised to 1.
    const int32_t width = std::max<int32_t>(1, static_cast<int32_t>(std::lround(page.width() * scale)));
    const int32_t height = std::max<int32_t>(1, static_cast<int32_t>(std::lround(page.height() * scale)));
    PageImage small(width, height, PageImage::Fill::None);
    if (small.empty()) return small;
    for (int32_t y = 0; y < height; ++y) {
        // The source rows are split without gaps or overlaps: 10 rows into 4 give 0-2, 2-5, 5-7
        // and 7-10, each end excluded. The product is taken in 64 bits, as it may exceed 32.
        const int32_t top = static_cast<int32_t>(int64_t{y} * page.height() / height);
        // At least one row, so that count cannot be zero in the division below.
        const int32_t bottom = std::max(top + 1, static_cast<int32_t>(int64_t{y + 1} * page.height() / height));
        for (int32_t x = 0; x < width; ++x) {
            const int32_t left = static_cast<int32_t>(int64_t{x} * page.width() / width);
            const int32_t right = std::max(left + 1, static_cast<int32_t>(int64_t{x + 1} * page.width() / width));
            uint64_t red = 0, green = 0, blue = 0, count = 0;
            for (int32_t sy = top; sy < bottom; ++sy) {
                const uint32_t* row = page.row(sy);
                for (int32_t sx = left; sx < right; ++sx) {
                    red += (row[sx] >> 16) & 0xFF, green += (row[sx] >> 8) & 0xFF, blue += row[sx] & 0xFF;
                    ++count;
                }
            }
            small.row(y)[x] = static_cast<uint32_t>((red / count) << 16 | (green / count) << 8 | (blue / count));
        }
    }
    return small;
}

namespace {

// A black and white page reduced straight from its bits: its 32-bit form would take
// 128 MB for a 600 dpi letter page.
PageImage reducedBits(const BilevelPage& page, int side) {
    const double scale = std::min(1.0, static_cast<double>(side) / std::max(page.width(), page.height()));
    const int32_t width = std::max<int32_t>(1, static_cast<int32_t>(std::lround(page.width() * scale)));
    const int32_t height = std::max<int32_t>(1, static_cast<int32_t>(std::lround(page.height() * scale)));
    PageImage small(width, height, PageImage::Fill::None);
    if (small.empty()) return small;
    // One count of black pixels for each output column, started afresh for each output row; this
    // lets the source be read row by row.
    std::vector<uint32_t> black(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        const int32_t top = static_cast<int32_t>(int64_t{y} * page.height() / height);
        const int32_t bottom = std::max(top + 1, static_cast<int32_t>(int64_t{y + 1} * page.height() / height));
        std::fill(black.begin(), black.end(), 0u);
        for (int32_t sy = top; sy < bottom; ++sy)
            for (int32_t x = 0; x < width; ++x) {
                const int32_t left = static_cast<int32_t>(int64_t{x} * page.width() / width);
                const int32_t right = std::max(left + 1, static_cast<int32_t>(int64_t{x + 1} * page.width() / width));
                for (int32_t sx = left; sx < right; ++sx) black[static_cast<size_t>(x)] += page.black(sx, sy);
            }
        for (int32_t x = 0; x < width; ++x) {
            const int32_t left = static_cast<int32_t>(int64_t{x} * page.width() / width);
            const int32_t right = std::max(left + 1, static_cast<int32_t>(int64_t{x + 1} * page.width() / width));
            const uint32_t covered = static_cast<uint32_t>((right - left) * (bottom - top));
            // As the mean of the pixels' 32-bit form would give it.
            const uint32_t grey = (covered - black[static_cast<size_t>(x)]) * 255 / covered;
            small.row(y)[x] = grey << 16 | grey << 8 | grey;
        }
    }
    return small;
}

}  // namespace

std::optional<PageImage> ThumbnailRenderer::render(const std::string& path, int index, int side, const PdfReader* pdf) {
    std::string error;
    if (pdf || PdfReader::looksLikePdf(path)) {
        std::unique_ptr<PdfReader> opened;
        // opened keeps a reader made here alive until the return; a reader passed in stays the
        // caller's.
        if (!pdf) opened = PdfReader::open(path, error), pdf = opened.get();
        const auto pixels = pdf ? pdf->pagePixels(index) : std::nullopt;
        if (!pixels || pixels->first < 1 || pixels->second < 1) return std::nullopt;
        const double scale = std::min(1.0, side / std::max(pixels->first, pixels->second));
        const auto width = std::max<int32_t>(1, static_cast<int32_t>(std::lround(pixels->first * scale)));
        const auto height = std::max<int32_t>(1, static_cast<int32_t>(std::lround(pixels->second * scale)));
        g_autofree gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
        if (!uri) return std::nullopt;
        // The resolution shrinks by the same scale as the size, so the whole page fits the small
        // picture.
        PdfPageRender drawing(uri, index, width, height, PdfReader::documentResolution() * scale);
        return drawing.finish(error);
    }
    if (TiffReader::looksLikeTiff(path)) {
        TiffReadOptions options;
        options.decoders = 1;  // the page shown is being drawn meanwhile
        std::optional<DocumentPage> page = TiffReader::read(path, index, error, std::move(options));
        if (!page) return std::nullopt;
        // The bilevel form is tried first, since it can be reduced without being expanded.
        if (const BilevelPage* bits = page->bilevel()) return reducedBits(*bits, side);
        if (const PageImage* image = page->image()) return reduced(*image, side);
        return std::nullopt;
    }
    // Files read this way are treated as having a single page.
    if (index != 0) return std::nullopt;
    std::optional<PageImage> picture = PixbufReader::read(path, error);
    if (!picture) return std::nullopt;
    return reduced(*picture, side);
}
