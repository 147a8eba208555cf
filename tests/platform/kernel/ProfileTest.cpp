#include "platform/kernel/Profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/kernel/ProfileDocument.h"
#include "platform/kernel/ScopedSettingsDir.h"

namespace {

using vellum::kernel::getPrivateProfileInt;
using vellum::kernel::getPrivateProfileString;

const char* kSettings =
    "; settings of the annotation layer\r\n"
    "[Menus]\r\n"
    "New=Neu ...\r\n"
    "  Rectangle  =  Rechteck  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "Comment=a ; not a comment\r\n"
    "Long=0123456789012345678901234567890123456789012345678901234567890123456789\r\n"
    "[Rectangle]\n"
    "PENWIDTH=3\n"
    "forecolor=255\n"
    "Negative=-12\n"
    "Plus=+7\n"
    "Trailing=42px\n"
    "Word=abc\n"
    "Space=\" 5\"\n"
    "Huge=4294967297\n"
    "Blank=\n"
    "[menus]\r"
    "New=second section of the same name\r"
    "Extra=only here\r";

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { dir.write("wezo_txt.ini", kSettings); }
    ScopedSettingsDir dir;
};

std::string readString(const char* section, const char* key, const char* def, uint32_t size,
                       const char* file = "wezo_txt.ini", uint32_t* returned = nullptr) {
    std::vector<char> buffer(size + 1, '#');
    const uint32_t n = getPrivateProfileString(section, key, def, buffer.data(), size, file);
    if (returned) *returned = n;
    EXPECT_EQ(buffer[size], '#') << "wrote past the buffer";
    EXPECT_EQ(std::strlen(buffer.data()), n);
    return std::string(buffer.data(), n);
}

TEST_F(ProfileTest, StringsFollowThePlatformsRules) {
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        uint32_t size;
        const char* expected;
    } cases[] = {
        {"Menus", "New", "New ...", 50, "Neu ..."},
        {"MENUS", "new", "x", 50, "Neu ..."},                 // section and key ignore case
        {"Menus", "Rectangle", "", 50, "Rechteck"},           // blanks around names and values
        {"Menus", "Quoted", "", 50, "  padded  "},            // one pair of quotes removed
        {"Menus", "Single", "", 50, "x"},
        {"Menus", "Half", "", 50, "\"open"},                  // unmatched quote kept
        {"Menus", "Empty", "default", 50, ""},                // present but empty
        {"Menus", "NoEquals", "default", 50, "default"},      // not a key line
        {"Menus", "Comment", "", 50, "a ; not a comment"},    // no comments after values
        {"Menus", "Missing", "Fallback", 50, "Fallback"},
        {"Menus", "Missing", "Trailing   ", 50, "Trailing"},  // default loses trailing blanks
        {"Menus", "Missing", nullptr, 50, ""},
        {"Nowhere", "New", "d", 50, "d"},
        {"Menus", "Extra", "d", 50, "d"},                     // the first section of a name wins
        {"Menus", "Long", "", 50, "0123456789012345678901234567890123456789012345678"},  // 49 + terminator
        {"Menus", "New", "", 4, "Neu"},
        {"Menus", "New", "", 1, ""},
        {"Menus", "Missing", "Fallback", 5, "Fall"},          // defaults are cut too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(readString(c.section, c.key, c.def, c.size), c.expected);
    }
}

TEST_F(ProfileTest, ZeroSizeOrNullBufferCopiesNothing) {
    char byte = '#';
    EXPECT_EQ(getPrivateProfileString("Menus", "New", "d", &byte, 0, "wezo_txt.ini"), 0u);
    EXPECT_EQ(byte, '#');
    EXPECT_EQ(getPrivateProfileString("Menus", "New", "d", nullptr, 50, "wezo_txt.ini"), 0u);
}

