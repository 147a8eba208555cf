/*
 * Carries texts between the library's code page and GTK's UTF-8 by calling the library's
 * converters and copying their results into strings. VellumString hands each returned buffer back
 * through vellum_free, and a null result becomes an empty string. mnemonicLabel() converts first
 * and then rewrites single bytes, which cannot split a character because UTF-8 uses ASCII bytes
 * for ASCII characters only.
 */
#include "TextConversion.h"

#include <vellum/host.h>

#include <memory>
#include <string>

namespace vellum::gtk {

namespace {

struct VellumFree {
    void operator()(char* text) const { vellum_free(text); }
};
using VellumString = std::unique_ptr<char, VellumFree>;

}  // namespace

std::string toUtf8(const char* text) {
    if (!text) return {};
    VellumString converted(vellum_text_to_utf8(text));
    return converted ? std::string(converted.get()) : std::string();
}

std::string fromUtf8(const std::string& utf8) {
    VellumString converted(vellum_text_from_utf8(utf8.c_str()));
    return converted ? std::string(converted.get()) : std::string();
}

std::string unkeptCharacters(const std::string& utf8) {
    VellumString unkept(vellum_text_unkept(utf8.c_str()));
    return unkept ? std::string(unkept.get()) : std::string();
}

std::string codePageName() {
    const int32_t page = vellum_text_code_page();
    // 65001 is the number of the UTF-8 code page; 1252 gives "Windows-1252".
    return page == 65001 ? "UTF-8" : "Windows-" + std::to_string(page);
}

std::string mnemonicLabel(const char* text) {
    const std::string utf8 = toUtf8(text);
    std::string label;
    label.reserve(utf8.size() + 4);
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '_') {
            label += "__";
        } else if (c == '&') {
            // A doubled ampersand is a literal one, and both are consumed so that the second is
            // not taken for a mnemonic: "Cut && &Paste" becomes "Cut & _Paste".
            if (i + 1 < utf8.size() && utf8[i + 1] == '&') {
                label += '&';
                ++i;
            } else {
                label += '_';
            }
        } else if (c == '\t') {
            label += "    ";  // the accelerator column of a menu text
        } else {
            label += c;
        }
    }
    return label;
}

}  // namespace vellum::gtk
