/*
 * Checks a container from the outside in: the header, then each line of the page directory, then
 * the records of the block that line points to. Each stage proves the range that the next one
 * reads, so the order of the tests matters. The first fault ends the check and comes back as a
 * translated message, with the page and record numbers counted from 1; an empty string means that
 * everything passed.
 */
#include "document/ContainerCheck.h"

#include "Translation.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Ten characters for the total, a blank, ten for the directory's length, a line feed.
constexpr size_t kHeaderLength = 22;
// Two characters for the page, a blank, ten for the offset, a blank, ten for the length, a line
// feed.
constexpr size_t kDirectoryLine = 25;
constexpr int kMostPages = 100;

// A number right-aligned in a field of blanks ("%10ld"): blanks, then at least one digit.
std::optional<uint64_t> field(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    if (at == text.size()) return std::nullopt;
    uint64_t value = 0;
    // Once the leading blanks are over only digits may follow: "  42" gives 42, while "4 2" and
    // "-4" are refused.
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(text[at] - '0');
    }
    return value;
}

}  // namespace

std::string ContainerCheck::problem(std::string_view container) {
    if (container.size() < kHeaderLength) return _("it is shorter than a container's header");
    const auto total = field(container.substr(0, 10)), directory = field(container.substr(11, 10));
    if (!total || !directory || container[10] != ' ' || container[21] != '\n') return _("its header is damaged");
    if (*total != container.size())
        return Translation::format(_("its header gives %1$llu characters, it holds %2$llu"),
                                   static_cast<unsigned long long>(*total), static_cast<unsigned long long>(container.size()));
    const uint64_t pages = *directory / kDirectoryLine;
    // A directory length of 75 means 3 lines, with the blocks starting at 97; 80 is refused
    // because it is no multiple of 25.
    if (*directory % kDirectoryLine != 0 || pages == 0 || pages > kMostPages ||
        kHeaderLength + *directory > container.size())
        return _("its page directory is damaged");
    std::array<bool, kMostPages> listed{};
    const uint64_t blocksStart = kHeaderLength + *directory;
    for (uint64_t line = 0; line < pages; ++line) {
        const std::string_view entry = container.substr(kHeaderLength + line * kDirectoryLine, kDirectoryLine);
        const auto page = field(entry.substr(0, 2)), offset = field(entry.substr(3, 10)), length = field(entry.substr(14, 10));
        // The page is bounded before it indexes listed, and the offset before it is subtracted, so
        // the difference cannot wrap. In a text of 200 characters, offset 150 leaves room for a
        // length of 50 at most.
        if (!page || !offset || !length || entry[2] != ' ' || entry[13] != ' ' || entry[24] != '\n' || *page >= kMostPages ||
            listed[*page] || *offset < blocksStart || *offset > container.size() || *length > container.size() - *offset)
            return Translation::format(_("line %d of its page directory is damaged"), static_cast<int>(line + 1));
        listed[*page] = true;
        const std::string block = blockProblem(container.substr(*offset, *length));
        if (!block.empty()) return Translation::format(_("page %1$d: %2$s"), static_cast<int>(*page + 1), block.c_str());
    }
    return {};
}

// Records as the writer frames them: "<length> [TAG] payload\n", the length counting from
// the bracket through the line feed.
std::string ContainerCheck::blockProblem(std::string_view block) {
    size_t at = 0;
    for (int record = 1; at < block.size(); ++record) {
        // In "6 [A] x\n" the blank is at 1, the record starts at 2 and its 6 characters end at 8,
        // where the next length begins. An empty block has no records and passes.
        const size_t blank = block.find(' ', at);
        const auto length = blank == std::string_view::npos ? std::nullopt : field(block.substr(at, blank - at));
        // Without a blank this wraps to 0, but length is then empty and the test below refuses the
        // record before start is used.
        const size_t start = blank + 1;
        if (!length || *length < 4 || start >= block.size() || block[start] != '[' || *length > block.size() - start)
            return Translation::format(_("record %d is damaged"), record);
        const std::string_view text = block.substr(start, *length);
        const size_t close = text.find(']');
        // The only line feed must be the last character, so a length that reaches into the next
        // record is caught. A bracket closing before index 2 would mean an empty tag.
        if (text.back() != '\n' || text.find('\n') != text.size() - 1 || close == std::string_view::npos || close < 2)
            return Translation::format(_("record %d is damaged"), record);
        at = start + *length;
    }
    return {};
}
