/*
 * Reads numbers one after another from a text, moving a position past each. Decimal and hex reads
 * share readNumber; a failed read sets a flag, and while it is set further reads return false
 * without touching the text.
 */
#include "objects/RecordScanner.h"

namespace vellum {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Larger than either base in use, so any other character ends the digit loop.
    return 99;
}

} // namespace

void RecordScanner::skipSpace()
{
    while (position_ < text_.size() && isSpace(text_[position_]))
        ++position_;
}

bool RecordScanner::readNumber(uint32_t base, uint32_t& value)
{
    if (failed_)
        return false;
    skipSpace();
    size_t p = position_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) {
        negative = text_[p] == '-';
        ++p;
    }
    // The prefix is skipped only if a hex digit follows: "0x1F" gives 31, while "0xg" gives 0 and
    // stops at the x.
    if (base == 16 && p + 1 < text_.size() && text_[p] == '0' && (text_[p + 1] == 'x' || text_[p + 1] == 'X')
        && p + 2 < text_.size() && digitValue(text_[p + 2]) < 16)
        p += 2;
    uint32_t accumulated = 0;
    size_t digits = 0;
    while (p < text_.size() && digitValue(text_[p]) < static_cast<int>(base)) {
        accumulated = accumulated * base + static_cast<uint32_t>(digitValue(text_[p])); // wraps mod 2^32
        ++p;
        ++digits;
    }
    if (digits == 0) {
        failed_ = true;
        return false;
    }
    position_ = p;
    // For "-1" this is 4294967295, which readDecimal casts back to -1.
    value = negative ? 0u - accumulated : accumulated;
    ++count_;
    return true;
}

bool RecordScanner::readDecimal(int32_t& value)
{
    uint32_t raw = 0;
    if (!readNumber(10, raw))
        return false;
    value = static_cast<int32_t>(raw);
    return true;
}

bool RecordScanner::readHex(uint32_t& value)
{
    return readNumber(16, value);
}

} // namespace vellum
