#include "PictureFixture.h"

#include "platform/gdi/LiveObjects.h"
#include "platform/ui/MessageBox.h"

#include <fstream>

namespace vellum::test {
namespace {

class GraphicsBridgeTest : public PictureFixture {
protected:
    // Reads through a fresh reference, as an image does.
    Picture read(const std::string& file)
    {
        // The reference is local and gone when the caller looks at the picture, so what is
        // returned has to stay usable without it.
        GraphicsReference reference;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(LoadGraphics(reference), 1);
        return ReadPicture(file);
    }

    // Samples one pixel in the middle of each quadrant, away from the borders where lossy formats
    // mix neighbouring colours. A 64 by 32 picture is read at x 16 and 48 and y 8 and 24.
    static void expectQuadrants(const gdi::Bitmap& bitmap, int tolerance)
    {
        const int32_t w = bitmap.width(), h = bitmap.height();
        const int32_t xs[] = {w / 4, 3 * w / 4};
        const int32_t ys[] = {h / 4, 3 * h / 4};
        for (int32_t y : ys)
            for (int32_t x : xs)
                EXPECT_TRUE(nearColor(bitmap.pixel(x, y), quadrantColor(x, y, w, h), tolerance))
                    << "pixel " << x << "," << y << " is " << std::hex << bitmap.pixel(x, y);
    }
};

struct FormatCase {
    const char* name;
    PictureFormat format;
    int tolerance;
};

// The value parameter comes in beside the fixture, so each format runs as a test of its own with a
// fresh fixture.
class EveryFormat : public GraphicsBridgeTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(EveryFormat, ReadsThePictureWithItsColours)
{
    const FormatCase& c = GetParam();
    const std::string file = path(c.name);
    // Photo CD pictures have fixed resolutions: 768 by 512 is its base one.
    const bool photoCd = c.format == PictureFormat::Pcd;
    const int32_t width = photoCd ? 768 : 64;
    const int32_t height = photoCd ? 512 : 32;
    ASSERT_TRUE(writePicture(file, c.format, width, height));
    // The file name's extension is what selects the reader, so the names in the table have to
    // agree with the formats written.
    Picture picture = read(file);
    ASSERT_TRUE(picture) << c.name;
    EXPECT_EQ(picture.bitmap->width(), width);
    EXPECT_EQ(picture.bitmap->height(), height);
    expectQuadrants(*picture.bitmap, c.tolerance);
}

// Lossless formats must give the exact colours; JPEG and Photo CD get a tolerance per sample
// because their coding alters colours. The test name is the file name from its third character,
// "a.bmp" giving "bmp", since a dot is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
                         ::testing::Values(FormatCase{"a.bmp", PictureFormat::Bmp, 0},
                                           FormatCase{"a.gif", PictureFormat::Gif, 0},
                                           FormatCase{"a.jpg", PictureFormat::Jpeg, 40},
                                           FormatCase{"a.pcd", PictureFormat::Pcd, 60},
                                           FormatCase{"a.pcx", PictureFormat::Pcx, 0},
                                           FormatCase{"a.png", PictureFormat::Png, 0},
                                           FormatCase{"a.tif", PictureFormat::Tiff, 0}),
                         [](const auto& info) { return std::string(info.param.name).substr(2); });

TEST_F(GraphicsBridgeTest, ReadsEveryTiffCompression)
{
    const TiffCompression compressions[] = {TiffCompression::None, TiffCompression::Lzw, TiffCompression::PackBits,
                                            TiffCompression::Group3, TiffCompression::Group4, TiffCompression::Jpeg};
    for (TiffCompression compression : compressions) {
        // The compression's number goes into the name, so each variant has its own file and none
        // can be mistaken for an earlier one.
        const std::string file = path("c" + std::to_string(int(compression)) + ".tif");
        ASSERT_TRUE(writeTiff(file, compression, 64, 32));
        Picture picture = read(file);
        ASSERT_TRUE(picture) << "compression " << int(compression);
        EXPECT_EQ(picture.bitmap->width(), 64);
        // The two fax codings store black and white alone, so the quadrant colours cannot come
        // back. One point in the top left quadrant must be black and one in the top right white,
        // which also shows that the picture is not inverted.
        if (compression == TiffCompression::Group3 || compression == TiffCompression::Group4) {
            EXPECT_EQ(picture.bitmap->pixel(8, 8), 0x000000u);
            EXPECT_EQ(picture.bitmap->pixel(56, 8), 0xFFFFFFu);
        } else {
            expectQuadrants(*picture.bitmap, compression == TiffCompression::Jpeg ? 40 : 0);
        }
    }
}

TEST_F(GraphicsBridgeTest, ReadsTheFirstPageOfAMultiPageTiff)
{
    const std::string file = path("pages.tif");
    ASSERT_TRUE(writeTiff(file, TiffCompression::Lzw, 40, 20, 3));
    Picture picture = read(file);
    ASSERT_TRUE(picture);
    expectQuadrants(*picture.bitmap, 0);
}

TEST_F(GraphicsBridgeTest, PalettePicturesComeWithTheirPalette)
{
    ASSERT_TRUE(writePicture(path("p.gif"), PictureFormat::Gif, 16, 16));
    Picture picture = read(path("p.gif"));
    ASSERT_TRUE(picture);
    // Asserted before the size is read, because the palette is dereferenced next.
    ASSERT_TRUE(picture.palette);
    // At least one entry for each of the four quadrant colours; a GIF colour table may be larger,
    // so the exact size is left open.
    EXPECT_GE(picture.palette->size(), 4);
}

TEST_F(GraphicsBridgeTest, ExtensionsMatchWithoutRegardToCaseAndThePathKeepsItsCase)
{
    // A folder with lower- and upper-case letters: the path must reach the file as it is.
    std::filesystem::create_directory(path("My Scans"));
    struct Case {
        const char* name;
        PictureFormat format;
        bool read;
    };
    const Case cases[] = {
        {"My Scans/page 1.png", PictureFormat::Png, true},
        {"My Scans/Page.PnG", PictureFormat::Png, true},
        {"My Scans/UPPER.TIF", PictureFormat::Tiff, true},
        {"My Scans/long.tiff", PictureFormat::Tiff, true},  // .TIFF holds .TIF
        {"My Scans/photo.jpeg", PictureFormat::Jpeg, false}, // .JPEG matches no reader
        {"My Scans/noextension", PictureFormat::Png, false},
    };
    for (const Case& c : cases) {
        // The content is valid in every row, so a picture that is not read is down to its name
        // alone. The file without an extension holds good PNG data and still gives nothing.
        ASSERT_TRUE(writePicture(path(c.name), c.format, 8, 8)) << c.name;
        EXPECT_EQ(static_cast<bool>(read(path(c.name))), c.read) << c.name;
    }
}

TEST_F(GraphicsBridgeTest, TheLastMatchingReaderDecides)
{
    // ".png" occurs before the final ".bmp": both readers run, the BMP reader's result stays.
    std::filesystem::create_directory(path("x.png.d"));
    ASSERT_TRUE(writePicture(path("x.png.d/a.bmp"), PictureFormat::Bmp, 12, 6));
    Picture picture = read(path("x.png.d/a.bmp"));
    ASSERT_TRUE(picture);
    // The width written to the file, so the picture really is the BMP and not something left from
    // the PNG reader.
    EXPECT_EQ(picture.bitmap->width(), 12);
    // The other way round, a file that only the earlier reader could read gives nothing:
    // the later reader's empty answer wins.
    std::filesystem::create_directory(path("y.bmp.d"));
    ASSERT_TRUE(writePicture(path("y.bmp.d/a.tif"), PictureFormat::Png, 12, 6)); // PNG bytes
    EXPECT_FALSE(read(path("y.bmp.d/a.tif")));
}

TEST_F(GraphicsBridgeTest, NothingReadsWithoutAReference)
{
    ASSERT_TRUE(writePicture(path("a.png"), PictureFormat::Png, 8, 8));
    // The same call succeeds in the other tests once LoadGraphics has run, so the missing
    // reference is the one thing that makes it fail.
    EXPECT_FALSE(ReadPicture(path("a.png")));
}

// Damaged and hostile files: no picture, no crash, nothing left behind.
TEST_F(GraphicsBridgeTest, DamagedAndHostileFilesGiveNoPicture)
{
    // Taken before the first file is written, so objects left by the writer would show up in the
    // final count as well.
    const int before = gdi::liveObjects().total();
    ASSERT_TRUE(writePicture(path("good.png"), PictureFormat::Png, 64, 64));
    std::string png;
    {
        std::ifstream in(path("good.png"), std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG header claiming 40000 by 1 pixels (a valid IHDR chunk, its CRC included).
    const std::string wide("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x9C\x40\0\0\0\x01\x08\x02\0\0\0\x32\x02\x5C\xD3", 33);
    // A BMP header claiming 30000 by 30000 pixels (more than 2^27).
    std::string huge("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x30\x75\0\0\x30\x75\0\0\x01\0\x18\0\0\0\0\0", 34);
    // Zeros complete the 54 bytes of BMP headers and leave ten bytes of pixel data, far less than
    // the claimed size needs.
    huge.resize(64, '\0');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.png", ""},
        {"truncated.png", png.substr(0, png.size() / 2)},
        {"garbage.gif", "GIF89a\xFF\xFF\xFF\xFF not a picture"},
        {"wide.png", wide},
        {"huge.bmp", huge},
        {"script.png", "<svg xmlns='http://www.w3.org/2000/svg'><image href='/etc/passwd'/></svg>"},
        {"text.tif", "II*\0 this is no directory"},
    };
    for (const auto& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the read.
        std::ofstream(path(c.name), std::ios::binary) << c.bytes;
        EXPECT_FALSE(read(path(c.name))) << c.name;
    }
    EXPECT_FALSE(read(path("missing.png")));
    // Each picture returned above was a temporary and is already destroyed, so any difference
    // comes from objects a failed read left behind.
    EXPECT_EQ(gdi::liveObjects().total(), before);
}

TEST_F(GraphicsBridgeTest, TiffBeyondTheBitmapLimitsIsRefusedFromItsTags)
{
    // A one-strip TIFF whose tags claim 40000 by 10 pixels; no strip data at all.
    std::string tif("II*\0\x08\0\0\0", 8);
    // Appends one 12-byte directory entry: tag, type, a count of one and the value. The numbers
    // are copied in the machine's byte order, which must be little-endian to match the II mark; a
    // 16-bit value then sits in the first two bytes of its field, as TIFF wants.
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
        tif.append(reinterpret_cast<const char*>(&tag), 2);
        tif.append(reinterpret_cast<const char*>(&type), 2);
        const uint32_t count = 1;
        tif.append(reinterpret_cast<const char*>(&count), 4);
        tif.append(reinterpret_cast<const char*>(&value), 4);
    };
    // Must equal the number of entry calls below, which also have to stay in ascending tag order.
    const uint16_t entries = 5;
    tif.append(reinterpret_cast<const char*>(&entries), 2);
    entry(256, 4, 40000); // width
    entry(257, 4, 10);    // length
    entry(258, 3, 8);     // bits per sample
    entry(262, 3, 1);     // black is zero
    entry(273, 4, 0);     // strip offset
    // A next-directory offset of zero ends the list of pages.
    tif.append(4, '\0');
    std::ofstream(path("wide.tif"), std::ios::binary) << tif;
    EXPECT_FALSE(read(path("wide.tif")));
}

// Every failure message of the loader, in step order, from folders that lack a module or
// an entry point (built beside the tests).
TEST_F(GraphicsBridgeTest, EachMissingModuleOrEntryPointHasItsMessage)
{
    // Each folder is named after what it lacks. InitDll and InitDLL differ in case alone: the
    // first belongs to the graphics module, the second to the TIFF module.
    const std::pair<const char*, const char*> cases[] = {
        {"no-modules", "Loading LIB"},          {"no-tiff-module", "Loading TIF LIB"},
        {"no-InitDll", "Link Init"},            {"no-InitDLL", "Link Tif Init"},
        {"no-readjpgfile", "Link Read JPG"},    {"no-readbmpfile", "Link Read BMP"},
        {"no-readpcdfile", "Link Read PCD"},    {"no-readpcxfile", "Link Read PCX"},
        {"no-readpngfile", "Link Read PNG"},    {"no-readgiffile", "Link Read GIF"},
        {"no-readtiffile", "Link Read TIF"},
    };
    for (const auto& [folder, message] : cases) {
        // Leaves an existing folder as it is and creates one that the build did not, such as an
        // empty one for the case without modules.
        std::filesystem::create_directories(std::string(VELLUM_READER_CASES_DIR) + "/" + folder);
        GraphicsBridge::setModuleFolderForTesting(std::string(VELLUM_READER_CASES_DIR) + "/" + folder);
        // Without this the messages of earlier cases would still be in the record and the
        // comparison with a single message would fail.
        unowned_->clearRecord();
        GraphicsReference reference;
        EXPECT_EQ(LoadGraphics(reference), 0) << folder;
        EXPECT_FALSE(reference.held());
        EXPECT_EQ(unownedMessages(), std::vector<std::string>{message}) << folder;
        // Fatal, since the lines below index the first record.
        ASSERT_EQ(unowned_->record().size(), 1u);
        EXPECT_EQ(unowned_->record()[0].caption, "Error");
        EXPECT_EQ(unowned_->record()[0].flags, ui::MB_OK);
    }
    // The complete fake pair loads, and each load is one more reference to each module.
    GraphicsBridge::setModuleFolderForTesting(std::string(VELLUM_READER_CASES_DIR) + "/complete");
    GraphicsReference first, second;
    EXPECT_EQ(LoadGraphics(first), 1);
    EXPECT_EQ(LoadGraphics(second), 1);
    EXPECT_EQ(GraphicsBridge::instance().references(), 2);
    EXPECT_EQ(kernel::Module::references(std::string(VELLUM_READER_CASES_DIR) + "/complete/" + pictures::graphicsModuleName), 2);
    UnloadGraphics(first);
    // The second reference is still held, so giving back the first lowers the count without ending
    // it.
    EXPECT_EQ(GraphicsBridge::instance().references(), 1);
}

} // namespace
} // namespace vellum::test
