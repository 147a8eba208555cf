/*
 * Turns values into PDF tokens by appending to the caller's string, without clearing it or adding
 * a separator around a single token. Numbers are reduced to whole digits before they are written,
 * and strings are scanned once to choose a form and again to write it. The form depends on the
 * value alone, so equal values give equal text.
 */
#include "PdfSyntax.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

bool literalControl(unsigned char c) { return c == '\n' || c == '\r' || c == '\t' || c == '\b' || c == '\f'; }

// qpdf's choice: hexadecimal when a control character has no escape of its own, or when
// more than a fifth of the bytes are outside printable ASCII.
bool wantsHex(std::string_view bytes)
{
    size_t unusual = 0;
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 32 && c <= 126)
            continue;
        if (c != 0 && literalControl(c))
            continue;
        // One control byte without an escape settles it. Bytes from 24 to 31 and from 127 up are
        // only counted: 2 among 10 stay literal, as 10 is not above 10, while 3 give 15 and make
        // it hexadecimal.
        if (c < 24)
            return true;
        ++unusual;
    }
    return 5 * unusual > bytes.size();
}

void appendUnsigned(std::string& out, unsigned long long value)
{
    char digits[24];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr);
}

} // namespace

void PdfSyntax::number(std::string& out, double value)
{
    // PDF has no notation for infinity or NaN.
    if (!std::isfinite(value))
        value = 0;
    // The tolerance absorbs rounding noise from earlier arithmetic: 2.9999999999 is written as 3.
    // Minus zero gives "0", since the sign is taken from the integer.
    if (std::fabs(value - std::round(value)) < 1e-9 && std::fabs(value) < 1e9) {
        const long long whole = std::llround(value);
        if (whole < 0)
            out.push_back('-');
        appendUnsigned(out, static_cast<unsigned long long>(whole < 0 ? -whole : whole));
        return;
    }
    if (!(std::fabs(value) < 1e12)) {
        // No page reaches this far; kept a real (an integer this long would overflow a reader's).
        char text[400];
        std::snprintf(text, sizeof text, "%.1f", value);
        out += text;
        return;
    }
    // Below 10^12 the product stays under 10^16, well within a long long. 12.34567 becomes 123457,
    // then 12 and 3457, so "12.3457"; -0.00001 rounds to 0 and gets no minus sign.
    const long long tenThousandths = std::llround(value * 10000);
    const unsigned long long magnitude = static_cast<unsigned long long>(tenThousandths < 0 ? -tenThousandths : tenThousandths);
    if (tenThousandths < 0)
        out.push_back('-');
    appendUnsigned(out, magnitude / 10000);
    unsigned long long fraction = magnitude % 10000;
    if (!fraction)
        return;
    char digits[4];
    for (int i = 3; i >= 0; --i, fraction /= 10)
        digits[i] = static_cast<char>('0' + fraction % 10);
    size_t length = 4;
    // Stops in time because the fraction is not zero here; 1.5 leaves the digits 5000 and is
    // written "1.5".
    while (digits[length - 1] == '0')
        --length;
    out.push_back('.');
    out.append(digits, length);
}

void PdfSyntax::numbers(std::string& out, const double* values, size_t count)
{
    out += "[ ";
    for (size_t i = 0; i < count; ++i) {
        number(out, values[i]);
        out.push_back(' ');
    }
    out.push_back(']');
}

// The hexadecimal form needs no escapes. In the literal form parentheses and backslashes are
// escaped even when balanced.
void PdfSyntax::string(std::string& out, std::string_view bytes)
{
    if (wantsHex(bytes)) {
        out.push_back('<');
        for (const char ch : bytes) {
            const unsigned char c = static_cast<unsigned char>(ch);
            out.push_back(hexDigits[c >> 4]);
            out.push_back(hexDigits[c & 15]);
        }
        out.push_back('>');
        return;
    }
    out.push_back('(');
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '(': out += "\\("; break;
        case ')': out += "\\)"; break;
        case '\\': out += "\\\\"; break;
        default:
            if ((c >= 32 && c <= 126) || c >= 160) {
                out.push_back(ch);
            } else {
                // Reached by bytes 24 to 31 and 127 to 159; lower controls either have an escape
                // or forced hexadecimal. Byte 127 becomes \177, and the fixed three digits keep a
                // digit that follows from being read as part of the escape.
                const char octal[4] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                       static_cast<char>('0' + (c & 7))};
                out.append(octal, 4);
            }
        }
    }
    out.push_back(')');
}

void PdfSyntax::name(std::string& out, std::string_view name)
{
    if (name.empty())
        return;
    // The slash is copied as it stands and only what follows is escaped: "/A B" becomes "/A#20B".
    // An empty name writes nothing.
    out.push_back(name[0]);
    for (size_t i = 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == 0) {
            out.push_back('#'); // qpdf's own mark of a # that escaped nothing
        } else if (c < 33 || c > 126 || std::string_view("#()<>[]{}/%").find(static_cast<char>(c)) != std::string_view::npos) {
            out.push_back('#');
            out.push_back(hexDigits[c >> 4]);
            out.push_back(hexDigits[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

// Neither number may be negative, since both are written as unsigned.
void PdfSyntax::reference(std::string& out, int number, int generation)
{
    appendUnsigned(out, static_cast<unsigned long long>(number));
    out.push_back(' ');
    appendUnsigned(out, static_cast<unsigned long long>(generation));
    out += " R";
}
