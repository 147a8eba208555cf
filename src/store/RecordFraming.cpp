/*
 * Frames one record for a page block; the line feed counts, so a record of nine characters is
 * written with length 10.
 */
#include "store/RecordFraming.h"

namespace vellum {

void RecordFraming::appendRecord(std::string& block, std::string_view record)
{
    const int64_t length = static_cast<int64_t>(record.size()) + 1;
    char digits[24];
    char* end = DecimalField::writeRight(digits, 0, length);
    block.append(digits, end);
    block.push_back(' ');
    block.append(record);
    block.push_back('\n');
}

} // namespace vellum