TEST_F(ProfileTest, IntegersFromLeadingDigits) {
    struct Case {
        const char* key;
        int32_t def;
        uint32_t expected;
    } cases[] = {
        {"PENWIDTH", 1, 3},
        {"FORECOLOR", 0, 255},                 // key without regard to case
        {"Negative", 0, uint32_t(-12)},
        {"Plus", 0, 7},
        {"Trailing", 0, 42},                   // stops at the first non-digit
        {"Word", 9, 0},                        // text not starting with digits
        {"Space", 9, 0},                       // quotes removed, the blank is not a digit
        {"Huge", 0, 1},                        // beyond 32 bits wraps
        {"Blank", 16, 16},                     // empty value: the default
        {"Missing", 16777215, 16777215},
        {"Missing", -5, uint32_t(-5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(getPrivateProfileInt("rectangle", c.key, c.def, "wezo_txt.ini"), c.expected);
    }
    EXPECT_EQ(getPrivateProfileInt("Rectangle", "PENWIDTH", 1, "no_such_file.ini"), 1u);
}

TEST_F(ProfileTest, BareNameAndFullPathsReachTheSameFile) {
    const std::string backslash = dir.path() + "\\wezo_txt.ini";
    const std::string slash = dir.path() + "/wezo_txt.ini";
    for (const std::string& name : {std::string("wezo_txt.ini"), backslash, slash, std::string("WEZO_TXT.INI")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readString("Menus", "New", "d", 50, name.c_str()), "Neu ...");
        EXPECT_EQ(getPrivateProfileInt("Rectangle", "PENWIDTH", 1, name.c_str()), 3u);
    }
    EXPECT_EQ(readString("Menus", "New", "d", 50, ""), "d");
    EXPECT_EQ(readString("Menus", "New", "d", 50, nullptr), "d");
}

TEST_F(ProfileTest, BackslashesSeparateFoldersOfOtherPaths) {
    dir.write("other.ini", "[A]\nk=v\n");
    std::string path = dir.path() + "/other.ini";
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    EXPECT_EQ(readString("A", "k", "d", 10, path.c_str()), "v");
}

TEST_F(ProfileTest, Utf8FileWithByteOrderMarkIsReadAsWindows1252) {
    dir.write("utf8.ini", "\xEF\xBB\xBF[Menus]\nNew=Neu \xC3\xA9 \xE2\x82\xAC \xE2\x9C\x93\n");
    EXPECT_EQ(readString("Menus", "New", "", 50, "utf8.ini"), "Neu \xE9 \x80 ?");
    // Overlong forms and surrogates are malformed, not a NUL that would cut the value.
    dir.write("overlong.ini", "\xEF\xBB\xBF[Menus]\nNew=a\xC0\x80" "b\xED\xA0\x80" "c\n");
    EXPECT_EQ(readString("Menus", "New", "", 50, "overlong.ini"), "a??b???c");
    dir.write("plain.ini", "[Menus]\nNew=Neu \xE9\n");  // no mark: the bytes as they are
    EXPECT_EQ(readString("Menus", "New", "", 50, "plain.ini"), "Neu \xE9");
}

// Linux editors write UTF-8 without a mark: a file that is well-formed UTF-8 is read as
// such; one that is not (a single Windows-1252 byte is enough) keeps its bytes.
TEST_F(ProfileTest, Utf8FileWithoutByteOrderMarkIsReadWhenWellFormed) {
    struct Case {
        const char* file;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"accents.ini", "Neu \xC3\xA9 \xE2\x82\xAC \xC5\x92", "Neu \xE9 \x80 \x8C"},
        {"beyond.ini", "\xE2\x9C\x93 \xF0\x9F\x98\x80", "? ?"},             // no such characters in the code page
        {"mixed.ini", "\xC3\xA9 and \xE9", "\xC3\xA9 and \xE9"},            // a stray byte: Windows-1252
        {"overlong.ini", "a\xC0\x80" "b", "a\xC0\x80" "b"},                 // malformed: not UTF-8
        {"surrogate.ini", "a\xED\xA0\x80" "b", "a\xED\xA0\x80" "b"},
        {"cut.ini", "a\xC3", "a\xC3"},
    };
    for (const Case& c : cases) {
        dir.write(c.file, std::string("[Menus]\nNew=") + c.value + "\n");
        EXPECT_EQ(readString("Menus", "New", "", 50, c.file), c.expected) << c.file;
    }
}

TEST_F(ProfileTest, NullSectionOrKeyListsNames) {
    char list[100];
    const uint32_t n = getPrivateProfileString(nullptr, nullptr, "", list, sizeof list, "wezo_txt.ini");
    EXPECT_EQ(std::string(list, n + 1), std::string("Menus\0Rectangle\0menus\0\0", 23));
    const uint32_t k = getPrivateProfileString("Rectangle", nullptr, "", list, sizeof list, "wezo_txt.ini");
    EXPECT_EQ(std::string(list, 19), std::string("PENWIDTH\0forecolor\0", 19));
    EXPECT_EQ(list[k], '\0');
    // A list that does not fit is cut to size - 2 and ends in two zeros.
    char small[8];
    EXPECT_EQ(getPrivateProfileString(nullptr, nullptr, "", small, 8, "wezo_txt.ini"), 6u);
    EXPECT_EQ(std::string(small, 8), std::string("Menus\0\0\0", 8));
}

TEST(ProfileDocumentTest, ArbitraryBytesParseWithoutFault) {
    std::mt19937 random(20240305);  // a failing seed replays one case
    const char alphabet[] = "[]=;\r\n \t\"'aZ\x1A\xEF\xBB\xBF";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 200, ' ');
        for (char& c : bytes) c = alphabet[random() % (sizeof alphabet - 1)];
        const auto document = vellum::kernel::ProfileDocument::parse(bytes);
        for (const auto& section : document.sections()) {
            for (const auto& entry : section.entries) {
                ASSERT_LE(entry.key.size() + entry.value.size(), bytes.size());
            }
        }
    }
}

}  // namespace
