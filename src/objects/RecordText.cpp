/*
 * Accepted turns line breaks into line feeds before it looks for refused bytes; Storable changes
 * nothing and refuses line feeds too.
 */
#include "objects/RecordText.h"

namespace vellum {

std::string RecordText::WithLineFeeds(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size());
    // In "a\r\r\nb" only the second CR goes; the first stays, and Accepted then refuses the text.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    return lines;
}

std::optional<std::string> RecordText::Accepted(std::string_view text)
{
    std::string lines = WithLineFeeds(text);
    // The length 3 keeps the NUL in the set, where a bare literal would end.
    if (lines.find_first_of(std::string_view("\r\x1A\0", 3)) != std::string::npos)
        return std::nullopt;
    return lines;
}

bool RecordText::Storable(std::string_view record)
{
    return record.find_first_of(std::string_view("\r\n\x1A\0", 4)) == std::string_view::npos;
}

} // namespace vellum
