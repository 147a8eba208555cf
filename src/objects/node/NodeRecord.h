#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vellum {

class List;

// The records of the node kinds: a header of the point count and the kind's style values
// ("%ld ... %lX"), then one "\a %ld %ld " per point from node 0 on.
namespace node_record {

// One style value of a header: a signed decimal or a colour in hexadecimal.
struct Field {
    int32_t* decimal = nullptr;
    uint32_t* hex = nullptr;
};

// Reads the header of a payload: the point count, then the style values in order; false
// when a value is missing or the count lies outside 0..List::maxCount, which no list can
// hold and no writer wrote: such a record is refused. Fields read before the failure
// keep what was read.
bool ReadHeader(std::string_view payload, int32_t& count, std::initializer_list<Field> style);

// Reads up to `count` points, each "%ld %ld" after the next byte 0x07 (searched from
// just after the previous one, from the start of the payload the first time), and
// prepends them to `nodes`, so that the first point of the record becomes node 0. The
// reading stops at the end of the payload and at a point without its two numbers: the
// points found so far stay.
void ReadPoints(std::string_view payload, int32_t count, List& nodes);

// "[TAG] " followed by the decimal style values, the hexadecimal colours and the points;
// an empty string when the text cannot be allocated (the store then leaves it out).
std::string Write(std::string_view tag, std::initializer_list<int32_t> decimals,
                  std::initializer_list<uint32_t> colors, const List& nodes);

} // namespace node_record

} // namespace vellum
