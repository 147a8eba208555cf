#include "view/ThumbnailRenderer.h"

#include "export/PdfWriter.h"
#include "TiffReader.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kLetter = VELLUM_SAMPLES "/letter.tif";

TEST(ThumbnailRenderer, EachPixelIsTheMeanOfThoseItCovers) {
    PageImage page(4, 2);
    page.row(0)[0] = page.row(0)[1] = page.row(1)[0] = page.row(1)[1] = 0;  // the left half black
    page.row(0)[2] = 0x00FF0000;                                          // one red pixel on the right
    const PageImage small = ThumbnailRenderer::reduced(page, 2);
    ASSERT_EQ(small.width(), 2);
    ASSERT_EQ(small.height(), 1);
    EXPECT_EQ(small.row(0)[0], 0u);
    EXPECT_EQ(small.row(0)[1], 0x00FFBFBFu);  // three white and one red
    EXPECT_TRUE(ThumbnailRenderer::reduced(PageImage(), 10).empty());
    const PageImage tiny(3, 5);
    EXPECT_EQ(ThumbnailRenderer::reduced(tiny, 100).width(), 3);  // never enlarged
}

// A black and white page reduced from its bits gives what its 32-bit form would; a PDF
// page is drawn small in the drawing process, much as the same page from the TIFF.
TEST(ThumbnailRenderer, PagesOfTiffAndPdfAreMadeSmallAsTheirPixelsShow) {
    std::string error;
    const auto decoded = TiffReader::read(kLetter, 0, error);
    ASSERT_TRUE(decoded && decoded->bilevel()) << error;  // the path from the bits is the one taken
    const std::optional<PageImage> fromBits = ThumbnailRenderer::render(kLetter, 0, 120);
    ASSERT_TRUE(fromBits);
    EXPECT_EQ(fromBits->height(), 120);
    EXPECT_EQ(fromBits->width(), 93);  // 1275 by 1650 kept in proportion
    const auto page = TiffReader::readPage(kLetter, 0, error);
    ASSERT_TRUE(page) << error;
    const PageImage fromPixels = ThumbnailRenderer::reduced(*page, 120);
    ASSERT_EQ(fromPixels.pixelCount(), fromBits->pixelCount());
    size_t dark = 0;
    for (size_t i = 0; i < fromPixels.pixelCount(); ++i) {
        EXPECT_EQ(fromBits->data()[i], fromPixels.data()[i]) << "pixel " << i;
        dark += (fromBits->data()[i] & 0xFF) < 0x80;
    }
    EXPECT_GT(dark, 20u);  // the letterhead and the lines of text show
    EXPECT_FALSE(ThumbnailRenderer::render(kLetter, 7, 120));  // no such page
    EXPECT_FALSE(ThumbnailRenderer::render("/nonexistent/letter.tif", 0, 120));

    const fs::path pdf = fs::temp_directory_path() / ("vellum-viewer-thumbnail-" + std::to_string(::getpid()) + ".pdf");
    {
        PdfWriter writer(pdf.string());
        ASSERT_TRUE(writer.addPage(*page, error)) << error;
        ASSERT_TRUE(writer.close(error)) << error;
    }
    const std::optional<PageImage> fromPdf = ThumbnailRenderer::render(pdf.string(), 0, 120);
    fs::remove(pdf);
    ASSERT_TRUE(fromPdf);
    ASSERT_EQ(fromPdf->height(), 120);
    ASSERT_EQ(fromPdf->width(), 93);
    long difference = 0;
    for (size_t i = 0; i < fromPdf->pixelCount(); ++i)
        difference += std::abs(static_cast<int>(fromPdf->data()[i] & 0xFF) - static_cast<int>(fromBits->data()[i] & 0xFF));
    EXPECT_LT(difference / static_cast<long>(fromPdf->pixelCount()), 16);
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(ThumbnailRenderer, PicturesArriveOnTheMainLoopAndNoneAfterTheRendererWent) {
    std::map<int, PageImage> arrived;
    {
        ThumbnailRenderer renderer(kLetter, 60, [&](int page, PageImage picture) { arrived[page] = std::move(picture); });
        renderer.want({2, 0, 1, 2});  // a page asked for twice is made once
        while (arrived.size() < 3) g_main_context_iteration(nullptr, TRUE);
    }
    ASSERT_EQ(arrived.size(), 3u);
    for (const auto& [page, picture] : arrived) EXPECT_EQ(picture.height(), 60) << page;

    int late = 0;
    {
        ThumbnailRenderer renderer(kLetter, 60, [&](int, PageImage) { ++late; });
        renderer.want({0, 1, 2});
    }
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_EQ(late, 0);
}

}  // namespace
