#pragma once
// Replacing a file's content so that it is never left half written: the new content goes
// to a temporary file in the same folder, is flushed to the disk and then renamed over the
// old file. Any failure (no memory, no space, no permission) leaves the old file exactly
// as it was. A file that may not be written itself is neither replaced nor deleted, even
// where its folder would allow it. Containers and stamp libraries are saved this way.
//
// The temporary is named relative to the folder (".vellum~", a digest of the file's name,
// a dot, six random characters), so every path the system accepts can be replaced. The
// rename gives the name a new file: other hard links keep the old content. Every change
// goes through FileCalls, where a test can make any one of them fail.
#include <optional>
#include <string>
#include <string_view>

namespace vellum::kernel {

// Writes `bytes` (no translation) as the file's new content; false, with the old file
// as it was and the reason as the last error, on any failure. Only a regular file or a
// missing one is written. A symbolic link keeps pointing at the file it named; the new
// file takes over the old one's permissions. With `removeStale`, temporaries of this file
// that a killed writer left are removed first: only for a caller that holds the file's
// lock, so that no other writer of the file is half way.
bool replaceFileContent(const std::string& path, std::string_view bytes, bool removeStale = false);

// Whether the file itself may be written (a missing one may be).
bool mayWriteFile(const std::string& path);

// The file that writing `path` reaches: the end of a chain of symbolic links (which need
// not exist yet); empty for a link that cannot be read or a chain that does not end.
std::string resolveLinks(const std::string& path);

// The names of replaceFileContent's temporaries for the file named `name`.
std::string temporaryPrefixFor(std::string_view name);
bool isTemporaryOf(std::string_view entry, std::string_view name);

// Test seam: makes one step of replacing fail, at every occurrence, as the system would
// report it (FileCalls offers the finer faults).
enum class ReplaceStep { CreateTemporary, Write, Flush, Rename };
void failReplaceStepForTesting(std::optional<ReplaceStep> step);

} // namespace vellum::kernel
