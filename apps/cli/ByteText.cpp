#include "ByteText.h"

#include <vellum/annotation.h>
#include <vellum/host.h>

#include <cstdint>
#include <memory>
#include <new>

namespace {

struct LibraryFree {
    void operator()(char* text) const { vellum_free(text); }
};
using LibraryText = std::unique_ptr<char, LibraryFree>;

// The library converts C strings: a text is converted piece by piece between its NUL
// bytes, which stand for themselves in every code page.
template <typename Convert>
std::string eachPiece(std::string_view text, Convert convert)
{
    std::string out;
    out.reserve(text.size());
    for (size_t start = 0;;) {
        const size_t nul = text.find('\0', start);
        const std::string piece(text.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
        const LibraryText converted(convert(piece.c_str()));
        if (!converted)
            throw std::bad_alloc(); // the library gives null for a text only when it runs out
        out += converted.get();
        if (nul == std::string_view::npos)
            return out;
        out.push_back('\0');
        start = nul + 1;
    }
}

// Well-formed UTF-8 only: an overlong form (C0 80 for a NUL) would smuggle in a byte that
// the text's checks look for in its short form; surrogates and values past U+10FFFF are
// no characters.
bool wellFormed(std::string_view utf8)
{
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80)
            length = 1, c = lead;
        else if ((lead & 0xE0) == 0xC0)
            length = 2, c = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            length = 3, c = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            length = 4, c = lead & 0x07;
        else
            return false;
        if (i + length > utf8.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < shortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::string ByteText::toUtf8(std::string_view bytes)
{
    return eachPiece(bytes, vellum_text_to_utf8);
}

std::optional<std::string> ByteText::fromUtf8(std::string_view utf8)
{
    if (!wellFormed(utf8))
        return std::nullopt;
    if (eachPiece(utf8, vellum_text_unkept).find_first_not_of('\0') != std::string::npos)
        return std::nullopt;
    return eachPiece(utf8, vellum_text_from_utf8);
}

std::string ByteText::codePageName()
{
    const int32_t page = vellum_text_code_page();
    return page == 65001 ? "UTF-8" : "Windows-" + std::to_string(page);
}
