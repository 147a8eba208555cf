#include "PdfReader.h"
#include "export/PdfWriter.h"
#include "document/PictureDocument.h"
#include "TiffReader.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <glib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* name) {
    return fs::temp_directory_path() / ("vellum-viewer-pdf-" + std::to_string(::getpid()) + "-" + name);
}

// The sample letter's first page as a PDF of `pages` pages in the scratch folder.
fs::path letterPdf(const char* name, int pages) {
    std::string error;
    const auto letter = TiffReader::readPage(VELLUM_SAMPLES "/letter.tif", 0, error);
    EXPECT_TRUE(letter) << error;
    const fs::path pdf = scratch(name);
    if (!letter) return pdf;
    PdfWriter writer(pdf.string());
    for (int page = 0; page < pages; ++page) EXPECT_TRUE(writer.addPage(*letter, error)) << error;
    EXPECT_TRUE(writer.close(error)) << error;
    return pdf;
}

// The sample letter's first page written as PDF at its 150 dpi comes back pixel for
// pixel when the PDF is rasterised at the same resolution.
TEST(PdfReader, PagesAreRasterisedAtTheDocumentResolution) {
    std::string error;
    const auto letter = TiffReader::readPage(VELLUM_SAMPLES "/letter.tif", 0, error);
    ASSERT_TRUE(letter) << error;
    const fs::path pdf = scratch("letter.pdf");
    {
        PdfWriter writer(pdf.string());
        ASSERT_TRUE(writer.addPage(*letter, error)) << error;
        ASSERT_TRUE(writer.addPage(*letter, error)) << error;
        ASSERT_TRUE(writer.close(error)) << error;
    }
    ASSERT_TRUE(PdfReader::looksLikePdf(pdf.string()));
    auto document = PictureDocument::open(pdf.string(), error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->pageCount(), 2);
    const DocumentPage* decoded = document->page(1, error);
    ASSERT_TRUE(decoded && decoded->image()) << error;  // a PDF page is kept at 32 bits
    const PageImage* page = decoded->image();
    EXPECT_EQ(page->width(), 1275);
    EXPECT_EQ(page->height(), 1650);
    EXPECT_DOUBLE_EQ(page->dpiX(), PdfReader::kDefaultDpi);
    size_t differing = 0;
    for (size_t i = 0; i < page->pixelCount(); ++i) differing += page->data()[i] != letter->data()[i];
    EXPECT_LT(differing, page->pixelCount() / 1000);  // the same page, but for a few edge pixels
    EXPECT_EQ(page->row(72)[600], 0u);  // the letterhead rule
    fs::remove(pdf);
    EXPECT_EQ(vellum_live_objects(), 0);
}

