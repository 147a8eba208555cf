/*
 * Builds stamps from record payloads or a scripted dialog choice and checks their text, font,
 * size, records and painted pixels. Tests that need a library write the file first, because a
 * stamp looks up its name while it is being constructed. From then on the stamp carries its own
 * text, font and extent, which ToRecord, the paint calls and HitTest use. Expected texts hold the
 * fixed time 03/05/2024 09:07, so the tests depend on a clock that stands there.
 */
#include "StampFixture.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/kernel/LastError.h"
#include "stamps/AStamp.h"
#include "stamps/LookedUpLibrary.h"

#include <chrono>
#include <filesystem>

namespace vellum::test {
namespace {

using namespace stampDialog;

// Text sizes are measured here with the same font the stamp holds, not written as pixel numbers,
// so the expectations follow whatever font the machine supplies.
class StampTest : public StampFixture {
protected:
    // The extent of a text in a font, as the stamp measures it.
    static gdi::Point extentOf(const std::string& text, const gdi::LogFont& logFont)
    {
        gdi::DeviceContext dc = gdi::DeviceContext::memory();
        const gdi::Font font(logFont);
        const gdi::Font* previous = dc.selectFont(font);
        const gdi::Point extent = dc.textExtent(text.c_str(), -1);
        // The context must let go of the local font before that font is destroyed at the end of
        // this function.
        dc.selectFont(*previous);
        return extent;
    }
    // Smallest rectangle around the pixels that differ from `background`, with right and bottom
    // exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}. A bitmap without ink gives the
    // inverted {width, height, 0, 0}, which no real bounds can equal.
    static gdi::Rect inkBounds(const gdi::Bitmap& b, gdi::ColorRef background)
    {
        gdi::Rect r{b.width(), b.height(), 0, 0};
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) != background) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
    // Unfinished on purpose: the second entry, SIG, ends where its picture path belongs, so each
    // test appends a path and a line feed. The leading 1 makes RECEIVED a text stamp, the leading
    // 0 makes SIG an image stamp, and the colour FF is hexadecimal.
    static constexpr const char* receivedLibrary =
        "2\n1 RECEIVED\aReceived %D %T\aLiberation Sans\aFF 20 0 0 0 400 0 0 0 0 0 0 0 0\n0 SIG\a";
};

TEST_F(StampTest, ADragGivesOnlyThePositionTheContentGivesTheSize)
{
    writeLibrary(receivedLibrary + path("none.png") + "\n");
    // The choice has to be scripted before the stamp exists, since the constructor without a
    // record is what asks for it.
    scriptChoose(0); // RECEIVED (sorted before SIG)
    AStamp stamp;
    EXPECT_EQ(stamp.penWidth, 1);
    EXPECT_EQ(stamp.fillMode, 1);
    stamp.BeginCreate(200, 150);
    stamp.DragCreate(150, 100);
    stamp.EndCreate(100, 50);
    // The last point wins: the drag goes from (200, 150) through (150, 100) to (100, 50), and only
    // the end becomes the corner.
    EXPECT_EQ(stamp.left, 100);
    EXPECT_EQ(stamp.top, 50);
    EXPECT_EQ(stamp.stamp.stampText.view(), "Received 03/05/2024 09:07");
    const gdi::Point extent = extentOf("Received 03/05/2024 09:07", stamp.stamp.font);
    EXPECT_EQ(stamp.width, extent.x);
    EXPECT_EQ(stamp.height, extent.y);
    // The drag spanned 100 by 100, so a greater width shows that the size did not come from it.
    EXPECT_GT(stamp.width, 100);
    EXPECT_EQ(stamp.ToRecord(), "[STAMP] 100 50 \aRECEIVED\aReceived 03/05/2024 09:07");
}

TEST_F(StampTest, ARecordTextWinsAnEmptyOneTakesTheLibraryTextNow)
{
    writeLibrary(receivedLibrary + path("none.png") + "\n");
    AStamp stored("10 20 \aRECEIVED\aReceived 01/01/2020 10:00");
    EXPECT_EQ(stored.left, 10);
    EXPECT_EQ(stored.top, 20);
    EXPECT_EQ(stored.stamp.stampText.view(), "Received 01/01/2020 10:00");
    // Only the text comes from the record; colour and font are still those of the library entry.
    EXPECT_EQ(stored.stamp.textColor, 0xFFu);
    EXPECT_EQ(stored.stamp.font.height, 20);
    AStamp fresh("10 20 \aRECEIVED\a");
    EXPECT_EQ(fresh.stamp.stampText.view(), "Received 03/05/2024 09:07");
    EXPECT_EQ(fresh.ToRecord(), "[STAMP] 10 20 \aRECEIVED\aReceived 03/05/2024 09:07");
    // Looking up a name for a record must leave the shared list, which the dialog edits, empty.
    EXPECT_EQ(StampLibrary::instance().stampCount(), 0);
}

TEST_F(StampTest, ANameTheLibraryLacksGivesArial16)
{
    struct Case {
        const char* payload;
        const char* name;
        const char* text;
    };
    // An empty or absent name and an empty or absent text each fall back to DEFAULT on their own,
    // so a known name survives a missing text.
    const Case cases[] = {
        {"1 2 \aGONE\aspoken text", "GONE", "spoken text"},
        {"1 2 \aGONE\a", "GONE", "DEFAULT"},
        {"1 2 \a\a", "DEFAULT", "DEFAULT"},
        {"1 2", "DEFAULT", "DEFAULT"},          // no separators at all
        {"1 2 \aONLYNAME", "ONLYNAME", "DEFAULT"}, // no second separator
    };
    for (const Case& c : cases) {
        AStamp stamp(c.payload);
        EXPECT_EQ(stamp.stamp.stampName.view(), c.name) << c.payload;
        EXPECT_EQ(stamp.stamp.stampText.view(), c.text) << c.payload;
        EXPECT_EQ(stamp.stamp.faceName(), "Arial");
        EXPECT_EQ(stamp.stamp.font.height, 16);
        EXPECT_EQ(stamp.stamp.textColor, 0u);
    }
    AStamp longText("0 0 \aX\a" + std::string(150, 'x'));
    EXPECT_EQ(longText.stamp.stampText.view().size(), 99u);
}

// Found by the record fuzz target: a text that its field cuts (at a NUL, or at 99
// characters) just after a line feed was kept with the line feed, which the record read
// back drops: the stamp read from its own record took another text.
TEST_F(StampTest, ARecordReadsBackToItselfWhereTheFieldCutsTheText)
{
    using namespace std::string_literals;
    // The `s` suffix keeps the characters after a NUL. The first literal is split because "\0"
    // followed directly by "03" would be read as the one octal escape \003. In the second payload
    // 98 letters and the line feed make exactly 99 characters, so the cut falls right after the
    // line feed.
    const std::string payloads[] = {
        "10 23 \aNOW\a\n\0\0\0" "03/05/2024"s,
        "10 23 \aNOW\a" + std::string(98, 't') + "\nthe rest",
        "10 23 \aNOW\akept\0dropped"s,
    };
    for (const std::string& payload : payloads) {
        AStamp first(payload);
        const std::string record = first.ToRecord();
        ASSERT_EQ(record.rfind("[STAMP] ", 0), 0u);
        // The constructor takes the payload without its tag; "[STAMP] " is 8 characters, which the
        // assertion above has confirmed.
        AStamp second(record.substr(8));
        EXPECT_EQ(second.ToRecord(), record);
        EXPECT_EQ(record.find('\n'), std::string::npos) << record;
    }
}

TEST_F(StampTest, AnImageStampShowsThePictureOfTheLibraryPath)
{
    ASSERT_TRUE(writePicture(path("Sig.png"), PictureFormat::Png, 30, 10));
    writeLibrary(receivedLibrary + path("Sig.png") + "\n");
    AStamp stamp("5 6 \aSIG\a/the/record/text/is/ignored.png");
    EXPECT_EQ(stamp.stamp.stampType, stampType::image);
    EXPECT_EQ(stamp.stamp.stampText.view(), path("Sig.png"));
    ASSERT_TRUE(stamp.hasPicture());
    EXPECT_EQ(stamp.width, 30);
    EXPECT_EQ(stamp.height, 10);
    window_->surface().fill(0xFFFFFF);
    setView(2.0, 0, 0, 0, 0);
    stamp.Paint(nullptr);
    // At zoom 2 the corner (5, 6) lands on (10, 12), and each side is size * 2 + 1: 61 by 21 for a
    // picture of 30 by 10.
    EXPECT_EQ(inkBounds(surface(), 0xFFFFFF), (gdi::Rect{10, 12, 10 + 61, 12 + 21}));
    EXPECT_EQ(surface().pixel(11, 13), 0x0000FFu);
    gdi::Bitmap page(100, 50, 32);
    page.fill(0xFFFFFF);
    stamp.PaintToBitmap(page);
    // The view is still at zoom 2, yet the page gets the stamp at scale 1: corner (5, 6) and sides
    // 30 + 1 and 10 + 1.
    EXPECT_EQ(inkBounds(page, 0xFFFFFF), (gdi::Rect{5, 6, 5 + 31, 6 + 11}));
}

TEST_F(StampTest, AnUnreadablePictureTurnsTheStampIntoTextShowingThePath)
{
    ASSERT_TRUE(writePicture(path("Sig.png"), PictureFormat::Png, 30, 10));
    struct Case {
        const char* what;
        std::string picture;
        int64_t layerBound;
    };
    // At 4 bytes a pixel the picture needs 1200 bytes; a bound of 1199 refuses it by a single
    // byte, although the file itself is readable.
    const Case cases[] = {
        {"a missing file", path("missing.png"), PictureBudget::defaultMaxBytes},
        {"a picture past the layer's bound", path("Sig.png"), 30 * 10 * 4 - 1},
    };
    for (const Case& c : cases) {
        writeLibrary(receivedLibrary + c.picture + "\n");
        layer_.pictures->setMaxBytes(c.layerBound);
        // Without this the second case could pass on the error the first one left.
        kernel::clearLastError();
        AStamp stamp("0 0 \aSIG\a");
        EXPECT_EQ(stamp.stamp.stampType, stampType::text) << c.what;
        EXPECT_EQ(stamp.stamp.stampText.view(), c.picture) << c.what;
        EXPECT_EQ(stamp.stamp.faceName(), "Arial") << c.what;
        EXPECT_EQ(stamp.stamp.font.height, 16) << c.what;
        EXPECT_FALSE(stamp.hasPicture()) << c.what;
        EXPECT_EQ(stamp.width, extentOf(c.picture, defaultStampFont()).x) << c.what;
        EXPECT_EQ(kernel::lastError().code, kernel::ErrorCode::Picture) << c.what;
        EXPECT_NE(kernel::lastError().message.find(c.picture), std::string::npos) << kernel::lastError().message;
    }
}

// A page of many stamps reads the library once, not once a record; a library written
// anew is read again at the next record.
TEST_F(StampTest, StampRecordsShareOneReadingOfTheLibrary)
{
    const std::string library = path("stamps.lib");
    // Sets the file's modification time back, so that the two versions below differ in time by
    // about a second without the test having to wait.
    const auto aged = [&](std::chrono::seconds ago) {
        std::filesystem::last_write_time(library, std::filesystem::file_time_type::clock::now() - ago);
    };
    writeLibrary(receivedLibrary + path("none.png") + "\n");
    aged(std::chrono::seconds(60));
    // The count is static and may already include reads of other tests, so only its growth is
    // compared.
    const uint64_t before = LookedUpLibrary::readsForTesting();
    for (int i = 0; i < 20; ++i) {
        AStamp stamp("10 10 \aRECEIVED\a");
        EXPECT_EQ(stamp.stamp.stampText.view(), "Received 03/05/2024 09:07");
    }
    EXPECT_EQ(LookedUpLibrary::readsForTesting() - before, 1u);

    writeLibrary("1\n1 RECEIVED\aArrived %D\aLiberation Sans\aFF 20 0 0 0 400 0 0 0 0 0 0 0 0\n");
    aged(std::chrono::seconds(59));
    AStamp changed("10 10 \aRECEIVED\a");
    EXPECT_EQ(changed.stamp.stampText.view(), "Arrived 03/05/2024");
    EXPECT_EQ(LookedUpLibrary::readsForTesting() - before, 2u);
}

TEST_F(StampTest, AtZoomTwoTheTextIsTwiceAsHighAndTheFontStays)
{
    writeLibrary(receivedLibrary + path("none.png") + "\n");
    AStamp stamp("10 10 \aRECEIVED\aMMMM");
    // Copied before painting, to show that the zoomed paint does not write a scaled height back
    // into the stamp's font.
    const gdi::LogFont before = stamp.stamp.font;
    window_->surface().fill(0xFFFFFF);
    stamp.Paint(nullptr);
    const gdi::Rect one = inkBounds(surface(), 0xFFFFFF);
    window_->surface().fill(0xFFFFFF);
    setView(2.0, 0, 0, 0, 0);
    stamp.Paint(nullptr);
    const gdi::Rect two = inkBounds(surface(), 0xFFFFFF);
    EXPECT_TRUE(sameFont(stamp.stamp.font, before));
    // Glyphs are hinted at each size, so twice the size is about twice the ink.
    EXPECT_NEAR(two.bottom - two.top, 2 * (one.bottom - one.top), 3);
    EXPECT_NEAR(double(two.right - two.left) / (one.right - one.left), 2.0, 0.15);
    // Within the rectangle of trunc(width * 2 + 1) by trunc(height * 2 + 1) from (20, 20).
    EXPECT_GE(two.left, 20);
    EXPECT_GE(two.top, 20);
    EXPECT_LE(two.right, 20 + stamp.width * 2 + 1);
    EXPECT_LE(two.bottom, 20 + stamp.height * 2 + 1);
    // Just inside the left edge at mid height lies the upright stroke of the first M, so ink is
    // expected there.
    EXPECT_EQ(surface().pixel(two.left + 1, (two.top + two.bottom) / 2) == 0xFFFFFF, false);
}

TEST_F(StampTest, BurntIntoAMonochromePageTheTextIsBlackOnWhite)
{
    writeLibrary(receivedLibrary + path("none.png") + "\n");
    AStamp stamp("4 4 \aRECEIVED\aMM");
    gdi::Bitmap mono(120, 60, 1);
    mono.fill(0x000000); // a black page: the opaque white background shows
    stamp.PaintToBitmap(mono);
    EXPECT_EQ(mono.pixel(4 + stamp.width / 2, 4), 0xFFFFFFu); // above the glyphs, inside the line
    EXPECT_EQ(mono.pixel(3, 4), 0x000000u);                   // outside the text
    // The background passed is black, so the "ink" measured here is the white box behind the text,
    // not the glyphs.
    const gdi::Rect ink = inkBounds(mono, 0x000000);
    EXPECT_EQ(ink.left, 4);
    EXPECT_EQ(ink.top, 4);
    EXPECT_LE(ink.right, 4 + stamp.width + 1);
    gdi::Bitmap colour(120, 60, 32);
    // Green differs from both the text colour and white, so a red pixel can only come from the
    // stamp.
    colour.fill(0x00FF00);
    stamp.PaintToBitmap(colour);
    bool red = false;
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 120; ++x)
            red = red || colour.pixel(x, y) == 0x0000FF;
    EXPECT_TRUE(red); // the library's colour FF
}

