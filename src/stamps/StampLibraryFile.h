#pragma once

#include "platform/kernel/RegularFile.h"
#include "stamps/StampEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

// The stamp library file, a text file read and written in the platform's text mode:
//   first line    the number of entries, in decimal
//   text stamp    "1 " name \a text \a face \a "%lX %ld %ld %ld %ld %ld %d %d %d %d %d %d %d %d"
//                 (colour, height, width, escapement, orientation, weight, then italic,
//                 underline, strike-out, character set, output precision, clip precision,
//                 quality, pitch-and-family as unsigned 0..255)
//   image stamp   "0 " name \a picture path
// (\a is the byte 0x07.) A field longer than its record field is cut at the field, so it
// never spills into the next one; a line with fewer separators than its type needs leaves
// the missing fields empty (and the numbers 0); any type other than 0 reads as a text
// stamp. The count is a hint: every line after it is read, whatever it promised. A line
// that does not begin with a type is kept as it is (and written back last), as are the
// entries beyond the 100 that the library holds, so that writing never drops them.
struct StampLibraryContents {
    static constexpr size_t maxStamps = 100;
    // Far beyond any library (100 stamps of some 200 bytes); a larger file is refused
    // unread, as a device that never ends would be.
    static constexpr size_t maxFileBytes = size_t(4) << 20;

    std::vector<StampEntry> stamps;        // at most maxStamps, in file order
    std::vector<std::string> extraLines;   // the lines of further entries, unread
    std::vector<std::string> unreadLines;  // lines without a type
};

StampLibraryContents parseStampLibrary(std::string_view text);
// The file's text (line feeds; text mode adds the carriage returns). Deleted entries are
// not written.
std::string formatStampLibrary(const StampLibraryContents& contents);

// Reading: only a regular file of at most maxFileBytes, opened without blocking.
struct StampLibraryRead {
    kernel::RegularFileRead file; // how the reading went (its bytes are not kept)
    StampLibraryContents contents;
};
// The last error says why a library that is there could not be read.
StampLibraryRead readStampLibrary(const std::string& path);
// Nothing for a missing or unreadable file.
std::optional<StampLibraryContents> readStampLibraryFile(const std::string& path);
// Writing replaces the file through a temporary file in the same folder; false (the old
// file as it was) on any failure. For a caller that holds the file's kernel::WriterLock:
// temporaries of the file that a killed writer left are removed first.
bool writeStampLibraryFile(const std::string& path, const StampLibraryContents& contents);

} // namespace vellum
