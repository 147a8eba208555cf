/*
 * Prints the records of one container file, either for each page under a heading or for the single
 * page named with -p. The file is parsed whole first; a container without pages, or without the
 * page asked for, ends in a CliFailure instead of an empty listing.
 */
#include "RecordsCommand.h"

#include "Arguments.h"
#include "ByteText.h"
#include "CliFailure.h"
#include "ContainerText.h"
#include "PageNumbers.h"

#include <cstdio>
#include <optional>

namespace {

// A record for a terminal: UTF-8, the payload's control bytes escaped.
std::string shown(const ContainerRecord& record)
{
    std::string bytes;
    const std::string text = "[" + std::string(record.tag) + "]" + std::string(record.payload);
    for (char c : text) {
        if (c == '\a') {
            bytes += "\\a";
        } else if (c == '\\') {
            // A backslash in the record is doubled, so that the escape \a can be told from a
            // record that holds a backslash and an a.
            bytes += "\\\\";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
            bytes += escape;
        } else {
            bytes.push_back(c);
        }
    }
    return ByteText::toUtf8(bytes);
}

} // namespace

int RecordsCommand::run(const std::vector<std::string>& words)
{
    const Arguments args("records", words, {"-p"}, {});
    args.expectPositional(1, 1);
    const std::string& file = args.positional()[0];
    std::optional<uint32_t> page;
    if (const auto given = args.value("-p"))
        page = args.page(*given);
    const ContainerText container = ContainerText::parse(ContainerText::readFile(file));
    if (container.pages.empty())
        throw CliFailure::about(file, container.problems.empty() ? "holds no page" : container.problems.front());
    bool found = false;
    for (const ContainerPage& p : container.pages) {
        if (page && static_cast<uint32_t>(p.number) != *page)
            continue;
        found = true;
        if (!page)
            std::printf("%s:\n", PageNumbers::name(p.number).c_str());
        for (const ContainerRecord& record : p.records)
            std::printf("%s\n", shown(record).c_str());
    }
    // The container has at least one page here, so nothing was found only if -p was given; that is
    // why *page holds a value.
    if (!found)
        throw CliFailure::about(file, "holds no " + PageNumbers::name(*page));
    return 0;
}
