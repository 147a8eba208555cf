// Export and import of every kind: the container comes back byte for byte, other
// readers see what was written, and qpdf finds nothing wrong with any file written.
#include "PdfTestSupport.h"

#include <vellum-pdf/pdf.h>
#include <vellum/host.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <memory>

using namespace pdftest;

namespace {

std::string imported(const fs::path& pdf, VellumPdfImportReport* report = nullptr, const VellumPdfOptions* options = nullptr)
{
    char* text = nullptr;
    const int32_t n = vellum_pdf_import(pdf.c_str(), options, &text, report);
    const char* why = "";
    vellum_pdf_last_error(&why);
    EXPECT_GE(n, 0) << why;
    const std::string container = text ? text : "";
    vellum_free(text);
    return container;
}

// Drops the private key's digest, as a reader that rewrites annotations would.
void forgetDigests(const fs::path& pdf, const fs::path& out)
{
    QPDF q;
    q.processFile(pdf.c_str());
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(q).getAllPages()) {
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        for (int i = 0; annots.isArray() && i < annots.getArrayNItems(); ++i)
            if (annots.getArrayItem(i).getKey("/Vellum").isDictionary())
                annots.getArrayItem(i).getKey("/Vellum").removeKey("/Digest");
    }
    QPDFWriter w(q, out.c_str());
    w.write();
}

} // namespace

