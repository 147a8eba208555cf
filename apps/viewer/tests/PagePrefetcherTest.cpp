// Pages decoded ahead on a worker thread: the page asked for is the one handed out, pages
// no longer wanted are dropped, and a prefetcher (or its document) going away while a
// page is decoded stops and joins its worker with nothing left over.
#include "view/PagePrefetcher.h"
#include "document/PictureDocument.h"
#include "TiffReader.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <vellum/host.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <new>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A page that says which it is: its width is its index plus one.
struct CountingDecoder {
    std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<int>> decoded = std::make_shared<std::vector<int>>();

    PagePrefetcher::Decoder decoder() const {
        return [mutex = mutex, decoded = decoded](int index, const std::atomic<bool>&) -> std::optional<DocumentPage> {
            std::lock_guard<std::mutex> lock(*mutex);
            decoded->push_back(index);
            return DocumentPage(BilevelPage(index + 1, 2));
        };
    }
    std::vector<int> calls() const {
        std::lock_guard<std::mutex> lock(*mutex);
        return *decoded;
    }
};

TEST(PagePrefetcher, HandsOutThePageAskedFor) {
    CountingDecoder counting;
    PagePrefetcher prefetcher(counting.decoder());
    prefetcher.want({3, 1});
    prefetcher.waitUntilIdle();
    EXPECT_EQ(prefetcher.held(), (std::vector<int>{1, 3}));
    const auto third = prefetcher.take(3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->width(), 4);
    EXPECT_FALSE(prefetcher.take(7));  // never wanted: the caller decodes it
    EXPECT_FALSE(prefetcher.take(3));  // handed out once
    EXPECT_EQ(prefetcher.held(), (std::vector<int>{1}));
    EXPECT_EQ(counting.calls(), (std::vector<int>{3, 1}));  // most wanted first, each once
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(PagePrefetcher, PagesNoLongerWantedAreDroppedAndOfferedOnesKept) {
    CountingDecoder counting;
    PagePrefetcher prefetcher(counting.decoder());
    prefetcher.want({1, 2});
    prefetcher.waitUntilIdle();
    prefetcher.offer(5, DocumentPage(BilevelPage(40, 2)));  // the page shown before
    prefetcher.want({2, 3, 5});
    prefetcher.waitUntilIdle();
    EXPECT_EQ(prefetcher.held(), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(counting.calls(), (std::vector<int>{1, 2, 3}));  // 2 held, 5 offered: neither decoded again
    EXPECT_EQ(prefetcher.take(5)->width(), 40);
    prefetcher.want({});
    EXPECT_TRUE(prefetcher.held().empty());
    EXPECT_EQ(vellum_live_objects(), 0);
}

// A decoding that fails (nothing, or an exception such as out of memory) holds nothing;
// the worker goes on with the next page.
TEST(PagePrefetcher, FailedDecodingsHoldNothing) {
    PagePrefetcher prefetcher([](int index, const std::atomic<bool>&) -> std::optional<DocumentPage> {
        if (index == 1) throw std::bad_alloc();
        if (index == 2) return std::nullopt;
        return DocumentPage(BilevelPage(index + 1, 1));
    });
    prefetcher.want({1, 2, 3});
    prefetcher.waitUntilIdle();
    EXPECT_EQ(prefetcher.held(), (std::vector<int>{3}));
    EXPECT_FALSE(prefetcher.take(1));
    EXPECT_EQ(vellum_live_objects(), 0);
}

// The decoding under way is told to stop; its page is dropped and the worker joined.
TEST(PagePrefetcher, DestroyedWhileDecodingStopsTheWorker) {
    auto started = std::make_shared<std::promise<void>>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto prefetcher = std::make_unique<PagePrefetcher>(
        [started, finished](int index, const std::atomic<bool>& stopping) -> std::optional<DocumentPage> {
            started->set_value();
            while (!stopping) std::this_thread::yield();
            *finished = true;
            return DocumentPage(BilevelPage(index + 1, 1));
        });
    prefetcher->want({4});
    started->get_future().wait();
    prefetcher.reset();
    EXPECT_TRUE(*finished);
    EXPECT_EQ(vellum_live_objects(), 0);
}

class DocumentPrefetch : public testing::Test {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("vellum-viewer-prefetch-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }

    // Pages of 96 by 40, page k with a black bar at column 10 k; `colour`: the page
    // that is an RGB page instead.
    std::string writeDocument(int pages, int colour = -1) {
        const std::string path = (directory_ / "pages.tif").string();
        std::unique_ptr<TIFF, void (*)(TIFF*)> tif(TIFFOpen(path.c_str(), "w"), [](TIFF* open) { TIFFClose(open); });
        for (int page = 0; page < pages; ++page) {
            const bool rgb = page == colour;
            TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, 96);
            TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, 40);
            TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, rgb ? 8 : 1);
            TIFFSetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, rgb ? 3 : 1);
            TIFFSetField(tif.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, rgb ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISWHITE);
            TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, rgb ? COMPRESSION_LZW : COMPRESSION_CCITTFAX4);
            TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, 8);
            std::vector<uint8_t> row(rgb ? 96 * 3 : 12);
            for (uint32_t y = 0; y < 40; ++y) {
                std::fill(row.begin(), row.end(), rgb ? 0xFF : 0x00);
                for (int x = 10 * page; x < 10 * page + 4; ++x) {
                    if (rgb) row[size_t(x) * 3] = row[size_t(x) * 3 + 1] = row[size_t(x) * 3 + 2] = 0;
                    else row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
                }
                TIFFWriteScanline(tif.get(), row.data(), y, 0);
            }
            TIFFWriteDirectory(tif.get());
        }
        return path;
    }

    fs::path directory_;
};

TEST_F(DocumentPrefetch, NeighboursAreAtHandAndThePagesShownTheRightOnes) {
    const std::string path = writeDocument(4);
    std::string error;
    auto document = PictureDocument::open(path, error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->pagesAtHand(), (std::vector<int>{1}));
    for (int index : {1, 2, 3, 2, 0}) {
        const DocumentPage* page = document->page(index, error);
        ASSERT_TRUE(page && page->bilevel()) << error;
        const auto expected = TiffReader::read(path, index, error);
        ASSERT_TRUE(expected && expected->bilevel());
        EXPECT_EQ(std::memcmp(page->bilevel()->row(0), expected->bilevel()->row(0), expected->bilevel()->byteCount()), 0)
            << "page " << index;
        EXPECT_TRUE(page->bilevel()->black(10 * index, 20));
        std::vector<int> neighbours;
        for (int near : {index - 1, index + 1})
            if (near >= 0 && near < 4) neighbours.push_back(near);
        EXPECT_EQ(document->pagesAtHand(), neighbours) << "page " << index;
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

// A 32-bit page is not held beside the one shown; closing with a decoding under way ends
// it and keeps nothing.
TEST_F(DocumentPrefetch, ColourPagesAreDecodedWhenShownAndClosingDropsEverything) {
    const std::string path = writeDocument(3, 1);
    std::string error;
    auto document = PictureDocument::open(path, error);
    ASSERT_TRUE(document) << error;
    EXPECT_TRUE(document->pagesAtHand().empty());
    const DocumentPage* colour = document->page(1, error);
    ASSERT_TRUE(colour && colour->image()) << error;
    EXPECT_EQ(colour->image()->row(20)[10] & 0xFFFFFF, 0u);
    EXPECT_EQ(document->pagesAtHand(), (std::vector<int>{0, 2}));
    document->page(2, error);  // the neighbour 1 is a colour page: nothing decoded ahead
    document.reset();
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
