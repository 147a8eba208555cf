#pragma once

#include "store/ContainerEdit.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellum {

// Container files. They are read and written in the platform's text mode (a line feed is
// CR LF on disk; reading drops every CR and ends at a 0x1A byte), so a file holds one
// byte more per line than the lengths in its header say.
//
// A file is never truncated before its new content exists: the new content goes to a
// temporary file in the same folder, is flushed to the disk and then renamed over the
// old file. Any failure (no memory, no space, no permission) leaves the old file exactly
// as it was. A file that may not be written itself is neither replaced nor deleted, even
// where its folder would allow it.
//
// The rename gives the file's name a new file: other hard links to the old file keep the
// old content. Symbolic links are followed, for replacing and for deleting alike: the file
// at the end of the chain is written or deleted and the links stay.
//
// Writers hold the container's kernel::WriterLock across reading, changing and replacing, so
// replace() also removes temporaries that a killed writer of the same file left behind.
// Changes go through the kernel layer's FileCalls (a test can make any one of them fail).
class ContainerFile {
public:
    enum class ReadStatus {
        Read,
        Missing,    // no file of that name
        Unreadable, // there is a file (or something) of that name that cannot be read
        TooLarge,   // longer on disk than any container (AnnotationStore::maxContainerLength)
    };
    struct Contents {
        ReadStatus status = ReadStatus::Missing;
        std::string container; // in-memory form
        size_t bytesOnDisk = 0;
    };

    static Contents read(const std::string& path);

    // A file that the page operations and loading read pages from.
    struct Stored {
        enum class Status {
            Pages,   // `container` holds what the file holds
            NoPages, // no file, no name, a file that cannot be read or is shorter than a header
            Refused, // a file too large to be a container
        };
        Status status = Status::NoPages;
        std::string container;
    };
    static Stored readStored(const char* path);

    // Replaces the file's content by `container`; false, with the old file as it was,
    // on any failure. A symbolic link keeps pointing at the file it named.
    static bool replace(const std::string& path, std::string_view container);

    // Deletes the file (the file a chain of links ends at); true when no file of that
    // name remains.
    static bool remove(const std::string& path);

    // Carries out a container edit on the file it was read from and gives the exported
    // functions' result: a rewritten container replaces the file (-1 when it cannot);
    // an unchanged one leaves it alone; when no page remains the file is deleted (-1 when
    // it cannot be); a refusal leaves it alone and gives -1.
    static int32_t commit(const std::string& path, const ContainerEdit& edit);

    // The file that writing `path` replaces: the end of a chain of symbolic links (which
    // need not exist yet); empty for a link that cannot be read or a chain that does not end.
    static std::string resolve(const std::string& path);

    // Temporary files of replace() for the file named `name`: ".vellum~", a digest of the
    // name, a dot and six random characters, short whatever the name's length.
    static std::string temporaryPrefixFor(std::string_view name);
    static bool isTemporaryOf(std::string_view entry, std::string_view name);

    // Test seam: makes one step of writing fail as the system would report it, at every
    // occurrence (FileCalls offers the finer faults).
    enum class Step { CreateTemporary, Write, Flush, Rename, Delete };
    static void failStepForTesting(std::optional<Step> step);
};

} // namespace vellum
