/*
 * Paints notes and labels built from record strings and checks the pixels they leave. Most tests
 * paint onto the fixture's surface, or onto a bitmap of their own through PaintToBitmap, then
 * count colours and measure ink inside rectangles worked out from the object's box. Two tests
 * instead compare pixel by pixel with an independent drawing, one made by referenceNote and one by
 * the fidelity scene drawer. The surface and the zoom last through a whole test, so a test that
 * paints several times refills the surface, and sets the zoom where it matters, before the next
 * measurement.
 */
#include "TextFixture.h"

#include "Scene.h"
#include "SceneDrawer.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"
#include "resources/ResourceBitmaps.h"
#include "text/ALabel.h"
#include "text/ANotes.h"

#include <cstdlib>
#include <fstream>

namespace vellum::test {
namespace {

class TextPaint : public TextFixture {
protected:
    // A yellow note with black text on yellow, at (20, 20), 100 by 60 (open).
    static std::string noteRecord(int iconic, const char* text, int32_t width = 100, int32_t height = 60)
    {
        // After the view flag come left, top, width and height, then the hex colours of body, text
        // background and text, then the font height 16. The text follows the second \a, so it can
        // hold blanks and line breaks.
        return " " + std::to_string(iconic) + " 20 20 " + std::to_string(width) + " " + std::to_string(height) +
               " FFFF FFFF 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\a" + text;
    }
    static std::string labelRecord(int iconic, const char* text)
    {
        // Same layout as the note's record, but green on green with red text: colours are stored
        // blue-green-red, so FF is red. The box ends at 20 + 120 + 1 = 141 and 20 + 30 + 1 = 51.
        return " " + std::to_string(iconic) + " 20 20 120 30 FF00 FF00 FF 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\a" + text;
    }
};

TEST_F(TextPaint, OpenNoteHasShadowBodyAndTextInTheirPlaces)
{
    ANotes note(noteRecord(0, "Hello"));
    note.Paint(nullptr);
    // Body (20..116, 20..76), shadow to (121, 81), text box (30, 30)..(106, 66).
    EXPECT_EQ(count({22, 22, 114, 29}, yellow), 92 * 7);
    // Also guards the ink checks below: with no black pixel found, inkBounds returns left 114 and
    // top 74, which would pass them.
    EXPECT_GT(count({30, 30, 106, 66}, black), 20);
    EXPECT_EQ(count({22, 67, 114, 75}, black), 0); // below the text box: body colour only
    // Inside the outline, whose 6 by 6 corners reach (21, 21) and the other corner pixels.
    const gdi::Rect ink = inkBounds({22, 22, 114, 74}, black);
    EXPECT_GE(ink.left, 30);
    EXPECT_GE(ink.top, 30);
    // The shadow strip right of the body darkens every other pixel.
    // (a null pen leaves the shape's last column, 120, out).
    EXPECT_EQ(count({116, 30, 120, 76}, black), 4 * 46 / 2);
    EXPECT_EQ(count({116, 30, 120, 76}, white), 4 * 46 / 2);
    EXPECT_EQ(count({121, 20, 200, 150}, white), 79 * 130); // nothing beyond the box
    // Yellow and black inside the box must account for every pixel that is no longer white, so a
    // stray colour or a pixel outside the box leaves a remainder.
    EXPECT_EQ(countDifferent(white) - count({20, 20, 121, 81}, yellow) - count({20, 20, 121, 81}, black), 0)
        << "only yellow and black are drawn";
}

// The note as the plain sequence draws it: the whole shadow, the body over it, the text
// with its background filled: the reference for the painting, which leaves out what the
// body covers anyway.
gdi::Bitmap referenceNote(const ANotes& note, double zoom)
{
    gdi::Bitmap bitmap(200, 150, 32);
    bitmap.fill(0xFFFFFF);
    gdi::DeviceContext dc = gdi::DeviceContext::memory();
    dc.selectBitmap(bitmap);
    // The corner is truncated first and the far edges are worked out from the truncated value. At
    // zoom 1.5 a note at 20 with width 90 gets l = 30 and r = 30 + 135 + 1 = 166.
    const int32_t l = int32_t(note.left * zoom), t = int32_t(note.top * zoom);
    const int32_t r = int32_t(l + note.width * zoom + 1), b = int32_t(t + note.height * zoom + 1);
    gdi::Brush shadow = gdi::Brush::pattern(makeCheckerboardBitmap());
    dc.selectBrush(shadow);
    dc.selectPen(gdi::Pen::stockNull());
    // MaskPen ANDs the pattern with the page: its black pixels darken, its white ones leave what
    // is there.
    dc.setRop2(gdi::Rop2::MaskPen);
    dc.roundRect(l + 5, t + 5, r, b, 6, 6);
    gdi::Brush body = gdi::Brush::solid(note.backColor);
    dc.selectBrush(body);
    dc.selectPen(gdi::Pen::stockBlack());
    // The mode must go back to plain copying before the body is drawn, or the shadow's black
    // pixels would show through it.
    dc.setRop2(gdi::Rop2::CopyPen);
    dc.roundRect(l, t, r - 5, b - 5, 6, 6);
    gdi::Font font(note.textFields.ScaledDescription(zoom));
    dc.selectFont(font);
    dc.setTextColor(note.textFields.textColor);
    dc.setBackgroundColor(note.textFields.textBackColor);
    // Ten pixels inside the body on each side, whatever the zoom: the body ends at r - 5, so the
    // text ends at r - 15. For r = 121 that is 106.
    gdi::Rect box{l + 10, t + 10, r - 15, b - 15};
    dc.drawText(note.textFields.text.data(), int(note.textFields.text.size()), box, gdi::DT_WORDBREAK);
    // The font and brushes are destroyed before the device context, and GDI does not delete an
    // object that is still selected, so stock ones take their place first.
    dc.selectFont(gdi::Font::stockDefault());
    dc.selectBrush(gdi::Brush::stock(gdi::StockBrush::White));
    return bitmap;
}

TEST_F(TextPaint, NotePaintingMatchesThePlainSequence)
{
    struct Case {
        int32_t width, height;
        double zoom;
        const char* textBack;
    };
    // The small sizes reach the degenerate boxes: 12 by 12 gives r = 33, so the text box runs from
    // 30 back to 18, and 0 by 0 gives r = 21, so even the shadow's left edge, 25, lies past its
    // right. Text backgrounds other than the body's FFFF make the filled area behind the text
    // visible.
    const Case cases[] = {{100, 60, 1.0, "FFFF"}, {100, 60, 1.0, "FF00FF"}, {12, 12, 1.0, "FFFF"},
                          {4, 3, 1.0, "FFFF"},    {90, 70, 1.5, "FFFF"},   {150, 100, 0.7, "C0C0C0"},
                          {0, 0, 1.0, "FFFF"}};
    for (const Case& c : cases) {
        surface().fill(white);
        setView(c.zoom, 0, 0, 0, 0);
        ANotes note(" 0 20 20 " + std::to_string(c.width) + " " + std::to_string(c.height) + " FFFF " + c.textBack +
                    " 800000 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\aalpha beta gamma delta epsilon");
        note.Paint(nullptr);
        const gdi::Bitmap reference = referenceNote(note, c.zoom);
        int differ = 0;
        // Covers the whole 200 by 150 reference page, so pixels drawn outside the note count as
        // differences too.
        for (int32_t y = 0; y < 150; ++y)
            for (int32_t x = 0; x < 200; ++x)
                differ += reference.pixel(x, y) != surface().pixel(x, y);
        EXPECT_EQ(differ, 0) << c.width << " x " << c.height << " at " << c.zoom << ", text on " << c.textBack;
    }
}

TEST_F(TextPaint, NoteTextWrapsAtWordsAndKeepsItsLines)
{
    ANotes oneLine(noteRecord(0, "short"));
    oneLine.Paint(nullptr);
    // The ink height of one line, the measure for both multi-line checks below.
    const gdi::Rect single = inkBounds({30, 30, 106, 66}, black);
    window_->surface().fill(white);

    ANotes wrapped(noteRecord(0, "alpha beta gamma delta", 100, 100));
    wrapped.Paint(nullptr);
    const gdi::Rect words = inkBounds({30, 30, 106, 106}, black);
    EXPECT_GT(words.bottom - words.top, 2 * (single.bottom - single.top)) << "at least two lines";
    EXPECT_LE(words.right, 106);
    window_->surface().fill(white);

    ANotes twoLines(noteRecord(0, "first\nsecond", 100, 100));
    twoLines.Paint(nullptr);
    const gdi::Rect lines = inkBounds({30, 30, 106, 106}, black);
    // A second line moves the lowest ink down by about a line of the 16-high font; asking for 8
    // leaves room for letters of different heights.
    EXPECT_GT(lines.bottom - lines.top, single.bottom - single.top + 8);
}

// A note's text against the reference's DrawText of the same box, font and flags, stored
// in tests/data/fidelity/kinds.txt: the note breaks its lines where the platform does, pixel
// for pixel.
TEST_F(TextPaint, NoteTextBreaksWhereThePlatformBreaksIt)
{
    std::ifstream in(std::string(VELLUM_TEST_DATA) + "/fidelity/kinds.txt");
    ASSERT_TRUE(in) << "tests/data/fidelity/kinds.txt is missing";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        fidelity::Scene scene;
        // A data line holds 16 hex digits of hash, the mark '=' in column 17 and the scene from
        // column 19 on.
        ASSERT_TRUE(fidelity::parseScene(line.substr(19), scene)) << line;
        ASSERT_EQ(line[17], '=') << "the reference drew this text otherwise: " << line;
        const std::vector<uint32_t> reference = fidelity::SceneDrawer::draw(scene);
        // Checks the platform's own drawing against the stored hash first, so a changed font or
        // DrawText is reported as such and not as a fault of the note.
        ASSERT_EQ(fidelity::pixelHash(reference.data(), int(reference.size())),
                  std::strtoull(line.substr(0, 16).c_str(), nullptr, 16))
            << "DrawText no longer draws the reference's pixels: " << line;
        // A note at the origin, 86 by 70, has the scene's box as its text box.
        ANotes note(" 0 0 0 86 70 FFFF FFFF 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\a" + scene.text);
        gdi::Bitmap page(fidelity::kSceneWidth, fidelity::kSceneHeight, 32);
        page.fill(white);
        note.PaintToBitmap(page);
        int differ = 0;
        // Compares the text box alone, since the note also draws its outline and shadow around it.
        for (int32_t y = scene.points[0].y; y < scene.points[1].y; ++y)
            for (int32_t x = scene.points[0].x; x < scene.points[1].x; ++x)
                differ += page.pixel(x, y) != reference[size_t(y * fidelity::kSceneWidth + x)];
        EXPECT_EQ(differ, 0) << scene.text;
        ++checked;
    }
    // Keeps the test from passing on a file without scenes; the number has to change with the
    // data.
    EXPECT_EQ(checked, 2);
}

TEST_F(TextPaint, TheFontFollowsTheZoom)
{
    ANotes note(noteRecord(0, "Hello"));
    note.Paint(nullptr);
    // The body outline is black too: measure the text inside the text box.
    const gdi::Rect textAtOne = inkBounds({30, 30, 106, 66}, black);
    window_->surface().fill(white);
    setView(1.5, 0, 0, 0, 0);
    note.Paint(nullptr);
    const gdi::Rect atOneAndHalf = inkBounds({45, 45, 159, 99}, black);
    const int w1 = textAtOne.right - textAtOne.left;
    const int w15 = atOneAndHalf.right - atOneAndHalf.left;
    // The width need not grow by exactly 1.5, as glyph widths are rounded to whole pixels, so 1.3
    // to 1.7 is accepted. A width of 30 may become 39 to 51.
    EXPECT_GE(w15, w1 * 13 / 10);
    EXPECT_LE(w15, w1 * 17 / 10);
    EXPECT_EQ(note.textFields.fontDescription.height, 16) << "the description keeps its size";
}

TEST_F(TextPaint, IconicViewsShowTheirIconsAtTheCorner)
{
    struct Case {
        double zoom;
        int32_t side;
    };
    for (const Case& c : {Case{1.0, 40}, Case{1.5, 60}, Case{0.5, 20}}) {
        // A fill colour that the icon does not contain, so each pixel left unpainted can be told
        // from the icon's own white.
        window_->surface().fill(0x123456);
        setView(c.zoom, 0, 0, 0, 0);
        ANotes note(noteRecord(1, "hidden"));
        note.Paint(nullptr);
        const int32_t l = int32_t(20 * c.zoom);
        EXPECT_EQ(surface().pixel(l, l), white) << c.zoom; // the tile's light upper edge
        EXPECT_EQ(surface().pixel(l + c.side - 1, l + c.side - 1), 0x808080u) << c.zoom;
        EXPECT_EQ(count({l, l, l + c.side, l + c.side}, 0x123456), 0) << c.zoom;
        // With no fill colour left inside the square, a total of exactly side * side means nothing
        // was painted outside it: 1600 pixels at zoom 1, 3600 at 1.5.
        EXPECT_EQ(countDifferent(0x123456), c.side * c.side) << c.zoom;
    }
    window_->surface().fill(white);
    setView(1.0, 0, 0, 0, 0);
    ALabel label(labelRecord(1, "hidden"));
    label.Paint(nullptr);
    // The icon's white pixels look untouched on a white page, so they are taken off the 1600.
    EXPECT_EQ(countDifferent(white), 40 * 40 - count({20, 20, 60, 60}, white));
    EXPECT_GT(count({20, 20, 60, 60}, yellow), 50) << "the tag";
    gdi::Bitmap notesIcon = loadResourceBitmap(notesIconBitmapId);
    gdi::Bitmap labelIcon = loadResourceBitmap(labelIconBitmapId);
    EXPECT_EQ(labelIcon.width(), 40);
    int differ = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x)
            differ += notesIcon.pixel(x, y) != labelIcon.pixel(x, y);
    EXPECT_GT(differ, 100) << "two different pictures";
}

