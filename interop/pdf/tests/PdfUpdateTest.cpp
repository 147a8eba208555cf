// A PDF's annotations written as an update after the document's own bytes, for each form
// its cross-references take; encrypted and flattened documents written whole through qpdf;
// texts that test every escape of the strings written.
#include "PdfTestSupport.h"

#include <vellum-pdf/pdf.h>
#include <vellum/host.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {

std::string oneLayerContainer(const std::function<void(int32_t)>& draw)
{
    std::string container;
    TestLayer layer;
    draw(layer.key());
    layer.saveTo(container, 0);
    return container;
}

// Doesn't check the result itself, unlike exportOnto, so that a test can look at the error of an
// import meant to fail.
Import importOf(const fs::path& pdf, const char* password = nullptr)
{
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    options.password = password;
    char* text = nullptr;
    VellumPdfImportReport report{};
    const int32_t n = vellum_pdf_import(pdf.c_str(), &options, &text, &report);
    return Import::of(n, text, report);
}

// Returns the count of annotations written. A negative result is recorded as a failure with the
// bridge's reason, but the test goes on, so callers compare the count as well.
int32_t exportOnto(const fs::path& document, const std::string& container, const fs::path& out, bool flatten = false,
                   const char* password = nullptr)
{
    VellumPdfOptions options;
    vellum_pdf_default_options(&options);
    options.flatten = flatten;
    options.password = password;
    const int32_t n = vellum_pdf_export(document.c_str(), container.c_str(), out.c_str(), &options);
    const char* why = "";
    vellum_pdf_last_error(&why);
    EXPECT_GE(n, 0) << why;
    return n;
}

} // namespace

