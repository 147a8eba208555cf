#pragma once

#include <cstdint>
#include <string_view>

namespace vellum {

// Reads the numbers of a record payload the way the records' scan formats do ("%ld",
// "%lX", "%d"), bounded by the payload's length: each read skips white space, then takes
// an optional sign and at least one digit (hexadecimal: an optional 0x prefix, then hex
// digits). A read that finds no number fails and leaves the position where the number
// was expected; once one read fails, later reads fail too, as a scan stops at its first
// mismatch. Values keep their low 32 bits, as the platform's 32-bit longs did, however
// many digits the text has.
class RecordScanner {
public:
    explicit RecordScanner(std::string_view text) : text_(text) {}

    bool readDecimal(int32_t& value);
    bool readHex(uint32_t& value);

    // Values read so far.
    int count() const { return count_; }
    // The text not consumed yet.
    std::string_view rest() const { return text_.substr(position_); }

private:
    void skipSpace();
    bool readNumber(uint32_t base, uint32_t& value);

    std::string_view text_;
    size_t position_ = 0;
    int count_ = 0;
    bool failed_ = false;
};

} // namespace vellum
