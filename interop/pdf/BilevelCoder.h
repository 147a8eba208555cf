#pragma once
// CCITT Group 4 coding of black and white rows (a set bit black, most significant first),
// through libtiff's coder on a TIFF kept in memory.
#include <cstdint>
#include <string>
#include <vector>

class BilevelCoder {
public:
    static std::string g4(const std::vector<uint8_t>& rows, int32_t width, int32_t height);
};
