// What other readers make of the PDF written: poppler lists the annotations with their
// types, rectangles, colours and texts; pdftocairo and Ghostscript render them at the
// burn's resolution where the burn draws them.
#include "PdfTestSupport.h"

#include <vellum-pdf/pdf.h>
#include <vellum/host.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#ifdef VELLUM_PDF_POPPLER
#include <poppler.h>
#endif

#include <algorithm>
#include <map>

using namespace pdftest;

namespace {

// Shared setup of the geometric tests: a white 600 by 400 picture at 100 dpi, so a page of 432 by
// 288 points, and a container with the annotations for its page 0. `pdf` is only a path; nothing
// is there until a test exports to it. `dir` is declared first, so the other members are built
// while the directory exists.
struct Page {
    Scratch dir;
    std::string container;
    fs::path pdf;
    Page()
    {
        writeWhitePng(dir / "page.png", 600, 400, 100);
        TestLayer layer;
        addGeometricKinds(layer.key());
        layer.saveTo(container, 0);
        pdf = dir / "out.pdf";
    }
};

// The share of the burn's annotation pixels that have a pixel of the same colour (within
// a little rounding) at most one pixel away in the rendering, per colour.
std::map<uint32_t, double> agreement(const Rgb& burnt, const Rgb& rendered)
{
    // Per colour of the burn: pixels matched, then pixels seen.
    std::map<uint32_t, std::pair<int, int>> counts;
    // Compares the three 8-bit channels one by one, a difference of 8 still passing: 0xFF against
    // 0xF7 agrees, against 0xF6 it does not. The casts to int keep the subtraction from wrapping
    // below zero.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 8)
                return false;
        return true;
    };
    for (int y = 0; y < burnt.height; ++y)
        for (int x = 0; x < burnt.width; ++x) {
            const uint32_t c = burnt.at(x, y);
            // White counts as bare page, so white parts of an annotation are not measured either.
            if (c == 0xFFFFFF)
                continue;
            bool found = false;
            // Looks through the 3 by 3 pixels around the place and stops at the first match. The
            // bounds are tested before `at` is called, so a corner pixel looks at four places
            // only. The search goes from burn to rendering: extra marks in the rendering do not
            // lower a share.
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < rendered.width && v < rendered.height && near(rendered.at(u, v), c);
                }
            auto& [agreeing, total] = counts[c];
            agreeing += found ? 1 : 0;
            ++total;
        }
    std::map<uint32_t, double> shares;
    // A colour is entered only with its first pixel, so the total is at least 1. The cast comes
    // before the division; whole numbers would turn 99 of 100 into 0.
    for (const auto& [color, count] : counts)
        shares[color] = double(count.first) / count.second;
    return shares;
}

// The picture as a PDF page of its own, without annotations: exports onto it are updates.
void writePlainPdf(const fs::path& picture, const std::string& container, const fs::path& pdf)
{
    // A second file beside the target, since qpdf reads objects from its source while the writer
    // is still writing.
    const fs::path annotated = pdf.string() + ".annotated.pdf";
    // A fatal assertion needs a function returning void and leaves only this one; the calling test
    // runs on.
    ASSERT_GT(vellum_pdf_export(picture.c_str(), container.c_str(), annotated.c_str(), nullptr), 0);
    QPDF q;
    q.processFile(annotated.c_str());
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(q).getAllPages())
        page.getObjectHandle().removeKey("/Annots");
    QPDFWriter w(q, pdf.c_str());
    w.write();
}

} // namespace

