#pragma once

#include "store/DecimalField.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vellum {

// The framing of records inside a page block: each record is its length as "%ld ", then
// "[TAG] payload" and a line feed; the length counts from the left bracket up to and
// including the line feed. Readers delimit a record by its line feed, not by its length.
class RecordFraming {
public:
    struct Record {
        std::string_view tag;     // between the brackets, never empty
        std::string_view payload; // after the right bracket (starting with its blank) up to the line feed
    };

    // Appends `record` (the text before its line feed, as ToRecord gives it) framed.
    static void appendRecord(std::string& block, std::string_view record);

    // Calls visit(const Record&) for every record of `block` in order, passing over the
    // records whose brackets are empty. Stops at the end of the block, at a record
    // without a positive length before its bracket, or when visit returns false.
    template <typename Visit>
    static void scan(std::string_view block, Visit&& visit)
    {
        size_t position = 0;
        while (position < block.size()) {
            const size_t bracket = block.find('[', position);
            if (bracket == std::string_view::npos)
                return;
            size_t numberAt = position;
            int64_t length = 0;
            if (!DecimalField::read(block.substr(0, bracket), numberAt, length) || length <= 0)
                return;
            const size_t tagStart = bracket + 1;
            size_t tagEnd = block.find(']', tagStart);
            if (tagEnd == std::string_view::npos)
                tagEnd = block.size();
            position = tagEnd < block.size() ? tagEnd + 1 : block.size();
            size_t lineEnd = block.find('\n', position);
            if (lineEnd == std::string_view::npos)
                lineEnd = block.size();
            const Record record{block.substr(tagStart, tagEnd - tagStart), block.substr(position, lineEnd - position)};
            position = lineEnd < block.size() ? lineEnd + 1 : block.size();
            // A record with empty brackets is passed over up to its line feed, so that a
            // payload behind them cannot stand where the next record's length is read.
            if (!record.tag.empty() && !visit(record))
                return;
        }
    }
};

} // namespace vellum
