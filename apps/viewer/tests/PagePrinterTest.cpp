#include "AnnotatedLetter.h"
#include "export/PagePrinter.h"
#include "PdfReader.h"

#include <gtest/gtest.h>

namespace {

using PagePrinterTest = AnnotatedLetter;

// Where a page shows clear red, as the pen of the letter's rectangle prints.
struct RedArea {
    size_t pixels = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

RedArea redOf(const PageImage& page) {
    RedArea area;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const uint32_t pixel = page.row(y)[x];
            const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            if (r < 200 || g > 80 || b > 80) continue;
            ++area.pixels;
            area.left = std::min(area.left, x), area.right = std::max(area.right, x);
            area.top = std::min(area.top, y), area.bottom = std::max(area.bottom, y);
        }
    }
    return area;
}

// Printed to a file, as the print dialog's "Print to File" does: every page of the
// document, the annotated one showing its red rectangle near the page's top left corner,
// the others without red; the page centred on the paper both ways.
TEST_F(PagePrinterTest, EveryPageIsPrintedWithItsAnnotationsBurntIn) {
    const std::string pdf = (directory_ / "printed.pdf").string();
    std::string error;
    ASSERT_TRUE(PagePrinter::printToFile(*session_, pdf, error)) << error;
    auto printed = PdfReader::open(pdf, error);
    ASSERT_TRUE(printed) << error;
    ASSERT_EQ(printed->pageCount(), 3);
    const auto first = printed->readPage(0, error);
    const auto second = printed->readPage(1, error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(redOf(*first).pixels, 0u);
    const RedArea red = redOf(*second);
    // The rectangle covers 100 by 50 of the page's 1275 by 1650 pixels, a 3-pixel pen.
    EXPECT_GT(red.pixels, 200u);
    EXPECT_LT(red.right, second->width() / 4);
    EXPECT_LT(red.bottom, second->height() / 4);
    const double width = red.right - red.left, height = red.bottom - red.top;
    EXPECT_NEAR(width / height, 2.0, 0.2);
    // From the rectangle (100 to 200 of the page's 1275 pixels across, 100 to 150 of its
    // 1650 down): where the page itself was printed. Its middle is the paper's.
    const double scale = width / 100;
    const double pageLeft = red.left - 100 * scale, pageTop = red.top - 100 * scale;
    EXPECT_NEAR(pageLeft + 1275 * scale / 2, second->width() / 2.0, 6);
    EXPECT_NEAR(pageTop + 1650 * scale / 2, second->height() / 2.0, 6);
}

TEST_F(PagePrinterTest, AFileThatCannotBeWrittenIsAFailureWithAReason) {
    std::string error;
    EXPECT_FALSE(PagePrinter::printToFile(*session_, (directory_ / "missing" / "printed.pdf").string(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
