/*
 * Checks the way from the text of the settings file to the defaults for new annotations and back.
 * The first tests work on text alone: SettingsText finds and edits single lines, and
 * AnnotationDefaults turns its values into pens and fonts and writes back what differs from an
 * earlier reading. The later ones use the real file in the fixture's directory, change it as the
 * dialog would, and then draw with the library to see that it reads the same meaning. They also
 * cover how the file is replaced on disk.
 */
#include "AnnotatedLetter.h"
#include "document/AnnotationDefaults.h"
#include "document/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    // Binary keeps the line ends as they are on disk, which the comparisons depend on; a file that
    // cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A person's file: comments, keys the dialog does not know, names in other cases, a
// quoted value, a second section of a name (which the library never reads), a last line
// without its line end.
constexpr const char* kHandWritten =
    "; my settings, kept by hand\r\n"
    "[Menus]\r\n"
    "New=Neu ...\r\n"
    "\r\n"
    "[rectangle]\r\n"
    "penwidth = 2 ; two\r\n"
    "ForeColor=\"16711680\"\r\n"
    "Enabled=1\r\n"
    "; the ellipse below fills\r\n"
    "[Ellipse]\r\n"
    "TRANSPARENT=2\r\n"
    "[Notes]\r\n"
    "FONTNAME=Liberation Serif\r\n"
    "FONTPOINTS=10.5\r\n"
    "[Rectangle]\r\n"
    "FORECOLOR=65280\r\n"
    "[Polygon]\r\n"
    "PENPOINTS=1.5";

TEST(SettingsText, ReadsAsTheLibraryDoesAndEditsOnlyTheLinesItChanges) {
    // The value "2 ; two" reads as 2 because reading stops at the first character that is no
    // digit. The second [Rectangle] section holds 65280, so an answer of 16711680 shows which of
    // the two was used.
    SettingsText text(kHandWritten);
    EXPECT_EQ(text.integer("RECTANGLE", "PENWIDTH", 0), 2) << "leading digits, names without regard to case";
    EXPECT_EQ(text.integer("Rectangle", "FORECOLOR", 0), 16711680) << "quotes dropped; the first section wins";
    EXPECT_EQ(text.integer("Rectangle", "PATTERN", 100), 100);
    EXPECT_EQ(text.value("Menus", "New"), "Neu ...");

    // The four calls cover the cases of an edit: a key that exists, a new key in a section in the
    // middle, a new key in the last section, and a section that is not there yet.
    text.set("Rectangle", "FORECOLOR", "255");
    text.set("Ellipse", "PATTERN", "3");
    text.set("Polygon", "FORECOLOR", "0");
    text.set("Hilite", "BACKCOLOR", "65535");
    std::string expected = kHandWritten;
    // The quotes around the old value stay around the new one; 10 is the length of 16711680 with
    // its two quotes.
    expected.replace(expected.find("\"16711680\""), 10, "\"255\"");
    // The new key goes behind the section's last line and before [Notes]; 15 is the length of the
    // TRANSPARENT line with its line end.
    expected.replace(expected.find("TRANSPARENT=2\r\n") + 15, 0, "PATTERN=3\r\n");
    // The last line had no line end, so one is put in before the new key; otherwise the key would
    // run on into 1.5.
    expected += "\r\nFORECOLOR=0\r\n[Hilite]\r\nBACKCOLOR=65535\r\n";
    EXPECT_EQ(text.text(), expected);
    EXPECT_EQ(text.integer("rectangle", "forecolor", 0), 255);
    EXPECT_TRUE(text.remove("Rectangle", "Enabled"));
    EXPECT_FALSE(text.remove("Rectangle", "Enabled"));
    EXPECT_EQ(text.text().find("Enabled"), std::string::npos);
}