TEST_F(StampTest, ChangeStampKeepsThePositionAndTakesTheNewContent)
{
    ASSERT_TRUE(writePicture(path("Sig.png"), PictureFormat::Png, 30, 10));
    writeLibrary(receivedLibrary + path("Sig.png") + "\n");
    AStamp stamp("40 30 \aRECEIVED\aold");
    // Answers the menu with 0, a value only the separators carry, so the items can be compared
    // without a command being run.
    backend_->chooseCommand(0);
    stamp.ShowContextMenu(1, 1);
    std::vector<std::pair<uint32_t, std::string>> items;
    for (const ui::ShownMenuItem& item : backend_->record().back().menuItems)
        items.emplace_back(item.command, item.text);
    EXPECT_EQ(items, (std::vector<std::pair<uint32_t, std::string>>{
                         {228, "Delete Rubber Stamp"}, {0, ""}, {514, "Bring To Front"}, {515, "Send To Back"},
                         {0, ""}, {231, "Change Stamp ..."}}));
    scriptChoose(1); // SIG
    // Empties the update region first; whatever it holds afterwards was invalidated by the change
    // of stamp.
    window_->validate();
    stamp.OnCommand(231);
    EXPECT_EQ(stamp.left, 40);
    EXPECT_TRUE(stamp.hasPicture());
    EXPECT_EQ(stamp.width, 30);
    EXPECT_FALSE(window_->updateRegion().empty());
    // Nobody there to choose: the stamp stays as it is.
    stamp.OnCommand(231);
    EXPECT_TRUE(stamp.hasPicture());
    EXPECT_EQ(stamp.stamp.stampName.view(), "SIG");
}

TEST_F(StampTest, TheWholeBoxSelectsTheStamp)
{
    AStamp stamp("10 10 \aX\aMMMMMMMM");
    // The centre counts as a hit whether or not a glyph has ink there; a point 10 pixels beyond
    // the right edge does not.
    EXPECT_EQ(stamp.HitTest(10 + stamp.width / 2, 10 + stamp.height / 2), 1);
    EXPECT_EQ(stamp.HitTest(10 + stamp.width + 10, 10), 0);
}

} // namespace
} // namespace vellum::test
