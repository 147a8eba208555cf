// Picture paths of image records: taken from the container's folder whatever folder the tool
// runs in, looked for by file name beside the container, and packed beside it.
#include "CliFixture.h"

#include <cairo.h>

#include <cstring>
#include <memory>

namespace {

using namespace clitest;

// A square picture of one grey value.
void makePng(const std::string& file, int size, double grey)
{
    // Declared before the context, the surface is destroyed after it.
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), grey, grey, grey);
    cairo_paint(cr.get());
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
    // without the picture.
    ASSERT_EQ(cairo_surface_write_to_png(surface.get(), file.c_str()), CAIRO_STATUS_SUCCESS);
}

// The red, green and blue bytes at (x, y) of a PNG; -1 when it does not read.
int64_t pixelOf(const std::string& file, int x, int y)
{
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> png(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    // Cairo returns an error surface rather than null for a file it cannot read, so the status has
    // to be asked before the pixels are touched.
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS)
        return -1;
    cairo_surface_flush(png.get());
    // Rows are a stride apart, which may be more than four bytes times the width.
    const auto* row = cairo_image_surface_get_data(png.get()) + y * cairo_image_surface_get_stride(png.get());
    uint32_t pixel = 0;
    std::memcpy(&pixel, row + 4 * x, 4);
    // A pixel is a 32-bit number in the machine's byte order with red above green above blue. The
    // mask drops the top byte, which holds alpha or nothing of use, so white is 0xFFFFFF whichever
    // format the PNG was read into.
    return pixel & 0xFFFFFF;
}

TEST_F(CliTest, BurntPicturesAreFoundFromTheContainersFolderOrBesideIt)
{
    fs::create_directories(folder / "doc" / "pics");
    makeBilevelTiff(path("doc/scan.tif"), 1, 64, 64);
    makePng(path("doc/pics/black.png"), 16, 0.0);
    makePng(path("doc/beside.png"), 16, 0.0);
    // The second picture's folder does not exist, so only its file name, beside.png, can lead to
    // the copy in the container's folder.
    struct Case {
        std::string name, picture;
        bool drawn;
    } cases[] = {
        {"relative to the container", "pics/black.png", true},
        {"by name beside the container", "/nowhere/beside.png", true},
        {"not found", "pics/gone.png", false},
    };
    for (const Case& c : cases) {
        writeBytes(path("doc/scan.tif.vlm"), onDisk(container({{0, framed({"[IMAGE] 8 8 16 16 FFFFFF " + c.picture})}})));
        // The tool runs in the root folder, where pics/black.png does not lead to the picture; it
        // is found only if the path is taken from the container's folder.
        const Outcome run = shell("cd / && \"$VELLUM\" burn " + quote(path("doc/scan.tif")) + " -o " + quote(path("out.png")));
        if (!c.drawn) {
            // Refused, never burnt without the picture.
            EXPECT_EQ(run.status, 1) << c.name;
            EXPECT_NE(run.err.find("gone.png"), std::string::npos) << c.name << ": " << run.err;
            continue;
        }
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        // The picture covers 8 to 24 both ways, so (16, 16) lies in its middle and (40, 40) on the
        // bare white page.
        EXPECT_EQ(pixelOf(path("out.png"), 16, 16), 0x000000) << c.name;
        EXPECT_EQ(pixelOf(path("out.png"), 40, 40), 0xFFFFFF) << c.name;
        // Without this, a later case could pass on the picture burnt by an earlier one.
        fs::remove(path("out.png"));
    }
}

TEST_F(CliTest, PackCopiesThePicturesBesideTheContainerAndNamesThemSo)
{
    fs::create_directories(folder / "send");
    fs::create_directories(folder / "pics");
    fs::create_directories(folder / "other");
    makePng(path("pics/a.png"), 8, 0.0);
    makePng(path("other/b.png"), 8, 0.5);
    const std::string file = path("send/doc.vlm");
    // One path climbs out of the container's folder and the other is absolute. After packing, both
    // must be bare file names, and the highlight must stay in its place after the picture.
    writeBytes(file, onDisk(container({{0, framed({"[IMAGE] 1 1 8 8 FFFFFF ../pics/a.png", "[HILITE] 1 2 3 4 FFFF"})},
                                       {2, framed({"[IMAGE] 1 1 8 8 FFFFFF " + path("other/b.png")})}})));
    const Outcome pack = vellum({"pack", file});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(bytesOf(path("send/a.png")), bytesOf(path("pics/a.png")));
    EXPECT_EQ(bytesOf(path("send/b.png")), bytesOf(path("other/b.png")));
    // The container's pages 0 and 2 are printed as 1 and 3.
    EXPECT_EQ(vellum({"records", file}).out, "page 1:\n[IMAGE] 1 1 8 8 FFFFFF a.png\n[HILITE] 1 2 3 4 FFFF\n"
                                             "page 3:\n[IMAGE] 1 1 8 8 FFFFFF b.png\n");
    EXPECT_EQ(vellum({"check", "--strict", file}).status, 0);
    // Packed again: nothing to copy, nothing changed.
    const std::string packed = bytesOf(file);
    EXPECT_EQ(vellum({"pack", file}).status, 0);
    EXPECT_EQ(bytesOf(file), packed);

    // Two pictures of one name, and a picture that is not there.
    makePng(path("other/a.png"), 8, 0.25);
    writeBytes(file, onDisk(container({{0, framed({"[IMAGE] 1 1 8 8 FFFFFF ../pics/a.png",
                                                   "[IMAGE] 1 1 8 8 FFFFFF ../other/a.png"})}})));
    const std::string clashing = bytesOf(file);
    // The first pack left this copy. It has to go before the clash is tried, or the check below
    // could not tell that the refused pack copied nothing.
    fs::remove(path("send/a.png"));
    const Outcome clash = vellum({"pack", file});
    EXPECT_EQ(clash.status, 1);
    EXPECT_NE(clash.err.find("would both be a.png"), std::string::npos) << clash.err;
    EXPECT_EQ(bytesOf(file), clashing);
    EXPECT_FALSE(fs::exists(path("send/a.png")));

    writeBytes(file, onDisk(container({{0, framed({"[IMAGE] 1 1 8 8 FFFFFF gone.png",
                                                   "[IMAGE] 1 1 8 8 FFFFFF ../other/b.png"})}})));
    const Outcome missing = vellum({"pack", file});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("\"gone.png\" is not found"), std::string::npos) << missing.err;
    // Unlike a clash, a missing picture does not stop the rest: the command fails, yet the other
    // record is already renamed to b.png, and the record of the missing one keeps its path.
    EXPECT_EQ(vellum({"records", file}).out, "page 1:\n[IMAGE] 1 1 8 8 FFFFFF gone.png\n[IMAGE] 1 1 8 8 FFFFFF b.png\n");
}

} // namespace
