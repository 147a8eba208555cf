// vellum through its real command line, on small containers and pictures made here.
#include "CliFixture.h"

#include <tiffio.h>

#include <cairo.h>

namespace {

using namespace clitest;

// ---- containers ----------------------------------------------------------------------

TEST_F(CliTest, AddThenListRecordsAndCheck)
{
    const std::string file = path("letter.tif.vlm");
    // add prints the new record's index on its page, not in the file: 0, then 1 on page 1, and 0
    // again for the first record of page 4.
    EXPECT_EQ(vellum({"add", file, "-p", "1", "rectangle", "10", "20", "100", "60", "2", "0", "1", "100", "#FF0000"}).out,
              "0\n");
    EXPECT_EQ(vellum({"add", file, "-p", "1", "rectangle", "5", "5", "1", "1"}).out, "1\n");
    // The two ways of writing a colour differ in byte order. #FF0000 is red, green, blue and is
    // stored as FF. 0xFF0000 is taken as the stored value itself, whose low byte is red, so list
    // shows it as #0000FF.
    EXPECT_EQ(vellum({"add", file, "-p", "4", "line", "1", "2", "30", "40", "3", "0", "0xFF0000"}).out, "0\n");

    const Outcome list = vellum({"list", file});
    EXPECT_EQ(list.status, 0) << list.err;
    // list gives corners where the command line gave a size: x 10 and width 100 end at 110, y 20
    // and height 60 at 80. The second rectangle was added with four values, so its black fore and
    // white back are add's defaults.
    EXPECT_EQ(list.out, file + ": 2 pages\n"
                               "page 1: 2 annotations\n"
                               "    0  rectangle 10,20 to 110,80  fore #FF0000  back #FFFFFF\n"
                               "    1  rectangle 5,5 to 6,6  fore #000000  back #FFFFFF\n"
                               "page 4: 1 annotation\n"
                               "    0  line      1,2 to 30,40  line #0000FF\n");

    const Outcome records = vellum({"records", file, "-p", "1"});
    // With -p the records come without the "page 1:" heading that PageOperations sees when all
    // pages are printed. The second record shows the defaults written out: pen 1 0, fill mode 1,
    // pattern 100, colours 0 and FFFFFF.
    EXPECT_EQ(records.out, "[RECTANGLE] 10 20 100 60 2 0 1 100 FF FFFFFF\n[RECTANGLE] 5 5 1 1 1 0 1 100 0 FFFFFF\n");
    const Outcome check = vellum({"check", file});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, file + ": sound: 2 pages, 3 records\n");

    const Outcome json = vellum({"list", file, "--json"});
    EXPECT_NE(json.out.find("{\"index\": 1, \"kind\": \"rectangle\", \"box\": [5, 5, 6, 6]"), std::string::npos)
        << json.out;
}

