// PDFs that Vellum did not write: annotations made by hand through qpdf as other readers
// make them, and damaged, encrypted, signed, looping and huge files.
#include "PdfTestSupport.h"

#include <vellum-pdf/pdf.h>
#include <vellum/host.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace pdftest;

namespace {

Import importOf(const fs::path& pdf, const char* password = nullptr, double dpi = 72)
{
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    options.password = password;
    options.pdfResolution = dpi;
    char* text = nullptr;
    VellumPdfImportReport report{};
    const int32_t result = vellum_pdf_import(pdf.c_str(), &options, &text, &report);
    return Import::of(result, text, report);
}

// The records of page `page` of a container, one per line.
std::string recordsOf(const std::string& container, int page)
{
    std::ostringstream out;
    const size_t block = container.find(std::string(page < 10 ? " " : "") + std::to_string(page) + " ", 22);
    if (container.empty() || block == std::string::npos)
        return "";
    const size_t offset = std::stoul(container.substr(block + 3, 10)), length = std::stoul(container.substr(block + 14, 10));
    std::istringstream lines(container.substr(offset, length));
    for (std::string line; std::getline(lines, line);)
        out << line.substr(line.find('[')) << "\n";
    return out.str();
}

} // namespace

TEST(PdfForeign, HandWrittenAnnotationsOfOtherReadersComeInAsTheirKinds)
{
    Scratch dir;
    writeAnnotatedPdf(dir / "other.pdf",
                      {"<< /Type /Annot /Subtype /Square /Rect [99 691 201 743] /C [1 0 0] /BS << /W 2 >> >>",
                       "<< /Type /Annot /Subtype /Circle /Rect [300 600 400 700] /C [0 0 1] /IC [0 0 1] /Border [0 0 0] >>",
                       "<< /Type /Annot /Subtype /Line /Rect [0 0 612 792] /L [100 100 200 150] /LE [/None /ClosedArrow] /C [0 1 0] >>",
                       "<< /Type /Annot /Subtype /Highlight /Rect [0 0 612 792] /QuadPoints [72 500 172 500 72 480 172 480] /C [1 1 0] >>",
                       "<< /Type /Annot /Subtype /Ink /Rect [0 0 612 792] /InkList [[10 10 20 20 30 10] [40 40 50 50]] /C [0 0 0] >>",
                       "<< /Type /Annot /Subtype /PolyLine /Rect [0 0 612 792] /Vertices [10 700 60 650 110 700] >>",
                       "<< /Type /Annot /Subtype /Polygon /Rect [0 0 612 792] /Vertices [400 100 500 100 450 200] /IC [0.5 0.5 0.5] >>",
                       "<< /Type /Annot /Subtype /FreeText /Rect [300 300 400 340] /Contents (Caf\351) /DA (/Cour 12 Tf 1 0 0 rg) /C [1 1 1] >>",
                       "<< /Type /Annot /Subtype /Text /Rect [500 700 520 720] /Contents <FEFF004E006F00740065> >>",
                       "<< /Type /Annot /Subtype /Stamp /Rect [200 200 300 250] /Name /Approved >>",
                       "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] >>",
                       "<< /Type /Annot /Subtype /Widget /Rect [0 0 10 10] /FT /Tx >>"});
    EXPECT_EQ(qpdfCheck(dir / "other.pdf"), "");
    const Import in = importOf(dir / "other.pdf");
    ASSERT_EQ(in.result, 11) << in.reason;
    EXPECT_EQ(in.report.skipped, 2);
    EXPECT_EQ(in.report.rebuilt, 11);
    // At 72 dpi a point is a pixel; y counts down from the top of the 792-point page.
    EXPECT_EQ(recordsOf(in.container, 0),
              "[RECTANGLE] 100 50 100 50 2 0 1 100 FF FFFFFF\n"
              "[ELLIPSE] 300 92 100 100 1 5 2 100 FF0000 FFFFFF\n"
              "[POINTER] 100 692 200 642 1 0 FF00\n"
              "[HILITE] 72 292 100 20 FFFF\n"
              "[FREEHAND] 3 1 0 0\a 10 782 \a 20 772 \a 30 782 \n"
              "[FREEHAND] 2 1 0 0\a 40 752 \a 50 742 \n"
              "[POLYLINE] 3 1 0 0\a 10 92 \a 60 142 \a 110 92 \n"
              "[POLYGON] 3 1 0 2 100 808080 FFFFFF\a 400 692 \a 500 692 \a 450 592 \n"
              "[LABEL] 0 300 452 100 40 FFFFFF FFFFFF FF 12 0 0 0 0 0 0 0 0 0 0 0 0 \aCourier New\aCaf\xe9\n"
              "[NOTES] 1 500 72 200 100 FFFF FFFF 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\aNote\n"
              // The stamp library knows no APPROVED here: the library's text for an unknown stamp.
              "[STAMP] 200 542 \aAPPROVED\aDEFAULT\n");
}

