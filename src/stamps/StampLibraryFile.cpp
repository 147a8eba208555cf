#include "stamps/StampLibraryFile.h"

#include "objects/RecordScanner.h"
#include "platform/kernel/FileReplace.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/RegularFile.h"
#include "platform/kernel/TextMode.h"

#include <cstdio>
#include <new>

namespace vellum {

namespace {

constexpr char separator = '\x07';

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a decimal number as "%d" / "%ld " does at `pos`, skipping white space before it.
bool scanDecimal(std::string_view text, size_t& pos, int32_t& value)
{
    // Line ends are skipped as well, so the end of the count's line needs no step of its own and
    // blank lines between entries do no harm.
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    RecordScanner scan(text.substr(pos));
    if (!scan.readDecimal(value))
        return false;
    // The scanner reports only what is left, so the position is worked out from the end: of 6
    // characters with 4 left, it becomes 2.
    pos = text.size() - scan.rest().size();
    return true;
}

// The text up to the next separator (or the end), and the position after the separator.
std::string_view nextField(std::string_view line, size_t& pos)
{
    // A missing field comes out empty here, and later calls on the same line do too.
    if (pos >= line.size())
        return {};
    const size_t end = line.find(separator, pos);
    const std::string_view field = line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // For "a", separator, "b" the first call returns "a" and moves to 2; the second returns "b"
    // and moves to 3, the line's size, which is still a valid start for substr.
    pos = end == std::string_view::npos ? line.size() : end + 1;
    return field;
}

void readFontNumbers(std::string_view numbers, StampEntry& entry)
{
    RecordScanner scan(numbers);
    gdi::LogFont& f = entry.font;
    // Stops at the first number that does not scan; the fields after it keep the zeros of the new
    // entry.
    if (!scan.readHex(entry.textColor))
        return;
    int32_t* wide[] = {&f.height, &f.width, &f.escapement, &f.orientation, &f.weight};
    for (int32_t* field : wide)
        if (!scan.readDecimal(*field))
            return;
    uint8_t* narrow[] = {&f.italic,       &f.underline,     &f.strikeOut, &f.charSet,
                         &f.outPrecision, &f.clipPrecision, &f.quality,   &f.pitchAndFamily};
    for (uint8_t* field : narrow) {
        int32_t value = 0;
        // Read at full width before narrowing: 257 is stored as 1 and -1 as 255.
        if (!scan.readDecimal(value))
            return;
        *field = static_cast<uint8_t>(value); // its low 8 bits
    }
}

StampEntry parseEntry(int32_t type, std::string_view line)
{
    StampEntry entry;
    // A 2 in the file becomes a text stamp, so the in-memory mark for deleted entries cannot come
    // in from outside.
    entry.stampType = type == stampType::image ? stampType::image : stampType::text;
    size_t pos = 0;
    entry.stampName.assign(nextField(line, pos));
    if (entry.stampType == stampType::image) {
        entry.stampText.assign(line.substr(pos)); // the rest of the line
        return entry;
    }
    entry.stampText.assign(nextField(line, pos));
    entry.setFaceName(nextField(line, pos));
    readFontNumbers(line.substr(pos), entry);
    return entry;
}

void appendEntry(std::string& out, const StampEntry& e)
{
    if (e.stampType == stampType::image) {
        out += "0 ";
        out += e.stampName.view();
        out += separator;
        out += e.stampText.view();
        out += '\n';
        return;
    }
    out += "1 ";
    out += e.stampName.view();
    out += separator;
    out += e.stampText.view();
    out += separator;
    out += e.faceName();
    out += separator;
    const gdi::LogFont& f = e.font;
    // Ample room: 8 hex digits, five numbers of up to 11 characters, eight of up to 3 and 13
    // spaces make 100, plus the terminator.
    char numbers[200];
    const int n = std::snprintf(numbers, sizeof numbers, "%X %d %d %d %d %d %d %d %d %d %d %d %d %d", e.textColor,
                                f.height, f.width, f.escapement, f.orientation, f.weight, f.italic, f.underline,
                                f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily);
    if (n > 0)
        out.append(numbers, static_cast<size_t>(n) < sizeof numbers ? static_cast<size_t>(n) : sizeof numbers - 1);
    out += '\n';
}

} // namespace

StampLibraryContents parseStampLibrary(std::string_view text)
{
    StampLibraryContents contents;
    size_t pos = 0;
    int32_t count = 0;
    if (!scanDecimal(text, pos, count))
        return contents; // no count: not a library
    // The count is only a hint: every entry line after it is read, so that a count that is
    // too low, or a line that does not read, cannot hide the stamps behind it.
    const size_t countEnd = text.find('\n', pos);
    pos = countEnd == std::string_view::npos ? text.size() : countEnd + 1;
    while (pos < text.size()) {
        const size_t end = text.find('\n', pos);
        const std::string_view whole = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (whole.find_first_not_of(" \t\v\f") == std::string_view::npos)
            continue; // an empty line holds no entry
        size_t at = 0;
        int32_t type = 0;
        if (!scanDecimal(whole, at, type)) {
            contents.unreadLines.emplace_back(whole); // kept as it is, never dropped
            continue;
        }
        // Blanks after the type belong to no field; the entry is the rest of its line.
        while (at < whole.size() && (whole[at] == ' ' || whole[at] == '\t'))
            ++at;
        const std::string_view line = whole.substr(at);
        if (contents.stamps.size() < StampLibraryContents::maxStamps)
            contents.stamps.push_back(parseEntry(type, line));
        else
            contents.extraLines.push_back(std::to_string(type) + " " + std::string(line));
    }
    return contents;
}

std::string formatStampLibrary(const StampLibraryContents& contents)
{
    size_t written = contents.extraLines.size() + contents.unreadLines.size();
    for (const StampEntry& e : contents.stamps)
        written += e.stampType != stampType::deleted ? 1 : 0;
    std::string out = std::to_string(written) + "\n";
    for (const StampEntry& e : contents.stamps)
        if (e.stampType != stampType::deleted)
            appendEntry(out, e);
    for (const std::string& line : contents.extraLines)
        out += line + "\n";
    // Last, so that a reader that stops at the first line it cannot read has every stamp.
    for (const std::string& line : contents.unreadLines)
        out += line + "\n";
    return out;
}

StampLibraryRead readStampLibrary(const std::string& path)
{
    StampLibraryRead result;
    if (path.empty()) {
        result.file.status = kernel::RegularFileRead::Status::Missing;
        return result;
    }
    result.file = kernel::readRegularFile(path, StampLibraryContents::maxFileBytes);
    if (!result.file.read()) {
        if (result.file.status != kernel::RegularFileRead::Status::Missing)
            kernel::reportUnreadFile(kernel::ErrorCode::File, "cannot read the stamp library", path, result.file,
                                     StampLibraryContents::maxFileBytes);
        return result;
    }
    result.contents = parseStampLibrary(kernel::fromTextModeBytes(result.file.bytes));
    result.file.bytes = std::string();
    return result;
}

std::optional<StampLibraryContents> readStampLibraryFile(const std::string& path)
{
    StampLibraryRead read = readStampLibrary(path);
    if (!read.file.read())
        return std::nullopt;
    return std::move(read.contents);
}

bool writeStampLibraryFile(const std::string& path, const StampLibraryContents& contents)
{
    if (path.empty())
        return false;
    try {
        // The caller holds the file's lock: temporaries a killed writer left can go.
        return kernel::replaceFileContent(path, kernel::toTextModeBytes(formatStampLibrary(contents)), true);
    } catch (const std::bad_alloc&) {
        kernel::setLastError(kernel::ErrorCode::NoMemory, "cannot write the stamp library " + path + ": out of memory");
        return false;
    }
}

} // namespace vellum