TEST(AnnotationDefaults, ReadWithTheLibrarysDefaultsAndWrittenBackKeyByKey) {
    // The pens are numbered by kind: 0 is the rectangle, 1 the ellipse, 2 the line and 6 the
    // polygon. The first of the texts is the note, and the second has no section in this file, so
    // its values are the defaults.
    const AnnotationDefaults before = AnnotationDefaults::read(SettingsText(kHandWritten));
    EXPECT_EQ(before.pens[0].color, 16711680u);
    EXPECT_EQ(before.pens[0].width, 2);
    EXPECT_EQ(before.pens[1].fill, 1) << "an opaque ellipse without a pattern is filled";
    EXPECT_TRUE(before.pens[6].widthInPoints);
    EXPECT_DOUBLE_EQ(before.pens[6].width, 1.5);
    EXPECT_EQ(before.highlight, 255u) << "the built-in red";
    EXPECT_EQ(before.texts[0].face, "Liberation Serif");
    EXPECT_DOUBLE_EQ(before.texts[0].points, 10.5);
    EXPECT_DOUBLE_EQ(before.texts[1].points, 12) << "16 pixels at 96 dpi";
    EXPECT_EQ(before.texts[1].boxColor, 8388863u);

    // A points key that is no number above 0 leaves the pixel key in charge, as in the library.
    const AnnotationDefaults pixels =
        AnnotationDefaults::read(SettingsText("[Line]\nPENPOINTS=0\nPENWIDTH=4\n[Notes]\nFONTPOINTS=big\nFONTHEIGHT=-24\n"));
    EXPECT_FALSE(pixels.pens[2].widthInPoints);
    EXPECT_EQ(pixels.pens[2].width, 4);
    // A height of -24 counts by its size, without the sign: 24 pixels at 96 dpi are 24 * 72 / 96 =
    // 18 points.
    EXPECT_DOUBLE_EQ(pixels.texts[0].points, 18);

    SettingsText unchanged(kHandWritten);
    // Writing compares with the earlier reading, so equal defaults must leave the text the same to
    // the byte, odd spacing and quotes included.
    before.writeChanges(before, unchanged);
    EXPECT_EQ(unchanged.text(), kHandWritten) << "nothing changed, nothing written";

    AnnotationDefaults after = before;
    after.pens[1].fill = 4;       // a hatch in place of the fill
    after.pens[6].width = 2.5;    // still in points
    after.texts[0].face = "DejaVu Sans";
    SettingsText edited(kHandWritten);
    after.writeChanges(before, edited);
    // A hatch is stored two below its fill number, so 4 becomes pattern 2; below, 5 becomes 3 in
    // the drawn ellipse's record. The fill number 1 is the plain fill, which has no pattern of its
    // own.
    EXPECT_EQ(edited.value("Ellipse", "PATTERN"), "2");
    EXPECT_EQ(edited.value("Ellipse", "TRANSPARENT"), "1") << "a hatch in place of a fill shows the page";
    EXPECT_EQ(edited.value("Polygon", "PENPOINTS"), "2.5");
    // The width stays in points, so no pixel key may turn up beside PENPOINTS.
    EXPECT_FALSE(edited.value("Polygon", "PENWIDTH"));
    const AnnotationDefaults reread = AnnotationDefaults::read(edited);
    EXPECT_EQ(reread.pens[1].fill, 4);
    EXPECT_DOUBLE_EQ(reread.pens[6].width, 2.5);
    EXPECT_EQ(reread.texts[0], after.texts[0]);
    EXPECT_EQ(reread.pens[0], before.pens[0]);
    EXPECT_NE(edited.text().find("; the ellipse below fills\r\n"), std::string::npos);
    EXPECT_NE(edited.text().find("penwidth = 2 ; two\r\n"), std::string::npos);
}

// The sample letter's first page (no annotations) in a settings directory of its own.
class SettingsEditing : public AnnotatedLetter {
protected:
    // The defaults changed as the Preferences dialog does, written into the library's file.
    void edit(const std::function<void(AnnotationDefaults&)>& change) {
        SettingsFile settings = SettingsFile::library();
        // The state before the change is kept because writeChanges() needs both: a key goes into
        // the text where the two differ, and the rest of the file is left alone.
        const AnnotationDefaults before = AnnotationDefaults::read(settings.text());
        AnnotationDefaults after = before;
        change(after);
        SettingsText text = settings.text();
        after.writeChanges(before, text);
        std::string error;
        ASSERT_TRUE(settings.write(text, error)) << error;
    }

    // A new annotation drawn with a tool from the library's main menu: its record.
    std::string draw(uint32_t tool) {
        AnnotationLayer& layer = session_->layer();
        layer.paint(session_->levels(), ViewMapping{});
        // The tool is named first and the right press follows, at 50, 50, clear of the area where
        // this and earlier calls draw.
        vellum_script_choose_command(layer.window(), tool);
        layer.mouse(VELLUM_WM_RBUTTONDOWN, 50, 50);
        layer.mouse(VELLUM_WM_LBUTTONDOWN, 100, 100);
        layer.mouse(VELLUM_WM_MOUSEMOVE, 150, 140);
        // The release decides the size, not the last move: from 100, 100 to 200, 180 gives the 100
        // by 80 seen in the records.
        layer.mouse(VELLUM_WM_LBUTTONUP, 200, 180);
        const std::vector<AnnotationLayer::Annotation> annotations = layer.annotations();
        return annotations.empty() ? "" : annotations.back().record;
    }

};

