/*
 * Checks the conversions between the library's records and GTK's forms, with no window or display
 * needed. Font records go through FontMapping into a Pango description and back, and the tests
 * compare the fields that return, first at the default resolution and then at given ones.
 * Malformed records follow, where a usable font and a bounded face name are what counts. The last
 * test covers menu labels and text in the code page. Each test builds its own input, so their
 * order does not matter.
 */
#include "FontMapping.h"
#include "TextConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using vellum::gtk::FontMapping;

// The record starts zeroed and at most one byte less than the field is copied, so a longer face is
// cut but still terminated.
VellumLogFont logFont(const char* face, int32_t height, int32_t weight, uint8_t italic) {
    VellumLogFont font{};
    std::strncpy(font.faceName, face, sizeof font.faceName - 1);
    font.height = height;
    font.weight = weight;
    font.italic = italic;
    return font;
}

// The result starts as a copy of the input, so a field that fromDescription leaves alone compares
// equal too. The description belongs to the caller and is freed here.
VellumLogFont roundTrip(const VellumLogFont& font) {
    PangoFontDescription* description = FontMapping::toDescription(font);
    VellumLogFont back = font;
    FontMapping::fromDescription(description, back);
    pango_font_description_free(description);
    return back;
}

TEST(FontMapping, RecordsSurviveTheWayThroughPango) {
    struct Case {
        VellumLogFont font;
        int32_t height;  // as it comes back: always the character height (negative)
    };
    const Case cases[] = {
        {logFont("Arial", -16, 400, 0), -16},
        {logFont("Liberation Serif", -20, 700, 1), -20},
        {logFont("Times New Roman", -11, 400, 1), -11},
        {logFont("Arial", 24, 400, 0), -21},  // a cell height: the character takes seven eighths
    };
    for (const auto& c : cases) {
        const VellumLogFont back = roundTrip(c.font);
        EXPECT_STREQ(back.faceName, c.font.faceName);
        EXPECT_EQ(back.height, c.height) << c.font.faceName << " " << c.font.height;
        EXPECT_EQ(back.weight, c.font.weight);
        EXPECT_EQ(back.italic, c.font.italic);
    }
}

// The chooser shows points at the document's resolution: a 12-point character height is
// 50 pixels of a 300-dpi page and 100 of a 600-dpi one, and comes back as the same pixels.
TEST(FontMapping, PointSizesFollowTheDocumentsResolution) {
    struct Case {
        int32_t dotsPerInch, height;
    };
    // Pixels are points times resolution over 72: 12 points at 100 dpi give 16.67, hence 17.
    for (const Case c : {Case{96, -16}, Case{100, -17}, Case{300, -50}, Case{600, -100}}) {
        const VellumLogFont font = logFont("Arial", c.height, 400, 0);
        PangoFontDescription* description = FontMapping::toDescription(font, c.dotsPerInch);
        // Whole points are compared because 17 pixels at 100 dpi are really 12.24 points.
        EXPECT_EQ(std::lround(pango_font_description_get_size(description) / double(PANGO_SCALE)), 12) << c.dotsPerInch;
        VellumLogFont back = font;
        // Cleared so that the height checked below can only come from the description.
        back.height = 0;
        FontMapping::fromDescription(description, back, c.dotsPerInch);
        EXPECT_EQ(back.height, c.height) << c.dotsPerInch;
        pango_font_description_free(description);
    }
}

TEST(FontMapping, OddRecordsGetUsableFonts) {
    VellumLogFont font = logFont("", 0, 0, 0);
    PangoFontDescription* description = FontMapping::toDescription(font);
    EXPECT_STREQ(pango_font_description_get_family(description), "Sans");
    EXPECT_GT(pango_font_description_get_size(description), 0);
    EXPECT_EQ(pango_font_description_get_weight(description), PANGO_WEIGHT_NORMAL);
    pango_font_description_free(description);
    // A face name filling the field without terminator, and a family name too long for
    // the record, stay within the 32 bytes.
    std::memset(font.faceName, 'x', sizeof font.faceName);
    description = FontMapping::toDescription(font);
    EXPECT_EQ(std::strlen(pango_font_description_get_family(description)), sizeof font.faceName);
    pango_font_description_set_family(description, "A Family Name Far Longer Than Thirty-One Bytes");
    // The record still holds 32 x's and no terminator, so the length of 31 shows that
    // fromDescription writes its own.
    FontMapping::fromDescription(description, font);
    EXPECT_EQ(std::strlen(font.faceName), sizeof font.faceName - 1);
    pango_font_description_free(description);
}

TEST(TextConversion, MnemonicsAndWindows1252) {
    using vellum::gtk::mnemonicLabel;
    EXPECT_EQ(mnemonicLabel("&File"), "_File");
    EXPECT_EQ(mnemonicLabel("Salt && Pepper"), "Salt & Pepper");
    // GTK takes a single underscore as the mnemonic mark, so a literal one must be doubled.
    EXPECT_EQ(mnemonicLabel("snake_case"), "snake__case");
    EXPECT_EQ(mnemonicLabel("Open\tCtrl+O"), "Open    Ctrl+O");
    EXPECT_EQ(mnemonicLabel(nullptr), "");
    EXPECT_EQ(vellum::gtk::toUtf8("\x93quoted\x94 \x80"), "\xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x82\xac");
    EXPECT_EQ(vellum::gtk::fromUtf8("\xe2\x80\x9cquoted\xe2\x80\x9d"), "\x93quoted\x94");
}

}  // namespace
