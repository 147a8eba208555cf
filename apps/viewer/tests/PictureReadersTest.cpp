#include "document/PictureDocument.h"
#include "PngWriter.h"
#include "TiffReader.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PictureReaders : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from removing each other's
        // files.
        directory_ = fs::temp_directory_path() / ("vellum-viewer-pictures-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }
    std::string path(const char* name) const { return (directory_ / name).string(); }

    fs::path directory_;
};

TEST_F(PictureReaders, SampleLetterHasThreePagesOfLetterSize) {
    std::string error;
    auto document = PictureDocument::open(VELLUM_SAMPLES "/letter.tif", error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const DocumentPage* page = document->page(i, error);
        ASSERT_TRUE(page) << error;
        EXPECT_EQ(page->width(), 1275);
        EXPECT_EQ(page->height(), 1650);
    }
    // A bilevel page is kept at one bit per pixel; the letterhead rule is black.
    const DocumentPage* first = document->page(0, error);
    ASSERT_TRUE(first && first->bilevel());
    EXPECT_TRUE(first->bilevel()->black(600, 72));
    EXPECT_FALSE(first->bilevel()->black(5, 5));
    // Widening turns a black bit into 0 and a white one into 0x00FFFFFF. Rows come first here, so
    // row(72)[600] is the pixel tested above as black(600, 72).
    const PageImage wide = first->toImage();
    EXPECT_EQ(wide.row(72)[600], 0u);
    EXPECT_EQ(wide.row(5)[5], 0x00FFFFFFu);
    // Pages count from 0, so 3 is one past the last and gives null.
    EXPECT_FALSE(document->page(3, error));
}

TEST_F(PictureReaders, PngRoundTrip) {
    PageImage page(7, 5);
    // Three different channel values, so swapped channels would show; the pixel set next is the
    // last one of the 7 by 5 page.
    page.row(1)[2] = 0x00123456;
    page.row(4)[6] = 0x00FF0000;
    std::string error;
    ASSERT_TRUE(PngWriter::write(page, path("page.png"), error)) << error;
    auto document = PictureDocument::open(path("page.png"), error);
    ASSERT_TRUE(document) << error;
    ASSERT_EQ(document->pageCount(), 1);
    const DocumentPage* decoded = document->page(0, error);
    ASSERT_TRUE(decoded && decoded->image());
    const PageImage* read = decoded->image();
    ASSERT_EQ(read->width(), 7);
    ASSERT_EQ(read->height(), 5);
    EXPECT_EQ(read->row(1)[2], 0x00123456u);
    EXPECT_EQ(read->row(4)[6], 0x00FF0000u);
    // This pixel was not set above: a new page starts out white, and that must survive the round
    // trip too.
    EXPECT_EQ(read->row(0)[0], 0x00FFFFFFu);
}

// Unreadable input gets a reason, never a crash: missing, not a picture, a TIFF cut
// short, an empty file.
TEST_F(PictureReaders, DamagedFilesAreRefusedWithAReason) {
    {
        std::ifstream in(VELLUM_SAMPLES "/letter.tif", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The temporary stream closes at the end of the statement, so the 300 bytes are written
        // out before the file is opened below.
        std::ofstream(path("cut.tif"), std::ios::binary).write(bytes.data(), 300);
    }
    std::ofstream(path("text.png")) << "not a picture";
    std::ofstream(path("empty.tif"));
    for (const char* name : {"missing.tif", "cut.tif", "text.png", "empty.tif"}) {
        // Declared inside the loop, so the reason given for one file can't satisfy the check for
        // the next.
        std::string error;
        auto document = PictureDocument::open(path(name), error);
        EXPECT_FALSE(document) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_TRUE(TiffReader::looksLikeTiff(VELLUM_SAMPLES "/letter.tif"));
    EXPECT_FALSE(TiffReader::looksLikeTiff(path("text.png")));
}

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string bigEndian(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string pngChunk(const std::string& type, const std::string& data) {
    return bigEndian(static_cast<uint32_t>(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A PNG of a few hundred bytes whose header declares `width` by `height` pixels (8-bit
// RGB), with a few rows of data behind it.
std::string pngDeclaring(uint32_t width, uint32_t height) {
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x02\x00\x00\x00", 5);
    const std::string rows("\x78\x9c\x63\x60\x18\x05\xa3\x60\x14\x0c\x77\x00\x00\x00\xff\xff", 16);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) + pngChunk("IEND", "");
}

// A picture whose header declares more pixels than a page may have is refused with its
// size as the reason, before its pixels are allocated: the reading is done in a child
// whose address space is held to a quarter of a gigabyte beyond what it uses.
TEST_F(PictureReaders, APictureDeclaringMoreThanAPageIsRefusedFromItsHeader) {
    struct Case {
        uint32_t width, height;
    };
    for (const Case c : {Case{32767, 32767}, Case{40000, 8}}) {
        std::ofstream(path("huge.png"), std::ios::binary) << pngDeclaring(c.width, c.height);
        const std::string size = std::to_string(c.width) + " by " + std::to_string(c.height);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::ifstream status("/proc/self/statm");
            size_t pages = 0;
            status >> pages;
            const rlim_t bound = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (rlim_t{256} << 20);
            const rlimit limit{bound, bound};
            ::setrlimit(RLIMIT_AS, &limit);
            std::string error;
            const bool refused = !PictureDocument::open(path("huge.png"), error) && error.find(size) != std::string::npos;
            if (!refused) std::fprintf(stderr, "%s: %s\n", size.c_str(), error.c_str());
            ::_exit(refused ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << size;
    }
}

// The readers' bound of a page is the library's bitmap bound: every page that can be
// shown can be burnt, and none that cannot be burnt is shown.
TEST(PageImage, EveryPageSizeTheReadersTakeCanBeBurnt) {
    struct Case {
        int32_t width, height;
        bool fits;
    };
    const int32_t side = static_cast<int32_t>(PageImage::kMaxSide);
    const int32_t square = 1 << 14;  // a square page of the most pixels
    for (const Case c : {Case{square, square, true}, Case{square + 1, square, false}, Case{side, 8192, true},
                         Case{side + 1, 1, false}, Case{1, side, true}, Case{1, side + 1, false}}) {
        EXPECT_EQ(PageImage::fits(c.width, c.height), c.fits) << c.width << " by " << c.height;
        VellumBitmap* bitmap = vellum_bitmap_create(c.width, c.height, 1);
        int32_t width = 0, height = 0;
        vellum_bitmap_info(bitmap, &width, &height, nullptr);
        EXPECT_EQ(width == c.width && height == c.height, c.fits) << c.width << " by " << c.height;
        vellum_bitmap_destroy(bitmap);
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(PageImage, OutOfRangeSizesGiveAnEmptyPage) {
    EXPECT_TRUE(PageImage(0, 10).empty());
    EXPECT_TRUE(PageImage(-3, 10).empty());
    // Each side is a valid positive int, but together they make 2^40 pixels, more than 32 bits can
    // count.
    EXPECT_TRUE(PageImage(1 << 20, 1 << 20).empty());
    EXPECT_FALSE(PageImage(1, 1).empty());
}

}  // namespace
