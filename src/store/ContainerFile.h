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
class ContainerFile {
public:
    enum class ReadStatus {
        Read,
        Missing,    // no file of that name
        Unreadable, // there is a file (or something) of that name that cannot be read
    };
    struct Contents {
        ReadStatus status = ReadStatus::Missing;
        std::string container; // in-memory form
        size_t bytesOnDisk = 0;
    };

    static Contents read(const std::string& path);

    // The container of a file that holds pages to read: one that exists, can be read and
    // has at least a header's worth of bytes on disk; nothing otherwise (a null name too).
    static std::optional<std::string> readStored(const char* path);

    // Replaces the file's content by `container`; false, with the old file as it was,
    // on any failure. A symbolic link keeps pointing at the file it named.
    static bool replace(const std::string& path, std::string_view container);

    // Deletes the file; true when no file of that name remains.
    static bool remove(const std::string& path);

    // Carries out a container edit on the file it was read from and gives the exported
    // functions' result: a rewritten container replaces the file (-1 when it cannot);
    // an unchanged one leaves it alone; when no page remains the file is deleted (-1 when
    // it cannot be); a refusal leaves it alone and gives -1.
    static int32_t commit(const std::string& path, const ContainerEdit& edit);

    // Test seam: makes one step of writing fail as the system would report it.
    enum class Step { CreateTemporary, Write, Flush, Rename, Delete };
    static void failStepForTesting(std::optional<Step> step);
};

} // namespace vellum