TEST(PdfReaders, PdftocairoAndGhostscriptDrawTheGeometricKindsWhereTheBurnDoes)
{
    Page page;
    writePlainPdf(page.dir / "page.png", page.container, page.dir / "page.pdf");
    // The yardstick for both documents and both renderers, in the pixels of the page: 432 points
    // at 100 dpi are 600 pixels again, so the pictures compare one to one.
    const Rgb burnt = burn(page.container, 0, 600, 400);
    // A new file of the picture, and an update after the bytes of a PDF.
    for (const char* document : {"page.png", "page.pdf"}) {
        SCOPED_TRACE(document);
        ASSERT_EQ(vellum_pdf_export((page.dir / document).c_str(), page.container.c_str(), page.pdf.c_str(), nullptr), 10);
        // Without antialiasing a thin line keeps its full colour; blended edges would fall outside
        // the tolerance of `agreement`. With -singlefile the output is cairo.png, with no page
        // number in its name.
        ASSERT_EQ(run("pdftocairo -png -r 100 -antialias none -singlefile " + quote(page.pdf) + " " + quote(page.dir / "cairo")), 0);
        ASSERT_EQ(run("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r100 -o " + quote(page.dir / "gs.png") + " " + quote(page.pdf)),
                  0);
        for (const char* renderer : {"cairo.png", "gs.png"}) {
            const Rgb rendered = readPng(page.dir / renderer);
            ASSERT_EQ(rendered.width, 600) << renderer;
            ASSERT_EQ(rendered.height, 400) << renderer;
            // Each annotation of this page has a colour of its own, so a colour is a kind here.
            for (const auto& [color, share] : agreement(burnt, rendered))
                EXPECT_GE(share, 0.99) << renderer << " colour " << std::hex << color;
        }
    }
}

// Labels, notes and stamps carry a picture of their burn: the renderers show it in place.
TEST(PdfReaders, PdftocairoAndGhostscriptDrawTextsAndStampsWhereTheBurnDoes)
{
    Scratch dir;
    writeWhitePng(dir / "page.png", 600, 400, 100);
    std::string container;
    {
        TestLayer layer;
        // The text is in single bytes, \xe9 being e acute, and colours hold red in the lowest
        // byte.
        CreateLabel(layer.key(), "Caf\xe9 cr\xe8me", 30, 30, 200, 50, 0xFF8000, 0xFF8000, 0x000080, "Arial", 20);
        CreateNotes(layer.key(), "Premi\xe8re\nligne", 300, 40, 180, 90, 0x80FFFF, 0x80FFFF, 0x004000, "Times New Roman", 16);
        CreateStamp(layer.key(), 60, 250, "APPROVED");
        layer.saveTo(container, 0);
    }
    const fs::path pdf = dir / "out.pdf";
    writePlainPdf(dir / "page.png", container, dir / "page.pdf");
    const Rgb burnt = burn(container, 0, 600, 400);
    for (const char* document : {"page.png", "page.pdf"}) {
        SCOPED_TRACE(document);
        ASSERT_EQ(vellum_pdf_export((dir / document).c_str(), container.c_str(), pdf.c_str(), nullptr), 3);
        ASSERT_EQ(run("pdftocairo -png -r 100 -singlefile " + quote(pdf) + " " + quote(dir / "cairo")), 0);
        ASSERT_EQ(run("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r100 -o " + quote(dir / "gs.png") + " " + quote(pdf)), 0);
        for (const char* renderer : {"cairo.png", "gs.png"}) {
            const Rgb rendered = readPng(dir / renderer);
            ASSERT_EQ(rendered.width, 600) << renderer;
            // Each shade in the burn gets its own share, however rare. One miss in 100 pixels
            // gives 0.99 and passes, one in 99 gives 0.9899 and fails, so a rarer shade must match
            // at every pixel.
            for (const auto& [color, share] : agreement(burnt, rendered))
                EXPECT_GE(share, 0.99) << renderer << " colour " << std::hex << color;
        }
    }
}

TEST(PdfReaders, QpdfFindsNoErrorInWhatIsWritten)
{
    Page page;
    // Both ways of writing must report all 10 annotations, flattened ones included; the second
    // pass replaces the first file.
    for (int flatten = 0; flatten <= 1; ++flatten) {
        VellumPdfOptions options;
        vellum_pdf_default_options(&options);
        options.flatten = flatten;
        ASSERT_EQ(vellum_pdf_export((page.dir / "page.png").c_str(), page.container.c_str(), page.pdf.c_str(), &options), 10);
        EXPECT_EQ(qpdfCheck(page.pdf), "");
    }
}

