#pragma once
// A container as the tool reads it: the header, the directory and the pages' records, with
// every fault found on the way described by where it is (character offsets count the
// container's in-memory form, one character per line end). Nothing is read outside the
// text, however damaged.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ContainerRecord {
    size_t offset = 0;          // of the record's length field, in the container
    int64_t declaredLength = 0; // the number in front of the bracket
    std::string_view tag;
    std::string_view payload;   // after the right bracket, up to the line feed
    bool endsWithLineFeed = true;

    // The record as its framing writes it: "[tag]payload\n".
    size_t actualLength() const { return tag.size() + 2 + payload.size() + 1; }
};

struct ContainerPage {
    int32_t number = 0;
    int64_t offset = 0;
    int64_t length = 0;
    std::string_view block; // empty when the directory line's block lies outside the text
    std::vector<ContainerRecord> records;
    // Framing the records again, each with its true length and a line feed, gives the
    // block exactly (a block from the library does).
    bool reframes = false;
    // Faults by which reading the block loses records (a record without a length, text
    // after the last record, a tag without its closing bracket, an empty tag).
    std::vector<std::string> losses;
};

class ContainerText {
public:
    // Keeps the text: the pages and records refer into it.
    static ContainerText parse(std::string text);

    // The header, directory and blocks that the library writes for these pages, in order.
    struct PageBlock {
        int32_t number;
        std::string block;
    };
    static std::string write(const std::vector<PageBlock>& pages);

    // The container file's bytes in memory form: every CR dropped, a 0x1A ends the data.
    static std::string fromFileBytes(std::string_view bytes);
    // The container's file bytes: CR LF line ends, as the library writes containers.
    static std::string toFileBytes(std::string_view container);
    // Reads a container file (a regular file, no larger than any container); throws
    // CliFailure naming the file when it cannot be read.
    static std::string readFile(const std::string& path);

    std::vector<ContainerPage> pages;
    std::vector<std::string> problems;   // empty for a sound container
    bool canonicalLayout = false;        // header and directory as the library lays them out

private:
    std::unique_ptr<const std::string> text_; // on the heap, so that moving this keeps the views
};

// The record tags by kind code 1..12, and the names the tool uses for the kinds.
std::string_view kindName(std::string_view tag); // "" for an unknown tag
std::string_view tagOfKindName(std::string_view name);
