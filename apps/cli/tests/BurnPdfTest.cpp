// Burning PDF documents: pages drawn at the viewer's resolution or at --dpi, their
// annotations from DOC.pdf.vlm, the same bytes from any number of workers, and encrypted,
// damaged and oversized documents refused naming the file.
#include "CliFixture.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <memory>

namespace {

using namespace clitest;

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
using Context = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

// In the 0xRRGGBB order that readPng leaves in Png::pixels, so they compare directly.
constexpr uint32_t green = 0x00FF00, black = 0, white = 0xFFFFFF;

// A PDF of `pages` pages of width x height points, each with a green square of 20 points
// in its top left corner.
void makePdf(const std::string& file, int pages, double width = 144, double height = 72)
{
    // The PDF is finished when the last reference to its surface goes, which is at the end of this
    // function. The file must not be read before then.
    const Surface surface(cairo_pdf_surface_create(file.c_str(), width, height), cairo_surface_destroy);
    const Context cr(cairo_create(surface.get()), cairo_destroy);
    for (int page = 0; page < pages; ++page) {
        // cairo counts from the top left with y downwards, and a PDF surface's unit is the point,
        // so this square needs no transformation.
        cairo_set_source_rgb(cr.get(), 0, 1, 0);
        cairo_rectangle(cr.get(), 0, 0, 20, 20);
        cairo_fill(cr.get());
        // Ends the page and starts a blank one, which is why the square is drawn again each time
        // round.
        cairo_show_page(cr.get());
    }
}

// A decoded picture, its pixels row after row from the top. A width of 0 means the file could not
// be read.
struct Png {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB
    // There is no bounds check, so tests assert the size first. In a picture 300 wide, (115, 50)
    // is entry 50 * 300 + 115 = 15115.
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Png readPng(const std::string& file)
{
    Png png;
    const Surface surface(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    // The empty picture makes the caller's assertion on the width fail before at() can index an
    // empty vector.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return png;
    png.width = cairo_image_surface_get_width(surface.get());
    png.height = cairo_image_surface_get_height(surface.get());
    for (int y = 0; y < png.height; ++y) {
        // The stride, not 4 * width, leads from one row to the next, as cairo may pad rows.
        const auto* row = cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
        for (int x = 0; x < png.width; ++x) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, row + 4 * x, 4);
            png.pixels.push_back(pixel & 0xFFFFFF);
        }
    }
    return png;
}

// Each test starts with a PDF of two like pages and a box on the first alone, so a page burnt with
// the wrong annotations shows.
class BurnPdfTest : public CliTest {
protected:
    void SetUp() override
    {
        // The base is set up first because the lines below already use path() and run the tool.
        CliTest::SetUp();
        document = path("doc.pdf");
        makePdf(document, 2);
        // A filled black box on page 1, in the container the viewer keeps beside the PDF.
        ASSERT_EQ(vellum({"add", document + ".vlm", "-p", "1", "rectangle", "100", "40", "30", "20", "1", "0", "2", "100"}).status, 0);
    }

