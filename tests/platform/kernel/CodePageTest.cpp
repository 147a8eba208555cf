// The code pages of the library's texts: each character one byte of a single-byte page
// and back, UTF-8 kept as it is, and what a page cannot hold reported rather than lost
// in silence.
#include "platform/kernel/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace vellum::kernel {
namespace {

TEST(CodePage, EachPageHoldsItsScriptInOneByteACharacter)
{
    struct Case {
        int32_t page;
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {1250, "Łódź Müller", "\xA3\xF3" "d\x9F M\xFCller"},
        {1251, "Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {1253, "Καλημέρα", "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1"},
        {1252, "Müller €", "M\xFCller \x80"},
        {65001, "日本 Łódź", "日本 Łódź"},
    };
    for (const Case& c : cases) {
        const CodePage& page = CodePage::get(c.page);
        ASSERT_EQ(page.number(), c.page);
        std::string unkept;
        EXPECT_EQ(page.fromUtf8(c.utf8, &unkept), c.bytes) << c.page;
        EXPECT_EQ(unkept, "") << c.page;
        EXPECT_EQ(page.toUtf8(c.bytes), c.utf8) << c.page;
    }
}

// Every byte of every single-byte page comes back as itself, those without a character
// too, so that a record's text survives any edge.
TEST(CodePage, EveryByteSurvivesTheWayOutAndBack)
{
    for (const int32_t number : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        ASSERT_TRUE(CodePage::known(number)) << number;
        const CodePage& page = CodePage::get(number);
        std::string all;
        for (int byte = 1; byte < 256; ++byte)
            all.push_back(static_cast<char>(byte));
        std::string unkept;
        EXPECT_EQ(page.fromUtf8(page.toUtf8(all), &unkept), all) << number;
        EXPECT_EQ(unkept, "") << number;
    }
}

TEST(CodePage, CharactersAPageLacksAreNamedOnceAndNeverKeptInSilence)
{
    std::string unkept;
    EXPECT_EQ(CodePage::get(1252).fromUtf8("Łódź Müller Привет Łź", &unkept), "?\xF3" "d? M\xFCller ?????? ??");
    EXPECT_EQ(unkept, "ŁźПривет");
    unkept.clear();
    // Malformed and overlong UTF-8 is no character either.
    EXPECT_EQ(CodePage::get(65001).fromUtf8("a\xC0\x80" "b\xFF", &unkept), "a??b?");
    EXPECT_EQ(unkept, "\xEF\xBF\xBD");
    EXPECT_EQ(CodePage::get(65001).toUtf8("x\xC3"), "x\xEF\xBF\xBD") << "a cut sequence";
}

TEST(CodePage, UnknownNumbersFallBackToWindows1252)
{
    for (const int32_t number : {0, 437, 1249, 65000, -1}) {
        EXPECT_FALSE(CodePage::known(number)) << number;
        EXPECT_EQ(CodePage::get(number).number(), CodePage::windows1252) << number;
    }
    setTextCodePage(12345);
    EXPECT_EQ(textCodePage().number(), CodePage::windows1252);
    setTextCodePage(1251);
    EXPECT_EQ(textCodePage().number(), 1251);
    setTextCodePage(CodePage::windows1252);
}

TEST(CodePage, ACutKeepsWholeUtf8Characters)
{
    struct Case {
        int32_t page;
        std::string text;
        size_t limit;
        size_t kept;
    };
    const Case cases[] = {
        {CodePage::utf8, "abc", 5, 3},                          // fits
        {CodePage::utf8, "ab\xC3\xA9", 4, 4},                   // fits to the byte
        {CodePage::utf8, "abcd\xC3\xA9", 5, 4},                 // é would be split
        {CodePage::utf8, "ab\xE2\x82\xAC", 4, 2},               // €, split after two of three bytes
        {CodePage::utf8, "a\xF0\x9D\x84\x9E", 4, 1},            // a four-byte character
        {CodePage::utf8, "abc\xA9\xA9", 4, 4},                  // stray bytes count one each
        {CodePage::windows1252, "abcd\xC3\xA9", 5, 5},          // a single-byte page cuts at the limit
    };
    for (const Case& c : cases) {
        setTextCodePage(c.page);
        EXPECT_EQ(fittingLength(c.text, c.limit), c.kept) << c.text << " in " << c.limit;
    }
    setTextCodePage(CodePage::windows1252);
}

} // namespace
} // namespace vellum::kernel