// A file whose private record agrees with its standard keys but is no record the library
// loads (found by fuzzing): that annotation counts as unreadable, the others are taken in,
// and the count given is the count the container holds.
TEST(PdfForeign, APrivateRecordTheLibraryPassesOverIsCountedUnreadable)
{
    const Import in = importOf(fs::path(VELLUM_PDF_CORPUS) / "private-record-the-library-passes-over.pdf");
    ASSERT_EQ(in.result, 3) << in.reason;
    EXPECT_EQ(in.report.imported, 3);
    EXPECT_EQ(in.report.unreadable, 1);
    EXPECT_EQ(in.report.restored + in.report.rebuilt, 3);
    // Records are the lines "LENGTH [TAG] ..." after the container's directory.
    std::istringstream lines(in.container);
    size_t records = 0;
    for (std::string line; std::getline(lines, line);)
        records += std::regex_search(line, std::regex("^[0-9]+ \\["));
    EXPECT_EQ(records, 3u);
}

// A page box no page has (numbers near the double's limit, found by fuzzing) gives an
// import with a count and a container or a reason, never a conversion out of range.
TEST(PdfForeign, APageBoxPastAnyPageEndsWithAnAnswer)
{
    const Import in = importOf(fs::path(VELLUM_PDF_CORPUS) / "page-box-past-any-page.pdf");
    EXPECT_TRUE(in.result >= 0 ? in.result == in.report.imported : !in.reason.empty()) << in.result << " " << in.reason;
    EXPECT_EQ(in.result > 0, !in.container.empty());
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(PdfForeign, ARotatedPageMapsPixelsOfThePageAsShown)
{
    Scratch dir;
    // On a page turned a quarter clockwise, the top left corner shown is the bottom left of the page.
    writeAnnotatedPdf(dir / "turned.pdf", {"<< /Type /Annot /Subtype /Square /Rect [0 0 100 50] /BS << /W 0 >> >>"}, 90);
    const Import in = importOf(dir / "turned.pdf");
    ASSERT_EQ(in.result, 1) << in.reason;
    EXPECT_EQ(recordsOf(in.container, 0), "[RECTANGLE] 0 0 50 100 1 5 1 100 0 FFFFFF\n");
}

TEST(PdfForeign, BadFilesAreRefusedWithAReason)
{
    Scratch dir;
    writeBytes(dir / "damaged.pdf", "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 1 0 R >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
    writeBytes(dir / "nothing.pdf", "%PDF-1.4\ngarbage");
    writeAnnotatedPdf(dir / "plain.pdf", {"<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] >>"});
    ASSERT_EQ(run("qpdf --encrypt user owner 256 -- " + quote(dir / "plain.pdf") + " " + quote(dir / "locked.pdf")), 0);
    ASSERT_EQ(run("qpdf --encrypt '' owner 256 -- " + quote(dir / "plain.pdf") + " " + quote(dir / "owner-only.pdf")), 0);
    // A page tree that loops (the catalog is its own page tree): qpdf's repair finds no page.
    const Import looping = importOf(dir / "damaged.pdf");
    EXPECT_EQ(looping.result, 0) << looping.reason;
    EXPECT_EQ(looping.container, "");
    const Import nothing = importOf(dir / "nothing.pdf");
    EXPECT_EQ(nothing.result, -1);
    EXPECT_EQ(nothing.error, VELLUM_PDF_ERROR_DAMAGED) << nothing.reason;
    EXPECT_NE(nothing.reason.find("nothing.pdf"), std::string::npos) << nothing.reason;
    const Import locked = importOf(dir / "locked.pdf");
    EXPECT_EQ(locked.error, VELLUM_PDF_ERROR_ENCRYPTED);
    EXPECT_NE(locked.reason.find("password"), std::string::npos) << locked.reason;
    EXPECT_EQ(importOf(dir / "locked.pdf", "user").result, 1);
    EXPECT_EQ(importOf(dir / "owner-only.pdf").result, 1);
    EXPECT_EQ(importOf(dir / "missing.pdf").error, VELLUM_PDF_ERROR_FILE);
}

TEST(PdfForeign, AHugeInkListIsBoundedLikeTheFreehandKind)
{
    Scratch dir;
    const size_t points = (size_t{1} << 20) + 5000;
    std::string ink = "<< /Type /Annot /Subtype /Ink /Rect [0 0 612 792] /InkList [[";
    ink.reserve(points * 8 + 200);
    for (size_t i = 0; i < points; ++i)
        ink += std::to_string(i % 600) + " " + std::to_string(i % 700) + " ";
    writeAnnotatedPdf(dir / "ink.pdf", {ink + "]] >>"});
    const Import in = importOf(dir / "ink.pdf");
    ASSERT_EQ(in.result, 1) << in.reason;
    EXPECT_EQ(in.report.bounded, 1);
    EXPECT_NE(in.container.find("[FREEHAND] 1048576 "), std::string::npos);
}

TEST(PdfForeign, ExportRefusesASignedPdfAndNeverWritesOverItsInput)
{
    Scratch dir;
    std::string container;
    {
        TestLayer layer;
        CreateRectangle(layer.key(), 10, 10, 40, 40, 1, 0, 1, 100, 0, 0xFFFFFF);
        layer.saveTo(container, 0);
    }
    writeAnnotatedPdf(dir / "doc.pdf", {});
    const std::string before = bytesOf(dir / "doc.pdf");
    fs::create_symlink(dir / "doc.pdf", dir / "link.pdf");
    for (const char* output : {"doc.pdf", "link.pdf"}) {
        EXPECT_EQ(vellum_pdf_export((dir / "doc.pdf").c_str(), container.c_str(), (dir / output).c_str(), nullptr), -1);
        EXPECT_EQ(vellum_pdf_last_error(nullptr), VELLUM_PDF_ERROR_ARGUMENT);
    }
    EXPECT_EQ(bytesOf(dir / "doc.pdf"), before);
    {
        QPDF q;
        q.processFile((dir / "doc.pdf").c_str());
        q.getRoot().replaceKey("/AcroForm", QPDFObjectHandle::parse("<< /Fields [] /SigFlags 3 >>"));
        const std::string name = (dir / "signed.pdf").string();
        QPDFWriter w(q, name.c_str());
        w.write();
    }
    EXPECT_EQ(vellum_pdf_export((dir / "signed.pdf").c_str(), container.c_str(), (dir / "out.pdf").c_str(), nullptr), -1);
    const char* why = "";
    EXPECT_EQ(vellum_pdf_last_error(&why), VELLUM_PDF_ERROR_SIGNED);
    EXPECT_NE(std::string(why).find("signed"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
    // The page kept, the annotation added, at the page's annotating resolution.
    ASSERT_EQ(vellum_pdf_export((dir / "doc.pdf").c_str(), container.c_str(), (dir / "out.pdf").c_str(), nullptr), 1);
    EXPECT_EQ(qpdfCheck(dir / "out.pdf"), "");
    EXPECT_EQ(vellum_pdf_count_annotations((dir / "out.pdf").c_str(), nullptr), 1);
}

TEST(PdfForeign, ABilevelTiffKeepsItsFaxCodingAndResolution)
{
    Scratch dir;
    writeBilevelTiff(dir / "scan.tif", 850, 1100, 100, 3);
    std::string container;
    {
        TestLayer layer;
        CreateHilite(layer.key(), 100, 100, 200, 50, 0x00FFFF);
        layer.saveTo(container, 2);
    }
    ASSERT_EQ(vellum_pdf_export((dir / "scan.tif").c_str(), container.c_str(), (dir / "scan.pdf").c_str(), nullptr), 1);
    EXPECT_EQ(qpdfCheck(dir / "scan.pdf"), "");
    std::string info, images;
    run("pdfinfo " + quote(dir / "scan.pdf"), &info);
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    run("pdfimages -list " + quote(dir / "scan.pdf"), &images);
    EXPECT_NE(images.find("ccitt"), std::string::npos) << images;
    // The pages come out as the scan's pixels.
    ASSERT_EQ(run("pdftocairo -png -r 100 -f 1 -l 1 -singlefile " + quote(dir / "scan.pdf") + " " + quote(dir / "page")), 0);
    const Rgb page = readPng(dir / "page.png");
    ASSERT_EQ(page.width, 850);
    EXPECT_EQ(page.at(5, 0), 0x000000u);
    EXPECT_EQ(page.at(5, 45), 0xFFFFFFu);
}

TEST(PdfForeign, ColourPicturesKeepTheirCodingAndResolution)
{
    Scratch dir;
    ASSERT_EQ(run("convert -size 300x200 xc:orange -density 150 -units PixelsPerInch " + quote(dir / "photo.jpg")), 0);
    writeWhitePng(dir / "page.png", 400, 300, 200);
    std::string container;
    {
        TestLayer layer;
        CreateRectangle(layer.key(), 10, 10, 100, 50, 2, 0, 1, 100, 0x0000FF, 0xFFFFFF);
        layer.saveTo(container, 0);
    }
    // Pages of the picture's size at its resolution, the JPEG's own data kept, the PNG's pixels deflated.
    const std::pair<const char*, const char*> cases[] = {{"photo.jpg", "144 x 96 pts"}, {"page.png", "144 x 108 pts"}};
    for (const auto& [picture, size] : cases) {
        const fs::path out = dir / (std::string(picture) + ".pdf");
        ASSERT_EQ(vellum_pdf_export((dir / picture).c_str(), container.c_str(), out.c_str(), nullptr), 1) << picture;
        EXPECT_EQ(qpdfCheck(out), "");
        std::string info, images;
        run("pdfinfo " + quote(out), &info);
        EXPECT_NE(info.find(size), std::string::npos) << info;
        run("pdfimages -list " + quote(out), &images);
        const std::string coding = std::string(picture) == "photo.jpg" ? "jpeg" : "image";
        EXPECT_NE(images.find("  rgb     3   8  " + coding), std::string::npos) << images;
        EXPECT_EQ(vellum_pdf_count_annotations(out.c_str(), nullptr), 1);
    }
}

TEST(PdfForeign, AtTheShownResolutionAPdfOfAPictureIsPlacedOnItsPagesAsShown)
{
    Scratch dir;
    writeBilevelTiff(dir / "scan.tif", 600, 400, 300, 1);
    std::string container;
    {
        TestLayer layer;
        CreateRectangle(layer.key(), 100, 60, 200, 80, 2, 0, 1, 100, 0x0000FF, 0xFFFFFF);
        layer.saveTo(container, 0);
    }
    ASSERT_EQ(vellum_pdf_export((dir / "scan.tif").c_str(), container.c_str(), (dir / "scan.pdf").c_str(), nullptr), 1);
    // As the viewer opens the PDF: its pages at 150 dpi, half the scan's pixels.
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    options.atShownResolution = 1;
    char* text = nullptr;
    VellumPdfImportReport report{};
    int32_t result = vellum_pdf_import((dir / "scan.pdf").c_str(), &options, &text, &report);
    const Import shown = Import::of(result, text, report);
    ASSERT_EQ(shown.result, 1) << shown.reason;
    EXPECT_EQ(shown.report.rebuilt, 1);
    EXPECT_EQ(recordsOf(shown.container, 0), "[RECTANGLE] 50 30 100 40 1 0 1 100 FF FFFFFF\n");
    // Options of the first version, without the field: the scan's own pixels, the record as it was.
    options.version = 1;
    options.atShownResolution = 1234; // not read
    text = nullptr;
    result = vellum_pdf_import((dir / "scan.pdf").c_str(), &options, &text, &report);
    const Import first = Import::of(result, text, report);
    EXPECT_EQ(first.container, container);
}
