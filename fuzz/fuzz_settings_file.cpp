// The settings file from arbitrary bytes: parsing never reads outside the input, every
// section is found by its name, and every key of the first section of a name (the one
// lookups use) is found again by its own name.
#include "platform/kernel/ProfileDocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using vellum::kernel::ProfileDocument;
    const ProfileDocument document =
        ProfileDocument::parse({reinterpret_cast<const char*>(data), size});
    for (const ProfileDocument::Section& section : document.sections()) {
        const ProfileDocument::Section* first = document.section(section.name);
        if (first == nullptr) {
            std::fprintf(stderr, "a parsed section is not found by its name\n");
            std::abort();
        }
        if (first != &section)
            continue;
        for (const ProfileDocument::Entry& entry : section.entries) {
            if (document.entry(section.name, entry.key) == nullptr) {
                std::fprintf(stderr, "a parsed key is not found by its name\n");
                std::abort();
            }
        }
    }
    return 0;
}
