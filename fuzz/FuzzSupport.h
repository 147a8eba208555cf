#pragma once
// Shared checks of the store's fuzz targets: whatever a page operation makes of an
// arbitrary string must be a sound container of the length it reports, and writing it
// into a host's buffer must stay inside that buffer.
#include "store/AnnotationStore.h"
#include "store/ContainerEdit.h"
#include "store/PageOperations.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vellum::fuzz {

inline void fail(const char* what)
{
    std::fprintf(stderr, "store fuzz check failed: %s\n", what);
    std::abort();
}

// The arguments a target takes from the front of its input.
struct Input {
    const uint8_t* data;
    size_t size;

    uint32_t page()
    {
        if (size == 0)
            return 0;
        // Mostly pages 0..99, sometimes beyond, to reach the refusals.
        const uint8_t byte = *data++;
        --size;
        return byte < 200 ? byte % 100u : 90u + byte;
    }
    std::string_view rest() const { return {reinterpret_cast<const char*>(data), size}; }
};

inline void checkEdit(const ContainerEdit& edit, std::string_view original)
{
    using Outcome = ContainerEdit::Outcome;
    switch (edit.outcome) {
    case Outcome::Rewritten: {
        if (edit.result() != static_cast<int32_t>(edit.container.size()))
            fail("result is not the new container's length");
        // Read back referring to its blocks, so that lines sharing one block (as the
        // writer keeps them) share it again when written.
        AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(edit.container, AnnotationStore::Blocks::Refer);
        if (!parsed.whole() || parsed.pages.empty())
            fail("a rewritten container does not read back whole");
        std::vector<PageDirectoryEntry> pages = std::move(parsed.pages);
        if (AnnotationStore::WriteContainer(pages) != edit.container)
            fail("a rewritten container is not in the canonical layout");
        break;
    }
    case Outcome::Unchanged:
        if (edit.result() != static_cast<int32_t>(original.size()))
            fail("an unchanged container reports another length");
        break;
    case Outcome::Emptied:
    case Outcome::Nothing:
        if (edit.result() != 0)
            fail("no container must give 0");
        break;
    case Outcome::Refused:
        if (edit.result() != -1 || edit.refusal == ContainerEdit::Refusal::None)
            fail("a refusal must give -1 and a reason");
        break;
    }
}

// Writes the edit in place into an exact copy of the original string, as the stream
// variants do; AddressSanitizer catches any write past it.
inline void checkInPlace(ContainerEdit edit, std::string_view original)
{
    std::vector<char> buffer(original.begin(), original.end());
    buffer.push_back('\0');
    const bool fits = edit.container.size() <= original.size();
    PageOperations::writeInPlace(edit, buffer.data(), buffer.size());
    if (!fits && edit.outcome == ContainerEdit::Outcome::Rewritten)
        fail("a container longer than the buffer was written");
}

} // namespace vellum::fuzz
