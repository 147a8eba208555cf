// A note or a label read from arbitrary bytes (a first byte 'L' makes a label, any other a note; the rest
// is the record payload): reading is bounded, the record written is one line, starts with
// the kind's tag, keeps the face name to 31 characters, and reads back to itself.
#include "text/ALabel.h"
#include "text/ANotes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "text record fuzz check failed: %s\n", what);
    std::abort();
}

template <typename Kind>
void check(std::string_view payload)
{
    Kind first(payload);
    if (strnlen(first.textFields.fontDescription.faceName, sizeof first.textFields.fontDescription.faceName) > 31)
        fail("the face name fills its terminator");
    const std::string record = first.ToRecord();
    const std::string tag = std::string("[") + Kind::recordTag + "]";
    if (record.compare(0, tag.size(), tag) != 0)
        fail("the record does not start with its tag");
    if (record.find('\n') != std::string::npos)
        fail("a line feed would end the record early");
    Kind second(std::string_view(record).substr(tag.size()));
    if (second.ToRecord() != record)
        fail("a record does not read back to itself");
    if (std::string_view(second.GetText()) != std::string_view(first.GetText()))
        fail("the text changed on its way through the record");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 'L')
        check<vellum::ALabel>(payload);
    else
        check<vellum::ANotes>(payload);
    return 0;
}