// Runs the same export onto a classic table, a cross-reference stream and an already updated file,
// then onto a file with a damaged table, where the opposite outcome is expected.
TEST(PdfUpdate, AnnotationsFollowTheDocumentsOwnBytesWhateverItsCrossReferences)
{
    Scratch dir;
    const std::string container = oneLayerContainer(addEveryKind);
    writeAnnotatedPdf(dir / "table.pdf", {"<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /C [1 0 0] >>"});
    // Object streams force qpdf to write a cross-reference stream in place of the table.
    ASSERT_EQ(run("qpdf --object-streams=generate " + quote(dir / "table.pdf") + " " + quote(dir / "stream.pdf")), 0);
    // A document updated once already: the update of an update keeps the chain of /Prev.
    ASSERT_EQ(exportOnto(dir / "table.pdf", container, dir / "updated.pdf"), 25);
    for (const char* base : {"table.pdf", "stream.pdf", "updated.pdf"}) {
        SCOPED_TRACE(base);
        const fs::path out = dir / ("out-" + std::string(base));
        ASSERT_EQ(exportOnto(dir / base, container, out), 25);
        const std::string before = bytesOf(dir / base), after = bytesOf(out);
        // The original must be an unchanged prefix of the output; a whole rewrite would fail here
        // even if its content were right.
        EXPECT_EQ(after.substr(0, before.size()), before);
        EXPECT_EQ(qpdfCheck(out), "");
        const Import in = importOf(out);
        // The reader's square and each export's annotations, ours as they were.
        const int32_t ours = std::string(base) == "updated.pdf" ? 50 : 25;
        EXPECT_EQ(in.report.imported, ours + 1);
        EXPECT_EQ(in.report.restored, ours);
        QPDF q;
        q.processFile(out.c_str());
        EXPECT_EQ(q.getTrailer().getKey("/Prev").isInteger(), true);
        QPDFPageObjectHelper page = QPDFPageDocumentHelper(q).getAllPages().at(0);
        EXPECT_EQ(page.getObjectHandle().getKey("/Annots").getArrayNItems(), ours + 1);
        // New annotations go behind the existing ones, so the square stays at index 0.
        EXPECT_TRUE(page.getObjectHandle().getKey("/Annots").getArrayItem(0).getKey("/Subtype").isNameAndEquals("/Square"));
        EXPECT_TRUE(page.getObjectHandle().getKey("/Resources").isDictionary());
    }
    // A document whose cross-references qpdf had to rebuild gets no update on top of them:
    // it is written whole again, sound.
    std::string damaged = bytesOf(dir / "table.pdf");
    // The "0 " matters: searching backwards for "xref" alone would stop at startxref, which is
    // followed by an offset.
    const size_t table = damaged.rfind("xref\n0 ");
    ASSERT_NE(table, std::string::npos);
    // The page's entry (object 3, after the two lines that open the table) off by one byte.
    const size_t entry = damaged.find('\n', damaged.find('\n', table) + 1) + 1 + 3 * 20;
    // A 0 becomes 1 and any other digit 0, so the offset always changes while the file keeps its
    // length.
    damaged[entry + 9] = static_cast<char>(damaged[entry + 9] == '0' ? '1' : '0');
    writeBytes(dir / "damaged.pdf", damaged);
    {
        // Proves that qpdf notices the damage, without which the checks below would mean nothing.
        // Objects are loaded on demand, so the pages are fetched to make it use the bad entry;
        // suppressed warnings aren't printed but still count.
        QPDF q;
        q.setSuppressWarnings(true);
        q.processFile((dir / "damaged.pdf").c_str());
        QPDFPageDocumentHelper(q).getAllPages();
        ASSERT_TRUE(q.anyWarnings());
    }
    ASSERT_EQ(exportOnto(dir / "damaged.pdf", container, dir / "out.pdf"), 25);
    // The reverse of the check above: the damaged bytes must not survive as a prefix.
    EXPECT_NE(bytesOf(dir / "out.pdf").substr(0, damaged.size()), damaged);
    EXPECT_EQ(qpdfCheck(dir / "out.pdf"), "");
    EXPECT_EQ(importOf(dir / "out.pdf").report.restored, 25);
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(PdfUpdate, EncryptedAndFlattenedDocumentsAreWrittenWholeAndStayEncrypted)
{
    Scratch dir;
    const std::string container = oneLayerContainer(addGeometricKinds);
    writeAnnotatedPdf(dir / "plain.pdf", {});
    ASSERT_EQ(run("qpdf --encrypt user owner 256 -- " + quote(dir / "plain.pdf") + " " + quote(dir / "locked.pdf")), 0);
    // With an empty user password the document is encrypted yet opens without one, which is why
    // its case below passes null.
    ASSERT_EQ(run("qpdf --encrypt '' owner 256 -- " + quote(dir / "plain.pdf") + " " + quote(dir / "owner-only.pdf")), 0);
    // The plain export sets the count for the other cases, and it must be above zero or they could
    // all agree on nothing.
    const int32_t n = exportOnto(dir / "plain.pdf", container, dir / "probe.pdf");
    ASSERT_GT(n, 0);
    struct Case {
        const char* document;
        const char* password;
        bool flatten;
    };
    for (const Case c : {Case{"locked.pdf", "user", false}, Case{"owner-only.pdf", nullptr, false},
                         Case{"plain.pdf", nullptr, true}, Case{"locked.pdf", "user", true}}) {
        SCOPED_TRACE(std::string(c.document) + (c.flatten ? " flattened" : ""));
        const fs::path out = dir / "out.pdf";
        ASSERT_EQ(exportOnto(dir / c.document, container, out, c.flatten, c.password), n);
        EXPECT_EQ(qpdfCheck(out, c.password), "");
        QPDF q;
        q.processFile(out.c_str(), c.password);
        // Encryption follows the source document, with or without flattening.
        EXPECT_EQ(q.isEncrypted(), std::string(c.document) != "plain.pdf");
        const Import in = importOf(out, c.password);
        // Flattening turns annotations into page content, so none is left to import.
        EXPECT_EQ(in.report.imported, c.flatten ? 0 : n);
        EXPECT_EQ(in.report.restored, c.flatten ? 0 : n);
        // Only the locked.pdf cases carry a password. Importing their output without it must
        // report encryption, which shows that the user password was kept too.
        if (c.password) {
            EXPECT_EQ(importOf(out).error, VELLUM_PDF_ERROR_ENCRYPTED);
        }
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(PdfUpdate, TextsComeBackThroughEveryEscapeOfTheirStrings)
{
    Scratch dir;
    writeWhitePng(dir / "page.png", 600, 400, 100);
    writeAnnotatedPdf(dir / "doc.pdf", {});
    // Parentheses unbalanced and balanced, backslashes before and after them, line ends,
    // tabs and other control bytes, text of accents alone (a hexadecimal string), the
    // Windows-1252 letters PDFDocEncoding lacks (a UTF-16 string).
    const char* const texts[] = {"((a) b) c) (",
                                 "\\ a \\\\ b \\( c \\) \\",
                                 "one\r\ntwo\nthree\tfour\bfive\fsix",
                                 "\x01\x02\x03\x1b\x1f\x7f control",
                                 "\xe9\xe8\xe0\xf9\xe7\xe2\xea\xee\xf4\xfb",
                                 "\x80 \x8c \x99 \x9f \x83 \x84 \x85 \x91\x92\x93\x94",
                                 "%PDF-1.7 endstream endobj >> << /Name [ ] { }"};
    // Each of the seven texts goes into a label and a note, hence the 14 below. Rows are 50 pixels
    // apart, so the last ends at 340 and stays on the 400 pixel page.
    const std::string container = oneLayerContainer([&](int32_t key) {
        int y = 10;
        for (const char* text : texts) {
            CreateLabel(key, text, 10, y, 200, 30, 0x000000, 0x000000, 0xFFFFFF, "Arial", 12);
            CreateNotes(key, text, 300, y, 200, 30, 0x00FFFF, 0x00FFFF, 0x000000, "Courier New", 12);
            y += 50;
        }
    });
    // The picture becomes a new PDF while doc.pdf is an existing one to add to, so the strings are
    // tested on both ways of writing.
    for (const char* document : {"page.png", "doc.pdf"}) {
        SCOPED_TRACE(document);
        ASSERT_EQ(exportOnto(dir / document, container, dir / "out.pdf"), 14);
        EXPECT_EQ(qpdfCheck(dir / "out.pdf"), "");
        const Import in = importOf(dir / "out.pdf");
        EXPECT_EQ(in.container, container);
        EXPECT_EQ(in.report.restored, 14);
    }
    // Every container and layer must be released by now, so a leak in the export or import calls
    // above shows here.
    EXPECT_EQ(vellum_live_objects(), 0);
}
