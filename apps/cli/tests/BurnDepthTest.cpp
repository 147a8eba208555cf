// The depth a burn writes: PNG and JPEG in colour, TIFF at each page's own depth unless
// --colour; --depth keep|colour says it for every format.
#include "CliFixture.h"

#include <cairo.h>

#include <cstring>
#include <memory>
#include <set>

namespace {

using namespace clitest;

// The colours (0xRRGGBB) of a PNG's pixels.
std::set<uint32_t> coloursOf(const std::string& file)
{
    std::set<uint32_t> colours;
    // cairo gives an error surface rather than null when the file cannot be read, so the status is
    // what tells. The pointer frees the surface on both ways out.
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> png(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    // An unreadable file gives an empty set, which fails the yellow count of the colour cases and
    // the black and white comparison of the "keep" case.
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS)
        return colours;
    const int width = cairo_image_surface_get_width(png.get()), height = cairo_image_surface_get_height(png.get());
    for (int y = 0; y < height; ++y) {
        // Rows are a stride apart, which cairo may make wider than 4 * width bytes.
        const auto* row = cairo_image_surface_get_data(png.get()) + y * cairo_image_surface_get_stride(png.get());
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, row + 4 * x, 4);
            // The top byte is alpha or unused, so it is masked off to leave 0xRRGGBB.
            colours.insert(pixel & 0xFFFFFF);
        }
    }
    return colours;
}

// Gives bits per pixel, samples times bits of each: 3 * 8 = 24 for RGB, 1 * 1 = 1 for bilevel. A
// file that does not open gives 0, which matches none of the cases.
uint16_t samplesOfFirstPage(const std::string& file)
{
    TIFF* tif = TIFFOpen(file.c_str(), "r");
    if (!tif)
        return 0;
    uint16_t samples = 0, bits = 0;
    // The defaulted getter fills in the TIFF default of 1 when a file leaves the tag out, as a
    // bilevel one may.
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFClose(tif);
    return static_cast<uint16_t>(samples * bits);
}

TEST_F(CliTest, OneBitPagesAreBurntInColourIntoPngAndKeptAtOneBitInTiffUnlessAsked)
{
    makeBilevelTiff(path("scan.tif"), 1, 48, 48);
    // A yellow highlight (0x00BBGGRR) over white.
    ASSERT_EQ(vellum({"add", path("scan.tif.vlm"), "-p", "1", "hilite", "8", "8", "20", "20", "#FFFF00"}).status, 0);
    const uint32_t yellow = 0xFFFF00, black = 0, white = 0xFFFFFF;

    struct Case {
        std::vector<std::string> options;
        bool colour;
    } pngCases[] = {{{}, true}, {{"--depth", "colour"}, true}, {{"--depth", "keep"}, false}};
    for (const Case& c : pngCases) {
        std::vector<std::string> words = {"burn", path("scan.tif"), "-o", path("out.png")};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const Outcome run = vellum(words);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::set<uint32_t> colours = coloursOf(path("out.png"));
        EXPECT_EQ(colours.count(yellow), c.colour ? 1u : 0u) << (c.options.empty() ? "png" : c.options[1]);
        // Comparing the whole set is stricter than finding no yellow: a single grey or tinted
        // pixel would fail it, and so would a page without both black and white.
        if (!c.colour) {
            EXPECT_EQ(colours, (std::set<uint32_t>{black, white}));
        }
    }

    // "--colour" and "--depth colour" must give the same 24 bits, while no option must behave as
    // "--depth keep".
    struct TiffCase {
        std::vector<std::string> options;
        uint16_t bitsPerPixel;
    } tiffCases[] = {{{}, 1}, {{"--colour"}, 24}, {{"--depth", "colour"}, 24}, {{"--depth", "keep"}, 1}};
    for (const TiffCase& c : tiffCases) {
        std::vector<std::string> words = {"burn", path("scan.tif"), "-o", path("out.tif")};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const Outcome run = vellum(words);
        ASSERT_EQ(run.status, 0) << run.err;
        // The label is the first word here because "--colour" stands alone and has no second one.
        EXPECT_EQ(samplesOfFirstPage(path("out.tif")), c.bitsPerPixel) << (c.options.empty() ? "tif" : c.options[0]);
    }

    // An unknown depth, and two options that contradict each other, are both wrong command lines,
    // hence status 2.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--depth", "grey"},
                                                   std::vector<std::string>{"--colour", "--depth", "keep"}}) {
        std::vector<std::string> words = {"burn", path("scan.tif"), "-o", path("out.tif")};
        words.insert(words.end(), wrong.begin(), wrong.end());
        EXPECT_EQ(vellum(words).status, 2) << wrong[0];
    }
}

} // namespace
