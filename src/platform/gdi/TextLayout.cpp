#include "platform/gdi/TextLayout.h"

#include "platform/gdi/FontInstance.h"

namespace vellum::gdi {
namespace {

constexpr int kTabColumns = 8;

struct Paragraph {
    std::string text;
    int prefixIndex = -1;
};

// Removes prefix marks, keeping where the underlined character went.
Paragraph stripPrefixes(const std::string& in, bool process) {
    Paragraph p;
    if (!process) {
        p.text = in;
        return p;
    }
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 1 < in.size()) {
            ++i;
            if (in[i] != '&') p.prefixIndex = int(p.text.size());
        } else if (in[i] == '&') {
            continue;  // a trailing '&' shows nothing
        }
        p.text += in[i];
    }
    return p;
}

std::string expandTabs(const std::string& in, FontInstance& font, uint32_t flags, int& prefixIndex) {
    if (!(flags & DT_EXPANDTABS) || in.find('\t') == std::string::npos) return in;
    // Tab stops every eight average character widths, approximated with spaces.
    int32_t space = std::max(1, font.advance(' '));
    int32_t stop = std::max(1, font.metrics().averageCharWidth * kTabColumns);
    std::string out;
    int64_t x = 0;  // a long line of a large font passes 2^31 pixels
    int original = prefixIndex;
    for (size_t i = 0, bytes = 1; i < in.size(); i += bytes) {
        bytes = 1;
        if (in[i] != '\t') {
            if (int(i) == original) prefixIndex = int(out.size());
            x += font.glyphAt(in.data() + i, in.size() - i, bytes).advance;
            out.append(in, i, bytes);
            continue;
        }
        int64_t next = (x / stop + 1) * stop;
        while (x < next) out += ' ', x += space;
    }
    return out;
}

void addLine(std::vector<TextLine>& lines, FontInstance& font, const std::string& text, size_t begin, size_t end,
             int prefixIndex) {
    TextLine line;
    line.text = text.substr(begin, end - begin);
    line.width = font.textWidth(line.text.data(), line.text.size());
    if (prefixIndex >= int(begin) && prefixIndex < int(end)) line.prefixIndex = prefixIndex - int(begin);
    lines.push_back(std::move(line));
}

void breakParagraph(std::vector<TextLine>& lines, FontInstance& font, const std::string& text, int prefixIndex,
                    int64_t maxWidth) {
    size_t n = text.size();
    size_t lineStart = 0;
    while (true) {
        // Fit as much as possible from lineStart.
        int64_t width = 0;
        size_t i = lineStart;
        size_t lastBreak = std::string::npos;  // index of a space where the line may end
        while (i < n) {
            if (text[i] == ' ') lastBreak = i;
            size_t bytes = 1;  // a character of a multi-byte code page is never split
            int64_t w = font.glyphAt(text.data() + i, n - i, bytes).advance;
            if (width + w > maxWidth && text[i] != ' ' && i > lineStart) break;
            width += w;
            i += bytes;
        }
        if (i >= n) {
            addLine(lines, font, text, lineStart, n, prefixIndex);
            return;
        }
        size_t end, next;
        if (lastBreak != std::string::npos && lastBreak >= lineStart) {
            end = lastBreak;
            next = lastBreak + 1;
        } else {
            end = i;  // a word wider than the box
            next = i;
        }
        while (end > lineStart && text[end - 1] == ' ') --end;
        addLine(lines, font, text, lineStart, end, prefixIndex);
        while (next < n && text[next] == ' ') ++next;
        if (next >= n) return;
        lineStart = next;
    }
}

}  // namespace

std::vector<TextLine> TextLayout::layout(FontInstance& font, const char* text, size_t length, uint32_t flags,
                                         int64_t maxWidth) {
    std::vector<TextLine> lines;
    std::string all(text, length);
    bool prefixes = !(flags & DT_NOPREFIX);
    std::vector<std::string> paragraphs;
    if (flags & DT_SINGLELINE) {
        std::string one;
        for (char c : all)
            if (c != '\r' && c != '\n') one += c;
        paragraphs.push_back(std::move(one));
    } else {
        std::string cur;
        for (size_t i = 0; i < all.size(); ++i) {
            char c = all[i];
            if (c == '\r' || c == '\n') {
                paragraphs.push_back(std::move(cur));
                cur.clear();
                if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
            } else {
                cur += c;
            }
        }
        paragraphs.push_back(std::move(cur));
    }
    if (length == 0) return lines;
    bool wrap = (flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE);
    for (const std::string& raw : paragraphs) {
        Paragraph p = stripPrefixes(raw, prefixes);
        std::string t = expandTabs(p.text, font, flags, p.prefixIndex);
        if (!wrap || t.empty()) addLine(lines, font, t, 0, t.size(), p.prefixIndex);
        else breakParagraph(lines, font, t, p.prefixIndex, std::max<int64_t>(maxWidth, 0));
    }
    return lines;
}

}  // namespace vellum::gdi
