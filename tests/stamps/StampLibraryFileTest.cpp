/*
 * Checks the text form of the stamp library and the expansion of the fields in stamp texts,
 * without any dialog. A library is a count line and then one line a stamp: type and name, then
 * text or path, and for a text stamp also the face name and a last field with the hexadecimal
 * colour and the font's numbers. Parser and formatter are mostly given strings directly; the disk
 * is used where a failed write has to leave the old file. The code page, the test clock and the
 * failing replace step are set through global calls, so they are put back after use.
 */
#include "stamps/StampLibraryFile.h"
#include "stamps/StampText.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/FileReplace.h"
#include "platform/kernel/TextMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vellum::test {
namespace {

// Leaves the colour at its initial 0 and takes the default font, so such a stamp's line ends in "0
// -13 0 0 0 400 0 0 0 0 3 2 1 18".
StampEntry textStamp(const char* name, const char* text)
{
    StampEntry e;
    e.stampType = stampType::text;
    e.stampName.assign(name);
    e.stampText.assign(text);
    e.font = newTextStampFont();
    return e;
}

TEST(StampLibraryFile, ATextStampLineIsAsTheFormatGivesIt)
{
    StampLibraryContents contents;
    contents.stamps.push_back(textStamp("NOW", "%D"));
    StampEntry image;
    image.stampType = stampType::image;
    image.stampName.assign("SIGNATURE");
    image.stampText.assign("/home/ann/My Scans/sig.png");
    contents.stamps.push_back(image);
    StampEntry gone = textStamp("GONE", "x");
    // A deleted stamp stays in memory but gets no line and is not counted: three entries are
    // written as a count of 2.
    gone.stampType = stampType::deleted;
    contents.stamps.push_back(gone);
    EXPECT_EQ(formatStampLibrary(contents), "2\n"
                                            "1 NOW\a%D\aTimes New Roman\a0 -13 0 0 0 400 0 0 0 0 3 2 1 18\n"
                                            "0 SIGNATURE\a/home/ann/My Scans/sig.png\n");
    // The formatter ends lines with a line feed alone; the carriage return is added by the
    // conversion to the file's bytes.
    EXPECT_EQ(kernel::toTextModeBytes(formatStampLibrary(contents)).substr(0, 3), "2\r\n");
}

TEST(StampLibraryFile, WritingAndReadingGiveTheSameStamps)
{
    StampLibraryContents contents;
    StampEntry odd = textStamp("ODD", "Received %D %T");
    // The values differ from the defaults, so a column that is dropped or swapped shows up after
    // reading back.
    odd.textColor = 0xABCDEF;
    odd.font.italic = 255;
    odd.font.underline = 1;
    // Like the 255 above, 200 does not fit a signed byte, so reading it as one would give a
    // negative number.
    odd.font.charSet = 200;
    odd.font.weight = 700;
    odd.setFaceName("DejaVu Sans");
    contents.stamps.push_back(odd);
    const StampLibraryContents back = parseStampLibrary(formatStampLibrary(contents));
    ASSERT_EQ(back.stamps.size(), 1u);
    EXPECT_TRUE(sameStamp(back.stamps[0], odd));
    EXPECT_EQ(back.stamps[0].font.italic, 255);
    EXPECT_EQ(back.stamps[0].font.charSet, 200);
}

// Outside files: every field stays within its record field, nothing spills.
TEST(StampLibraryFile, DamagedAndOverlongLinesAreCutAtTheirFields)
{
    const std::string longName(80, 'N');
    const std::string longText(150, 't');
    const std::string longFace(40, 'f');
    const std::string text = "5\n"
                             "1 " + longName + "\a" + longText + "\a" + longFace + "\aFF 20 0 0 0 400 300 1 0 0 3 2 1 18\n"
                             "0 PIC\a" + longText + "\n"
                             "1 SHORT\n"     // no separators at all
                             "7 ODDTYPE\aabc\aArial\a1 2\n"; // another type, short numbers; then one missing entry
    const StampLibraryContents c = parseStampLibrary(text);
    ASSERT_EQ(c.stamps.size(), 4u); // the count promised 5: reading ends at the missing one
    // The fields take 49 bytes of the name's 80, 99 of the text's 150 and 31 of the face's 40.
    // What is cut off does not run into the next field.
    EXPECT_EQ(c.stamps[0].stampName.view(), longName.substr(0, 49));
    EXPECT_EQ(c.stamps[0].stampText.view(), longText.substr(0, 99));
    EXPECT_EQ(c.stamps[0].faceName(), longFace.substr(0, 31));
    EXPECT_EQ(c.stamps[0].textColor, 0xFFu);
    EXPECT_EQ(c.stamps[0].font.height, 20);
    // 300 is 256 + 44, so 44 remains.
    EXPECT_EQ(c.stamps[0].font.italic, 300 & 0xFF); // the low 8 bits
    EXPECT_EQ(c.stamps[0].font.underline, 1);
    EXPECT_EQ(c.stamps[1].stampType, stampType::image);
    EXPECT_EQ(c.stamps[1].stampText.view(), longText.substr(0, 99));
    // Without a separator the whole rest of the line is the name, and the text stays empty.
    EXPECT_EQ(c.stamps[2].stampName.view(), "SHORT");
    EXPECT_TRUE(c.stamps[2].stampText.empty());
    // The unknown type 7 is read as a text stamp. Its last field "1 2" gives colour 1 and height
    // 2, and the numbers that are not there become 0.
    EXPECT_EQ(c.stamps[3].stampType, stampType::text);
    EXPECT_EQ(c.stamps[3].textColor, 1u);
    EXPECT_EQ(c.stamps[3].font.height, 2);
    EXPECT_EQ(c.stamps[3].font.weight, 0);
}

// In a UTF-8 layer an overlong name, text or face is cut before the character that would
// cross its field's limit, never inside it; a single-byte page cuts at the limit.
TEST(StampLibraryFile, UnderUtf8FieldsAreCutAtWholeCharacters)
{
    const std::string e = "\xC3\xA9";               // é, two bytes
    const std::string euro = "\xE2\x82\xAC";       // €, three
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, four
    // The limit of 49 falls between the two bytes of the last character. UTF-8 therefore keeps 48
    // bytes, while the single-byte page keeps 49, with half of that pair. Text goes from 100 to 97
    // or 99 and face from 32 to 28 or 31 in the same way.
    const std::string name = std::string(48, 'N') + e;     // 50 bytes for 49
    const std::string text = std::string(97, 't') + euro;  // 100 for 99
    const std::string face = std::string(28, 'f') + clef;  // 32 for 31
    const std::string line = "1\n1 " + name + "\a" + text + "\a" + face + "\aFF 20 0 0 0 400 0 0 0 0 0 0 0 0\n";
    struct Case {
        int32_t codePage;
        size_t name, text, face;
    };
    for (const Case& c : {Case{kernel::CodePage::utf8, 48, 97, 28}, Case{kernel::CodePage::windows1252, 49, 99, 31}}) {
        // Has to come before the parsing, because the fields are cut while the lines are read.
        kernel::setTextCodePage(c.codePage);
        const StampLibraryContents read = parseStampLibrary(line);
        ASSERT_EQ(read.stamps.size(), 1u);
        EXPECT_EQ(read.stamps[0].stampName.view(), name.substr(0, c.name)) << c.codePage;
        EXPECT_EQ(read.stamps[0].stampText.view(), text.substr(0, c.text)) << c.codePage;
        EXPECT_EQ(read.stamps[0].faceName(), face.substr(0, c.face)) << c.codePage;
    }
    kernel::setTextCodePage(kernel::CodePage::windows1252);
    // A field's time and date fields expanded past the limit are cut the same way.
    kernel::setTextCodePage(kernel::CodePage::utf8);
    // The text has 3 + 2 + 2 = 7 bytes for a limit of 6, so the second two-byte character goes
    // completely and 5 bytes remain.
    EXPECT_EQ(ExpandStampText(std::string(3, 'x') + e + e, 6), std::string(3, 'x') + e);
    kernel::setTextCodePage(kernel::CodePage::windows1252);
}

TEST(StampLibraryFile, NonsenseGivesAnEmptyLibrary)
{
    // The third text has a stamp line behind a count that is no number. Without a readable count
    // no line is taken as a stamp.
    for (const char* text : {"", "x", "x\n1 A\aB\aC\a0", "\n\n"})
        EXPECT_TRUE(parseStampLibrary(text).stamps.empty()) << text;
}

// A line that does not read, or a count lower than the lines, hides none of the stamps
// behind it; the line is kept as it is, last, and every stamp is written back.
TEST(StampLibraryFile, ACorruptLineOrALowCountHidesNoStamp)
{
    // The count says 2, but three lines are readable, one is not and one is blank.
    const std::string text = "2\n"
                             "0 A\a/a.png\n"
                             "NO TYPE\aon this line\n"
                             "0 B\a/b.png\n"
                             "\n"
                             "0 C\a/c.png\n";
    const StampLibraryContents c = parseStampLibrary(text);
    ASSERT_EQ(c.stamps.size(), 3u);
    EXPECT_EQ(c.stamps[2].stampName.view(), "C");
    EXPECT_EQ(c.unreadLines, std::vector<std::string>{"NO TYPE\aon this line"});
    const std::string written = formatStampLibrary(c);
    // The count written is 4, three stamps and the unread line. The blank line is dropped.
    EXPECT_EQ(written, "4\n0 A\a/a.png\n0 B\a/b.png\n0 C\a/c.png\nNO TYPE\aon this line\n");
    // Reading the result again finds the same three stamps, so saving repeatedly loses none of
    // them.
    EXPECT_EQ(parseStampLibrary(written).stamps.size(), 3u);
    EXPECT_EQ(parseStampLibrary("-3\n1 A\aB\aC\a0").stamps.size(), 1u) << "a count below the lines";
}

TEST(StampLibraryFile, EntriesBeyondAHundredAreKeptAsTheyAre)
{
    std::string text = "102\n";
    for (int i = 0; i < 102; ++i)
        text += "0 S" + std::to_string(i) + "\a/p" + std::to_string(i) + ".png\n";
    // The first 100 lines become stamps and the last two are kept as plain lines. Writing puts
    // them back behind the stamps and counts them too, so the text comes out unchanged with its
    // 102.
    const StampLibraryContents c = parseStampLibrary(text);
    EXPECT_EQ(c.stamps.size(), 100u);
    EXPECT_EQ(c.extraLines.size(), 2u);
    EXPECT_EQ(formatStampLibrary(c), text);
}

TEST(StampLibraryFile, AFailedWriteLeavesTheOldFile)
{
    // mkdtemp writes the folder's real name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/vellum-stamplib-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/stamps.lib";
    std::ofstream(path, std::ios::binary) << "1\r\n0 OLD\a/old.png\r\n";
    StampLibraryContents contents;
    contents.stamps.push_back(textStamp("NEW", "x"));
    for (kernel::ReplaceStep step : {kernel::ReplaceStep::CreateTemporary, kernel::ReplaceStep::Write,
                                     kernel::ReplaceStep::Flush, kernel::ReplaceStep::Rename}) {
        kernel::failReplaceStepForTesting(step);
        EXPECT_FALSE(writeStampLibraryFile(path, contents));
        // Cleared in each round, so that only the chosen step fails and the write after the loop
        // can succeed.
        kernel::failReplaceStepForTesting(std::nullopt);
        EXPECT_EQ(*kernel::readBinaryFile(path), "1\r\n0 OLD\a/old.png\r\n");
        // The one entry in the folder is the library itself.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pattern), {}), 1) << "a temporary file stayed";
    }
    EXPECT_TRUE(writeStampLibraryFile(path, contents));
    EXPECT_EQ(readStampLibraryFile(path)->stamps[0].stampName.view(), "NEW");
    std::filesystem::remove_all(pattern);
}

class StampTextTest : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed assertion, so the fixed time does not reach later
    // tests.
    void TearDown() override { kernel::setTestClock(std::nullopt); }
};