    // Path of the PDF; its annotations are at this path with ".vlm" added.
    std::string document;
};

// 144 x 72 points: 300 x 150 pixels at 150 dpi, as the viewer shows the page.
TEST_F(BurnPdfTest, PagesAreDrawnAtTheViewersResolutionOrAtDpiWithTheirAnnotations)
{
    // Sizes are points * dpi / 72: 144 points give 300 pixels at 150 dpi, 144 at 72 and 600 at
    // 300.
    struct Case {
        std::vector<std::string> options;
        int width, height;
        int greenTo; // the last pixel wholly inside the green square
    } cases[] = {{{}, 300, 150, 40}, {{"--dpi", "72"}, 144, 72, 19}, {{"--dpi", "300"}, 600, 300, 82}};
    for (const Case& c : cases) {
        const std::string what = c.options.empty() ? "default" : c.options[1] + " dpi";
        // With a single page chosen, the output keeps the name given; a burn of several pages to
        // PNG puts a number before the extension.
        std::vector<std::string> words = {"burn", document, "-p", "1", "-o", path("page.png")};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const Outcome run = vellum(words);
        ASSERT_EQ(run.status, 0) << what << ": " << run.err;
        const Png png = readPng(path("page.png"));
        ASSERT_EQ(png.width, c.width) << what;
        ASSERT_EQ(png.height, c.height) << what;
        EXPECT_EQ(png.at(0, 0), green) << what;
        EXPECT_EQ(png.at(c.greenTo, c.greenTo), green) << what;
        // The pixel in between may be partly covered, so it is skipped. At 150 dpi the square ends
        // at 20 * 150 / 72 = 41.67: pixel 40 is wholly green, 41 is mixed and 42 is white.
        EXPECT_EQ(png.at(c.greenTo + 2, c.greenTo + 2), white) << what;
        // The annotation keeps to the page's pixels.
        EXPECT_EQ(png.at(115, 50), black) << what;
        // The box covers x from 100 to 130 and y from 40 to 60 at every resolution. This point
        // lies left of it and, even at 300 dpi, right of the green square, which ends near 83.
        EXPECT_EQ(png.at(95, 50), white) << what;
    }

    // A TIFF of both pages in colour, with the resolution they were drawn at.
    ASSERT_EQ(vellum({"burn", document, "-o", path("doc.tif")}).status, 0);
    // A TIFF opens at its first directory, so the tags read below are those of page 1; the
    // directory count stands for the pages.
    TIFF* tif = TIFFOpen(path("doc.tif").c_str(), "r");
    ASSERT_NE(tif, nullptr);
    uint32_t width = 0;
    uint16_t samples = 0;
    float xres = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
    EXPECT_EQ(width, 300u);
    EXPECT_EQ(samples, 3);
    EXPECT_EQ(xres, 150.0f);
    EXPECT_EQ(TIFFNumberOfDirectories(tif), 2);
    TIFFClose(tif);

    // Two numbers and a word that "--dpi" does not take; each is a wrong command line, status 2,
    // not a failed burn.
    for (const char* wrong : {"17", "2401", "high"})
        EXPECT_EQ(vellum({"burn", document, "--dpi", wrong, "-o", path("no.png")}).status, 2) << wrong;
}

TEST_F(BurnPdfTest, WorkerProcessesWriteTheSameBytes)
{
    for (const std::string extension : {".png", ".tif"}) {
        ASSERT_EQ(vellum({"burn", document, "-o", path("one" + extension), "-j", "1"}).status, 0) << extension;
        const Outcome parallel = vellum({"burn", document, "-o", path("two" + extension), "-j", "2"});
        ASSERT_EQ(parallel.status, 0) << extension << ": " << parallel.err;
        // PNG gives one file for each page, numbered from 1, while TIFF keeps both pages in one
        // file.
        const std::vector<std::string> files = extension == ".png"
                                                   ? std::vector<std::string>{"-1.png", "-2.png"}
                                                   : std::vector<std::string>{".tif"};
        for (const std::string& file : files) {
            const std::string single = bytesOf(path("one" + file));
            // Without this, two empty files would pass as equal.
            EXPECT_FALSE(single.empty()) << file;
            EXPECT_EQ(single, bytesOf(path("two" + file))) << file;
        }
    }
}

TEST_F(BurnPdfTest, EncryptedDamagedAndOversizedDocumentsAreRefusedNamingTheFile)
{
    // A header and an end marker with nothing between them: it looks like a PDF but holds no page.
    writeBytes(path("damaged.pdf"), "%PDF-1.7\n%%EOF\n");
    // qpdf takes the user password, the owner password and the key length in that order. The bare
    // file names work because the shell runs in the test's folder.
    ASSERT_EQ(shell("'" VELLUM_QPDF "' --encrypt reader-secret owner-secret 256 -- doc.pdf locked.pdf").status, 0)
        << "qpdf encrypts the fixture (scripts/setup-deps installs it)";
    // 20000 points a side: 41667 pixels at 150 dpi, past 32767.
    makePdf(path("huge.pdf"), 1, 20000, 20000);
    struct Case {
        std::string file, reason;
    } cases[] = {{"damaged.pdf", "damaged"}, {"locked.pdf", "encrypted"}, {"huge.pdf", "page 1 is 41667 by 41667 pixels at 150 dpi, beyond"}};
    for (const Case& c : cases) {
        const Outcome run = vellum({"burn", path(c.file), "-o", path("out.png")});
        // Status 1 is a document that could not be burnt; a wrong command line gives 2.
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_NE(run.err.find("vellum: " + path(c.file) + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // The cases share one output name, so a file wrongly left by one would also fail those
        // after it.
        EXPECT_FALSE(fs::exists(path("out.png"))) << c.file;
    }
}

// The password reaches the process that draws the page too: a burn that could open the
// document but not draw it would fail on every page.
TEST_F(BurnPdfTest, AnEncryptedDocumentBurnsWithItsPassword)
{
    ASSERT_EQ(shell("'" VELLUM_QPDF "' --encrypt reader-secret owner-secret 256 -- doc.pdf locked.pdf").status, 0)
        << "qpdf encrypts the fixture (scripts/setup-deps installs it)";
    // The box goes into a container named after the locked copy, since the one beside doc.pdf
    // belongs to another name. Adding to it takes no password.
    ASSERT_EQ(vellum({"add", path("locked.pdf.vlm"), "-p", "1", "rectangle", "100", "40", "30", "20", "1", "0", "2", "100"}).status, 0);
    // Either password opens the document, from the option or from the environment. The last case
    // gives both, a right option and a wrong variable, and must burn: the option wins.
    struct Case {
        std::vector<std::string> password;
        std::string environment; // of the tool: VELLUM_PDF_PASSWORD=...
        std::string refusal;     // empty: burnt
    } cases[] = {
        {{}, "", "the PDF document is encrypted: it opens only with its password (--password)"},
        {{"--password", "guess"}, "", "the PDF document is encrypted and the password given does not open it"},
        {{"--password", "reader-secret"}, "", ""},
        {{"--password", "owner-secret"}, "", ""},
        {{}, "VELLUM_PDF_PASSWORD=reader-secret", ""},
        {{}, "VELLUM_PDF_PASSWORD=guess", "the PDF document is encrypted and the password given does not open it"},
        {{"--password", "owner-secret"}, "VELLUM_PDF_PASSWORD=guess", ""},
    };
    for (const Case& c : cases) {
        const std::string what = (c.password.empty() ? "no password" : c.password[1]) + " " + c.environment;
        for (const char* workers : {"1", "2"}) {
            // A fresh folder for each run, so that pages of an earlier burn can neither pass for
            // this one's nor spoil the check that a refusal writes nothing.
            fs::remove_all(folder / "burnt");
            fs::create_directories(folder / "burnt");
            std::vector<std::string> words = {"burn", path("locked.pdf"), "-o", path("burnt/page.png"), "-j", workers};
            words.insert(words.end(), c.password.begin(), c.password.end());
            // A variable inherited from whoever runs the tests would open the document in the "no
            // password" cases, so env removes it there.
            std::string command = (c.environment.empty() ? "env -u VELLUM_PDF_PASSWORD" : "env " + quote(c.environment))
                                  + " " + quote(VELLUM_CLI);
            for (const std::string& word : words)
                command += " " + quote(word);
            // The new variable hides the member function of the same name from its own initialiser
            // on, hence "this->".
            const Outcome run = this->run(command);
            if (!c.refusal.empty()) {
                EXPECT_EQ(run.status, 1) << what;
                // The whole of stderr is compared, so the refusal must come once, not once for
                // each page or worker.
                EXPECT_EQ(run.err, "vellum: " + path("locked.pdf") + ": " + c.refusal + "\n") << what;
                EXPECT_TRUE(fs::is_empty(folder / "burnt")) << what;
                continue;
            }
            ASSERT_EQ(run.status, 0) << what << " -j " << workers << ": " << run.err;
            for (const char* page : {"page-1.png", "page-2.png"}) {
                const Png png = readPng(path(std::string("burnt/") + page));
                ASSERT_EQ(png.width, 300) << what << " " << page;
                EXPECT_EQ(png.at(5, 5), green) << what << " " << page;
                // The same point is inside the box on page 1 and bare on page 2. The name is made
                // a std::string because comparing two char pointers would compare addresses.
                EXPECT_EQ(png.at(115, 50), std::string(page) == "page-1.png" ? black : white) << what << " " << page;
            }
        }
    }
    // "--password" comes last here with no word after it, which is a wrong command line, status 2.
    EXPECT_EQ(vellum({"burn", path("locked.pdf"), "-o", path("x.png"), "--password"}).status, 2) << "a password to give";
}

} // namespace
