// Fonts, text extents, TextOut and DrawText layout.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "GdiTest.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/FontInstance.h"
#include "platform/gdi/TextLayout.h"
#include "platform/kernel/CodePage.h"

namespace vellum::gdi::test {
namespace {

using TextTest = GdiTest;

// A negative height asks for a character height and a positive one for a cell height. strncpy
// zero-fills the rest of a short name and never writes the last byte, which keeps what LogFont's
// own initialisation gave it.
LogFont logFont(const char* face, int32_t height) {
    LogFont lf;
    lf.height = height;
    std::strncpy(lf.faceName, face, sizeof lf.faceName - 1);
    return lf;
}

// The exact family names make this test depend on the Liberation faces being available. The pixel
// expectations of the later Arial tests rest on the same substitution.
TEST_F(TextTest, ArialResolvesToAMetricCompatibleFace) {
    Font arial(logFont("Arial", -16));
    EXPECT_EQ(arial.resolvedFamily(), "Liberation Sans");
    Font times(logFont("Times New Roman", -16));
    EXPECT_EQ(times.resolvedFamily(), "Liberation Serif");
}

TEST_F(TextTest, MissingOrOverlongFaceFallsBackAndStillMeasures) {
    LogFont lf = logFont("", -14);
    // The resolver has to stop at the end of the array by itself, since no zero byte ends the
    // name. Which family it falls back to is left open; the test asks for a name and a usable
    // width.
    std::memset(lf.faceName, 'Q', sizeof lf.faceName);  // no terminator at all
    Font font(lf);
    EXPECT_FALSE(font.resolvedFamily().empty());
    DeviceContext& dc = canvas(10, 10);
    dc.selectFont(font);
    EXPECT_GT(dc.textExtent("Hello", -1).x, 0);
}

// Both extents must grow strictly from one size to the next. Starting from 0 also makes the first
// size prove that its extents are positive.
TEST_F(TextTest, ExtentsGrowWithTheFontHeight) {
    DeviceContext& dc = canvas(10, 10);
    int32_t lastWidth = 0, lastHeight = 0;
    for (int32_t h : {8, 12, 16, 24, 40}) {
        Font font(logFont("Arial", -h));
        dc.selectFont(font);
        Point e = dc.textExtent("Annotation", -1);
        EXPECT_GT(e.x, lastWidth) << h;
        EXPECT_GT(e.y, lastHeight) << h;
        // The negative height is the character height, and the cell adds the internal leading to
        // it, so the extent may exceed h but not fall below it.
        EXPECT_GE(e.y, h);
        lastWidth = e.x, lastHeight = e.y;
        // The font is destroyed at the end of each pass while dc goes on being used, so the stock
        // font is selected first.
        dc.selectFont(Font::stockDefault());
    }
}

// The cell height may miss the request by one pixel through rounding, but the character height
// must be exact. For h = 20 the first font may be 19 to 21 high; the second, with an internal
// leading of 3, would have to be 23.
TEST_F(TextTest, PositiveHeightIsTheCellNegativeTheCharacterHeight) {
    for (int32_t h : {10, 13, 20, 31}) {
        Font cell(logFont("Arial", h));
        Font character(logFont("Arial", -h));
        EXPECT_NEAR(cell.metrics().height, h, 1) << h;
        EXPECT_EQ(character.metrics().height - character.metrics().internalLeading, h) << h;
        EXPECT_EQ(cell.metrics().height, cell.metrics().ascent + cell.metrics().descent);
    }
}

TEST_F(TextTest, ExtentIsTheSumOfCharacterWidths) {
    DeviceContext& dc = canvas(10, 10);
    Font font(logFont("Arial", -16));
    dc.selectFont(font);
    Point ab = dc.textExtent("AB", 2);
    // Widths add up without kerning, which lets other tests compute positions inside a string from
    // the extents of its parts.
    EXPECT_EQ(ab.x, dc.textExtent("A", 1).x + dc.textExtent("B", 1).x);
    // The count wins over the terminator: two of the six characters are measured, giving the width
    // of "AB".
    EXPECT_EQ(dc.textExtent("ABCDEF", 2).x, ab.x);
    EXPECT_EQ(dc.textExtent("", -1).x, 0);
    // A null text measures as empty even though the count claims four characters.
    EXPECT_EQ(dc.textExtent(nullptr, 4).x, 0);
    EXPECT_GT(dc.textExtent("\x80", 1).x, 0);  // the euro sign of Windows-1252
}

TEST_F(TextTest, OpaqueAndTransparentBackgrounds) {
    DeviceContext& dc = canvas(80, 30);
    Font font(logFont("Arial", -16));
    dc.selectFont(font);
    dc.setBackgroundColor(kBlue);
    dc.setTextColor(kRed);
    dc.textOut(2, 2, "Ink", -1);
    Point e = dc.textExtent("Ink", -1);
    // Background and glyph pixels together fill the cell exactly, so a blended edge colour or a
    // pixel drawn outside the cell would break the sum.
    EXPECT_EQ(count(kBlue) + count(kRed), e.x * e.y);
    EXPECT_GT(count(kRed), 0);
    // The opaque background counts as ink, so the bounds are those of the whole cell and not of
    // the glyph shapes.
    EXPECT_EQ(inkBounds(), (Rect{2, 2, 2 + e.x, 2 + e.y}));
    DeviceContext& clear = canvas(80, 30);
    clear.selectFont(font);
    clear.setBackgroundMode(BackgroundMode::Transparent);
    clear.setTextColor(kRed);
    clear.textOut(2, 2, "Ink", -1);
    EXPECT_EQ(count(kBlue), 0);
    // Red and white account for the full canvas, so the glyph edges hold no intermediate shades.
    EXPECT_EQ(count(kRed) + count(kWhite), 80 * 30);
}

TEST_F(TextTest, WordBreakWrapsInsideTheBox) {
    DeviceContext& dc = canvas(200, 200);
    Font font(logFont("Arial", -14));
    dc.selectFont(font);
    int32_t lineHeight = dc.textMetrics().height;
    const char* text = "one two three four five six seven eight nine ten";
    // The box is three times "three " wide, which is too narrow to take the ten words in two
    // lines.
    int32_t wordWidth = dc.textExtent("three ", -1).x;
    Rect box{10, 10, 10 + 3 * wordWidth, 190};
    // DT_CALCRECT rewrites the rectangle it is given, so measuring works on a copy and the drawing
    // below still gets the original box.
    Rect measured = box;
    int height = dc.drawText(text, -1, measured, DT_WORDBREAK | DT_CALCRECT);
    // Together with the next check, that the height is a whole number of lines, this means at
    // least three lines.
    EXPECT_GT(height, 2 * lineHeight);
    EXPECT_EQ(height % lineHeight, 0);
    EXPECT_EQ(measured.bottom - measured.top, height);
    EXPECT_LE(measured.right, box.right);
    EXPECT_EQ(count(kWhite), 200 * 200);  // measuring draws nothing
    dc.setBackgroundMode(BackgroundMode::Transparent);
    EXPECT_EQ(dc.drawText(text, -1, box, DT_WORDBREAK), height);
    Rect ink = inkBounds();
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);
    EXPECT_LE(ink.bottom, box.top + height);
    // Without word breaks it is one line, clipped to the box.
    DeviceContext& one = canvas(200, 200);
    one.selectFont(font);
    Rect single = box;
    // For a single line the measured rectangle widens to the full text, here past the right edge
    // of the box.
    EXPECT_EQ(one.drawText(text, -1, single, DT_SINGLELINE | DT_CALCRECT), lineHeight);
    EXPECT_GT(single.right, box.right);
}

// Texts drawn again take their kept lines; a few texts are drawn with many flags and
// widths, so that a kept layout of another box or other flags would show. Seeded.
TEST_F(TextTest, KeptLayoutsDrawLikeFreshOnes) {
    std::mt19937 rng(29);
    // The pieces mix words with what layout treats specially: runs of blanks, tabs, single and
    // doubled ampersands, and both kinds of line break.
    const char* const pieces[] = {"note", "a", "margin", " ", " ", "  ", "\t", "&", "&&", "\r\n", "\n", "W", "ill"};
    std::vector<std::string> texts;
    // Six texts shared by 300 cases come up about fifty times each, so a text keeps returning with
    // other flags and another box.
    for (int t = 0; t < 6; ++t) {
        std::string text;
        for (int p = 0, n = 5 + int(rng() % 40); p < n; ++p) text += pieces[rng() % std::size(pieces)];
        texts.push_back(text);
    }
    const uint32_t optional[] = {DT_WORDBREAK, DT_CENTER, DT_RIGHT, DT_NOPREFIX, DT_EXPANDTABS, DT_SINGLELINE, DT_CALCRECT};
    Font font(logFont("Arial", -13));
    for (int i = 0; i < 300; ++i) {
        const std::string& text = texts[rng() % texts.size()];
        uint32_t flags = 0;
        for (uint32_t f : optional)
            if (rng() % 3 == 0) flags |= f;
        // Left and top stay below 20, right starts at 20 and bottom at 40, so the box is never
        // empty.
        const Rect box{int32_t(rng() % 20), int32_t(rng() % 20), 20 + int32_t(rng() % 150), 40 + int32_t(rng() % 100)};
        auto draw = [&](bool fast, Rect& r, int& height) {
            FastPaths::setEnabled(fast);
            DeviceContext& dc = canvas(180, 150);
            dc.selectFont(font);
            dc.setBackgroundMode(BackgroundMode::Transparent);
            r = box;
            height = dc.drawText(text.data(), int(text.size()), r, flags);
            dc.selectFont(Font::stockDefault());
            // The switch outlives this call, so it is turned on again before returning, whichever
            // path was drawn.
            FastPaths::setEnabled(true);
            return picture();
        };
        Rect general{}, fast{}, again{};
        int generalHeight = 0, fastHeight = 0, againHeight = 0;
        const std::string expected = draw(false, general, generalHeight);
        // The general path gives the expected picture. The first fast draw may meet lines kept
        // from an earlier case; the second repeats the text, box and flags just drawn.
        ASSERT_EQ(draw(true, fast, fastHeight), expected) << "case " << i << " flags " << flags;
        ASSERT_EQ(draw(true, again, againHeight), expected) << "case " << i << " flags " << flags;
        // With DT_CALCRECT nothing is drawn and the pictures agree trivially, so the heights and
        // rectangles carry the check in those cases.
        EXPECT_EQ(fastHeight, generalHeight);
        EXPECT_EQ(againHeight, generalHeight);
        EXPECT_EQ(fast.right, general.right);
        EXPECT_EQ(again.right, general.right);
        EXPECT_EQ(again.bottom, general.bottom);
    }
}

TEST_F(TextTest, LongWordStaysWholeAndLineBreaksCount) {
    DeviceContext& dc = canvas(100, 100);
    Font font(logFont("Arial", -14));
    dc.selectFont(font);
    int32_t lineHeight = dc.textMetrics().height;
    // A word wider than the box is never split: measuring widens the box to it.
    Rect box{0, 0, dc.textExtent("WWW", -1).x, 100};
    Rect r = box;
    // The nine W's take the first line although the box is three wide, and the x goes to the
    // second.
    EXPECT_EQ(dc.drawText("WWWWWWWWW x", -1, r, DT_WORDBREAK | DT_CALCRECT), 2 * lineHeight);
    EXPECT_EQ(r.right, dc.textExtent("WWWWWWWWW", -1).x);
    r = Rect{0, 0, 100, 100};
    // CR LF, a lone LF and a lone CR each end one line, which leaves a, b, c and d on four lines.
    EXPECT_EQ(dc.drawText("a\r\nb\nc\rd", -1, r, DT_CALCRECT), 4 * lineHeight);
    r = Rect{0, 0, 100, 100};
    EXPECT_EQ(dc.drawText("a\r\n\rb", -1, r, DT_CALCRECT), 3 * lineHeight);  // CR LF is one break, CR another
    r = Rect{3, 4, 100, 100};
    // Empty text has no lines, so the height is 0 and even DT_CALCRECT leaves the rectangle as it
    // was.
    EXPECT_EQ(dc.drawText("", -1, r, DT_CALCRECT), 0);
    EXPECT_EQ(r, (Rect{3, 4, 100, 100}));
}

// Regression: the tab stop position was counted in 32 bits and overflowed on a long line
// of the largest font (caught by the sanitizers).
TEST_F(TextTest, TabAfterALineWiderThanTwoToTheThirtyOnePixels) {
    DeviceContext& dc = canvas(10, 10);
    Font font(logFont("Arial", -100000));  // cut to the largest size
    dc.selectFont(font);
    // One W more than the quotient already passes INT32_MAX. With a W 1000 pixels wide, the count
    // is 2147483 + 2 and the line is 2,147,485,000 pixels, against a limit of 2,147,483,647.
    std::string text(std::string::size_type(INT32_MAX / dc.textExtent("W", 1).x + 2), 'W');
    text += "\tx";
    Rect r{0, 0, 10, 10};
    EXPECT_EQ(dc.drawText(text.c_str(), int(text.size()), r, DT_EXPANDTABS | DT_SINGLELINE | DT_CALCRECT),
              dc.textMetrics().height);
    EXPECT_EQ(r.right, INT32_MAX);  // the width saturates
}

TEST_F(TextTest, SingleLineCentredBothWays) {
    DeviceContext& dc = canvas(120, 60);
    Font font(logFont("Arial", -16));
    dc.selectFont(font);
    dc.setBackgroundColor(kBlue);
    Rect box{0, 0, 120, 60};
    Point e = dc.textExtent("Mid", -1);
    int result = dc.drawText("Mid", -1, box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // The order of the halving matters for odd heights: a text 19 high gets top 30 - 9 = 21, while
    // (60 - 19) / 2 would give 20.
    int32_t left = (120 - e.x) / 2, top = 60 / 2 - e.y / 2;  // each height halved on its own
    EXPECT_EQ(inkBounds(), (Rect{left, top, left + e.x, top + e.y}));
    // The result is the distance from the top of the box to the bottom of the text, not the text
    // height alone, because of DT_VCENTER.
    EXPECT_EQ(result, top + e.y);
}

TEST_F(TextTest, PrefixUnderlinesAndDoubleAmpersandShowsOne) {
    DeviceContext& dc = canvas(100, 40);
    Font font(logFont("Arial", -16));
    dc.selectFont(font);
    Rect r{0, 0, 100, 40};
    dc.drawText("a&&b", -1, r, DT_CALCRECT | DT_SINGLELINE);
    // textExtent takes ampersands literally, so it can state the width that drawText must reach
    // after folding the pair into one.
    EXPECT_EQ(r.right, dc.textExtent("a&b", -1).x);
    r = Rect{0, 0, 100, 40};
    dc.drawText("&ab", -1, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // With DT_NOPREFIX the ampersand is an ordinary character and adds its own width.
    EXPECT_EQ(r.right, dc.textExtent("&ab", -1).x);
}

// A line that breaks before a marked word underlines its own mark and leaves the other to
// the next line: the marks one row under each baseline, one pixel short of the character.
TEST_F(TextTest, MarksOnBothSidesOfAWordBreak) {
    DeviceContext& dc = canvas(120, 60);
    Font font(logFont("Arial", -16));
    dc.selectFont(font);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    const TextMetrics m = dc.textMetrics();
    // Wide enough for "ab cd" but not for the next word, so the break falls right before the
    // marked "ef".
    Rect box{0, 0, dc.textExtent("ab cd ", -1).x + 2, 60};
    ASSERT_EQ(dc.drawText("ab c&d &ef", -1, box, DT_WORDBREAK), 2 * m.height);
    auto inkOnRow = [&](int32_t y, int32_t x0, int32_t x1) {
        int n = 0;
        for (int32_t x = x0; x < x1; ++x) n += surface().pixel(x, y) == kBlack;
        return n;
    };
    // The columns where the d starts and ends, measured without the ampersand because it takes no
    // space in the drawn line.
    const int32_t d0 = dc.textExtent("ab c", -1).x, d1 = dc.textExtent("ab cd", -1).x;
    // For a d nine pixels wide, eight black pixels are expected on the row under the baseline.
    EXPECT_EQ(inkOnRow(m.ascent + 1, d0, d1), d1 - d0 - 1);
    const int32_t e1 = dc.textExtent("e", -1).x;
    EXPECT_EQ(inkOnRow(m.height + m.ascent + 1, 0, e1), e1 - 1);
    // The rest of the second line's row stays empty: the mark does not run on under the f, and the
    // first line's mark is not drawn again here.
    EXPECT_EQ(inkOnRow(m.height + m.ascent + 1, e1, box.right), 0);
}

// Glyphs are cut to the cell: small sizes round the cell shorter than an accent's top or a
// descender's foot.
TEST_F(TextTest, GlyphsStayInsideTheCell) {
    struct Case {
        const char* face;
        int32_t height;
        const char* text;
    };
    for (const Case& c : {Case{"Liberation Mono", -9, "\xE9"}, Case{"Arial", -6, "g"}, Case{"Arial", -7, "\xC9gj"}}) {
        SCOPED_TRACE(c.face + std::string(" ") + std::to_string(c.height));
        DeviceContext& dc = canvas(60, 40);
        Font font(logFont(c.face, c.height));
        dc.selectFont(font);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        dc.textOut(10, 10, c.text, -1);
        const Rect ink = inkBounds();
        // Without any ink the two bounds checks below would say nothing about the glyphs.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.top, 10);
        EXPECT_LE(ink.bottom, 10 + dc.textMetrics().height);
    }
}

TEST_F(TextTest, TextAlignPlacesTheCellAndUpdatesThePosition) {
    DeviceContext& dc = canvas(120, 40);
    Font font(logFont("Arial", -14));
    dc.selectFont(font);
    dc.setBackgroundColor(kBlue);
    Point e = dc.textExtent("Ab", -1);
    int32_t ascent = dc.textMetrics().ascent;
    // The point given to textOut becomes the right end of the baseline, so the cell reaches left
    // by its width and starts one ascent above y = 30.
    dc.setTextAlign(TA_RIGHT | TA_BASELINE);
    dc.textOut(100, 30, "Ab", 2);
    EXPECT_EQ(inkBounds(), (Rect{100 - e.x, 30 - ascent, 100, 30 - ascent + e.y}));
    DeviceContext& cp = canvas(120, 40);
    cp.selectFont(font);
    // With TA_UPDATECP the text starts at the current position and the coordinates passed to
    // textOut are ignored. Each call moves the position right by the text's width, so two calls
    // from x = 5 end at 5 + 2 * e.x with y unchanged.
    cp.setTextAlign(TA_UPDATECP);
    cp.moveTo(5, 5);
    cp.textOut(0, 0, "Ab", 2);
    cp.textOut(0, 0, "Ab", 2);
    EXPECT_EQ(cp.currentPosition(), (Point{5 + 2 * e.x, 5}));
}

TEST_F(TextTest, MonochromeTargetsDrawTheSameGlyphs) {
    Font font(logFont("Arial", -20));
    DeviceContext& dc = canvas(60, 30);
    dc.selectFont(font);
    dc.textOut(1, 1, "Rg", 2);
    Bitmap mono(60, 30, 1);
    // Whole pictures are compared, so the one-bit bitmap needs the same white ground as the
    // canvas.
    mono.fill(kWhite);
    DeviceContext mdc(mono);
    mdc.selectFont(font);
    mdc.textOut(1, 1, "Rg", 2);
    EXPECT_EQ(picture(mono), picture());
}

// Texts in UTF-8 (code page 65001): a sequence is one character, measured and drawn
// whole, never split by a line break, and a character the face lacks is drawn from a
// face that has it.
class Utf8TextTest : public GdiTest {
protected:
    void SetUp() override { kernel::setTextCodePage(kernel::CodePage::utf8); }
    void TearDown() override {
        // The code page is shared state that outlasts the test. Left at UTF-8, it would change how
        // other tests' single bytes, such as \x80 for the euro sign, are read.
        kernel::setTextCodePage(kernel::CodePage::windows1252);
        GdiTest::TearDown();
    }
    // Counts the pixels of an 80 by 40 canvas that are no longer white after drawing the text, a
    // rough fingerprint for telling glyphs apart.
    int inkOf(const char* text) {
        DeviceContext& dc = canvas(80, 40);
        Font font(logFont("Arial", -24));
        dc.selectFont(font);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        dc.textOut(4, 4, text, -1);
        dc.selectFont(Font::stockDefault());
        return 80 * 40 - count(kWhite);
    }
};

TEST_F(Utf8TextTest, OtherScriptsDrawFromAFaceThatHasThem) {
    const int han = inkOf("\xE6\x97\xA5");          // 日, which Liberation Sans lacks
    const int missing = inkOf("\xEE\x80\x80");      // a private character no face has
    EXPECT_GT(han, 40);
    // A character drawn as the missing-glyph box would have the same pixel count as the private
    // one, so differing counts show that a real glyph was found.
    EXPECT_NE(han, missing) << "drawn as the missing-glyph box";
    EXPECT_GT(inkOf("\xD0\x96"), 20);                // Ж, from the face itself
}

TEST_F(Utf8TextTest, ASequenceIsOneCharacterAndNeverSplit) {
    DeviceContext& dc = canvas(200, 200);
    Font font(logFont("Arial", -16));
    dc.selectFont(font);
    // The literal is cut before the d because d is a hex digit and would otherwise be read as part
    // of the \xB3 escape. The seven bytes make four characters.
    const char* polish = "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // Łódź
    EXPECT_EQ(dc.textExtent(polish, -1).x, dc.textExtent("\xC5\x81", -1).x + dc.textExtent("\xC3\xB3", -1).x +
                                                dc.textExtent("d", -1).x + dc.textExtent("\xC5\xBA", -1).x);
    // However narrow the box, every line holds whole characters.
    const std::string text = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xC5\x81\xC3\xB3" "d\xC5\xBA\xC5\xBA";
    // A width of 1 is less than any of these characters, so it tempts the layout to split inside a
    // sequence.
    for (const int64_t width : {1, 20, 40}) {
        const std::vector<TextLine> lines = TextLayout::layout(*font.instance(), text.data(), text.size(), DT_WORDBREAK, width);
        std::string joined;
        for (const TextLine& l : lines) {
            EXPECT_FALSE(l.text.empty()) << width;
            bool whole = true;
            char32_t c = 0;
            // nextUtf8 stands left of && so that it still runs after a failure; with the operands
            // swapped, `at` would stop advancing and the loop would not end.
            for (size_t at = 0; at < l.text.size();) whole = kernel::nextUtf8(l.text, at, c) && whole;
            EXPECT_TRUE(whole) << width << ": " << l.text;
            joined += l.text;
        }
        // The expected string is the input without its space, which the line break swallows. Any
        // other byte lost, repeated or reordered would show here.
        EXPECT_EQ(joined, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xC5\x81\xC3\xB3" "d\xC5\xBA\xC5\xBA") << width;
    }
    dc.selectFont(Font::stockDefault());
}

}  // namespace
}  // namespace vellum::gdi::test
