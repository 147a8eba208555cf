/*
 * Writes chosen pages of an open document to TIFF, PDF or PNG and reads the results back with
 * libtiff, the viewer's own reader or as raw bytes. The target's extension picks the format, and
 * TIFF and PDF take the pages into one file while PNG gets one file per page. The fixture supplies
 * the open session and a folder holding its source, letter.tif. Page numbers passed in count from
 * 0, but those in file names count from 1.
 */
#include "AnnotatedLetter.h"
#include "export/DocumentExport.h"
#include "TiffReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <tiffio.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using DocumentExportTest = AnnotatedLetter;

// Lets a unique_ptr close the file even when a failed ASSERT leaves the test early.
struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

// All pages into one TIFF: the untouched bilevel page stays 1-bit G4, the annotated one
// and the colour one are RGB LZW, and every page keeps 150 dpi.
TEST_F(DocumentExportTest, AllPagesGoIntoOneTiffWithTheirResolution) {
    const std::string path = (directory_ / "out.tif").string();
    std::string error;
    ASSERT_TRUE(DocumentExport::write(*session_, {0, 1, 2}, path, error)) << error;
    std::unique_ptr<TIFF, TiffCloser> tif(TIFFOpen(path.c_str(), "r"));
    ASSERT_TRUE(tif);
    EXPECT_EQ(TIFFNumberOfDirectories(tif.get()), 3);
    const uint16_t expectedCompression[] = {COMPRESSION_CCITTFAX4, COMPRESSION_LZW, COMPRESSION_LZW};
    for (int page = 0; page < 3; ++page) {
        // Tags are read from the current directory, so it has to be selected before the fields are
        // fetched.
        ASSERT_TRUE(TIFFSetDirectory(tif.get(), static_cast<tdir_t>(page)));
        // TIFFGetField leaves its target alone when a tag is missing, so starting from zero makes
        // a missing tag fail the checks.
        uint16_t compression = 0, unit = 0;
        float dpiX = 0, dpiY = 0;
        TIFFGetField(tif.get(), TIFFTAG_COMPRESSION, &compression);
        TIFFGetField(tif.get(), TIFFTAG_XRESOLUTION, &dpiX);
        TIFFGetField(tif.get(), TIFFTAG_YRESOLUTION, &dpiY);
        TIFFGetField(tif.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
        EXPECT_EQ(compression, expectedCompression[page]) << "page " << page + 1;
        EXPECT_FLOAT_EQ(dpiX, 150.0f);
        EXPECT_FLOAT_EQ(dpiY, 150.0f);
        EXPECT_EQ(unit, RESUNIT_INCH);
    }
    std::string readError;
    const auto second = TiffReader::readPage(path, 1, readError);
    ASSERT_TRUE(second) << readError;
    EXPECT_EQ(second->row(125)[100], 0x00FF0000u);  // the rectangle's left edge
    EXPECT_DOUBLE_EQ(second->dpiX(), 150.0);
    // The third page is index 2 in both files because all pages were exported in order. LZW is
    // lossless, so its pixels must match exactly.
    const auto original = TiffReader::readPage((directory_ / "letter.tif").string(), 2, readError);
    const auto third = TiffReader::readPage(path, 2, readError);
    ASSERT_TRUE(original && third);
    EXPECT_TRUE(std::equal(original->data(), original->data() + size_t(original->width()) * original->height(), third->data()));
}

TEST_F(DocumentExportTest, FormatFollowsTheExtension) {
    EXPECT_EQ(DocumentExport::formatOf("a.PNG"), DocumentExport::Format::Png);
    EXPECT_EQ(DocumentExport::formatOf("a.tiff"), DocumentExport::Format::Tiff);
    // Case is ignored and only the last part of the path counts: a folder named dir.png does not
    // give the file a format.
    EXPECT_EQ(DocumentExport::formatOf("dir.pdf/a.Pdf"), DocumentExport::Format::Pdf);
    EXPECT_EQ(DocumentExport::formatOf("dir.png/a"), std::nullopt);
    // Index 2 becomes -3 before the extension, but only when the flag asks for numbered names.
    EXPECT_EQ(DocumentExport::pagePath("/d/a.png", 2, true), "/d/a-3.png");
    EXPECT_EQ(DocumentExport::pagePath("/d/a.png", 2, false), "/d/a.png");
    std::string error;
    EXPECT_FALSE(DocumentExport::write(*session_, {0}, (directory_ / "a.bmp").string(), error));
    // The refusal names an extension that would work, so the user can correct the file name.
    EXPECT_NE(error.find(".png"), std::string::npos);
}

TEST_F(DocumentExportTest, PdfAndPngFilesAreWrittenAndFailuresGiveTheReason) {
    std::string error;
    const std::string pdf = (directory_ / "out.pdf").string();
    ASSERT_TRUE(DocumentExport::write(*session_, {0, 1}, pdf, error)) << error;
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    // 1275 by 1650 pixels at 150 dpi: a US letter page of 612 by 792 points.
    EXPECT_NE(bytes.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);

    // Two pages make two numbered files, and p.png serves only as the pattern for their names.
    ASSERT_TRUE(DocumentExport::write(*session_, {0, 1}, (directory_ / "p.png").string(), error)) << error;
    EXPECT_TRUE(fs::exists(directory_ / "p-1.png"));
    EXPECT_TRUE(fs::exists(directory_ / "p-2.png"));

    // A missing target folder is not created: the export fails and gives a reason.
    EXPECT_FALSE(DocumentExport::write(*session_, {0}, (directory_ / "missing" / "x.tif").string(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
