// Black and white pages kept at one bit per pixel: decoded straight from their strips,
// reduced from their bits and drawn from them, each checked against the 32-bit path it
// stands in for (libtiff's general RGBA decoding, the page widened to 32 bits).
#include "BilevelPage.h"
#include "view/PageLevels.h"
#include "view/PageRenderer.h"
#include "TiffReader.h"
#include "view/ViewGeometry.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <vellum/host.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int32_t kWidth = 203, kHeight = 150;  // odd, and no whole number of bytes per row

// Text-like strokes, a frame and noise: every byte value and both page edges occur.
bool inked(int32_t x, int32_t y, std::mt19937& random) {
    if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return true;
    if ((y / 10) % 2 == 0 && (x % 7) < 3) return true;
    return y > 100 && (random() & 3) == 0;
}

struct Layout {
    const char* name;
    uint16_t compression;
    uint16_t photometric;
    uint32_t rowsPerStrip;
};

void writePage(const std::string& path, const Layout& layout) {
    std::unique_ptr<TIFF, void (*)(TIFF*)> tif(TIFFOpen(path.c_str(), "w"), [](TIFF* open) { TIFFClose(open); });
    ASSERT_TRUE(tif);
    TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip);
    TIFFSetField(tif.get(), TIFFTAG_XRESOLUTION, 300.0f);
    TIFFSetField(tif.get(), TIFFTAG_YRESOLUTION, 200.0f);
    TIFFSetField(tif.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    std::mt19937 random(11);
    std::vector<uint8_t> row((kWidth + 7) / 8);
    const bool oneIsBlack = layout.photometric == PHOTOMETRIC_MINISWHITE;
    for (int32_t y = 0; y < kHeight; ++y) {
        std::fill(row.begin(), row.end(), oneIsBlack ? 0x00 : 0xFF);
        for (int32_t x = 0; x < kWidth; ++x)
            if (inked(x, y, random)) row[x / 8] ^= uint8_t(0x80 >> (x % 8));
        ASSERT_EQ(TIFFWriteScanline(tif.get(), row.data(), static_cast<uint32_t>(y), 0), 1);
    }
}

class BilevelTiff : public testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("vellum-viewer-bilevel-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }
    std::string path(const std::string& name) const { return (directory_ / name).string(); }

    fs::path directory_;
};