TEST(PdfRoundTrip, EveryKindStyleFillAndAccentComesBackByteForByte)
{
    Scratch dir;
    writeWhitePng(dir / "page.png", 600, 400, 100);
    // Two pages of a TIFF for a two-page container; the pages come back in directory order.
    writeBilevelTiff(dir / "doc.tif", 600, 400, 100, 2);
    const std::string container = everyKindContainer();
    for (int flatten = 0; flatten <= 1; ++flatten) {
        VellumPdfOptions options;
        vellum_pdf_default_options(&options);
        options.flatten = flatten;
        const fs::path out = dir / (flatten ? "flat.pdf" : "out.pdf");
        const int32_t written = vellum_pdf_export((dir / "doc.tif").c_str(), container.c_str(), out.c_str(), &options);
        const char* why = "";
        vellum_pdf_last_error(&why);
        ASSERT_EQ(written, 26) << why;
        EXPECT_EQ(qpdfCheck(out), "");
    }
    VellumPdfImportReport report{};
    EXPECT_EQ(imported(dir / "out.pdf", &report), container);
    EXPECT_EQ(report.imported, 26);
    EXPECT_EQ(report.restored, 26);
    // Flattened: the pages carry the drawing and no annotation.
    EXPECT_EQ(vellum_pdf_count_annotations((dir / "flat.pdf").c_str(), nullptr), 0);
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(PdfRoundTrip, StandardKeysRebuildTheSameGeometryWithoutTheDigest)
{
    Scratch dir;
    writeWhitePng(dir / "page.png", 600, 400, 100);
    std::string container;
    {
        TestLayer layer;
        addEveryKind(layer.key());
        layer.saveTo(container, 0);
    }
    ASSERT_GT(vellum_pdf_export((dir / "page.png").c_str(), container.c_str(), (dir / "out.pdf").c_str(), nullptr), 0);
    forgetDigests(dir / "out.pdf", dir / "changed.pdf");
    VellumPdfImportReport report{};
    const std::string rebuilt = imported(dir / "changed.pdf", &report);
    EXPECT_EQ(report.rebuilt, 25);
    // Every value the standard keys carry comes back; the private record fills in the rest.
    EXPECT_EQ(rebuilt, container);
}

TEST(PdfRoundTrip, AnEditedAnnotationKeepsTheEditOverTheRecord)
{
    Scratch dir;
    writeWhitePng(dir / "page.png", 600, 400, 100);
    std::string container, expected;
    {
        TestLayer layer;
        CreateRectangle(layer.key(), 20, 30, 100, 50, 2, 0, 1, 100, 0x0000FF, 0xFFFFFF);
        layer.saveTo(container, 0);
        ClearAnnotation(layer.key());
        // Moved 10 pixels right (7.2 points at 100 dpi) and recoloured green by another reader.
        CreateRectangle(layer.key(), 30, 30, 100, 50, 2, 0, 1, 100, 0x00FF00, 0xFFFFFF);
        layer.saveTo(expected, 0);
    }
    ASSERT_EQ(vellum_pdf_export((dir / "page.png").c_str(), container.c_str(), (dir / "out.pdf").c_str(), nullptr), 1);
    {
        QPDF q;
        q.processFile((dir / "out.pdf").c_str());
        QPDFObjectHandle a = QPDFPageDocumentHelper(q).getAllPages()[0].getObjectHandle().getKey("/Annots").getArrayItem(0);
        std::vector<double> rect;
        for (int i = 0; i < 4; ++i)
            rect.push_back(a.getKey("/Rect").getArrayItem(i).getNumericValue() + (i % 2 == 0 ? 7.2 : 0));
        a.replaceKey("/Rect", QPDFObjectHandle::parse("[" + std::to_string(rect[0]) + " " + std::to_string(rect[1]) + " "
                                                      + std::to_string(rect[2]) + " " + std::to_string(rect[3]) + "]"));
        a.replaceKey("/C", QPDFObjectHandle::parse("[0 1 0]"));
        // The writer keeps the name's pointer until it writes.
        const std::string edited = (dir / "edited.pdf").string();
        QPDFWriter w(q, edited.c_str());
        w.write();
    }
    EXPECT_EQ(imported(dir / "edited.pdf"), expected);
}

// Appearances that draw with the same hatch or blend share that resource, on one page and
// across pages; a hatch of another colour has its own. The annotations still come back.
TEST(PdfRoundTrip, AppearancesShareTheirHatchBlendAndPictureResources)
{
    Scratch dir;
    writeBilevelTiff(dir / "doc.tif", 600, 400, 100, 2);
    std::string container;
    {
        TestLayer layer;
        for (uint32_t page = 0; page < 2; ++page) {
            ClearAnnotation(layer.key());
            CreateEllipse(layer.key(), 10, 10, 80, 30, 1, 0, 2, 3, 0x008000, 0x00FFFF);
            CreateEllipse(layer.key(), 10, 60, 80, 30, 1, 0, 2, 3, 0x008000, 0x00FFFF);
            CreateEllipse(layer.key(), 10, 110, 80, 30, 1, 0, 2, 3, 0x0000FF, 0x00FFFF);
            CreateHilite(layer.key(), 200, 10, 100, 30, 0x00FFFF);
            CreateHilite(layer.key(), 200, 60, 100, 30, 0xFF00FF);
            // The same label twice and another one: pictures burnt alike are one image.
            CreateLabel(layer.key(), "Checked", 400, 10, 120, 40, 0x8000FF, 0x8000FF, 0, "Arial", 16);
            CreateLabel(layer.key(), "Checked", 420, 200, 120, 40, 0x8000FF, 0x8000FF, 0, "Arial", 16);
            CreateLabel(layer.key(), "Checked!", 400, 300, 120, 40, 0x8000FF, 0x8000FF, 0, "Arial", 16);
            layer.saveTo(container, page);
        }
    }
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    const fs::path out = dir / "out.pdf";
    ASSERT_EQ(vellum_pdf_export((dir / "doc.tif").c_str(), container.c_str(), out.c_str(), &options), 16);
    EXPECT_EQ(qpdfCheck(out), "");

    QPDF q;
    q.processFile(out.c_str());
    std::vector<QPDFObjGen> hatches, blends, pictures;
    std::vector<std::vector<double>> rects;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(q).getAllPages()) {
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        ASSERT_EQ(annots.getArrayNItems(), 8);
        for (int i = 0; i < 8; ++i) {
            QPDFObjectHandle resources = annots.getArrayItem(i).getKey("/AP").getKey("/N").getDict().getKey("/Resources");
            if (i < 3)
                hatches.push_back(resources.getKey("/Pattern").getKey("/VlmHatch").getObjGen());
            else if (i < 5)
                blends.push_back(resources.getKey("/ExtGState").getKey("/VlmMultiply").getObjGen());
            else
                pictures.push_back(resources.getKey("/XObject").getKey("/VlmPicture").getObjGen());
            std::vector<double> rect;
            for (QPDFObjectHandle v : annots.getArrayItem(i).getKey("/Rect").getArrayAsVector())
                rect.push_back(v.getNumericValue());
            rects.push_back(rect);
        }
    }
    // Each label's picture where its own box is: the second 20 pixels right and 190 down
    // of the first, at 100 dpi.
    ASSERT_EQ(pictures.size(), 6u);
    for (size_t page = 0; page < 2; ++page) {
        EXPECT_EQ(pictures[page * 3], pictures[0]);
        EXPECT_EQ(pictures[page * 3 + 1], pictures[0]);
        EXPECT_NE(pictures[page * 3 + 2], pictures[0]);
        const std::vector<double>&first = rects[page * 8 + 5], &second = rects[page * 8 + 6];
        EXPECT_NEAR(second[0] - first[0], 14.4, 1e-3);
        EXPECT_NEAR(second[1] - first[1], -136.8, 1e-3);
        EXPECT_NEAR(second[2] - second[0], first[2] - first[0], 1e-3);
    }
    ASSERT_EQ(hatches.size(), 6u);
    for (size_t page = 0; page < 2; ++page) {
        EXPECT_EQ(hatches[page * 3], hatches[0]) << "same hatch, page " << page;
        EXPECT_EQ(hatches[page * 3 + 1], hatches[0]) << "same hatch, page " << page;
        EXPECT_NE(hatches[page * 3 + 2], hatches[0]) << "another colour, page " << page;
        EXPECT_EQ(hatches[page * 3 + 2], hatches[2]);
    }
    for (const QPDFObjGen& blend : blends) {
        EXPECT_TRUE(blend.isIndirect());
        EXPECT_EQ(blend, blends[0]);
    }
    EXPECT_EQ(imported(out), container);
}
