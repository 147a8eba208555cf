// The stamp library file on arbitrary text: no crash; every field within its record
// field; what is written reads back to the same stamps.
#include "stamps/StampLibraryFile.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "stamp library fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vellum;
    const StampLibraryContents read = parseStampLibrary(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.stamps.size() > StampLibraryContents::maxStamps)
        fail("more than 100 stamps held");
    for (const StampEntry& e : read.stamps) {
        if (e.stampName.view().size() > 49 || e.stampText.view().size() > 99 || e.faceName().size() > 31)
            fail("a field beyond its size");
        if (e.stampType != stampType::text && e.stampType != stampType::image)
            fail("a type other than text or image");
    }
    // Fields that hold separators or line feeds cannot be written as they are; the
    // round trip is checked for the stamps a file can carry.
    bool writable = read.extraLines.empty();
    for (const StampEntry& e : read.stamps)
        for (std::string_view field : {e.stampName.view(), e.stampText.view(), e.faceName()})
            writable = writable && field.find_first_of("\a\n") == std::string_view::npos;
    if (!writable)
        return 0;
    const StampLibraryContents again = parseStampLibrary(formatStampLibrary(read));
    if (again.stamps.size() != read.stamps.size())
        fail("the written library holds another number of stamps");
    for (size_t i = 0; i < read.stamps.size(); ++i)
        if (!sameStamp(read.stamps[i], again.stamps[i]))
            fail("a stamp changed on writing and reading");
    return 0;
}
