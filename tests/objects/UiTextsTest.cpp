/*
 * Checks the user interface texts and the settings reads that share one settings file. A test
 * writes the file through the fixture, calls LoadUiTexts and then compares what uiText returns;
 * the order matters, because uiText gives what the last load left behind. The reads in the
 * settings namespace need no load and see the file as it is at the time of the call. The language
 * tests also set locale variables before the load, so that three layers meet: English defaults, a
 * shipped translation and the person's own file.
 */
#include "ObjectFixture.h"
#include "platform/kernel/CodePage.h"

#include "platform/kernel/Profile.h"
#include "resources/SettingsIndex.h"
#include "resources/UiTexts.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vellum::test {
namespace {

using SettingsTexts = ObjectFixture;

TEST_F(SettingsTexts, DefaultsHoldWithoutAnyFile)
{
    LoadUiTexts(settings::fileName); // no file in the settings directory
    // Fill and DialogFill are separate entries with the same key "Fill", one in the Menus section
    // and one in Dialogs, so their defaults differ: "Fill ..." against "Fill".
    EXPECT_STREQ(uiText(UiText::Ellipse), "Ellipse");
    EXPECT_STREQ(uiText(UiText::DeleteRectangle), "Delete Rectangle");
    EXPECT_STREQ(uiText(UiText::Fill), "Fill ...");
    EXPECT_STREQ(uiText(UiText::DialogFill), "Fill");
    EXPECT_STREQ(uiText(UiText::RubberStampProperties), "Rubber Stamp Properties");
    EXPECT_STREQ(uiText(UiText::Time), "Time");
    // Tool kinds run from 1 to 12. With no file there is no Enabled key, and a missing key counts
    // as enabled.
    for (int32_t kind = 1; kind <= 12; ++kind)
        EXPECT_TRUE(settings::toolEnabled(kind)) << kind;
}

TEST_F(SettingsTexts, TableHasEightyRowsInReadingOrder)
{
    // A UiText value is used directly as the row index, so the enum and the table must keep the
    // same order; a row inserted in only one of them shifts the texts after it.
    const auto& table = uiTextTable();
    int menus = 0;
    for (const UiTextEntry& row : table)
        menus += std::strcmp(row.section, "Menus") == 0;
    EXPECT_EQ(menus, 54);
    EXPECT_STREQ(table[0].key, "Ellipse");
    EXPECT_STREQ(table[size_t(UiText::RubberStampProperties)].section, "Dialogs");
    EXPECT_STREQ(table[size_t(UiText::DialogFill)].key, "Fill");
    EXPECT_STREQ(table[size_t(UiText::New)].key, "New");
    EXPECT_STREQ(table[79].key, "Time");
}

TEST_F(SettingsTexts, LoadReadsBothSectionsAndCutsLongValues)
{
    // The key Fill stands in both sections with different values, which shows that a lookup goes
    // by section and key together. The 60 characters for DeleteRectangle exceed a slot, which
    // keeps the first 49.
    writeSettings("[Menus]\nFill=Fuellen ...\nNew=Neu ...\nDeleteRectangle=" + std::string(60, 'x')
                  + "\n[Dialogs]\nFill=Fuellung\nRubberStampProperties=Stempel\n");
    LoadUiTexts(settings::fileName);
    EXPECT_STREQ(uiText(UiText::Fill), "Fuellen ...");
    EXPECT_STREQ(uiText(UiText::DialogFill), "Fuellung");
    EXPECT_STREQ(uiText(UiText::New), "Neu ...");
    EXPECT_STREQ(uiText(UiText::RubberStampProperties), "Stempel");
    EXPECT_EQ(std::string(uiText(UiText::DeleteRectangle)), std::string(49, 'x'));
    EXPECT_STREQ(uiText(UiText::Rectangle), "Rectangle"); // missing key: default
}

TEST_F(SettingsTexts, FullPathAndBareNameReachTheSameFile)
{
    writeSettings("[Menus]\nNew=Nouveau ...\n");
    // The two loads expect different words, so the second check can't pass on text left over from
    // the first.
    LoadUiTexts(settings::fullSettingsPath().c_str());
    EXPECT_STREQ(uiText(UiText::New), "Nouveau ...");
    writeSettings("[Menus]\nNew=Nieuw ...\n"); // changed while running: the next load sees it
    LoadUiTexts(settings::fileName);
    EXPECT_STREQ(uiText(UiText::New), "Nieuw ...");
}

TEST_F(SettingsTexts, EnabledKeysUseTheToolSections)
{
    // Kind 8 looks in "PolyGone", so the [Polygon] entry here has no effect on it and the tool
    // stays enabled by default.
    writeSettings("[Linee]\nEnabled=0\n[Polygon]\nEnabled=0\n[RubberStamp]\nEnabled=2\n");
    EXPECT_FALSE(settings::toolEnabled(3));  // Line: section "Linee"
    EXPECT_TRUE(settings::toolEnabled(8));   // Polygon: section "PolyGone", not "Polygon"
    EXPECT_FALSE(settings::toolEnabled(12)); // only 1 enables
    EXPECT_STREQ(settings::enabledSection(8), "PolyGone");
    // Kinds just outside 1 to 12 have no section and yield null. Such a kind counts as disabled,
    // unlike a valid kind whose key is missing.
    EXPECT_EQ(settings::enabledSection(0), nullptr);
    EXPECT_EQ(settings::enabledSection(13), nullptr);
    EXPECT_FALSE(settings::toolEnabled(13));
}

TEST_F(SettingsTexts, ShapeSettingsAndTextsWithTheirDefaults)
{
    // The keys are written in mixed case and are found all the same. BackColor and pattern are
    // left out, so they come back as their defaults.
    writeSettings("[Ellipse]\nPENWIDTH=4\nforecolor=255\nTRANSPARENT=abc\n[Notes]\nFONTNAME=Times New Roman\n");
    const settings::ShapeSettings e = settings::readShapeSettings(settings::section::ellipse);
    EXPECT_EQ(e.penWidth, 4);
    EXPECT_EQ(e.foreColor, 255u);
    // A value that is present but not numeric reads as 0; the default of 1 applies only when the
    // key is missing.
    EXPECT_EQ(e.transparent, 0); // not a number
    EXPECT_EQ(e.backColor, 16777215u);
    EXPECT_EQ(e.pattern, 100);
    EXPECT_EQ(settings::readText("Notes", "FONTNAME", "Arial", 200), "Times New Roman");
    // The size includes the terminating null, so 6 leaves room for five characters: "Times".
    EXPECT_EQ(settings::readText("Notes", "FONTNAME", "Arial", 6), "Times");
    EXPECT_EQ(settings::readText("Label", "FONTNAME", "Arial", 200), "Arial");

    // The file named in another case is still the settings file; without one, the defaults.
    std::filesystem::rename(settingsDir_ + "/wezo_txt.ini", settingsDir_ + "/WEZO_TXT.INI");
    EXPECT_EQ(settings::readShapeSettings(settings::section::ellipse).penWidth, 4);
    std::filesystem::remove(settingsDir_ + "/WEZO_TXT.INI");
    // Nothing is reloaded after the file is removed, so these defaults show that the values are
    // not kept from the earlier read.
    const settings::ShapeSettings none = settings::readShapeSettings(settings::section::ellipse);
    EXPECT_EQ(none.penWidth, 1);
    EXPECT_EQ(none.foreColor, 0u);
    EXPECT_EQ(none.transparent, 1);

    // A UTF-8 text cut by its buffer ends before the character the buffer would split.
    writeSettings("[Notes]\nFONTNAME=Caf\xC3\xA9 \xE2\x82\xAC\n");
    // In UTF-8 the text takes 3 bytes for "Caf", 2 for the accented letter, 1 for the space and 3
    // for the euro sign. Size 5 leaves 4 bytes, which would split the letter, so 3 remain; size 8
    // leaves 7, which would split the euro sign, so 6 remain; size 10 holds all 9.
    kernel::setTextCodePage(kernel::CodePage::utf8);
    EXPECT_EQ(settings::readText("Notes", "FONTNAME", "Arial", 5), "Caf");
    EXPECT_EQ(settings::readText("Notes", "FONTNAME", "Arial", 8), "Caf\xC3\xA9 ");
    EXPECT_EQ(settings::readText("Notes", "FONTNAME", "Arial", 10), "Caf\xC3\xA9 \xE2\x82\xAC");
    kernel::setTextCodePage(kernel::CodePage::windows1252);
    EXPECT_EQ(settings::readText("Notes", "FONTNAME", "Arial", 5), "Caf\xE9"); // é as the page's one byte
}

// The person's language replaces the English defaults from the shipped texts file; the
// person's own settings file still wins text by text.
class LanguageTextsTest : public ObjectFixture {
protected:
    void SetUp() override
    {
        ObjectFixture::SetUp();
        // Only variables that are set get stored, copied into strings because a later setenv or
        // unsetenv may invalidate the pointer from getenv.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "VELLUM_TEXTS_DIR"})
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
        ::setenv("VELLUM_TEXTS_DIR", VELLUM_TEST_DATA "/../../src/resources/texts", 1);
    }
    void TearDown() override
    {
        // Clearing all of them first means that a variable which was unset before the test ends up
        // unset again, as it has no entry in saved_.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "VELLUM_TEXTS_DIR"})
            ::unsetenv(name);
        for (const auto& [name, value] : saved_)
            ::setenv(name.c_str(), value.c_str(), 1);
        // The loaded texts outlive the test object, so this load has to follow the restored
        // environment; done earlier, it would keep the language of the last case.
        LoadUiTexts(settings::fileName);
        ObjectFixture::TearDown();
    }
    void locale(const char* language, const char* lang)
    {
        // All four are cleared so that a value from the machine, such as LC_ALL, which overrides
        // LANG, can't decide the case. A null argument leaves its variable unset.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            ::unsetenv(name);
        if (language)
            ::setenv("LANGUAGE", language, 1);
        if (lang)
            ::setenv("LANG", lang, 1);
        LoadUiTexts(settings::fileName);
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(LanguageTextsTest, TheLocaleChoosesTheLanguageOfTheTexts)
{
    struct Case {
        const char* language;
        const char* lang;
        const char* deleteRectangle;
    };
    // English rows follow German ones, so a load must also put the defaults back. In "fr:de" the
    // search passes over fr and takes de.
    const Case cases[] = {
        {"de", "C.UTF-8", "Rechteck l\xF6schen"},    // as a translated program runs on a minimal system
        {nullptr, "de_AT.UTF-8", "Rechteck l\xF6schen"}, // the language without its country
        {"fr:de", "fr_FR.UTF-8", "Rechteck l\xF6schen"}, // the first listed that is shipped
        {"de", "C", "Delete Rectangle"},                 // plain C ignores LANGUAGE, as gettext does
        {nullptr, nullptr, "Delete Rectangle"},
        {"../../../etc/passwd", "en_US.UTF-8", "Delete Rectangle"},
    };
    for (const Case& c : cases) {
        locale(c.language, c.lang);
        EXPECT_STREQ(uiText(UiText::DeleteRectangle), c.deleteRectangle)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST_F(LanguageTextsTest, ThePersonsSettingsFileWinsTextByText)
{
    // The file must exist before locale() is called, because that call does the loading. It sets
    // one key only; the other texts checked here come from the German file.
    writeSettings("[Menus]\nDeleteRectangle=Weg damit\n");
    locale("de", "de_DE.UTF-8");
    EXPECT_STREQ(uiText(UiText::DeleteRectangle), "Weg damit");
    EXPECT_STREQ(uiText(UiText::BringToFront), "In den Vordergrund");
    EXPECT_STREQ(uiText(UiText::Cancel), "Abbrechen");
    EXPECT_STREQ(uiText(UiText::DialogFill), "F\xFCllung");
}

// Every text of the table is translated, within the slot's 49 characters.
TEST_F(LanguageTextsTest, TheGermanTextsCoverEveryKey)
{
    const std::string file = VELLUM_TEST_DATA "/../../src/resources/texts/de.ini";
    // The file is read directly, not through uiText, which would hide a missing key behind the
    // English default and cut a long text to 49. The buffer of 200 lets a text that is too long
    // show its length.
    for (const UiTextEntry& row : uiTextTable()) {
        char text[200] = {};
        kernel::getPrivateProfileString(row.section, row.key, "", text, sizeof text, file.c_str());
        EXPECT_NE(text[0], '\0') << row.section << " " << row.key;
        EXPECT_LE(std::strlen(text), 49u) << row.section << " " << row.key;
    }
}

} // namespace
} // namespace vellum::test