#ifdef VELLUM_PDF_POPPLER
TEST(PdfReaders, PopplerListsTypesRectanglesColoursAndTexts)
{
    Page page;
    {
        TestLayer layer;
        // Loads the ten geometric records back, so that saving below gives a container of eleven
        // with the label.
        StreamLoadAnnotation(layer.key(), 0, page.container.c_str());
        // The literal is split because a hex escape takes every hex digit that follows: the final
        // e would become part of \xdf.
        CreateLabel(layer.key(), "Gr\xfc\xdf" "e", 40, 320, 120, 40, 0x8000FF, 0x8000FF, 0, "Arial", 16);
        layer.saveTo(page.container, 0);
    }
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    options.authorMode = VELLUM_PDF_AUTHOR_GIVEN;
    // One byte for the o with diaeresis here; poppler gives it back as UTF-8, the two bytes C3 B6
    // expected below.
    options.author = "J\xf6rg";
    ASSERT_EQ(vellum_pdf_export((page.dir / "page.png").c_str(), page.container.c_str(), page.pdf.c_str(), &options), 11);
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(page.pdf.c_str(), nullptr, nullptr);
    PopplerDocument* document = poppler_document_new_from_file(uri, nullptr, &error);
    g_free(uri);
    ASSERT_NE(document, nullptr);
    PopplerPage* pdfPage = poppler_document_get_page(document, 0);
    GList* mappings = poppler_page_get_annot_mapping(pdfPage);
    std::vector<PopplerAnnotType> types;
    bool foundLabel = false;
    for (GList* item = mappings; item; item = item->next) {
        auto* mapping = static_cast<PopplerAnnotMapping*>(item->data);
        // Kept for every annotation, so `types.back()` is the kind of the current one in the
        // checks below.
        types.push_back(poppler_annot_get_annot_type(mapping->annot));
        // Debian's poppler-glib gives some kinds (ink, polylines) no markup class of their own.
        if (POPPLER_IS_ANNOT_MARKUP(mapping->annot)) {
            gchar* author = poppler_annot_markup_get_label(POPPLER_ANNOT_MARKUP(mapping->annot));
            EXPECT_STREQ(author, "J\xc3\xb6rg");
            g_free(author);
        }
        // The left edge tells the first rectangle from the other square. In points it is expected
        // from 14.4 - 2.16 = 12.24 to 100.8 + 2.16 = 102.96.
        if (types.back() == POPPLER_ANNOT_SQUARE && mapping->area.x1 < 20) {
            // The first rectangle: 20, 20 to 140, 90 pixels at 100 dpi, its pen 3 wide around it.
            EXPECT_NEAR(mapping->area.x1, 20 * 0.72 - 3 * 0.72, 1.5);
            EXPECT_NEAR(mapping->area.x2, 140 * 0.72 + 3 * 0.72, 1.5);
            PopplerColor* color = poppler_annot_get_color(mapping->annot);
            // Poppler's channels have 16 bits: 0xC0 of 255 becomes 0xC0 times 257, which is
            // 0xC0C0.
            EXPECT_NEAR(color->red, 0xC0C0, 16);
            EXPECT_EQ(color->blue, 0);
            g_free(color);
        }
        if (types.back() == POPPLER_ANNOT_FREE_TEXT) {
            gchar* contents = poppler_annot_get_contents(mapping->annot);
            EXPECT_STREQ(contents, "Gr\xc3\xbc\xc3\x9f" "e");
            g_free(contents);
            foundLabel = true;
        }
    }
    // Frees the list together with its annotations, so everything read from `mapping->annot` has
    // to come before this.
    poppler_page_free_annot_mapping(mappings);
    g_object_unref(pdfPage);
    g_object_unref(document);
    EXPECT_TRUE(foundLabel);
    // Sorting both lists leaves the order of the annotations open but still counts duplicates,
    // such as the two squares.
    std::sort(types.begin(), types.end());
    std::vector<PopplerAnnotType> expected = {POPPLER_ANNOT_SQUARE,    POPPLER_ANNOT_SQUARE,   POPPLER_ANNOT_CIRCLE,
                                              POPPLER_ANNOT_CIRCLE,    POPPLER_ANNOT_HIGHLIGHT, POPPLER_ANNOT_LINE,
                                              POPPLER_ANNOT_LINE,      POPPLER_ANNOT_POLY_LINE, POPPLER_ANNOT_INK,
                                              POPPLER_ANNOT_POLYGON,   POPPLER_ANNOT_FREE_TEXT};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(types, expected);
}
#endif
