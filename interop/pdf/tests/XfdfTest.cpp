// XFDF both ways: what Vellum writes comes back byte for byte with or without the document,
// another reviewer's edits win over the record, other tools' XFDF comes in as its kinds,
// and files that are not XFDF are refused with a reason.
#include "PdfTestSupport.h"

#include <vellum-pdf/pdf.h>
#include <vellum/host.h>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {

Import importOf(const fs::path& xfdf, const fs::path& document = {})
{
    // A PDF page rasterised at 72 dpi: a point is a pixel.
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    options.pdfResolution = 72;
    char* text = nullptr;
    VellumPdfImportReport report{};
    const int32_t result = vellum_pdf_import_xfdf(xfdf.c_str(), document.empty() ? nullptr : document.c_str(), &options,
                                                  &text, &report);
    return Import::of(result, text, report);
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(Xfdf, EveryKindComesBackByteForByteWithOrWithoutTheDocument)
{
    Scratch dir;
    writeBilevelTiff(dir / "doc.tif", 600, 400, 100, 2);
    const std::string container = everyKindContainer();
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    options.authorMode = VELLUM_PDF_AUTHOR_GIVEN;
    options.author = "Ren\xe9";
    const fs::path xfdf = dir / "doc.xfdf";
    const int32_t written = vellum_pdf_export_xfdf((dir / "doc.tif").c_str(), container.c_str(), xfdf.c_str(), &options);
    const char* why = "";
    vellum_pdf_last_error(&why);
    ASSERT_EQ(written, 26) << why;
    const std::string text = bytesOf(xfdf);
    EXPECT_NE(text.find("<f href=\"doc.tif\"/>"), std::string::npos);
    EXPECT_NE(text.find("title=\"Ren\xc3\xa9\""), std::string::npos);

    for (const fs::path& document : {fs::path(), dir / "doc.tif"}) {
        const Import in = importOf(xfdf, document);
        ASSERT_EQ(in.result, 26) << in.reason;
        EXPECT_EQ(in.report.restored, 26);
        EXPECT_EQ(in.container, container) << document;
    }
    // Recoloured in another reader: the standard colour wins, the rest of the record stays.
    const size_t square = text.find("<square page=\"0\"");
    ASSERT_NE(square, std::string::npos);
    writeBytes(dir / "edited.xfdf", text.substr(0, square) + replaced(text.substr(square), "color=\"#00FF00\"", "color=\"#FF0000\""));
    const Import edited = importOf(dir / "edited.xfdf");
    ASSERT_EQ(edited.result, 26) << edited.reason;
    EXPECT_EQ(edited.report.rebuilt, 1);
    EXPECT_NE(edited.container.find("[RECTANGLE] 5 5 50 50 2 0 2 3 FF FF\n"), std::string::npos) << edited.container;
    EXPECT_EQ(vellum_live_objects(), 0);
}

// A page frame whose numbers no page has (a rotation past any integer) is not taken as a
// frame: the import places the page by the document beside the file instead.
TEST(Xfdf, AFrameOutOfRangeIsPassedOverForTheDocument)
{
    Scratch dir;
    writeBilevelTiff(dir / "doc.tif", 600, 400, 100, 2);
    const std::string container = everyKindContainer();
    const fs::path xfdf = dir / "doc.xfdf";
    ASSERT_EQ(vellum_pdf_export_xfdf((dir / "doc.tif").c_str(), container.c_str(), xfdf.c_str(), nullptr), 26);
    writeBytes(dir / "turned.xfdf", replaced(bytesOf(xfdf), "rotate=\"0\"", "rotate=\"1e300\""));
    const Import in = importOf(dir / "turned.xfdf");
    ASSERT_EQ(in.result, 26) << in.reason;
    // The same records; the pages in the document's order, the frames' order being lost.
    EXPECT_EQ(in.container.size(), container.size());
    EXPECT_NE(in.container.find("[STAMP] 420 220 \aAPPROVED\aDEFAULT\n"), std::string::npos);
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(Xfdf, AnotherToolsAnnotationsComeInAsTheirKindsOnTheDocumentsPages)
{
    Scratch dir;
    // At 72 dpi a point is a pixel; y counts down from the top of the 792-point page.
    writeAnnotatedPdf(dir / "letter.pdf", {});
    writeBytes(dir / "review.xfdf",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">\n"
               "<f href=\"letter.pdf\"/>\n"
               "<annots>\n"
               "<square page=\"0\" rect=\"99,691,201,743\" color=\"#FF0000\" width=\"2\" title=\"Ana\"/>\n"
               "<line page=\"0\" rect=\"0,0,612,792\" start=\"100,100\" end=\"200,150\" head=\"None\" tail=\"ClosedArrow\" color=\"#00FF00\"/>\n"
               "<ink page=\"0\" rect=\"0,0,612,792\" color=\"#000000\"><inklist><gesture>10,10;20,20;30,10</gesture>"
               "<gesture>40,40;50,50</gesture></inklist></ink>\n"
               "<polygon page=\"0\" rect=\"0,0,612,792\" interior-color=\"#808080\"><vertices>400,100,500,100,450,200</vertices></polygon>\n"
               "<freetext page=\"0\" rect=\"300,300,400,340\" color=\"#FFFFFF\"><contents>Caf\xc3\xa9 &amp; cr\xc3\xa8me</contents>"
               "<defaultappearance>/Cour 12 Tf 1 0 0 rg</defaultappearance></freetext>\n"
               "<text page=\"0\" rect=\"500,700,520,720\" icon=\"Note\"><contents>Note</contents>"
               "<popup rect=\"500,520,700,620\" open=\"no\"/></text>\n"
               "<fileattachment page=\"0\" rect=\"0,0,10,10\"/>\n"
               "<square page=\"100\" rect=\"0,0,10,10\"/>\n"
               "</annots>\n"
               "</xfdf>\n");
    const Import in = importOf(dir / "review.xfdf");
    ASSERT_EQ(in.result, 7) << in.reason;
    EXPECT_EQ(in.report.skipped, 1);
    EXPECT_EQ(in.report.beyondPages, 1);
    for (const char* record : {"[RECTANGLE] 100 50 100 50 2 0 1 100 FF FFFFFF", "[POINTER] 100 692 200 642 1 0 FF00",
                               "[FREEHAND] 3 1 0 0\a 10 782 \a 20 772 \a 30 782 ", "[FREEHAND] 2 1 0 0\a 40 752 \a 50 742 ",
                               "[POLYGON] 3 1 0 2 100 808080 FFFFFF\a 400 692 \a 500 692 \a 450 592 ",
                               "\aCourier New\aCaf\xe9 & cr\xe8me", "[NOTES] 1 500 72 200 100 "})
        EXPECT_NE(in.container.find(record), std::string::npos) << record << "\n" << in.container;
    // The same file without a document beside it, and naming none: nothing says how big the page is.
    fs::remove(dir / "letter.pdf");
    EXPECT_EQ(importOf(dir / "review.xfdf").error, VELLUM_PDF_ERROR_FILE);
    writeBytes(dir / "bare.xfdf", replaced(bytesOf(dir / "review.xfdf"), "<f href=\"letter.pdf\"/>", ""));
    const Import bare = importOf(dir / "bare.xfdf");
    EXPECT_EQ(bare.error, VELLUM_PDF_ERROR_ARGUMENT);
    EXPECT_NE(bare.reason.find("give the document"), std::string::npos) << bare.reason;
    EXPECT_EQ(vellum_live_objects(), 0);
}

// Another tool's name and dates come in as a PDF's /NM, /M and /CreationDate do: the XFDF
// and the PDF of the same annotations import to the same container, byte for byte.
TEST(Xfdf, NamesAndDatesComeInAsThoseOfAPdfDo)
{
    Scratch dir;
    writeAnnotatedPdf(dir / "letter.pdf",
                      {"<< /Type /Annot /Subtype /Square /Rect [99 691 201 743] /C [1 0 0] /BS << /W 2 >> /NM (ana-1) "
                       "/M (D:20260301120000Z) /CreationDate (D:20260228090000+01'00') >>",
                       "<< /Type /Annot /Subtype /FreeText /Rect [300 300 400 340] /Contents (Note) /DA (/Cour 12 Tf 1 0 0 rg) "
                       "/C [1 1 1] /NM (ana-2) /M (D:20260301120500Z) >>"});
    writeBytes(dir / "review.xfdf",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">\n"
               "<annots>\n"
               "<square page=\"0\" rect=\"99,691,201,743\" color=\"#FF0000\" width=\"2\" name=\"ana-1\" "
               "date=\"D:20260301120000Z\" creationdate=\"D:20260228090000+01'00'\"/>\n"
               "<freetext page=\"0\" rect=\"300,300,400,340\" color=\"#FFFFFF\" name=\"ana-2\" date=\"D:20260301120500Z\">"
               "<contents>Note</contents><defaultappearance>/Cour 12 Tf 1 0 0 rg</defaultappearance></freetext>\n"
               "</annots>\n"
               "</xfdf>\n");
    const Import xfdf = importOf(dir / "review.xfdf", dir / "letter.pdf");
    ASSERT_EQ(xfdf.result, 2) << xfdf.reason;
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    options.pdfResolution = 72;
    char* text = nullptr;
    VellumPdfImportReport report{};
    const int32_t result = vellum_pdf_import((dir / "letter.pdf").c_str(), &options, &text, &report);
    const Import pdf = Import::of(result, text, report);
    ASSERT_EQ(pdf.result, 2) << pdf.reason;
    EXPECT_EQ(xfdf.container, pdf.container);
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(Xfdf, FilesThatAreNotXfdfAreRefusedWithAReason)
{
    Scratch dir;
    writeWhitePng(dir / "page.png", 100, 100, 72);
    const std::pair<const char*, std::string> cases[] = {
        {"broken.xfdf", "<xfdf><annots><square page=\"0\"></annots>"},
        {"other.xfdf", "<html/>"},
        {"empty.xfdf", ""},
        // Entities that would expand a few bytes into gigabytes.
        {"laughs.xfdf", "<!DOCTYPE xfdf [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                        "<xfdf><annots><freetext page=\"0\" rect=\"0,0,9,9\"><contents>&b;&b;</contents></freetext></annots></xfdf>"},
    };
    for (const auto& [name, bytes] : cases) {
        writeBytes(dir / name, bytes);
        const Import in = importOf(dir / name, dir / "page.png");
        EXPECT_EQ(in.result, -1) << name;
        EXPECT_EQ(in.error, VELLUM_PDF_ERROR_DAMAGED) << name;
        EXPECT_NE(in.reason.find(name), std::string::npos) << in.reason;
    }
    EXPECT_EQ(importOf(dir / "missing.xfdf", dir / "page.png").error, VELLUM_PDF_ERROR_FILE);
}

TEST(Xfdf, AHugeGestureIsBoundedLikeTheFreehandKind)
{
    Scratch dir;
    writeWhitePng(dir / "page.png", 100, 100, 72);
    std::string xfdf = "<xfdf><annots><ink page=\"0\" rect=\"0,0,100,100\"><inklist><gesture>";
    const size_t points = (size_t{1} << 20) + 100;
    xfdf.reserve(points * 6 + 200);
    for (size_t i = 0; i < points; ++i)
        xfdf += std::to_string(i % 10) + "," + std::to_string(i % 9) + ";";
    writeBytes(dir / "ink.xfdf", xfdf + "</gesture></inklist></ink></annots></xfdf>");
    const Import in = importOf(dir / "ink.xfdf", dir / "page.png");
    ASSERT_EQ(in.result, 1) << in.reason;
    EXPECT_EQ(in.report.bounded, 1);
    EXPECT_NE(in.container.find("[FREEHAND] 1048576 "), std::string::npos);
}
