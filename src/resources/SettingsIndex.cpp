#include "resources/SettingsIndex.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/FileLookup.h"
#include "platform/kernel/Profile.h"
#include "platform/kernel/SettingsDirectory.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace vellum::settings {

std::string fullSettingsPath()
{
    // The platform's form: the settings directory, a backslash, the file name; the
    // profile functions reach the same file as by the bare name. The directory is not cut
    // to a fixed buffer: a long settings path still reaches the file.
    return kernel::settingsDirectory() + "\\" + fileName;
}

const char* enabledSection(int32_t kindCode)
{
    // The index is the kind code minus 1: code 1 gives "Rectangle", code 12 "RubberStamp".
    // Inserting a name shifts those after it, and changing a spelling loses the settings stored
    // under it.
    static constexpr const char* sections[] = {
        "Rectangle", "Hilite", "Linee", "Pointer", "Ellipse", "PolyLine",
        "FreeHand", "PolyGone", "Image", "Label", "Notes", "RubberStamp",
    };
    if (kindCode < 1 || kindCode > 12)
        return nullptr;
    return sections[kindCode - 1];
}

bool toolEnabled(int32_t kindCode, const char* file)
{
    const char* section = enabledSection(kindCode);
    // A missing key counts as enabled through the default 1. Any value other than 1, even 2,
    // disables the tool, as does an unknown kind code.
    return section && readInt(section, key::enabled, 1, file) == 1;
}

int32_t readInt(const char* section, const char* key, int32_t defaultValue, const char* file)
{
    return static_cast<int32_t>(kernel::getPrivateProfileInt(section, key, defaultValue, file));
}

uint32_t readColor(const char* section, const char* key, uint32_t defaultValue, const char* file)
{
    // The cast keeps the default's bits: 0x80000000 travels as a negative number.
    return kernel::getPrivateProfileInt(section, key, static_cast<int32_t>(defaultValue), file);
}

std::string readText(const char* section, const char* key, const char* defaultValue, uint32_t bufferSize,
                     const char* file)
{
    if (bufferSize == 0)
        return {};
    // Read with room for the rest of a character the buffer would cut, then cut to
    // bufferSize - 1 as the profile call does, but never inside a UTF-8 character.
    constexpr uint32_t longestSequence = 4;
    const uint32_t room = bufferSize + longestSequence;
    std::vector<char> buffer(room, '\0');
    const uint32_t length = kernel::getPrivateProfileString(section, key, defaultValue, buffer.data(), room, file);
    const std::string_view read(buffer.data(), std::min(length, room - 1));
    return std::string(read.substr(0, kernel::fittingLength(read, bufferSize - 1)));
}

std::optional<int32_t> readPointsAsPixels(const char* section, const char* pointsKey, int32_t dotsPerInch,
                                          const char* file)
{
    const std::string text = readText(section, pointsKey, "", 32, file);
    const char* first = text.c_str();
    while (*first == ' ' || *first == '\t')
        ++first;
    double points = 0;
    const auto [end, error] = std::from_chars(first, text.c_str() + text.size(), points);
    if (error != std::errc{} || end == first || !(points > 0))
        return std::nullopt;
    const int32_t dpi = dotsPerInch > 0 ? dotsPerInch : defaultDotsPerInch;
    // Bounded so that a huge value cannot overflow; no pen or font is drawn that large.
    const double pixels = std::min(points * dpi / 72.0, 1.0e6);
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(pixels)));
}

int32_t readPenWidth(const char* section, int32_t defaultPixels, int32_t dotsPerInch, const char* file)
{
    if (const auto pixels = readPointsAsPixels(section, key::penPoints, dotsPerInch, file))
        return *pixels;
    return readInt(section, key::penWidth, defaultPixels, file);
}

int32_t readFontHeight(const char* section, int32_t defaultPixels, int32_t dotsPerInch, const char* file)
{
    if (const auto pixels = readPointsAsPixels(section, key::fontPoints, dotsPerInch, file))
        return -*pixels;
    return readInt(section, key::fontHeight, defaultPixels, file);
}

ShapeSettings readShapeSettings(const char* section, int32_t dotsPerInch, const char* file)
{
    ShapeSettings values;
    // The file is found once for the seven keys: finding a missing one, or one named in
    // another case, lists its folder. Without one every key keeps its default.
    const std::string found = kernel::profileFilePath(file);
    if (!kernel::fileExists(found))
        return values;
    file = found.c_str();
    values.penWidth = readPenWidth(section, values.penWidth, dotsPerInch, file);
    values.penStyle = readInt(section, key::penStyle, values.penStyle, file);
    values.foreColor = readColor(section, key::foreColor, values.foreColor, file);
    values.backColor = readColor(section, key::backColor, values.backColor, file);
    values.transparent = readInt(section, key::transparent, values.transparent, file);
    values.pattern = readInt(section, key::pattern, values.pattern, file);
    return values;
}

} // namespace vellum::settings
