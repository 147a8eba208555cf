/*
 * Reads typed settings from a profile file through the kernel's profile functions. Each reader
 * passes a default down with the section and key; toolEnabled and readShapeSettings are built on
 * these readers. Nothing is cached, so every call asks the profile functions again.
 */
#include "resources/SettingsIndex.h"

#include "platform/kernel/Profile.h"
#include "platform/kernel/SettingsDirectory.h"

#include <algorithm>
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
    // A size of 0 would make bufferSize - 1 below wrap around to a huge limit.
    if (bufferSize == 0)
        return {};
    std::vector<char> buffer(bufferSize, '\0');
    const uint32_t length = kernel::getPrivateProfileString(section, key, defaultValue, buffer.data(), bufferSize, file);
    // One place is kept for the terminator, so a size of 16 yields at most 15 characters.
    return std::string(buffer.data(), std::min(length, bufferSize - 1));
}

ShapeSettings readShapeSettings(const char* section, const char* file)
{
    // Each field's initial value serves as its own default, so defaults are changed in
    // ShapeSettings, not here.
    ShapeSettings values;
    values.penWidth = readInt(section, key::penWidth, values.penWidth, file);
    values.penStyle = readInt(section, key::penStyle, values.penStyle, file);
    values.foreColor = readColor(section, key::foreColor, values.foreColor, file);
    values.backColor = readColor(section, key::backColor, values.backColor, file);
    values.transparent = readInt(section, key::transparent, values.transparent, file);
    values.pattern = readInt(section, key::pattern, values.pattern, file);
    return values;
}

} // namespace vellum::settings
