/*
 * Converts copied annotations to clipboard text and back. Writing puts the header, the box and the
 * records on lines of their own without checking them, so a record must hold no line feed. Reading
 * checks line by line and fills a local value that is returned only once the whole text has
 * passed, so a refusal yields nothing but its reason.
 */
#include "document/ClipboardRecords.h"

#include "Translation.h"

#include <sstream>

namespace {

constexpr const char* kHeader = "vellum-records 1";

bool storable(const std::string& record) {
    // The emptiness test comes first because front() needs a character to look at.
    return !record.empty() && record.size() <= ClipboardRecords::kMaxRecordBytes && record.front() == '[' &&
           record.find_first_of(std::string("\r\n\x1A", 3)) == std::string::npos;
}

}  // namespace

std::string ClipboardRecords::encode() const {
    std::ostringstream out;
    out << kHeader << '\n' << bounds.left << ' ' << bounds.top << ' ' << bounds.right << ' ' << bounds.bottom << '\n';
    for (const std::string& record : records) out << record << '\n';
    return out.str();
}

std::optional<ClipboardRecords> ClipboardRecords::decode(const std::string& text, std::string& error) {
    // Room for the header, the box and 300 records, each at full length with its line feed: 302 *
    // 1048577 bytes. Tested before the stream copies the text.
    if (text.size() > (kMaxRecords + 2) * (kMaxRecordBytes + 1)) {
        error = _("the clipboard's annotations are larger than any layer holds");
        return std::nullopt;
    }
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        error = _("the clipboard holds no annotations of this viewer");
        return std::nullopt;
    }
    ClipboardRecords read;
    if (!std::getline(in, line)) {
        error = _("the clipboard's annotations have no box");
        return std::nullopt;
    }
    std::istringstream box(line);
    long long left = 0, top = 0, right = 0, bottom = 0;
    std::string rest;
    // Read as long long so that a number beyond int32 is refused instead of cut. A fifth value
    // fails too, as in "0 0 10 10 5", while equal edges pass.
    if (!(box >> left >> top >> right >> bottom) || (box >> rest) || left > right || top > bottom ||
        left < INT32_MIN || top < INT32_MIN || right > INT32_MAX || bottom > INT32_MAX) {
        error = _("the clipboard's annotations have a box that does not read");
        return std::nullopt;
    }
    read.bounds = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (!storable(line)) {
            error = _("a record on the clipboard does not read");
            return std::nullopt;
        }
        // Tested before the push, so the 300th record is taken and a 301st refuses the whole text.
        if (read.records.size() == kMaxRecords) {
            error = _("the clipboard holds more annotations than a layer does");
            return std::nullopt;
        }
        read.records.push_back(line);
    }
    if (read.records.empty()) {
        error = _("the clipboard holds no annotations");
        return std::nullopt;
    }
    return read;
}