// Texts of every byte (line breaks of a note kept as 0x01, the undefined Windows-1252
// bytes), a page whose record lengths are not the library's, a last record without its line
// feed and a tag holding a bracket come back byte for byte.
TEST_F(CliTest, JsonExportImportsByteForByte)
{
    const std::string note = "[NOTES] 0 10 10 80 40 FFFF FFFFFF 0 -13 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\aCaf\xE9\x01\x80 \x81\x9D\\\"";
    // framed() would write 39 here, the 38 characters of the record and its line feed. A length of
    // 99 cannot be rebuilt from tag and payload, so this page has to travel as a raw block.
    const std::string loose = "99 [RECTANGLE] 1 2 3 4 1 0 1 100 0 FFFFFF\n";
    // The second record gives 93 where framed() would count 21, and nothing ends it. An export
    // that split this page into records would lose both facts.
    const std::string unended = framed({"[HILITE] 1 2 3 4 FF"}) + "93 [LINE] 1 2 3 4 1 0 0";
    // The pages stand out of number order and page 7 has an empty block. Both must survive, as the
    // directory's order and its empty entries are part of the bytes compared at the end.
    const std::string original = onDisk(container(
        {{2, framed({note, "[HILITE] 1 2 3 4 FF"})}, {0, loose}, {7, ""}, {8, unended}, {9, framed({"[A[B] x"})}}));
    const std::string file = path("bytes.vlm");
    writeBytes(file, original);

    const Outcome exported = vellum({"export", file, "--json", "-o", path("bytes.json")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string json = bytesOf(path("bytes.json"));
    // Windows-1252 E9 becomes U+00E9 and 80 becomes the euro sign U+20AC, both written as UTF-8.
    // The undefined bytes 81 and 9D become U+0081 and U+009D, so each has a character to come back
    // from. The control byte 01, the backslash and the quote are escaped.
    EXPECT_NE(json.find("Caf\xC3\xA9\\u0001\xE2\x82\xAC \xC2\x81\xC2\x9D\\\\\\\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"block\": "), std::string::npos) << "the loose page is kept whole";

    const Outcome imported = vellum({"import", path("bytes.json"), "-o", path("again.vlm")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Comparing whole files covers the CR LF line ends, the directory and the offsets as well as
    // the records.
    EXPECT_EQ(bytesOf(path("again.vlm")), original);
}

// Texts on the command line and in JSON are UTF-8, records hold the bytes of the code page
// the settings file names: Polish is one byte a character in Windows-1250, refused with a
// reason by Windows-1252, and UTF-8 itself in a UTF-8 layer; each comes back as given.
TEST_F(CliTest, TextsFollowTheSettingsCodePage)
{
    // The literal is split before the d because a hex escape takes every hex digit that follows:
    // \xB3d would be read as one escape.
    const std::string polish = "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // Łódź
    const std::string russian = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
    struct Case {
        const char* codePage;  // the settings' CODEPAGE line, "" for none
        std::string text;
        std::string recordBytes;  // "" when refused
    } cases[] = {
        {"CODEPAGE=1250", polish, "\xA3\xF3" "d\x9F"},
        {"", polish, ""},
        {"CODEPAGE=65001", russian, russian},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        fs::remove_all(folder / "settings");
        fs::create_directories(folder / "settings");
        writeBytes(folder / "settings" / "wezo_txt.ini", std::string("[Vellum]\n") + c.codePage + "\n");
        // The container is removed so that add starts a new one. A record left from the case
        // before would hold bytes of another code page. again.vlm may stay, as import replaces it.
        fs::remove(path("t.vlm"));
        fs::remove(path("t.json"));
        // The assignment stands before each command of the tool, so add, export and import read
        // the same settings. Import needs the code page that export used to arrive at the same
        // bytes.
        const std::string env = "VELLUM_SYSTEM_DIR=" + quote(path("settings")) + " ";
        const Outcome added = shell(env + "$VELLUM add t.vlm -p 1 label 10 10 200 40 '#FFFF00' '#FFFFFF' '#000000' Arial -20 " + quote(c.text));
        if (c.recordBytes.empty()) {
            // The refusal counts as a wrong command line, hence 2 and not 1. With no CODEPAGE line
            // the code page is Windows-1252, which the message names.
            EXPECT_EQ(added.status, 2) << "a wrong argument";
            EXPECT_NE(added.err.find("holds characters that Windows-1252 has not"), std::string::npos) << added.err;
            continue;
        }
        ASSERT_EQ(added.status, 0) << added.err;
        // The text is the last field of a label, so the encoded bytes must run from the 0x07 after
        // the face name to the record's CR LF. This rules out bytes added before or after them.
        EXPECT_NE(bytesOf(path("t.vlm")).find("\aArial\a" + c.recordBytes + "\r\n"), std::string::npos);
        ASSERT_EQ(shell(env + "$VELLUM export t.vlm --json -o t.json").status, 0);
        // The JSON holds the text as typed, in UTF-8, whichever code page the record uses.
        EXPECT_NE(bytesOf(path("t.json")).find(c.text), std::string::npos) << bytesOf(path("t.json"));
        ASSERT_EQ(shell(env + "$VELLUM import t.json -o again.vlm").status, 0);
        EXPECT_EQ(bytesOf(path("again.vlm")), bytesOf(path("t.vlm")));
    }
}

// Each record is put alone in a container, exported and imported again. The named fields are
// compared as one string, so their order and spelling are part of what is tested, not just their
// values.
TEST_F(CliTest, JsonExportGivesEveryRecordsFieldsByNameAndItsText)
{
    struct Case {
        // Stored colours have red in the low byte: FF gives "#FF0000" and FF00 gives "#00FF00".
        // The polygon's back, hex 1000000, is above FFFFFF and has no such form, so it is given as
        // the number 16777216. The label's line break, byte 01 in the record, becomes \n in its
        // text.
        std::string record, kind, fields;
    } cases[] = {
        {"[RECTANGLE] 1 2 30 40 2 0 1 100 FF FFFFFF", "rectangle",
         "{\"x\": 1, \"y\": 2, \"width\": 30, \"height\": 40, \"pen-width\": 2, \"pen-style\": 0, "
         "\"fill-mode\": 1, \"pattern\": 100, \"fore\": \"#FF0000\", \"back\": \"#FFFFFF\"}"},
        {"[LINE] 1 2 3 4 5 0 FF00", "line",
         "{\"x1\": 1, \"y1\": 2, \"x2\": 3, \"y2\": 4, \"pen-width\": 5, \"pen-style\": 0, \"colour\": \"#00FF00\"}"},
        {"[POLYGON] 2 1 0 1 100 0 1000000\a1 1\a2 5", "polygon",
         "{\"pen-width\": 1, \"pen-style\": 0, \"fill-mode\": 1, \"pattern\": 100, \"fore\": \"#000000\", "
         "\"back\": 16777216, \"points\": [[1, 1], [2, 5]]}"},
        {"[LABEL] 0 10 10 80 20 FFFF 0 0 12 0 0 0 0 0 0 0 0 0 0 0 0\aArial\atwo\x01lines", "label",
         "{\"x\": 10, \"y\": 10, \"width\": 80, \"height\": 20, \"iconic\": 0, \"label\": \"#FFFF00\", "
         "\"text-back\": \"#000000\", \"text-colour\": \"#000000\", \"face\": \"Arial\", \"font-height\": 12, "
         "\"text\": \"two\\nlines\"}"},
        {"[STAMP] 30 40\aPAID", "stamp", "{\"x\": 30, \"y\": 40, \"name\": \"PAID\"}"},
        {"[IMAGE] 1 1 8 8 FFFFFF pics/logo.png", "image",
         "{\"x\": 1, \"y\": 1, \"width\": 8, \"height\": 8, \"back\": \"#FFFFFF\", \"picture\": \"pics/logo.png\"}"},
    };
    for (const Case& c : cases) {
        writeBytes(path("doc.vlm"), onDisk(container({{0, framed({c.record})}})));
        const Outcome run = vellum({"export", path("doc.vlm"), "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        // The closing brace in the searched text makes the fields the last member of the record's
        // object, so an extra field or a member after them would fail the test.
        EXPECT_NE(run.out.find("\"kind\": \"" + c.kind + "\", \"fields\": " + c.fields + "}"), std::string::npos)
            << c.kind << ":\n" << run.out;
        // The tag is cut from between the brackets: in "[LINE] 1 2" the bracket closes at 5, and
        // four characters from 1 give LINE.
        EXPECT_NE(run.out.find("\"record\": \"[" + c.record.substr(1, c.record.find(']') - 1) + "]"), std::string::npos)
            << c.kind;
        writeBytes(path("doc.json"), run.out);
        ASSERT_EQ(vellum({"import", path("doc.json"), "-o", path("again.vlm")}).status, 0) << c.kind;
        EXPECT_EQ(bytesOf(path("again.vlm")), bytesOf(path("doc.vlm"))) << c.kind;
    }
}

// Every case is one faulty import with the message it must give. A message starts with the place
// in the JSON, counted from 0, such as pages[1].page for the second page. Faults found by reading
// a raw block also give the place in the container.
TEST_F(CliTest, ImportNamesWhatIsWrong)
{
    struct Case {
        const char* json;
        // The JSON's page 1 is the container's number, counted from 0, while the container
        // messages say page 2. Offset 47 is the start of the first block of a one-page container:
        // 22 characters of header and 25 of directory. "character 12" is the place after the
        // eleven characters of the cut-off text.
        const char* message;
    } cases[] = {
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 100, \"records\": []}]}",
         "pages[0].page: must be a container's page number, from 0 (the first page) to 99"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 1, \"records\": [{\"tag\": \"LINE\", "
         "\"payload\": \"a\\nb\"}]}]}",
         "pages[0].records[0].payload: holds a line feed"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 1, \"block\": \"\\u4E00\"}]}",
         "pages[0].block: holds a character that is no Windows-1252 byte"},
        {"{\"format\": \"other\"}", "is not a container export"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 1, \"records\": [{\"tag\": \"NOTES\", "
         "\"payload\": \" a\\r\"}]}]}",
         "pages[0].records[0].payload: holds a carriage return, which reading the container file drops"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 1, \"block\": \"5 [A]\\u001A\\n\"}]}",
         "pages[0].block: holds the byte 0x1A, at which reading the container file stops"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 1, \"records\": [{\"tag\": \"A\", "
         "\"payload\": \"\xC0\x80\"}]}]}",
         "pages[0].records[0].payload: holds a character that is no Windows-1252 byte"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 1, \"records\": [{\"tag\": \"A\", "
         "\"payload\": \"\\u0000\"}]}]}",
         "pages[0].records[0].payload: holds a NUL byte"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 1, \"records\": [{\"tag\": \"\", "
         "\"payload\": \" x\"}]}]}",
         "pages[0].records[0].tag: is empty"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 1, \"block\": \"7 [] x\\n\"}]}",
         "pages[0].block: would lose records: page 2, offset 47: a record with an empty tag"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 1, \"block\": \"[A] x\\n\"}]}",
         "pages[0].block: would lose records: page 2, offset 47: a record without a length"},
        {"{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [{\"page\": 3, \"records\": []}, "
         "{\"page\": 3, \"records\": []}]}",
         "pages[1].page: 3 is listed twice"},
        {"{\"format\": ", "not JSON: character 12: unexpected end"},
    };
    for (const Case& c : cases) {
        writeBytes(path("in.json"), c.json);
        const Outcome run = vellum({"import", path("in.json"), "-o", path("out.vlm")});
        // A faulty input file gives 1. The 2 is kept for wrong command lines.
        EXPECT_EQ(run.status, 1) << c.json;
        EXPECT_NE(run.err.find("vellum: " + path("in.json") + ": " + c.message), std::string::npos) << run.err;
        // A refused import must not create its output. All cases share this name, so a file left
        // by one would fail those after it too.
        EXPECT_FALSE(fs::exists(path("out.vlm")));
    }
}

// Each damage is found and said with its place.
TEST_F(CliTest, CheckSaysWhatIsDamagedAndWhere)
{
    // The sound container has 89 characters: 22 of header, 25 of directory and a block of 42,
    // which is "39 ", the 38 characters of the record and a line feed. The messages below quote
    // these numbers.
    const std::string good = container({{0, framed({"[RECTANGLE] 1 2 3 4 1 0 1 100 0 FFFFFF"})}});
    std::string wrongTotal = good;
    // The total fills the first ten columns of the header. The new number is padded to ten as
    // well, so that nothing behind it moves and the total is the one fault.
    wrongTotal.replace(0, 10, "       999");
    std::string outside = good;
    // The directory line starts at 22 with two digits of page number and a blank, so its offset
    // field covers columns 25 to 34. 5000 lies past the end of the 89 characters.
    outside.replace(25, 10, "      5000");
    struct Case {
        // Pages in the messages count from 1, so the container's number 4 is page 5. In the last
        // case the directory has two lines, and offset 47 is where the second starts: 22 + 25.
        std::string name, text, message;
    } cases[] = {
        {"no header", "12 [LINE] 1 2 3 4 1 0 0", "offset 0: the header has no line feed"},
        {"total", wrongTotal, "offset 0: the header gives a total of 999 characters, the container has 89"},
        {"outside", outside, "offset 22: directory line 1: the block of page 1 (offset 5000, length 42) lies outside the "
                             "container of 89 characters"},
        {"unknown tag", container({{4, framed({"[CIRCLE] 1 2 3"})}}), "page 5, offset 47: unknown tag \"CIRCLE\""},
        {"length", container({{1, "9 [LINE] 1 2 3 4 1 0 0\n"}}), "page 2, offset 47: the length says 9 characters, the "
                                                                "record has 21"},
        {"no length", container({{1, "[LINE] 1 2 3 4 1 0 0\n"}}), "page 2, offset 47: a record without a length"},
        {"short payload", container({{2, framed({"[HILITE] 1 2"})}}), "page 3, offset 47: the HILITE record lacks 3 values"},
        {"twice", container({{3, ""}, {3, ""}}), "offset 47: directory line 2: page 4 is listed twice"},
    };
    for (const Case& c : cases) {
        // The file gets CR LF line ends, yet the expected offsets and totals count each line end
        // as one character: they are places in the text, not in the file.
        writeBytes(path("damaged.vlm"), onDisk(c.text));
        const Outcome run = vellum({"check", path("damaged.vlm")});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.err.find("vellum: " + path("damaged.vlm") + ": " + c.message), std::string::npos)
            << c.name << ":\n" << run.err;
    }
}

TEST_F(CliTest, PageOperations)
{
    const std::string file = path("pages.vlm");
    // Pages 1, 2, 3 and 6, each with a highlight at x = its page number.
    for (const char* page : {"1", "2", "3", "6"})
        ASSERT_EQ(vellum({"add", file, "-p", page, "hilite", page, "0", "1", "1"}).status, 0);
    // Removing page 2 renumbers the later pages: 3 becomes 2 and 6 becomes 5. The x values tell
    // which page was which.
    const Outcome removed = vellum({"pages", file, "remove", "2"});
    EXPECT_EQ(removed.status, 0);
    // The number 16 is the length of ": page 2 removed". Just this beginning is compared, and what
    // follows on the line is left open.
    EXPECT_EQ(removed.out.substr(0, file.size() + 16), file + ": page 2 removed") << removed.out;
    // The records come in directory order, not page order. The entry of the old page 6, the last
    // one, now stands where the removed page's entry was, ahead of the old page 3.
    EXPECT_EQ(vellum({"records", file}).out, "page 1:\n[HILITE] 1 0 1 1 FFFF\npage 5:\n[HILITE] 6 0 1 1 FFFF\n"
                                             "page 2:\n[HILITE] 3 0 1 1 FFFF\n");
    EXPECT_EQ(vellum({"pages", file, "insert", "2"}).status, 0);
    EXPECT_EQ(vellum({"pages", file, "exchange", "1", "3"}).status, 0);
    // The highlight with x = 1 started on page 1, so finding it alone on page 3 shows that the
    // exchange moved it.
    EXPECT_EQ(vellum({"records", file, "-p", "3"}).out, "[HILITE] 1 0 1 1 FFFF\n");

    const std::string other = path("other.vlm");
    ASSERT_EQ(vellum({"add", other, "-p", "1", "hilite", "9", "9", "1", "1"}).status, 0);
    const Outcome copied = vellum({"pages", file, "copy", "3", other, "1"});
    EXPECT_EQ(copied.status, 0);
    EXPECT_NE(copied.out.find("page 3 copied to page 1 of " + other), std::string::npos) << copied.out;
    // The copy is put in before the page that was there and does not replace it: the old page 1,
    // with x = 9, becomes page 2. The new page's entry goes to the end of the directory, so it is
    // printed last.
    EXPECT_EQ(vellum({"records", other}).out, "page 2:\n[HILITE] 9 9 1 1 FFFF\npage 1:\n[HILITE] 1 0 1 1 FFFF\n");
    EXPECT_EQ(vellum({"pages", file, "copy", "7", other, "1"}).err, "vellum: " + file + ": holds no page 7\n");

    // Unlike add, which makes a container that does not exist yet, pages needs one to work on.
    const Outcome missing = vellum({"pages", path("none.vlm"), "remove", "1"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vellum: cannot open " + path("none.vlm") + ": No such file or directory\n");
    EXPECT_EQ(vellum({"pages", file, "copy", "3", file, "1"}).status, 1) << "a file onto itself";
}

TEST_F(CliTest, SvgOfAPage)
{
    const std::string file = path("svg.vlm");
    // The values after the size are pen width 2, pen style 0, fill mode 2 and pattern 100. In the
    // SVG this fill mode gives the inside the fore colour, so stroke and fill are the same green.
    ASSERT_EQ(vellum({"add", file, "-p", "2", "rectangle", "10", "20", "100", "60", "2", "0", "2", "100", "#00FF00"}).status, 0);
    const Outcome svg = vellum({"export", file, "-p", "2", "--svg"});
    EXPECT_EQ(svg.status, 0);
    EXPECT_NE(svg.out.find("<rect x=\"10\" y=\"20\" width=\"100\" height=\"60\" stroke=\"#00FF00\" stroke-width=\"2\" "
                           "fill=\"#00FF00\"/>"),
              std::string::npos)
        << svg.out;
    EXPECT_EQ(vellum({"export", file, "-p", "3", "--svg"}).err, "vellum: " + file + ": holds no page 3\n");
    // Without a picture the size comes from the annotations: the rectangle ends at 110 and 80, and
    // the drawing reaches 2 beyond each, 112 by 82.
    EXPECT_NE(svg.out.find("width=\"112\" height=\"82\""), std::string::npos) << svg.out;
    // Sized to the page of the picture given.
    makeBilevelTiff(path("scan.tif"), 2, 640, 480);
    const Outcome sized = vellum({"export", file, "-p", "2", "--svg", "--picture", path("scan.tif")});
    ASSERT_EQ(sized.status, 0) << sized.err;
    EXPECT_NE(sized.out.find("width=\"640\" height=\"480\" viewBox=\"0 0 640 480\""), std::string::npos) << sized.out;
}

// ---- command lines -------------------------------------------------------------------

TEST_F(CliTest, WrongCommandLinesExitWithTwo)
{
    // None of these may get as far as opening a file: a.vlm does not exist, and a failed open
    // would give 1 instead of 2. Page 101 is refused because a container numbers its pages 0 to
    // 99, which are 1 to 100 on the command line.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"frobnicate"},
        {"list"},
        {"list", "a.vlm", "--colour"},
        {"records", "a.vlm", "-p", "101"},
        {"add", "a.vlm", "rectangle", "1", "2", "3", "4"},
        {"add", "a.vlm", "-p", "1", "rectangle", "1", "2", "x", "4"},
        {"add", "a.vlm", "-p", "1", "circle", "1"},
        {"export", "a.vlm"},
        {"burn", "a.tif"},
        {"pages", "a.vlm", "shuffle", "1"},
    };
    for (const std::vector<std::string>& words : wrong) {
        const Outcome run = vellum(words);
        // The first line of the table has no words, so words[0] may be read only after the test
        // for empty.
        EXPECT_EQ(run.status, 2) << (words.empty() ? "" : words[0]) << " " << run.err;
        EXPECT_FALSE(run.err.empty());
    }
    // The command line is right here and the file is what fails, so the status is 1.
    const Outcome missing = vellum({"check", path("missing.vlm")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vellum: " + path("missing.vlm") + ": No such file or directory\n");
}

TEST_F(CliTest, HelpForEveryCommandAndTheManualPage)
{
    for (const char* command : {"list", "info", "records", "check", "pages", "add", "export", "import", "burn"}) {
        const Outcome run = vellum({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        // info is another name for list and shows list's usage. The comparison goes through
        // std::string because two char pointers would be compared by address. rfind with position
        // 0 can match at the very start alone, so it tests how the output begins.
        EXPECT_EQ(run.out.rfind(std::string("usage: vellum ") + (command == std::string("info") ? "list" : command), 0), 0u)
            << run.out;
    }
    EXPECT_EQ(vellum({"--help"}).status, 0);
    const Outcome man = vellum({"--man"});
    EXPECT_EQ(man.out.rfind(".TH VELLUM 1", 0), 0u);
    EXPECT_NE(man.out.find(".SS burn"), std::string::npos);
    // The resident form of burn takes no picture: its synopsis has a line of its own.
    EXPECT_NE(vellum({"burn", "--help"}).out.find("\n       vellum burn --serve ["), std::string::npos);
    // The manual is roff source, where a hyphen meant literally is written \-, so the same
    // synopsis is searched for in another spelling than in the help.
    EXPECT_NE(man.out.find("\nvellum burn \\-\\-serve ["), std::string::npos);
}

TEST_F(CliTest, HelpOfACommandByEveryWayAndNearNamesForMistypes)
{
    for (const char* command : {"list", "records", "check", "pages", "add", "export", "import", "burn", "pack", "help"}) {
        const std::string usage = std::string("usage: vellum ") + command;
        const Outcome byHelp = vellum({"help", command});
        EXPECT_EQ(byHelp.status, 0) << command << ": " << byHelp.err;
        EXPECT_EQ(byHelp.out.rfind(usage, 0), 0u) << command << ": " << byHelp.out;
        // The three ways must give the same text to the byte, so the start has to be checked for
        // one of them only.
        EXPECT_EQ(vellum({command, "--help"}).out, byHelp.out) << command;
        EXPECT_EQ(vellum({"help", command, "--help"}).out, byHelp.out) << command;
    }
    struct Case {
        std::vector<std::string> words;
        // The hints cover commands, the word after help, annotation kinds and options. "imp" is no
        // mistyping but the beginning of import, and "frobnicate" is near nothing, so it must give
        // no hint at all.
        std::string hint; // empty: no hint
    } cases[] = {
        {{"burm", "a.tif"}, "did you mean \"burn\"?"},
        {{"chekc", "a.vlm"}, "did you mean \"check\"?"},
        {{"help", "exprot"}, "did you mean \"export\"?"},
        {{"imp"}, "did you mean \"import\"?"},
        {{"add", "a.vlm", "-p", "1", "rectangel", "1", "2", "3", "4"}, "did you mean \"rectangle\"?"},
        {{"check", "--strcit", "a.vlm"}, "did you mean \"--strict\"?"},
        {{"frobnicate"}, ""},
    };
    for (const Case& c : cases) {
        const Outcome run = vellum(c.words);
        EXPECT_EQ(run.status, 2) << c.words[0] << ": " << run.err;
        if (c.hint.empty())
            EXPECT_EQ(run.err.find("did you mean"), std::string::npos) << run.err;
        else
            EXPECT_NE(run.err.find(c.hint), std::string::npos) << c.words[0] << ": " << run.err;
    }
}

TEST_F(CliTest, AStampNameTheLibraryDoesNotHoldIsRefusedWithItsNames)
{
    const std::string library = path("stamps.txt");
    // The first line gives the number of stamps, 2, and each stamp has one line with its fields
    // parted by 0x07. The names are in capitals and differ from the texts (PAID and Paid), so the
    // list in the error message is seen to hold names.
    writeBytes(library, "2\r\n1 APPROVED\aApproved\aArial\aFF\a-20\a0\a0\a0\a400\a0\a0\a0\a0\a0\a0\a0\a0\r\n"
                        "1 PAID\aPaid\aArial\aFF\a-20\a0\a0\a0\a400\a0\a0\a0\a0\a0\a0\a0\a0\r\n");
    const std::string file = path("doc.vlm");
    const Outcome known = vellum({"add", file, "-p", "1", "stamp", "10", "10", "PAID", "--stamps", library});
    ASSERT_EQ(known.status, 0) << known.err;
    // The container is kept from before the refused add, to show that the failure changes no byte
    // of it.
    const std::string before = bytesOf(file);
    const Outcome unknown = vellum({"add", file, "-p", "1", "stamp", "10", "10", "PIAD", "--stamps", library});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("no stamp \"PIAD\""), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("APPROVED, PAID"), std::string::npos) << unknown.err;
    EXPECT_EQ(bytesOf(file), before);
    // Without --stamps the viewer's library beside the settings is the one.
    const Outcome byDefault = shell("VELLUM_SYSTEM_DIR=" + quote(folder.string()) + " \"$VELLUM\" add doc.vlm -p 1 "
                                    "stamp 5 5 APPROVED");
    EXPECT_EQ(byDefault.status, 0) << byDefault.err;
}

// A person who never started the viewer has no stamp library: the built-in set stands in
// for it, and the settings folder is left as it was.
TEST_F(CliTest, WithoutAStampLibraryTheBuiltInSetIsUsed)
{
    const std::string settings = path("settings");
    fs::create_directories(settings);
    // doc.vlm is made in the test's folder, beside the settings folder and not in it, so whatever
    // turned up in the settings would have been put there by the tool on its own.
    const std::string prefix = "VELLUM_SYSTEM_DIR=" + quote(settings) + " \"$VELLUM\" add doc.vlm -p 1 stamp 5 5 ";
    const Outcome known = shell(prefix + "Received");
    EXPECT_EQ(known.status, 0) << known.err;
    // An unknown stamp name gives 1, where an unknown annotation kind gives 2.
    const Outcome unknown = shell(prefix + "Approvd");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("Approved, Received, Paid, Confidential, Draft, Copy, Void, Urgent"), std::string::npos)
        << unknown.err;
    EXPECT_TRUE(fs::is_empty(settings));
}

// ---- burning -------------------------------------------------------------------------

struct TiffPage {
    // libtiff writes tag values through untyped pointers, so the types must be those of the tags:
    // 32 bits for the sizes, 16 for depth and compression, float for the resolution. Another width
    // would leave a value half set or write past it.
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, compression = 0;
    float xres = 0;
    std::vector<uint32_t> rgba;
    // Each pixel is one 32-bit word with alpha in the top byte. The mask drops it, and what is
    // left is 0 for black whatever the order of the colours.
    bool black(uint32_t x, uint32_t y) const { return (rgba[y * width + x] & 0xFFFFFF) == 0; }
};

// A file that cannot be opened gives no pages and no failure of its own, so callers check the
// number of pages before they index them.
std::vector<TiffPage> readTiff(const std::string& file)
{
    std::vector<TiffPage> pages;
    TIFF* tif = TIFFOpen(file.c_str(), "r");
    if (!tif)
        return pages;
    // TIFFOpen already stands on the first directory, so a page is read before TIFFReadDirectory
    // moves on. It returns 0 after the last one.
    do {
        TiffPage page;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &page.width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &page.height);
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &page.bits);
        TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &page.compression);
        TIFFGetField(tif, TIFFTAG_XRESOLUTION, &page.xres);
        // One factor is widened first, so that the product is computed in size_t and not in 32
        // bits.
        page.rgba.resize(size_t{page.width} * page.height);
        // The plain TIFFReadRGBAImage puts the bottom row first. Asking for the top left makes y
        // count downwards, as annotations do and as black() expects.
        TIFFReadRGBAImageOriented(tif, page.width, page.height, page.rgba.data(), ORIENTATION_TOPLEFT, 0);
        pages.push_back(std::move(page));
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return pages;
}

// Burning is tested on a white scan of three pages with a black box on the first and the third.
// Each test burns it in another way, and the TIFF results go through expectBurnt, which knows
// where the boxes lie.
class BurnTest : public CliTest {
protected:
    void SetUp() override
    {
        // The base makes the folder that path() builds on, so it has to run first.
        CliTest::SetUp();
        picture = path("scan.tif");
        makeBilevelTiff(picture, 3, 120, 80);
        // Filled black boxes on pages 1 and 3, in the container the viewer keeps.
        ASSERT_EQ(vellum({"add", picture + ".vlm", "-p", "1", "rectangle", "10", "10", "30", "20", "1", "0", "2", "100"}).status, 0);
        // This box covers x 60 to 80 and y 40 to 60, the one on page 1 x 10 to 40 and y 10 to 30.
        // They do not overlap, so one point inside each tells the pages apart. The container is
        // named after the picture, and burn finds it there when no -a is given.
        ASSERT_EQ(vellum({"add", picture + ".vlm", "-p", "3", "rectangle", "60", "40", "20", "20", "1", "0", "2", "100"}).status, 0);
    }

    void expectBurnt(const std::vector<TiffPage>& pages)
    {
        // The count guards the indexing below. A failed ASSERT leaves this helper, not the test
        // that called it.
        ASSERT_EQ(pages.size(), 3u);
        for (const TiffPage& page : pages) {
            // The annotated pages must keep the form of the scan: one bit a pixel, G4 and 200 dots
            // per inch, as makeBilevelTiff wrote them.
            EXPECT_EQ(page.bits, 1);
            EXPECT_EQ(page.compression, COMPRESSION_CCITTFAX4);
            EXPECT_EQ(page.xres, 200.0f);
        }
        // (20, 20) lies in the box of page 1 and (70, 50) in that of page 3. Both points are
        // tested on every page, so a box on the wrong page fails as surely as one left out.
        EXPECT_TRUE(pages[0].black(20, 20));
        EXPECT_FALSE(pages[0].black(70, 50));
        EXPECT_FALSE(pages[1].black(20, 20));
        EXPECT_FALSE(pages[1].black(70, 50));
        EXPECT_TRUE(pages[2].black(70, 50));
        EXPECT_FALSE(pages[2].black(20, 20));
    }

    std::string picture;
};

TEST_F(BurnTest, MultiPageTiffInAndOut)
{
    const Outcome run = vellum({"burn", picture, "-o", path("out.tif")});
    ASSERT_EQ(run.status, 0) << run.err;
    expectBurnt(readTiff(path("out.tif")));
    // run() sends standard error to a file, not a terminal, and the progress comes as whole lines,
    // each with the count, the picture and the page.
    EXPECT_NE(run.err.find("vellum: 3/3 " + picture + " page 3\n"), std::string::npos) << "plain progress lines: " << run.err;
}

TEST_F(BurnTest, WorkerProcessesGiveTheSamePages)
{
    const Outcome run = vellum({"burn", picture, "-o", path("parallel.tif"), "-j", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<TiffPage> pages = readTiff(path("parallel.tif"));
    expectBurnt(pages);
    // The same burn without -j is the measure: worker processes may change how the work is shared,
    // but no pixel and not the order of the pages.
    ASSERT_EQ(vellum({"burn", picture, "-o", path("single.tif")}).status, 0);
    const std::vector<TiffPage> single = readTiff(path("single.tif"));
    ASSERT_EQ(single.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i].rgba, single[i].rgba) << "page " << i;
    // No file with .partial in its name may be left in the folder once the burns are done.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
}

TEST_F(BurnTest, ChosenPagesAsPng)
{
    const Outcome run = vellum({"burn", picture, "-p", "2-3", "-o", path("page.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    // A PNG holds one picture, so two pages make two files: the page number goes before the
    // extension, giving page-2.png and page-3.png, and the name as given is not used.
    EXPECT_FALSE(fs::exists(path("page.png")));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path("page-3.png").c_str());
    // cairo returns a surface in an error state and not a null pointer when it cannot read the
    // file, so the status is asked before the pixels are touched.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const auto* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    // Rows are stride bytes apart, which may be more than four times the width. A pixel is a
    // 32-bit word in the machine's byte order, and the mask takes off its top byte, which is not
    // colour.
    auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF; };
    EXPECT_EQ(pixel(70, 50), 0u);
    EXPECT_EQ(pixel(20, 20), 0xFFFFFFu);
    // The pixel data belongs to the surface, so it is released after the last pixel has been read.
    cairo_surface_destroy(png);
    EXPECT_TRUE(fs::exists(path("page-2.png")));
    EXPECT_FALSE(fs::exists(path("page-1.png")));
}

TEST_F(BurnTest, FailuresNameTheFile)
{
    // A container named with -a has to exist. Burning without annotations instead would pass
    // unnoticed, so the run must fail and leave no output.
    const Outcome missingContainer = vellum({"burn", picture, "-a", path("none.vlm"), "-o", path("x.tif")});
    EXPECT_EQ(missingContainer.status, 1);
    EXPECT_NE(missingContainer.err.find(path("none.vlm") + ": No such file or directory"), std::string::npos)
        << missingContainer.err;
    EXPECT_FALSE(fs::exists(path("x.tif")));

    writeBytes(path("text.png"), "not a picture");
    const Outcome notAPicture = vellum({"burn", path("text.png"), "-o", path("y.png")});
    EXPECT_EQ(notAPicture.status, 1);
    EXPECT_NE(notAPicture.err.find("vellum: " + path("text.png") + ": "), std::string::npos) << notAPicture.err;

    // The file has a PDF's first and last lines and nothing between. It must be recognised as a
    // PDF and reported as a damaged one, not as an unknown picture.
    writeBytes(path("doc.pdf"), "%PDF-1.7\n%%EOF\n");
    const Outcome pdf = vellum({"burn", path("doc.pdf"), "-o", path("y.png")});
    EXPECT_EQ(pdf.status, 1);
    EXPECT_NE(pdf.err.find(path("doc.pdf") + ": the PDF document is damaged"), std::string::npos) << pdf.err;

    const Outcome noPage = vellum({"burn", picture, "-p", "6", "-o", path("z.tif")});
    EXPECT_EQ(noPage.status, 1);
    // The message gives the pages there are, so that the right number can be chosen without a
    // second command.
    EXPECT_NE(noPage.err.find(picture + ": has no page 6 (it has 3 pages, 1 to 3)"), std::string::npos) << noPage.err;
}

} // namespace
