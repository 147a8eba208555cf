/*
 * Converts text between UTF-8 and the library's code page through two tables held by each page.
 * CodePage::get builds a page on first use: its constructor fills the byte-to-character table from
 * iconv or the Windows-1252 helpers, then derives the reverse map from it, and the page is only
 * read afterwards. nextUtf8 and appendUtf8 do the decoding and encoding beneath both directions.
 * setTextCodePage keeps a bare pointer to the chosen page, which stays valid because get never
 * removes a page from its map.
 */
#include "platform/kernel/CodePage.h"

#include "platform/kernel/Cp1252.h"

#include <atomic>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace vellum::kernel {

namespace {

constexpr int32_t kSingleByte[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// One conversion descriptor, closed on leaving.
class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(::iconv_open(to, from)) {}
    ~Iconv()
    {
        if (valid())
            ::iconv_close(handle_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // One byte of the source code page as a character, or 0 when it has none.
    char32_t character(uint8_t byte)
    {
        char in[1] = {static_cast<char>(byte)};
        char32_t out[2] = {};
        char* inAt = in;
        char* outAt = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        // The target encoding names its byte order, so no byte order mark comes first and out[0]
        // is the character itself.
        if (::iconv(handle_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return 0;
        // A page that composes (1258) holds a base letter back until the next byte.
        ::iconv(handle_, nullptr, nullptr, &outAt, &outLeft);
        // When neither the conversion nor the flush wrote anything, outLeft is still the full 8
        // bytes and the byte has no character.
        return outLeft < sizeof out ? out[0] : 0;
    }

private:
    iconv_t handle_;
};

// Null until setTextCodePage is first called; textCodePage answers with Windows-1252 meanwhile.
std::atomic<const CodePage*> current{nullptr};

} // namespace

bool nextUtf8(std::string_view text, size_t& at, char32_t& character)
{
    // The caller must ensure at < text.size(), since the lead byte is read without a check.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    character = 0xFFFD;
    if (extra < 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return false;
    }
    // The mask keeps the lead's payload bits, and each further byte adds six. For E2 82 AC, extra
    // is 2 and the mask 0x0F: the value goes from 0x2 to 0x82 to 0x20AC, the euro sign.
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[at + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by extra: the smallest value that needs that many further bytes. C0 80 decodes to 0,
    // below 0x80, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return false;
    }
    at += static_cast<size_t>(extra) + 1;
    character = value;
    return true;
}

size_t fittingLength(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    if (!textCodePage().isUtf8())
        return limit;
    // Steps over whole characters until the next would cross the limit. For "a" followed by the
    // three-byte euro sign and a limit of 3, kept becomes 1, the next step would reach 4, and 1 is
    // returned. A malformed byte counts as a character of one byte.
    size_t kept = 0;
    while (kept < limit) {
        size_t next = kept;
        char32_t ignored = 0;
        nextUtf8(text, next, ignored);
        if (next > limit)
            break;
        kept = next;
    }
    return kept;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool CodePage::known(int32_t number)
{
    if (number == utf8)
        return true;
    // Windows-1252 is known even when iconv cannot convert it, because the constructor takes that
    // page from utf8From1252 instead.
    for (const int32_t page : kSingleByte)
        if (page == number)
            return Iconv("UTF-32LE", ("CP" + std::to_string(number)).c_str()).valid() || number == windows1252;
    return false;
}

const CodePage& CodePage::get(int32_t number)
{
    static std::mutex mutex;
    static std::map<int32_t, std::unique_ptr<const CodePage>> pages;
    // The number is replaced before the map lookup, so unknown numbers share the one Windows-1252
    // page rather than getting entries of their own.
    if (!known(number))
        number = windows1252;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<const CodePage>& page = pages[number];
    if (!page)
        page.reset(new CodePage(number));
    return *page;
}

CodePage::CodePage(int32_t number) : number_(number)
{
    for (int byte = 0; byte < 0x80; ++byte)
        toUnicode_[static_cast<size_t>(byte)] = static_cast<char32_t>(byte);
    if (number == utf8)
        return;
    Iconv convert("UTF-32LE", ("CP" + std::to_string(number)).c_str());
    for (int byte = 0x80; byte < 0x100; ++byte) {
        char32_t c = 0;
        if (number == windows1252) {
            // The library's own table, which keeps the platform's C1 mapping.
            const std::string one = utf8From1252(std::string(1, static_cast<char>(byte)));
            size_t at = 0;
            nextUtf8(one, at, c);
        } else if (convert.valid()) {
            c = convert.character(static_cast<uint8_t>(byte));
        }
        // This also covers a converter that did not open: each high byte still gets a distinct
        // character, for instance 0x85 stays U+0085 and 0xA5 becomes U+F7A5.
        if (c == 0)
            c = byte < 0xA0 ? static_cast<char32_t>(byte) : 0xF700 + static_cast<char32_t>(byte);
        toUnicode_[static_cast<size_t>(byte)] = c;
    }
    // Runs downwards so that the lowest byte wins when several map to the same character. ASCII is
    // left out of the map because fromUtf8 passes it through before looking here.
    for (int byte = 0xFF; byte >= 0x80; --byte)
        fromUnicode_[toUnicode_[static_cast<size_t>(byte)]] = static_cast<uint8_t>(byte);
}

std::string CodePage::name() const
{
    return isUtf8() ? "UTF-8" : "Windows-" + std::to_string(number_);
}

std::string CodePage::toUtf8(std::string_view text) const
{
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    if (isUtf8()) {
        for (size_t at = 0; at < text.size();) {
            char32_t c = 0;
            nextUtf8(text, at, c);
            appendUtf8(out, c);
        }
        return out;
    }
    for (const char byte : text)
        appendUtf8(out, toUnicode_[static_cast<unsigned char>(byte)]);
    return out;
}

std::string CodePage::fromUtf8(std::string_view utf8Text, std::string* unkept) const
{
    std::string out;
    out.reserve(utf8Text.size());
    auto lose = [&](char32_t c) {
        out.push_back('?');
        if (!unkept)
            return;
        std::string one;
        appendUtf8(one, c);
        // A plain substring search is enough: a whole UTF-8 character cannot match in the middle
        // of another, since lead and continuation bytes never share values.
        if (unkept->find(one) == std::string::npos)
            *unkept += one;
    };
    for (size_t at = 0; at < utf8Text.size();) {
        const size_t start = at;
        char32_t c = 0;
        if (!nextUtf8(utf8Text, at, c)) {
            lose(c);
            continue;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (isUtf8()) {
            out.append(utf8Text.substr(start, at - start));
        } else if (const auto found = fromUnicode_.find(c); found != fromUnicode_.end()) {
            out.push_back(static_cast<char>(found->second));
        } else {
            lose(c);
        }
    }
    return out;
}

const CodePage& textCodePage()
{
    // The acquire pairs with the release in setTextCodePage, so a thread that sees the pointer
    // also sees the finished tables behind it.
    const CodePage* page = current.load(std::memory_order_acquire);
    return page ? *page : CodePage::get(CodePage::windows1252);
}

void setTextCodePage(int32_t number)
{
    current.store(&CodePage::get(number), std::memory_order_release);
}

}  // namespace vellum::kernel
