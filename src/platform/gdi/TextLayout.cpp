#include "platform/gdi/TextLayout.h"

#include "platform/gdi/FontInstance.h"

namespace vellum::gdi {
namespace {

constexpr int kTabColumns = 8;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The width of text[begin, end), whole characters.
int64_t measure(FontInstance& font, const std::string& text, size_t begin, size_t end) {
    int64_t width = 0;
    for (size_t i = begin, bytes = 1; i < end; i += bytes) width += font.glyphAt(text.data() + i, end - i, bytes).advance;
    return width;
}

// Where a segment that does not fit ends: at the start of the word that holds the first
// character that does not fit, or of the blanks after it (so a word whose following blank does
// not fit moves down too); a word starts after a space or a tab that is not expanded. When the
// first word alone does not fit, the line holds that whole word and one space after it is
// consumed: a word is never split. `kept` bytes stay on the line, `used` bytes are consumed.
void breakWord(const std::string& seg, size_t fit, uint32_t flags, size_t& kept, size_t& used) {
    auto blank = [&](size_t i) { return seg[i] == ' ' || seg[i] == '\t'; };
    size_t p = fit;
    while (p > 0 && !(p < seg.size() && !blank(p) && blank(p - 1))) --p;
    if (p > 0) {
        used = p;
        // Centred and right-aligned lines leave out the space just before the break.
        kept = (flags & (DT_CENTER | DT_RIGHT)) && seg[p - 1] == ' ' ? p - 1 : p;
        return;
    }
    p = fit;
    while (p < seg.size() && seg[p] != ' ') ++p;
    kept = p;
    used = p + (p < seg.size() ? 1 : 0);
}

}  // namespace

int32_t TextLayout::tabWidth(FontInstance& font) { return std::max(1, font.metrics().averageCharWidth * kTabColumns); }

std::vector<TextLine> TextLayout::layout(FontInstance& font, const char* text, size_t length, uint32_t flags,
                                         int64_t maxWidth) {
    std::vector<TextLine> lines;
    const std::string all(text, length);
    const bool prefixes = !(flags & DT_NOPREFIX);
    const bool tabs = flags & DT_EXPANDTABS;
    const bool single = flags & DT_SINGLELINE;
    const bool wrap = (flags & DT_WORDBREAK) && !single;
    const int64_t tab = tabWidth(font);
    size_t i = 0;
    while (i < length) {
        TextLine line;
        int64_t x = 0;
        // Segment by segment: the text between tabs when they are expanded.
        while (true) {
            if (tabs && i < length && all[i] == '\t') {
                x = (x / tab + 1) * tab;
                line.text += all[i++];
                while (i < length && all[i] == '\t') x += tab, line.text += all[i++];
            }
            const size_t segStart = line.text.size();
            std::vector<size_t> sourceOf;  // where each byte of the segment came from
            // The marked characters of the segment: copying may run past where the line
            // breaks, and a mark beyond the break belongs to the next line.
            std::vector<int> marks;
            // The segment is measured word by word as it is copied; once a character does not
            // fit, copying ends with the space after it, which is all a break looks at. With no
            // room at all (a negative one) the platform lets everything fit.
            const int64_t room = maxWidth - x;
            int64_t width = 0;
            size_t measured = 0, fit = std::string::npos;  // the first byte that does not fit
            auto measureCopied = [&] {
                const char* seg = line.text.data() + segStart;
                const size_t n = line.text.size() - segStart;
                for (size_t k = measured, bytes = 1; k < n; k += bytes) {
                    width += font.glyphAt(seg + k, n - k, bytes).advance;
                    if (fit == std::string::npos && room >= 0 && width > room) fit = k;
                }
                measured = n;
            };
            size_t markAt = std::string::npos;  // a mark's place, for the character it marks
            while (i < length && !(tabs && all[i] == '\t') && (single || !isLineEnd(all[i]))) {
                size_t from = markAt != std::string::npos ? markAt : i;
                markAt = std::string::npos;
                if (prefixes && all[i] == '&' && i + 1 < length) {
                    ++i;
                    if (all[i] != '&') {
                        marks.push_back(int(line.text.size()));
                        markAt = from;  // a line that starts at the marked character starts at the mark
                        continue;  // the next character, if any, is underlined; the mark shows nothing
                    }
                }
                sourceOf.push_back(from);
                line.text += all[i++];
                if (wrap && line.text.back() == ' ') {
                    measureCopied();
                    if (fit != std::string::npos) break;
                }
            }
            measureCopied();
            bool broken = false;
            if (wrap && fit != std::string::npos) {
                const std::string seg = line.text.substr(segStart);
                size_t kept = 0, used = 0;
                breakWord(seg, fit, flags, kept, used);
                line.text.resize(segStart + kept);
                while (!marks.empty() && marks.back() >= int(line.text.size())) marks.pop_back();
                width = measure(font, seg, 0, kept);
                if (used < sourceOf.size()) i = sourceOf[used];
                broken = true;
            }
            // The line's first segment with marks underlines its last mark.
            if (line.prefixIndex < 0 && !marks.empty()) line.prefixIndex = marks.back();
            x += width;
            if (broken || i >= length) break;
            if (isLineEnd(all[i])) {
                ++i;
                if (i < length && isLineEnd(all[i]) && all[i] != all[i - 1]) ++i;
                break;
            }
        }
        line.width = int32_t(std::min<int64_t>(x, INT32_MAX));
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace vellum::gdi