// A document named relative to the current folder, as on the command line, opens.
TEST(PdfReader, APdfNamedByARelativePathOpens) {
    std::string error;
    const fs::path pdf = letterPdf("relative.pdf", 1);
    const fs::path previous = fs::current_path();
    fs::current_path(pdf.parent_path());
    auto document = PictureDocument::open(pdf.filename().string(), error);
    fs::current_path(previous);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->pageCount(), 1);
    document.reset();
    fs::remove(pdf);
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(PdfReader, DamagedPdfIsRefusedWithAReason) {
    const fs::path pdf = scratch("damaged.pdf");
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >>\nendobj\ntrailer <<>>\n";
    std::string error;
    EXPECT_FALSE(PictureDocument::open(pdf.string(), error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    fs::remove(pdf);
    EXPECT_FALSE(PdfReader::looksLikePdf(VELLUM_SAMPLES "/letter.tif"));
}

// The sample letter's first page as a one-page PDF, then locked by qpdf with AES-256.
fs::path encryptedLetter(const char* name, const char* userPassword) {
    const fs::path plain = letterPdf("plain.pdf", 1), locked = scratch(name);
    std::string user = userPassword, owner = "owner-secret", in = plain.string(), out = locked.string();
    std::string qpdf = VELLUM_QPDF, encrypt = "--encrypt", bits = "256", end = "--";
    char* argv[] = {qpdf.data(), encrypt.data(), user.data(), owner.data(), bits.data(), end.data(), in.data(), out.data(), nullptr};
    g_autoptr(GError) failure = nullptr;
    int status = -1;
    EXPECT_TRUE(g_spawn_sync(nullptr, argv, nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL), nullptr, nullptr, nullptr, nullptr, &status,
                             &failure))
        << (failure ? failure->message : "") << " (scripts/setup-deps installs qpdf)";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "qpdf could not encrypt " << in;
    fs::remove(plain);
    return locked;
}

// A PDF that opens only with its password is refused, and the reason says so; one locked
// with an owner password alone (restrictions on editing, none on reading) opens.
TEST(PdfReader, EncryptedPdfIsRefusedWithTheReasonUnlessItOpensWithoutAPassword) {
    const fs::path locked = encryptedLetter("locked.pdf", "reader-secret");
    std::string error;
    EXPECT_TRUE(PdfReader::looksLikePdf(locked.string()));
    EXPECT_FALSE(PictureDocument::open(locked.string(), error));
    EXPECT_NE(error.find("encrypted"), std::string::npos) << error;
    EXPECT_NE(error.find("password"), std::string::npos) << error;
    fs::remove(locked);

    const fs::path restricted = encryptedLetter("restricted.pdf", "");
    error.clear();
    auto document = PictureDocument::open(restricted.string(), error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->pageCount(), 1);
    const DocumentPage* page = document->page(0, error);
    ASSERT_TRUE(page && page->image()) << error;
    EXPECT_EQ(page->image()->row(72)[600], 0u);  // the letterhead rule
    document.reset();
    fs::remove(restricted);
    EXPECT_EQ(vellum_live_objects(), 0);
}

// A one-page PDF (a 200 x 100 point page) of the given content stream, with a grey picture
// /Im of side x side pixels, all black, run-length encoded (a few bytes per 128 pixels);
// written by hand with its cross-reference table.
fs::path handMadePdf(const char* name, const std::string& content, int side = 1) {
    std::string runs;
    for (int64_t left = int64_t{side} * side; left > 0; left -= 128)
        runs += left >= 128 ? std::string{char(129), '\0'} : std::string{char(257 - left), '\0'};
    runs += char(128);
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /XObject << /Im 5 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width " + std::to_string(side) + " /Height " + std::to_string(side) +
            " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /RunLengthDecode /Length " + std::to_string(runs.size()) +
            " >>\nstream\n" + runs + "\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < std::size(objects); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t table = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer << /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    const fs::path path = scratch(name);
    std::ofstream(path, std::ios::binary) << pdf;
    return path;
}

// Cancel stops a page drawn aside whatever it holds (here some 800,000 operators), and
// opening the document then says why it failed.
TEST(PdfReader, CancelStopsAPageUnderWay) {
    std::string content;
    for (int i = 0; i < 400000; ++i) content += "1 1 1 1 re f\n";
    const fs::path pdf = handMadePdf("heavy.pdf", content);
    int waited = 0;
    PdfReader::setWaiter([&waited](PdfPageRender& render) {
        ++waited;
        render.cancel();
    });
    std::string error;
    EXPECT_FALSE(PictureDocument::open(pdf.string(), error));
    PdfReader::setWaiter(nullptr);
    EXPECT_EQ(waited, 1);
    EXPECT_NE(error.find("cancelled"), std::string::npos) << error;
    fs::remove(pdf);
    EXPECT_EQ(vellum_live_objects(), 0);
}

// The drawing process may take the page's pixels and its working allowance, no more: a
// small page with an 8000 x 8000 picture (a 1 MB file that poppler widens to 256 MB) is
// refused past it with that reason, and drawn within a larger one.
TEST(PdfReader, DrawingIsBoundedByItsWorkingMemory) {
    const fs::path pdf = handMadePdf("picture.pdf", "q 100 0 0 50 50 25 cm /Im Do Q", 8000);
    std::string error;
    PdfPageRender::setWorkingMemory(64 << 20);
    EXPECT_FALSE(PictureDocument::open(pdf.string(), error));
    EXPECT_NE(error.find("64 MB"), std::string::npos) << error;
    PdfPageRender::setWorkingMemory(PdfPageRender::kDefaultWorkingMemory);
    error.clear();
    auto document = PictureDocument::open(pdf.string(), error);
    ASSERT_TRUE(document) << error;
    const DocumentPage* page = document->page(0, error);
    ASSERT_TRUE(page && page->image()) << error;
    EXPECT_EQ(page->image()->width(), 417);            // 200 points at 150 dpi
    EXPECT_EQ(page->image()->row(104)[208], 0u);       // the black picture's middle
    EXPECT_EQ(page->image()->row(10)[10], 0xFFFFFFu);  // the white page around it
    document.reset();
    fs::remove(pdf);
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
