#pragma once

#include "platform/gdi/Font.h"
#include "platform/gdi/Types.h"
#include "platform/kernel/CodePage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vellum {

// Stamp types as the library file and the dialogs use them.
namespace stampType {
inline constexpr int32_t image = 0;
inline constexpr int32_t text = 1;
inline constexpr int32_t deleted = 2; // deleted in the dialog; never written
} // namespace stampType

// A zero-terminated text field of fixed size; every copy into it is cut at its capacity
// (at a whole character in a UTF-8 page).
template <size_t Size>
struct TextField {
    static constexpr size_t capacity = Size - 1; // characters, the terminator aside
    std::array<char, Size> chars{};

    // A C string's field: the text ends at its first NUL, and is cut at the capacity.
    void assign(std::string_view text)
    {
        text = text.substr(0, text.find('\0'));
        const size_t n = kernel::fittingLength(text, capacity);
        if (n)
            std::memcpy(chars.data(), text.data(), n);
        chars[n] = '\0';
    }
    std::string_view view() const { return std::string_view(chars.data(), ::strnlen(chars.data(), capacity)); }
    const char* c_str() const { return chars.data(); }
    bool empty() const { return chars[0] == '\0'; }
    bool operator==(const TextField& other) const { return view() == other.view(); }
};

// The stamp record: the same in the library and inside each AStamp.
struct StampEntry {
    static constexpr size_t faceNameCapacity = sizeof(gdi::LogFont::faceName) - 1;

    int32_t stampType = stampType::text;
    TextField<50> stampName;  // at most 49 characters; upper case when made by the dialogs
    TextField<100> stampText; // the text (possibly with %T and %D), or the picture path
    gdi::LogFont font{};      // text stamps
    gdi::ColorRef textColor = 0;

    bool isText() const { return stampType != stampType::image; }

    void setFaceName(std::string_view face)
    {
        const size_t n = kernel::fittingLength(face, faceNameCapacity);
        std::memset(font.faceName, 0, sizeof font.faceName);
        if (n)
            std::memcpy(font.faceName, face.data(), n);
    }
    std::string_view faceName() const { return std::string_view(font.faceName, ::strnlen(font.faceName, faceNameCapacity)); }
};

bool sameFont(const gdi::LogFont& a, const gdi::LogFont& b);
bool sameStamp(const StampEntry& a, const StampEntry& b);

// The font of a stamp that the library does not hold: every field 0 but height 16, Arial.
gdi::LogFont defaultStampFont();
// The text dialog's font for a new text stamp: Times New Roman, height -13, weight 400.
gdi::LogFont newTextStampFont();

} // namespace vellum