TEST_F(StampTextTest, TimeAndDateFieldsComeFromTheClock)
{
    kernel::setTestClock(kernel::LocalTime{2024, 3, 5, 9, 7, 30, 2});
    const std::pair<const char*, const char*> cases[] = {
        {"Received %D %T", "Received 03/05/2024 09:07"},
        {"100%", "100%"},
        {"%x%%T", "%x%09:07"},
        {"%t %d", "%t %d"}, // the letters are upper case
        {"", ""},
    };
    // An unknown field and a percent sign at the end are copied as they are. A doubled percent
    // sign is no escape: in "%x%%T" the first one of the pair stays and the second still begins
    // %T.
    for (const auto& [source, expanded] : cases)
        EXPECT_EQ(ExpandStampText(source, 99), expanded) << source;
    // Six dates of 10 characters behind 40 letters make 100, and the last character is cut.
    EXPECT_EQ(ExpandStampText(std::string(40, 'x') + "%D%D%D%D%D%D", 99).size(), 99u);
}

// %L and %l write the date and time as the person's locale does (here the suite's C.UTF-8:
// the month/day/year and the hours with seconds), apart from the stored %D and %T.
TEST_F(StampTextTest, LocaleFieldsWriteTheDateAndTimeOfTheLocale)
{
    kernel::setTestClock(kernel::LocalTime{2024, 3, 5, 9, 7, 30, 2});
    const std::string date = ExpandStampText("Paid %L", 99);
    const std::string time = ExpandStampText("at %l", 99);
    EXPECT_EQ(date.find('%'), std::string::npos) << date;
    // Only month and day are compared, because a locale may write the year with two digits or
    // four.
    EXPECT_NE(date.find("03/05/"), std::string::npos) << date;
    EXPECT_NE(time.find("09:07:30"), std::string::npos) << time;
    // The first date alone is longer than 5, so the cut falls inside an expanded field.
    EXPECT_EQ(ExpandStampText("%L%l%L", 5).size(), 5u) << "cut to the field like the other fields";
}

} // namespace
} // namespace vellum::test
