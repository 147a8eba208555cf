/*
 * Looks up and edits settings by byte offsets into one string. Lookups and edits alike start with
 * find, which scans the text line by line and reports where the key's line and value lie, or where
 * a new line belongs; the callers then cut out or splice at those offsets. Nothing is cached
 * between calls, so offsets hold only until the text next changes.
 */
#include "document/SettingsText.h"

#include <cstdlib>
#include <strings.h>

namespace {

// CR counts as a blank, so on a CR LF line the value ends before the CR and an edit leaves it in
// place.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// [first, last) of text without the blanks at both ends.
void trim(const std::string& text, size_t& first, size_t& last) {
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
}

// The lengths must agree first, so "Note" does not match "Notes".
bool sameName(const std::string& text, size_t first, size_t last, const std::string& name) {
    return last - first == name.size() && strncasecmp(text.data() + first, name.c_str(), name.size()) == 0;
}

}  // namespace

SettingsText::SettingsText(std::string text) : text_(std::move(text)) {}

// For PENWIDTH in "[Line]\nPENWIDTH=3\n", lineStart is 7, valueStart 16, valueEnd 17 and lineEnd
// 18. With the key missing only sectionEnd is set; with the section missing too, that stays npos
// as well.
SettingsText::Found SettingsText::find(const std::string& section, const std::string& key) const {
    Found found;
    bool inSection = false;
    size_t start = 0;
    while (start < text_.size()) {
        const size_t newline = text_.find('\n', start);
        const size_t end = newline == std::string::npos ? text_.size() : newline;
        const size_t next = newline == std::string::npos ? text_.size() : newline + 1;
        size_t first = start, last = end;
        trim(text_, first, last);
        if (first < last && text_[first] == '[') {
            if (inSection) return found;  // only the first section of the name counts
            size_t close = text_.find(']', first);
            // The search for ']' can run into later lines; a header not closed on its own line
            // takes its name up to the line's end.
            if (close == std::string::npos || close > last) close = last;
            size_t nameFirst = first + 1, nameLast = close;
            trim(text_, nameFirst, nameLast);
            inSection = sameName(text_, nameFirst, nameLast, section);
            if (inSection) found.sectionEnd = next;
        } else if (inSection && first < last && text_[first] != ';') {
            // Blank lines and comments do not move this, so an added key lands before those that
            // trail the section.
            found.sectionEnd = next;
            const size_t equals = text_.find('=', first);
            if (equals != std::string::npos && equals < last) {
                size_t keyFirst = first, keyLast = equals;
                trim(text_, keyFirst, keyLast);
                if (sameName(text_, keyFirst, keyLast, key)) {
                    size_t valueFirst = equals + 1, valueLast = last;
                    trim(text_, valueFirst, valueLast);
                    // At least two characters are needed, or a lone quote would count as both
                    // opening and closing. The offsets end up inside the quotes, so set keeps
                    // them.
                    if (valueLast - valueFirst >= 2 && (text_[valueFirst] == '"' || text_[valueFirst] == '\'') &&
                        text_[valueLast - 1] == text_[valueFirst])
                        ++valueFirst, --valueLast;
                    found.lineStart = start;
                    found.valueStart = valueFirst;
                    found.valueEnd = valueLast;
                    found.lineEnd = next;
                    return found;
                }
            }
        }
        start = next;
    }
    return found;
}

std::optional<std::string> SettingsText::value(const std::string& section, const std::string& key) const {
    const Found found = find(section, key);
    if (found.lineStart == std::string::npos) return std::nullopt;
    return text_.substr(found.valueStart, found.valueEnd - found.valueStart);
}

long SettingsText::integer(const std::string& section, const std::string& key, long fallback) const {
    const std::optional<std::string> text = value(section, key);
    // Base 10 is fixed and reading stops at the first character that does not fit: "12pt" gives
    // 12, "0x10" gives 0.
    if (!text || text->empty()) return fallback;
    return std::strtol(text->c_str(), nullptr, 10);
}

std::string SettingsText::lineEnding() const {
    const size_t newline = text_.find('\n');
    // The first line decides for the whole text; one without a newline gets CR LF.
    return newline == std::string::npos || (newline > 0 && text_[newline - 1] == '\r') ? "\r\n" : "\n";
}

void SettingsText::set(const std::string& section, const std::string& key, const std::string& value) {
    const Found found = find(section, key);
    if (found.lineStart != std::string::npos) {
        text_.replace(found.valueStart, found.valueEnd - found.valueStart, value);
        return;
    }
    const std::string end = lineEnding();
    const std::string line = key + "=" + value + end;
    if (found.sectionEnd != std::string::npos) {
        // After the section's last line; a last line without its line end gets one.
        size_t at = found.sectionEnd;
        // The position moves past the added line end, or the new line would be inserted before it.
        if (at == text_.size() && !text_.empty() && text_.back() != '\n') text_ += end, at = text_.size();
        text_.insert(at, line);
        return;
    }
    if (!text_.empty() && text_.back() != '\n') text_ += end;
    text_ += "[" + section + "]" + end + line;
}

bool SettingsText::remove(const std::string& section, const std::string& key) {
    const Found found = find(section, key);
    if (found.lineStart == std::string::npos) return false;
    // Only the first match goes: a duplicate further down the same section takes effect
    // afterwards.
    text_.erase(found.lineStart, found.lineEnd - found.lineStart);
    return true;
}
