// A rectangle record payload from arbitrary bytes: reading is bounded, and the record the
// rectangle writes reads back to the same record.
#include "objects/box/ARectangle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using vellum::ARectangle;
    ARectangle first(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string record = first.ToRecord();
    const std::string_view tag = "[RECTANGLE]";
    if (record.compare(0, tag.size(), tag) != 0) {
        std::fprintf(stderr, "the record does not start with its tag\n");
        std::abort();
    }
    ARectangle second(std::string_view(record).substr(tag.size()));
    if (second.ToRecord() != record) {
        std::fprintf(stderr, "a rectangle record does not read back to itself\n");
        std::abort();
    }
    return 0;
}
