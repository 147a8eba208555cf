/*
 * Checks how notes and labels are read from and written to one-line records, and where a new
 * object's defaults come from. A record is a tag such as [NOTES], numbers parted by blanks, then a
 * face name and a text, each opened by \a; the constructor takes what follows the tag, while
 * ToRecord() writes the whole. An object built without a payload reads the settings, so these must
 * be written before it is made.
 */
#include "TextFixture.h"

#include "text/ALabel.h"
#include "text/ANotes.h"

#include <cstring>

namespace vellum::test {
namespace {

using TextRecords = TextFixture;

// A payload as the kinds write it after their tag.
std::string payload(const std::string& record)
{
    // Cuts after the first ']', which ends the tag, so a later one in the text does no harm. If
    // there is none, npos + 1 wraps to 0 and the whole record comes back.
    return record.substr(record.find(']') + 1);
}

TEST_F(TextRecords, NoteRecordHasTheFieldsInOrderAndLineFeedsAsOne)
{
    // The three colours are hexadecimal, the other numbers decimal. \x01 stands for a line feed,
    // since the record itself must stay on one line.
    ANotes note(" 1 10 20 100 50 FFFF 80FF 123456 -13 5 0 0 700 1 0 1 0 3 2 1 34 \aCourier New\aone\x01two\x01three");
    EXPECT_EQ(note.iconic, 1);
    EXPECT_EQ((std::array<int32_t, 4>{note.left, note.top, note.width, note.height}),
              (std::array<int32_t, 4>{10, 20, 100, 50}));
    EXPECT_EQ(note.backColor, 0xFFFFu);
    EXPECT_EQ(note.textFields.textBackColor, 0x80FFu);
    EXPECT_EQ(note.textFields.textColor, 0x123456u);
    const gdi::LogFont& f = note.textFields.fontDescription;
    EXPECT_EQ((std::array<int32_t, 5>{f.height, f.width, f.escapement, f.orientation, f.weight}),
              (std::array<int32_t, 5>{-13, 5, 0, 0, 700}));
    EXPECT_EQ((std::array<int, 8>{f.italic, f.underline, f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision,
                                  f.quality, f.pitchAndFamily}),
              (std::array<int, 8>{1, 0, 1, 0, 3, 2, 1, 34}));
    EXPECT_STREQ(f.faceName, "Courier New");
    EXPECT_STREQ(note.GetText(), "one\ntwo\nthree");
    EXPECT_EQ(note.ToRecord(),
              "[NOTES] 1 10 20 100 50 FFFF 80FF 123456 -13 5 0 0 700 1 0 1 0 3 2 1 34 \aCourier New\aone\x01two\x01three");
}

TEST_F(TextRecords, RecordsOfBothKindsRoundTrip)
{
    struct Case {
        const char* text;
    };
    // The last text holds an \a of its own: only the first two in a record divide it, later ones
    // are text.
    const Case cases[] = {{"Memo"}, {""}, {"first\nsecond\n"}, {"Caf\xe9 a|b {x} ~\tend"}, {"bell \a inside"}};
    for (const Case& c : cases) {
        ANotes note(" 0 1 2 3 4 FF 0 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\a");
        note.SetText(c.text);
        const std::string noteRecord = note.ToRecord();
        EXPECT_EQ(noteRecord.find('\n'), std::string::npos) << c.text;
        EXPECT_STREQ(ANotes(payload(noteRecord)).GetText(), c.text);

        ALabel label(" 0 1 2 3 4 FF 0 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\a");
        label.SetText(c.text);
        const std::string labelRecord = label.ToRecord();
        // A line feed never ends a label's record early.
        EXPECT_EQ(labelRecord.find('\n'), std::string::npos) << c.text;
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        EXPECT_EQ(labelRecord.rfind("[LABEL] ", 0), 0u);
        ALabel back(payload(labelRecord));
        EXPECT_STREQ(back.GetText(), c.text);
        EXPECT_EQ(back.ToRecord(), labelRecord);
    }
}

TEST_F(TextRecords, FaceNamesKeepToThirtyOneCharacters)
{
    // The face name array has 32 bytes, one of them for the closing zero.
    const std::string exact(31, 'F');
    ANotes fits(" 0 1 2 3 4 FF 0 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \a" + exact + "\atext");
    EXPECT_EQ(std::string(fits.textFields.fontDescription.faceName), exact);
    EXPECT_STREQ(fits.GetText(), "text");

    const std::string longFace(45, 'G');
    // The 14 surplus characters are skipped and don't spill into the text, which still begins
    // after the second \a.
    ALabel cut(" 0 1 2 3 4 FF 0 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \a" + longFace + "\athe text");
    EXPECT_EQ(std::string(cut.textFields.fontDescription.faceName), std::string(31, 'G'));
    EXPECT_STREQ(cut.GetText(), "the text");
    EXPECT_EQ(payload(cut.ToRecord()), " 0 1 2 3 4 FF 0 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \a" + std::string(31, 'G') + "\athe text");

    writeSettings("[Notes]\nFONTNAME=" + std::string(60, 'N') + "\n[Label]\nFONTNAME=" + exact + "\n");
    ANotes fromSettings;
    EXPECT_EQ(std::string(fromSettings.textFields.fontDescription.faceName), std::string(31, 'N'));
    EXPECT_EQ(fromSettings.textFields.fontDescription.height, 16); // the field after the name is intact
    ALabel labelFromSettings;
    EXPECT_EQ(std::string(labelFromSettings.textFields.fontDescription.faceName), exact);
}

TEST_F(TextRecords, DamagedPayloadsReadWhatTheyHold)
{
    struct Case {
        const char* payload;
        int32_t width;
        const char* face;
        const char* text;
    };
    // With x in front, the 3 is not taken as the width, yet name and text are still found by their
    // \a. A number too big for the field keeps its low 32 bits: 99999999999 - 23 * 4294967296 =
    // 1215752191.
    const Case cases[] = {
        {"", 0, "", ""},
        {" 0 5 5", 0, "", ""},
        {" 0 5 5 70 \aTimes", 70, "Times", ""},
        {" x 1 2 3 \aA\aB", 0, "A", "B"},
        {" 0 1 2 3 4 FF 0 0 16 0 0 0 0 999 -1 0 0 0 0 0 0 \aA\a\a\a", 3, "A", "\a\a"},
        {" 0 1 2 99999999999 4 \a\a", 1215752191, "", ""},
    };
    for (const Case& c : cases) {
        ANotes note(c.payload);
        EXPECT_EQ(note.width, c.width) << c.payload;
        EXPECT_STREQ(note.textFields.fontDescription.faceName, c.face) << c.payload;
        EXPECT_STREQ(note.GetText(), c.text) << c.payload;
        // Loading sets these two even when the payload breaks off early; a note made from the
        // settings has complete at 0.
        EXPECT_EQ(note.complete, 1);
        EXPECT_EQ(note.fillMode, 2);
    }
    ANotes bytes(" 0 1 2 3 4 FF 0 0 16 0 0 0 0 999 -1 0 0 0 0 0 0 \aA\a");
    // Byte fields keep the low 8 bits: 999 - 3 * 256 = 231, and -1 becomes 255.
    EXPECT_EQ(bytes.textFields.fontDescription.italic, 999 & 0xFF);
    EXPECT_EQ(bytes.textFields.fontDescription.underline, 0xFF);
}

TEST_F(TextRecords, SettingsGiveEachKindItsDefaults)
{
    writeSettings("[Rectangle]\nPENWIDTH=3\nPENSTYLE=2\nFORECOLOR=255\nPATTERN=4\n");
    ANotes note;
    EXPECT_EQ(note.backColor, 0x00FFFFu);
    EXPECT_EQ(note.textFields.textBackColor, 0x00FFFFu);
    EXPECT_EQ(note.textFields.textColor, 0u);
    EXPECT_EQ(note.fillMode, 2);
    EXPECT_EQ(note.pattern, 100);          // Notes' own PATTERN default
    EXPECT_EQ(note.penWidth, 1);           // Notes' own PENWIDTH default
    EXPECT_EQ(note.foreColor, 0xFFu);      // no FORECOLOR key: the rectangle's
    EXPECT_STREQ(note.GetText(), "Memo");
    EXPECT_STREQ(note.textFields.fontDescription.faceName, "Arial");
    EXPECT_EQ(note.textFields.fontDescription.height, 16);
    EXPECT_EQ(note.complete, 0);
    EXPECT_EQ(note.iconic, 0);

    ALabel label;
    EXPECT_EQ(label.backColor, 0x8000FFu);
    EXPECT_EQ(label.textFields.textBackColor, 0x8000FFu);
    EXPECT_STREQ(label.GetText(), "Label");

    // A record takes pen width, style, foreground colour and pattern from "Rectangle".
    ANotes loaded(" 0 1 2 3 4 FF 0 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\atext");
    // A record has no fields for these four. The note made from the settings above got 1 and 100
    // for pen width and pattern, so the two ways of making a note differ here.
    EXPECT_EQ((std::array<int32_t, 4>{loaded.penWidth, loaded.penStyle, loaded.pattern, int32_t(loaded.foreColor)}),
              (std::array<int32_t, 4>{3, 2, 4, 255}));

    // Settings hold colours in decimal where records use hex: 65280 is 0x00FF00.
    writeSettings("[Notes]\nBACKCOLOR=255\nFONTCOLOR=65280\nFONTHEIGHT=30\nTEXT256=" + std::string(300, 't') +
                  "\nPENSTYLE=4\nTRANSPARENT=7\n[Label]\nTEXT256=Hello\n");
    ANotes custom;
    EXPECT_EQ(custom.backColor, 255u);
    EXPECT_EQ(custom.textFields.textColor, 65280u);
    EXPECT_EQ(custom.textFields.fontDescription.height, 30);
    // The text from the settings is cut: 255 of the 300 characters are kept.
    EXPECT_EQ(std::string(custom.GetText()), std::string(255, 't'));
    // The PENSTYLE of 4 is not taken over and ends as 0; a TRANSPARENT of 7 ends as fill mode 1.
    EXPECT_EQ(custom.penStyle, 0);
    EXPECT_EQ(custom.fillMode, 1);
    EXPECT_STREQ(ALabel().GetText(), "Hello");
}

} // namespace
} // namespace vellum::test
