#pragma once
// Replacing a file's content so that it is never left half written: the new content goes
// to a temporary file in the same folder, is flushed to the disk and then renamed over the
// old file. Any failure (no memory, no space, no permission) leaves the old file exactly
// as it was. A file that may not be written itself is neither replaced nor deleted, even
// where its folder would allow it. Containers and stamp libraries are saved this way.
#include <optional>
#include <string>
#include <string_view>

namespace vellum::kernel {

// Writes `bytes` (no translation) as the file's new content; false, with the old file
// as it was, on any failure. A symbolic link keeps pointing at the file it named; the new
// file takes over the old one's permissions.
bool replaceFileContent(const std::string& path, std::string_view bytes);

// Whether the file itself may be written (a missing one may be).
bool mayWriteFile(const std::string& path);

// Test seam: makes one step of replacing fail as the system would report it.
enum class ReplaceStep { CreateTemporary, Write, Flush, Rename };
void failReplaceStepForTesting(std::optional<ReplaceStep> step);

} // namespace vellum::kernel
