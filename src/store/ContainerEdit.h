#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellum {

// What an operation on a stored container did, and the number the exported functions
// report for it.
struct ContainerEdit {
    enum class Outcome {
        Rewritten, // `container` holds the new container
        Unchanged, // the container stays as it is; `length` is its length
        Emptied,   // no page remains: no container (the file is deleted, the string emptied)
        Nothing,   // nothing to work on (no pages, no such source page): nothing changes
        Refused,   // nothing changes; `refusal` says why
    };
    enum class Refusal {
        None,
        PageOutOfRange, // a page number above 99, given or made by renumbering
        DirectoryFull,  // a 101st page
        Damaged,        // the header or directory cannot be read whole
        TooLarge,       // a container longer than AnnotationStore::maxContainerLength
        NoRoom,         // the host's buffer cannot hold the new container
        OutOfMemory,
        Busy,           // another process kept the container's lock past the wait
        NotAContainer,  // a file that holds something else (a user's text, a binary)
        UnstorableRecord, // an annotation's record would not read back from a file
    };

    Outcome outcome = Outcome::Nothing;
    Refusal refusal = Refusal::None;
    std::string container;
    int32_t length = 0;
    // Lengths of page blocks that could not be copied for lack of memory (shown to the
    // person by the caller); such a block is never used.
    std::vector<int32_t> unallocatedBlocks;
    // CopyPage: the length of the copied block (what the destination grows by, less its
    // directory line).
    int32_t copiedBlockLength = 0;

    // The exported functions' result: the container's length, 0 when there is no
    // container or nothing was done, -1 when the operation was refused.
    int32_t result() const
    {
        switch (outcome) {
        case Outcome::Rewritten:
        case Outcome::Unchanged: return length;
        case Outcome::Emptied:
        case Outcome::Nothing: return 0;
        case Outcome::Refused: return -1;
        }
        return -1;
    }

    static ContainerEdit refused(Refusal why)
    {
        ContainerEdit edit;
        edit.outcome = Outcome::Refused;
        edit.refusal = why;
        return edit;
    }
};

} // namespace vellum