TEST_F(TextPaint, LabelShowsOneCentredLineWithoutShadow)
{
    ALabel label(labelRecord(0, "Mid"));
    label.Paint(nullptr);
    // Box (20, 20)..(141, 51), green, text red.
    const gdi::Rect ink = inkBounds({23, 23, 138, 48}, 0x0000FF);
    // Needed before the centre checks: without ink, inkBounds returns its inverted start
    // rectangle, whose centre is (138 + 23) / 2 = 80 and (48 + 23) / 2 = 35, and both checks would
    // pass.
    ASSERT_LT(ink.left, ink.right);
    const int centreX = (ink.left + ink.right) / 2;
    const int centreY = (ink.top + ink.bottom) / 2;
    EXPECT_NEAR(centreX, 80, 3);
    EXPECT_NEAR(centreY, 35, 4);
    EXPECT_EQ(count({141, 20, 200, 60}, white), 59 * 40) << "no shadow";
    EXPECT_EQ(count({20, 51, 150, 60}, white), 130 * 9);
    // The inner area is 117 by 27; more than half must stay green, as the text covers the rest.
    EXPECT_GT(count({22, 22, 139, 49}, 0x00FF00), 117 * 27 / 2);
}

TEST_F(TextPaint, PaintingALabelKeepsItsTextAndShowsControlsAsBlanks)
{
    const char* stored = "Caf\xe9 a|b {x}~";
    ALabel label(labelRecord(0, stored));
    const std::string before = label.ToRecord();
    // Painted twice, so a change the first painting made to the stored text would also show after
    // the second.
    label.Paint(nullptr);
    label.Paint(nullptr);
    EXPECT_STREQ(label.GetText(), stored);
    EXPECT_EQ(label.ToRecord(), before);
    // Tab, line feed, carriage return and 0x7f each become one blank, so the last two give a
    // double blank; bytes such as 0xe9 and the brace pass unchanged.
    EXPECT_EQ(ALabel::DisplayedText("a\tb\nc\r\x7f" "\xe9{"), "a b c  \xe9{");

    // A tab and a line break draw as the blanks they become.
    ALabel controls(labelRecord(0, "a\tb\nc"));
    controls.Paint(nullptr);
    const auto withControls = snapshot();
    window_->surface().fill(white);
    ALabel blanks(labelRecord(0, "a b c"));
    blanks.Paint(nullptr);
    EXPECT_EQ(snapshot(), withControls);
    EXPECT_STREQ(controls.GetText(), "a\tb\nc");

    // Accented letters and braces draw as themselves, not as blanks.
    window_->surface().fill(white);
    ALabel accented(labelRecord(0, "\xe9{}"));
    accented.Paint(nullptr);
    EXPECT_GT(count({23, 23, 138, 48}, 0x0000FF), 10);
}

