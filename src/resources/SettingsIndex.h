#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vellum::settings {

// The settings file. A bare name reaches the file of that name in the settings
// directory; fullSettingsPath() gives the full-path form, which reaches the same file.
inline constexpr const char* fileName = "wezo_txt.ini";
std::string fullSettingsPath();

// Sections of the kinds' own defaults (section and key names are compared without
// regard to case).
namespace section {
inline constexpr const char* menus = "Menus";
inline constexpr const char* dialogs = "Dialogs";
inline constexpr const char* rectangle = "Rectangle";
inline constexpr const char* hilite = "Hilite";
inline constexpr const char* line = "Line";
inline constexpr const char* pointer = "Pointer";
inline constexpr const char* ellipse = "Ellipse";
inline constexpr const char* polyline = "PolyLine";
inline constexpr const char* freehand = "FreeHand";
inline constexpr const char* polygon = "Polygon";
inline constexpr const char* label = "Label";
inline constexpr const char* notes = "Notes";
inline constexpr const char* rubberStamp = "RubberStamp"; // FONTPOINTS of new text stamps
} // namespace section

namespace key {
inline constexpr const char* enabled = "Enabled";
inline constexpr const char* penWidth = "PENWIDTH";
inline constexpr const char* penStyle = "PENSTYLE";
inline constexpr const char* foreColor = "FORECOLOR";
inline constexpr const char* backColor = "BACKCOLOR";
inline constexpr const char* transparent = "TRANSPARENT";
inline constexpr const char* pattern = "PATTERN";
inline constexpr const char* fontColor = "FONTCOLOR";
inline constexpr const char* fontBackColor = "FONTBACKCOLOR";
inline constexpr const char* fontName = "FONTNAME";
inline constexpr const char* fontHeight = "FONTHEIGHT";
inline constexpr const char* fontPoints = "FONTPOINTS";  // FONTHEIGHT in points at the document's resolution
inline constexpr const char* penPoints = "PENPOINTS";    // PENWIDTH in points at the document's resolution
inline constexpr const char* text256 = "TEXT256";
} // namespace key

// The section whose Enabled key offers the tool of a kind code 1..12 in the main menu
// ("Linee" for lines and "PolyGone" for polygons differ from their defaults' sections);
// null for any other code.
const char* enabledSection(int32_t kindCode);

// Whether the tool of a kind is offered enabled: its Enabled value (default 1) is 1.
bool toolEnabled(int32_t kindCode, const char* file = fileName);

// A number through the profile functions (GetPrivateProfileInt rules).
int32_t readInt(const char* section, const char* key, int32_t defaultValue, const char* file = fileName);
// A 32-bit colour (0x00BBGGRR written in decimal).
uint32_t readColor(const char* section, const char* key, uint32_t defaultValue, const char* file = fileName);
// A text read with a buffer of `bufferSize` characters (the value is cut to
// bufferSize - 1 characters).
std::string readText(const char* section, const char* key, const char* defaultValue, uint32_t bufferSize,
                     const char* file = fileName);

// The resolution that point sizes are taken at when the host has not told a layer its
// document's (the platform's logical inch).
inline constexpr int32_t defaultDotsPerInch = 96;

// A size in points (decimal, a fraction allowed: "10.5") when the section gives
// `pointsKey`, as document pixels at `dotsPerInch`, rounded, at least 1; nullopt when the
// key is missing or does not start with a positive number.
std::optional<int32_t> readPointsAsPixels(const char* section, const char* pointsKey, int32_t dotsPerInch,
                                          const char* file = fileName);

// A pen width: PENPOINTS at the document's resolution when the section gives it, else
// PENWIDTH (default `defaultPixels`).
int32_t readPenWidth(const char* section, int32_t defaultPixels, int32_t dotsPerInch, const char* file = fileName);

// A font height for a LOGFONT: FONTPOINTS as a character height (negative, as a font
// chooser writes point sizes) at the document's resolution when the section gives it,
// else FONTHEIGHT (default `defaultPixels`) as the file holds it.
int32_t readFontHeight(const char* section, int32_t defaultPixels, int32_t dotsPerInch, const char* file = fileName);

// The six pen and fill keys that the shape kinds read, in reading order, as the file
// holds them (the kinds apply MapPenStyle, MapFillMode and MapPattern).
struct ShapeSettings {
    int32_t penWidth = 1;
    int32_t penStyle = 0;
    uint32_t foreColor = 0;
    uint32_t backColor = 16777215;
    int32_t transparent = 1;
    int32_t pattern = 100;
};
// PENPOINTS, when the section gives it, replaces PENWIDTH at `dotsPerInch`.
ShapeSettings readShapeSettings(const char* section, int32_t dotsPerInch = defaultDotsPerInch,
                                const char* file = fileName);

} // namespace vellum::settings
