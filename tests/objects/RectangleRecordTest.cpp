/*
 * Checks how ARectangle gets its state from a record payload or from the settings file, and how
 * ToRecord writes it back. Values from a record are stored unchanged, while pen style, fill mode
 * and pattern from the settings pass through mappings that replace unknown values. Both ways start
 * from defaults, so whatever is not supplied stays defined.
 */
#include "ObjectFixture.h"

#include "objects/box/ARectangle.h"

namespace vellum::test {
namespace {

using RectangleRecord = ObjectFixture;

TEST_F(RectangleRecord, RoundTripWritesUpperCaseHexColours)
{
    const char* payloads[] = {
        "10 20 30 40 3 2 2 4 FF FFFFFF",
        "-5 -6 0 0 0 4 200 100 ABCDEF 0",
        "-2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 FFFFFFFF FFFFFFFF",
    };
    for (const char* payload : payloads) {
        ARectangle r(payload);
        const std::string text = r.ToRecord();
        EXPECT_EQ(text, std::string("[RECTANGLE] ") + payload);
        EXPECT_LE(text.size(), ARectangle::maxRecordLength);
        // The prefix "[RECTANGLE] " is 12 characters long and the constructor takes only what
        // follows it. The longest text here has 125 characters: 12, eight numbers of 11, two
        // colours of 8 and nine blanks.
        ARectangle again(std::string_view(text).substr(12));
        EXPECT_EQ(again.ToRecord(), text);
    }
    EXPECT_EQ(ARectangle("1 2 3 4 1 0 1 100 ff abcdef").ToRecord(), "[RECTANGLE] 1 2 3 4 1 0 1 100 FF ABCDEF");
}

TEST_F(RectangleRecord, RecordValuesAreTakenAsTheyStand)
{
    ARectangle r("10 20 30 40 7 4 9 66 1234 5678");
    EXPECT_EQ(r.penWidth, 7);
    EXPECT_EQ(r.penStyle, 4); // MapPenStyle would give 0
    EXPECT_EQ(r.fillMode, 9);
    EXPECT_EQ(r.pattern, 66);
    EXPECT_EQ(r.foreColor, 0x1234u);
    EXPECT_EQ(r.backColor, 0x5678u);
    EXPECT_EQ(r.complete, 1);
    EXPECT_EQ(r.creating, 0);
    EXPECT_EQ(r.handleCount, 4);
    // The handle starts 2 pixels beyond the far edges, 43 + 2 = 45 and 63 + 2 = 65, and is 10
    // pixels wide.
    EXPECT_EQ(r.handles[2], (gdi::Rect{45, 65, 55, 75})); // laid out: h = 3, R = 43, B = 63
    for (gdi::ColorRef c : r.customColors)
        EXPECT_EQ(c, 0xFFFFFFu);
}

// Reading stops at the first field that does not scan. In "10 20 x 40 5" the 40 and 5 are
// therefore ignored, and after the bad colour GG the 12 does not reach backColor.
TEST_F(RectangleRecord, ShortOrDamagedPayloadsKeepTheDefaults)
{
    struct Case { const char* payload; const char* record; };
    const Case cases[] = {
        {"", "[RECTANGLE] 0 0 0 0 1 0 1 100 0 FFFFFF"},
        {"10 20", "[RECTANGLE] 10 20 0 0 1 0 1 100 0 FFFFFF"},
        {"10 20 30 40 5 1 2 3 FF", "[RECTANGLE] 10 20 30 40 5 1 2 3 FF FFFFFF"},
        {"10 20 x 40 5", "[RECTANGLE] 10 20 0 0 1 0 1 100 0 FFFFFF"},
        {"10 20 30 40 5 1 2 3 GG 12", "[RECTANGLE] 10 20 30 40 5 1 2 3 0 FFFFFF"},
        {"99999999999999999999 1 2 3", "[RECTANGLE] 1661992959 1 2 3 1 0 1 100 0 FFFFFF"}, // low 32 bits
        {"1 2 3 4 1 0 1 100 0 0 trailing words", "[RECTANGLE] 1 2 3 4 1 0 1 100 0 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ARectangle(c.payload).ToRecord(), c.record) << '"' << c.payload << '"';
    // A payload without a terminator is read only within its length.
    const char bytes[] = {'1', '2', ' ', '3', '4'};
    // Four characters end after the 3, so top is 3 and not 34.
    EXPECT_EQ(ARectangle(std::string_view(bytes, 4)).left, 12);
    EXPECT_EQ(ARectangle(std::string_view(bytes, 4)).top, 3);
}

TEST_F(RectangleRecord, SettingsConstructorReadsTheRectangleSectionWithMappings)
{
    // An object built from settings is not yet complete, unlike one read from a record.
    ARectangle defaults;
    EXPECT_EQ(defaults.penWidth, 1);
    EXPECT_EQ(defaults.penStyle, 0);
    EXPECT_EQ(defaults.foreColor, 0u);
    EXPECT_EQ(defaults.backColor, 0xFFFFFFu);
    EXPECT_EQ(defaults.fillMode, 1);
    EXPECT_EQ(defaults.pattern, 100);
    EXPECT_EQ(defaults.complete, 0);
    EXPECT_EQ(defaults.handleCount, 4);

    // The section name is matched without regard to case, and the pen width of the other section
    // must not be picked up.
    writeSettings("[rectangle]\nPENWIDTH=6\nPENSTYLE=4\nFORECOLOR=255\nBACKCOLOR=65535\nTRANSPARENT=200\nPATTERN=9\n"
                  "[Ellipse]\nPENWIDTH=9\n");
    ARectangle r;
    EXPECT_EQ(r.penWidth, 6);
    EXPECT_EQ(r.penStyle, 0); // 4 maps to 0
    EXPECT_EQ(r.foreColor, 255u);
    EXPECT_EQ(r.backColor, 65535u);
    EXPECT_EQ(r.fillMode, 200);
    EXPECT_EQ(r.pattern, 100); // 9 maps to 100

    writeSettings("[Rectangle]\nPENSTYLE=6\nTRANSPARENT=3\nPATTERN=5\n"); // read anew by every constructor
    ARectangle again;
    EXPECT_EQ(again.penStyle, 6);
    // TRANSPARENT=3 is not a known fill mode and becomes 1.
    EXPECT_EQ(again.fillMode, 1);
    EXPECT_EQ(again.pattern, 5);
}

TEST_F(RectangleRecord, ForeColorFromTheSettingsPaintsRed)
{
    // A colour holds red in its low byte, so decimal 255 is pure red.
    writeSettings("[Rectangle]\nFORECOLOR=255\n");
    ARectangle r;
    r.BeginCreate(10, 10);
    r.EndCreate(60, 40);
    r.Paint(nullptr);
    EXPECT_EQ(surface().pixel(10, 10), 0x0000FFu);
    // EndCreate's far edge is exclusive, so the bottom pen row is 39. The default fill is hollow,
    // which leaves only the outline red.
    EXPECT_EQ(surface().pixel(30, 39), 0x0000FFu);
}

} // namespace
} // namespace vellum::test