TEST_F(SettingsEditing, EachEditedDefaultIsWhatTheLibraryGivesTheNextAnnotation) {
    // Replaces the fixture's own settings after the session was opened, so the values expected
    // below also show that the library reads the file again.
    std::ofstream(directory_ / "wezo_txt.ini", std::ios::binary) << kHandWritten;
    ::chmod((directory_ / "wezo_txt.ini").c_str(), 0640);
    // In the record the numbers after the box are the width 7, then 0, then 2 and 100 for an
    // opaque box without a pattern, then the colour in hexadecimal without leading zeros, so
    // 0x00FF00 reads FF00.
    edit([](AnnotationDefaults& d) { d.pens[0].color = 0x00FF00; d.pens[0].width = 7; d.pens[0].fill = 1; });
    EXPECT_EQ(draw(1), "[RECTANGLE] 100 100 100 80 7 0 2 100 FF00 FFFFFF");
    // Rewritten within the same second: the library's cache of the file must see it.
    edit([](AnnotationDefaults& d) { d.pens[0].color = 0x0000FF; });
    EXPECT_EQ(draw(1), "[RECTANGLE] 100 100 100 80 7 0 2 100 FF FFFFFF");

    edit([](AnnotationDefaults& d) { d.pens[1].fill = 5; d.pens[2].width = 4; d.pens[2].color = 0xFF0000; d.highlight = 0xFFFF; });
    // The first 35 characters end behind the pen's colour; the part after them is left out of the
    // comparison.
    EXPECT_EQ(draw(5).substr(0, 35), "[ELLIPSE] 100 100 100 80 1 0 1 3 0 ");
    EXPECT_EQ(draw(3), "[LINE] 100 100 200 180 4 0 FF0000");
    EXPECT_EQ(draw(2), "[HILITE] 100 100 100 80 FFFF");

    edit([](AnnotationDefaults& d) {
        d.texts[0].face = "DejaVu Sans";
        d.texts[0].points = 24;
        d.texts[0].textColor = 0x0000FF;
        d.texts[0].boxColor = 0xFFFFFF;
    });
    const std::string note = draw(11);
    EXPECT_EQ(note.substr(0, 35), "[NOTES] 0 100 100 100 80 FFFFFF FFF") << note;
    // The height is 24 * 150 / 72 = 50 pixels, stored as a negative number, and the colour's low
    // byte is the red part, so FF is red.
    EXPECT_NE(note.find(" FF -50 "), std::string::npos) << "red text, 24 points at the letter's 150 dpi: " << note;
    EXPECT_NE(note.find("\aDejaVu Sans\a"), std::string::npos) << note;

    const std::string written = readFile(directory_ / "wezo_txt.ini");
    // 45 characters take in the comment, the [Menus] heading and the start of its first line, with
    // their line ends.
    EXPECT_EQ(written.substr(0, 45), std::string(kHandWritten).substr(0, 45)) << "the comment and texts survive";
    EXPECT_NE(written.find("[Rectangle]\r\nFORECOLOR=65280\r\n"), std::string::npos) << "a section the library never reads";
    struct stat info {};
    ASSERT_EQ(::stat((directory_ / "wezo_txt.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file keeps its permissions";
    // The search is for the name with a dot in front, which the settings file's own name does not
    // contain.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_))
        EXPECT_EQ(entry.path().filename().string().find(".wezo_txt.ini"), std::string::npos) << "a temporary left";
}

TEST_F(SettingsEditing, AFileThatIsNoRegularFileIsNotReplaced) {
    // A directory now stands where the file should be; the write has to fail with a message and
    // leave it standing.
    fs::remove(directory_ / "wezo_txt.ini");
    fs::create_directories(directory_ / "wezo_txt.ini");
    SettingsFile settings = SettingsFile::library();
    std::string error;
    EXPECT_FALSE(settings.write(SettingsText("[Rectangle]\r\nPENWIDTH=5\r\n"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(directory_ / "wezo_txt.ini"));

    fs::remove(directory_ / "wezo_txt.ini");
    fs::create_directories(directory_ / "real");
    std::ofstream(directory_ / "real" / "settings.ini") << "[Rectangle]\nPENWIDTH=2\n";
    // The target is relative, so it is resolved from the link's own directory and not from the one
    // the tests run in.
    fs::create_symlink("real/settings.ini", directory_ / "wezo_txt.ini");
    // The file is looked up again, since the earlier object was made while a directory stood at
    // that path.
    settings = SettingsFile::library();
    SettingsText text = settings.text();
    text.set("Rectangle", "PENWIDTH", "5");
    ASSERT_TRUE(settings.write(text, error)) << error;
    EXPECT_TRUE(fs::is_symlink(directory_ / "wezo_txt.ini")) << "the link still names the file";
    EXPECT_EQ(readFile(directory_ / "real" / "settings.ini"), "[Rectangle]\nPENWIDTH=5\n");
}

}  // namespace
