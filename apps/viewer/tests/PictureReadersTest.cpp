#include "document/PictureDocument.h"
#include "PngWriter.h"
#include "TiffReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PictureReaders : public testing::Test {
protected:
    void SetUp() override {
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
    const PageImage wide = first->toImage();
    EXPECT_EQ(wide.row(72)[600], 0u);
    EXPECT_EQ(wide.row(5)[5], 0x00FFFFFFu);
    EXPECT_FALSE(document->page(3, error));
}

TEST_F(PictureReaders, PngRoundTrip) {
    PageImage page(7, 5);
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
    EXPECT_EQ(read->row(0)[0], 0x00FFFFFFu);
}

// Unreadable input gets a reason, never a crash: missing, not a picture, a TIFF cut
// short, an empty file.
TEST_F(PictureReaders, DamagedFilesAreRefusedWithAReason) {
    {
        std::ifstream in(VELLUM_SAMPLES "/letter.tif", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(path("cut.tif"), std::ios::binary).write(bytes.data(), 300);
    }
    std::ofstream(path("text.png")) << "not a picture";
    std::ofstream(path("empty.tif"));
    for (const char* name : {"missing.tif", "cut.tif", "text.png", "empty.tif"}) {
        std::string error;
        auto document = PictureDocument::open(path(name), error);
        EXPECT_FALSE(document) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_TRUE(TiffReader::looksLikeTiff(VELLUM_SAMPLES "/letter.tif"));
    EXPECT_FALSE(TiffReader::looksLikeTiff(path("text.png")));
}

TEST(PageImage, OutOfRangeSizesGiveAnEmptyPage) {
    EXPECT_TRUE(PageImage(0, 10).empty());
    EXPECT_TRUE(PageImage(-3, 10).empty());
    EXPECT_TRUE(PageImage(1 << 20, 1 << 20).empty());
    EXPECT_FALSE(PageImage(1, 1).empty());
}

}  // namespace