// Decoded by one thread or by several (ranges of strips each), the bits are libtiff's.
TEST_P(BilevelTiff, BitsAreWhatTheGeneralDecodingGives) {
    const std::string file = path(std::string(GetParam().name) + ".tif");
    writePage(file, GetParam());
    std::string error;
    const auto reference = TiffReader::readPageGeneral(file, 0, error);
    ASSERT_TRUE(reference) << error;
    for (int decoders : {1, 3, 0}) {
        TiffReadOptions options;
        options.decoders = decoders;
        const auto page = TiffReader::read(file, 0, error, std::move(options));
        ASSERT_TRUE(page) << error;
        ASSERT_TRUE(page->bilevel());  // kept at one bit per pixel
        const PageImage widened = page->toImage();
        ASSERT_EQ(widened.width(), reference->width());
        ASSERT_EQ(widened.height(), reference->height());
        size_t differing = 0;
        for (size_t i = 0; i < widened.pixelCount(); ++i) differing += widened.data()[i] != reference->data()[i];
        EXPECT_EQ(differing, 0u) << decoders << " decoders";
        EXPECT_TRUE(page->bilevel()->black(0, 0));
        EXPECT_FALSE(page->bilevel()->black(4, 5));
        EXPECT_DOUBLE_EQ(page->dpiX(), 300);
        EXPECT_DOUBLE_EQ(page->dpiY(), 200);
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BilevelTiff,
                         testing::Values(Layout{"g4_strips_of_16_rows", COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE, 16},
                                         Layout{"g4_one_strip", COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE, kHeight},
                                         Layout{"g3_strips_of_7_rows", COMPRESSION_CCITTFAX3, PHOTOMETRIC_MINISWHITE, 7},
                                         Layout{"min_is_black_packbits", COMPRESSION_PACKBITS, PHOTOMETRIC_MINISBLACK, 9},
                                         Layout{"min_is_black_plain", COMPRESSION_NONE, PHOTOMETRIC_MINISBLACK, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page whose strips are damaged gets the general decoding's answer: a reason where
// nothing can be read, else the rows libtiff decodes; where it decodes nothing, the
// general path shows what its strip buffer held from the strip before, this one white.
// Never a crash.
TEST_F(BilevelTiff, DamagedStripsGetTheGeneralDecodingsAnswer) {
    const std::string good = path("good.tif");
    writePage(good, {"g4", COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE, 16});
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The strips follow the 8-byte header; the directory comes last.
    const struct {
        const char* name;
        size_t from, length;
    } damages[] = {{"noise_in_the_third_strip", 300, 40}, {"all_strips_noise", 8, 900}, {"first_bytes_noise", 8, 6}};
    for (const auto& damage : damages) {
        std::string damaged = bytes;
        std::mt19937 random(5);
        for (size_t i = damage.from; i < damage.from + damage.length && i < damaged.size(); ++i)
            damaged[i] = static_cast<char>(random());
        const std::string file = path(std::string(damage.name) + ".tif");
        std::ofstream(file, std::ios::binary).write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
        std::string referenceError;
        const auto reference = TiffReader::readPageGeneral(file, 0, referenceError);
        for (int decoders : {1, 3}) {
            std::string error;
            TiffReadOptions options;
            options.decoders = decoders;
            const auto page = TiffReader::read(file, 0, error, std::move(options));
            ASSERT_EQ(page.has_value(), reference.has_value()) << damage.name << ": " << error << " / " << referenceError;
            if (!page) {
                EXPECT_FALSE(error.empty()) << damage.name;
                continue;
            }
            const PageImage widened = page->toImage();
            ASSERT_EQ(widened.pixelCount(), reference->pixelCount()) << damage.name;
            size_t differing = 0, same = 0;
            for (size_t i = 0; i < widened.pixelCount(); ++i) {
                if (widened.data()[i] == reference->data()[i]) ++same;
                else differing += widened.data()[i] != BilevelPage::kWhite;
            }
            EXPECT_EQ(differing, 0u) << damage.name << ", " << decoders << " decoders";
            EXPECT_GT(same, widened.pixelCount() / 2) << damage.name;
        }
    }
    // Cut short, the directory at the end of the file is lost: a reason.
    const std::string cut = path("cut.tif");
    std::ofstream(cut, std::ios::binary).write(bytes.data(), 600);
    std::string error;
    EXPECT_FALSE(TiffReader::read(cut, 0, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(vellum_live_objects(), 0);
}

BilevelPage randomPage(int32_t width, int32_t height, unsigned seed) {
    BilevelPage page(width, height);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y)
        for (size_t b = 0; b < page.rowBytes(); ++b) page.row(y)[b] = static_cast<uint8_t>(random() & random());
    return page;
}

// Every copy of a black and white page, made from its bits, is the copy of the page
// widened to 32 bits, whichever levels were kept before it.
TEST(BilevelPageLevels, CopiesFromTheBitsAreTheCopiesOfTheWidenedPage) {
    // Every width and height modulo 4 (which the odd edges of two levels at once depend on).
    for (const auto& [width, height] : {std::pair(203, 150), std::pair(64, 64), std::pair(9, 3), std::pair(1, 1), std::pair(6, 7),
                                        std::pair(10, 5), std::pair(3, 2), std::pair(17, 12), std::pair(2, 9)}) {
        const BilevelPage page = randomPage(width, height, 3);
        const PageImage widened = page.toImage();
        const PageLevels fromBits(page), fromImage(widened), stepByStep(widened);
        for (int level = 1; level <= PageLevels::kMaxLevel; ++level) stepByStep.level(level);  // each from the one before
        ASSERT_EQ(stepByStep.levelsMade(), PageLevels::kMaxLevel);
        // The deepest first: the levels between are passed through, not kept.
        for (int level = PageLevels::kMaxLevel; level >= 1; --level) {
            const PageImage& reference = stepByStep.level(level);
            for (const PageLevels* levels : {&fromBits, &fromImage}) {
                const PageImage& made = levels->level(level);
                ASSERT_EQ(made.width(), reference.width());
                ASSERT_EQ(made.height(), reference.height());
                EXPECT_TRUE(std::equal(made.data(), made.data() + made.pixelCount(), reference.data()))
                    << width << " by " << height << " level " << level;
            }
        }
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

// Drawn from its bits (at 1/2 and above) or from their copies, a black and white page
// shows the pixels that the widened page shows, at every zoom and an odd scroll.
TEST(BilevelPageLevels, DrawingFromTheBitsIsDrawingTheWidenedPage) {
    const BilevelPage page = randomPage(kWidth, kHeight, 8);
    const PageImage widened = page.toImage();
    const PageLevels fromBits(page), fromImage(widened);
    for (double zoom : {4.0, 1.5, 1.0, 2.0 / 3, 0.55, 0.5, 1.0 / 3, 0.1}) {
        ViewGeometry geometry;
        geometry.setDocumentSize(kWidth, kHeight);
        geometry.setViewportSize(90, 70);
        geometry.setZoom(zoom, 0, 0);
        geometry.setScroll(geometry.maxScrollX() / 3 + 1, geometry.maxScrollY() / 2 + 1);
        const ViewMapping mapping = geometry.mapping();
        PageImage bits(90, 70), image(90, 70);
        for (const PixelRect area : {PixelRect{0, 0, 90, 70}, PixelRect{13, 7, 41, 66}}) {
            PageRenderer::render(fromBits, mapping, {bits.data(), 90, 70, 90}, area);
            PageRenderer::render(fromImage, mapping, {image.data(), 90, 70, 90}, area);
            EXPECT_TRUE(std::equal(bits.data(), bits.data() + bits.pixelCount(), image.data())) << "zoom " << zoom;
        }
    }
    EXPECT_EQ(fromBits.levelsMade(), 2);  // 1/3 and 1/10: no 32-bit copy of the whole page
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
