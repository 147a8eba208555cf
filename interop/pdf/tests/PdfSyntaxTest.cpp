// The tokens the bridge writes as text are exactly what qpdf gives when it unparses what
// it read back: the digest of an annotation's standard keys depends on it, and any byte
// a string or name holds must come back as it was.
#include "PdfSyntax.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string stringText(const std::string& bytes)
{
    std::string out;
    PdfSyntax::string(out, bytes);
    return out;
}

// Strings of every kind of byte: NUL, line ends, controls with and without an escape,
// parentheses and backslashes, Latin-1 letters, bytes that are printable nowhere; alone,
// mixed, and in proportions on both sides of qpdf's choice of a hexadecimal string.
std::vector<std::string> hostileStrings()
{
    std::vector<std::string> strings = {"", "plain", "(", ")", "((a) b) c) (", "\\", "\\(\\)", "a\r\nb", "\n\r\t\b\f",
                                        std::string("nul\0inside", 10), std::string(1, '\0'), "\x7f", "\xa0\xff",
                                        "\x80\x9f", "caf\xe9", "\xe9\xe8\xe0\xf9\xe7", "abcd\xe9", "abc\xe9"};
    for (int b = 0; b < 256; ++b)
        strings.push_back(std::string(1, static_cast<char>(b))), strings.push_back("text " + std::string(1, static_cast<char>(b)));
    std::mt19937 random(7);
    const std::string alphabet = std::string("\0\n\r\t\b\f()\\ a%/<>[]{}\x18\x1f\x7f\x80\x9f\xa0\xe9\xff", 28);
    for (int i = 0; i < 3000; ++i) {
        std::string s;
        const int length = static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k)
            s.push_back(random() % 3 ? alphabet[random() % alphabet.size()] : static_cast<char>(32 + random() % 95));
        strings.push_back(s);
    }
    return strings;
}

} // namespace

TEST(PdfSyntax, StringsAreWrittenAsQpdfUnparsesThemAndReadBackAsTheyWere)
{
    for (const std::string& bytes : hostileStrings()) {
        const std::string text = stringText(bytes);
        ASSERT_EQ(text, QPDFObjectHandle::newString(bytes).unparse()) << testing::PrintToString(bytes);
        ASSERT_EQ(QPDFObjectHandle::parse(text).getStringValue(), bytes) << text;
    }
}

TEST(PdfSyntax, NamesAreWrittenAsQpdfUnparsesThemButForTheirNumberSigns)
{
    std::vector<std::string> names = {"/Annot", "/A#B", "/with space", "/(paren)", "/[]{}<>%/", "/caf\xe9", "/\x7f\x80\xff"};
    for (int b = 1; b < 256; ++b)
        names.push_back("/N" + std::string(1, static_cast<char>(b)));
    for (const std::string& name : names) {
        std::string text;
        PdfSyntax::name(text, name);
        // qpdf writes a number sign as it is, which reads back as the start of an escape.
        if (name.find('#') == std::string::npos) {
            ASSERT_EQ(text, QPDFObjectHandle::newName(name).unparse()) << testing::PrintToString(name);
        }
        ASSERT_EQ(QPDFObjectHandle::parse(text).getName(), name) << text;
    }
}

TEST(PdfSyntax, NumbersComeBackAsTheyWereWrittenWithinTheirFourDecimals)
{
    for (const double value : {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 0.00004, -0.00004, 0.00005, -0.00005, 2.99999, 1.0 / 3, -2.0 / 3,
                               72.0 / 300, 612.0, 1e9 - 0.5, 1e9, 123456789012.3456, -5e11, 1e12, -3e15, 1e300, -1e300}) {
        std::string text;
        PdfSyntax::number(text, value);
        QPDFObjectHandle read = QPDFObjectHandle::parse(text);
        ASSERT_TRUE(read.isNumber()) << text;
        EXPECT_EQ(read.unparse(), text);
        EXPECT_NEAR(read.getNumericValue(), value, std::max(5e-5, std::abs(value) * 1e-15)) << text;
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
    }
    std::string list;
    const double values[] = {1, 2.5, -0.25};
    PdfSyntax::numbers(list, values, 3);
    EXPECT_EQ(list, QPDFObjectHandle::parse(list).unparse());
    std::string none;
    PdfSyntax::numbers(none, values, 0);
    EXPECT_EQ(none, QPDFObjectHandle::parse(none).unparse());
}