TEST_F(TextPaint, BurningShowsTheOpenViewWithTheBitmapsColours)
{
    for (int iconic : {0, 1}) {
        gdi::Bitmap colour(160, 120, 32);
        colour.fill(white);
        ANotes note(noteRecord(iconic, "Burn"));
        // Blue text can be counted apart from the black outline and shadow.
        note.textFields.textColor = 0xFF0000;
        note.PaintToBitmap(colour);
        // This point lies inside the body but above the text box, which starts at 30, so no letter
        // can cover it.
        EXPECT_EQ(colour.pixel(60, 22), yellow) << iconic;   // open, whatever the view
        EXPECT_GT(count(colour, {30, 30, 106, 66}, 0xFF0000), 20) << iconic;
        EXPECT_GT(count(colour, {116, 30, 120, 76}, black), 20) << "shadow";

        gdi::Bitmap mono(160, 120, 1, gdi::BitmapKind::DibSection);
        note.PaintToBitmap(mono);
        // On a bilevel page the light body shows black, as the platform draws a colour
        // that is neither black, white nor the background; the text is black on white.
        EXPECT_EQ(mono.pixel(60, 22), black);
        EXPECT_EQ(count(mono, {22, 67, 114, 75}, black), 92 * 8) << iconic;
        EXPECT_GT(count(mono, {30, 30, 106, 66}, white), 20) << iconic;
        EXPECT_GT(count(mono, {30, 30, 106, 66}, black), 20) << iconic;
    }
    gdi::Bitmap mono(160, 120, 1);
    ALabel label(labelRecord(1, "Burnt"));
    label.PaintToBitmap(mono);
    EXPECT_GT(count(mono, {23, 23, 138, 48}, black), 20);
    // Burning draws the open view without switching the object to it: the flag and the text stay
    // as the record gave them.
    EXPECT_EQ(label.iconic, 1);
    EXPECT_STREQ(label.GetText(), "Burnt");
}

} // namespace
} // namespace vellum::test
