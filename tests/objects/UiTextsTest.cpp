/*
 * Checks how user-interface texts, tool switches and shape settings are read from a settings file,
 * and which defaults stand in for what the file lacks. Most tests write a file with
 * writeSettings() and then read it, either through LoadUiTexts(), which fills the table behind
 * uiText(), or directly through the settings functions. Texts therefore change only after another
 * load.
 */
#include "ObjectFixture.h"

#include "resources/SettingsIndex.h"
#include "resources/UiTexts.h"

#include <cstring>

namespace vellum::test {
namespace {

using SettingsTexts = ObjectFixture;

TEST_F(SettingsTexts, DefaultsHoldWithoutAnyFile)
{
    LoadUiTexts(settings::fileName); // no file in the settings directory
    EXPECT_STREQ(uiText(UiText::Ellipse), "Ellipse");
    EXPECT_STREQ(uiText(UiText::DeleteRectangle), "Delete Rectangle");
    // Fill and DialogFill share the key "Fill" in different sections, so a text is identified by
    // section and key together.
    EXPECT_STREQ(uiText(UiText::Fill), "Fill ...");
    EXPECT_STREQ(uiText(UiText::DialogFill), "Fill");
    EXPECT_STREQ(uiText(UiText::RubberStampProperties), "Rubber Stamp Properties");
    EXPECT_STREQ(uiText(UiText::Time), "Time");
    // A tool counts as enabled when nothing is said about it; the valid kinds run from 1 to 12.
    for (int32_t kind = 1; kind <= 12; ++kind)
        EXPECT_TRUE(settings::toolEnabled(kind)) << kind;
}

TEST_F(SettingsTexts, TableHasEightyRowsInReadingOrder)
{
    const auto& table = uiTextTable();
    int menus = 0;
    for (const UiTextEntry& row : table)
        menus += std::strcmp(row.section, "Menus") == 0;
    EXPECT_EQ(menus, 54);
    EXPECT_STREQ(table[0].key, "Ellipse");
    // The enumerators serve directly as table indexes. Inserting a row in only one of the two
    // would shift every text after it.
    EXPECT_STREQ(table[size_t(UiText::RubberStampProperties)].section, "Dialogs");
    EXPECT_STREQ(table[size_t(UiText::DialogFill)].key, "Fill");
    EXPECT_STREQ(table[size_t(UiText::New)].key, "New");
    EXPECT_STREQ(table[79].key, "Time");
}

TEST_F(SettingsTexts, LoadReadsBothSectionsAndCutsLongValues)
{
    // The 60 characters are longer than a text may be; the load keeps the first 49 and drops the
    // rest without failing.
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
    LoadUiTexts(settings::fullSettingsPath().c_str());
    EXPECT_STREQ(uiText(UiText::New), "Nouveau ...");
    // Nothing from the first read may be kept: a load has to go back to the file, whichever form
    // of its name is given.
    writeSettings("[Menus]\nNew=Nieuw ...\n"); // changed while running: the next load sees it
    LoadUiTexts(settings::fileName);
    EXPECT_STREQ(uiText(UiText::New), "Nieuw ...");
}

TEST_F(SettingsTexts, EnabledKeysUseTheToolSections)
{
    // Sections must match exactly as the program spells them, so the "Polygon" entry has no effect
    // and kind 8 keeps its default of enabled.
    writeSettings("[Linee]\nEnabled=0\n[Polygon]\nEnabled=0\n[RubberStamp]\nEnabled=2\n");
    EXPECT_FALSE(settings::toolEnabled(3));  // Line: section "Linee"
    EXPECT_TRUE(settings::toolEnabled(8));   // Polygon: section "PolyGone", not "Polygon"
    EXPECT_FALSE(settings::toolEnabled(12)); // only 1 enables
    EXPECT_STREQ(settings::enabledSection(8), "PolyGone");
    // Kinds just outside 1 to 12 have no section and give null, so check the result before using
    // it as a string; toolEnabled() reports such kinds as disabled.
    EXPECT_EQ(settings::enabledSection(0), nullptr);
    EXPECT_EQ(settings::enabledSection(13), nullptr);
    EXPECT_FALSE(settings::toolEnabled(13));
}

TEST_F(SettingsTexts, ShapeSettingsAndTextsWithTheirDefaults)
{
    // The lower-case "forecolor" is still found, so keys are matched without regard to case.
    writeSettings("[Ellipse]\nPENWIDTH=4\nforecolor=255\nTRANSPARENT=abc\n[Notes]\nFONTNAME=Times New Roman\n");
    const settings::ShapeSettings e = settings::readShapeSettings(settings::section::ellipse);
    EXPECT_EQ(e.penWidth, 4);
    EXPECT_EQ(e.foreColor, 255u);
    EXPECT_EQ(e.transparent, 0); // not a number
    // Absent from the file, so the default applies: 16777215 is 0xFFFFFF, white.
    EXPECT_EQ(e.backColor, 16777215u);
    EXPECT_EQ(e.pattern, 100);
    EXPECT_EQ(settings::readText("Notes", "FONTNAME", "Arial", 200), "Times New Roman");
    // The limit includes the terminating zero, so 6 leaves room for the five characters of
    // "Times".
    EXPECT_EQ(settings::readText("Notes", "FONTNAME", "Arial", 6), "Times");
    EXPECT_EQ(settings::readText("Label", "FONTNAME", "Arial", 200), "Arial");
}

} // namespace
} // namespace vellum::test
