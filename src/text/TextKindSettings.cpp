/*
 * Fills a box and its text fields from one settings section, taking the section name, colours and
 * text that differ between the kinds from the defaults passed in; the caller makes the font
 * afterwards.
 */
#include "text/TextKindSettings.h"

#include "objects/LayerContext.h"
#include "objects/box/ARectangle.h"
#include "resources/SettingsIndex.h"
#include "text/TextFields.h"

namespace vellum {

namespace {
constexpr uint32_t faceNameBuffer = 200;
constexpr uint32_t textBuffer = 256;
} // namespace

void ReadTextKindSettings(ARectangle& box, TextFields& fields, const TextKindDefaults& defaults)
{
    using namespace settings;
    const char* s = defaults.section;
    // Only the face name and the height are set below, so clearing first leaves the weight, width
    // and other members at zero rather than at earlier values.
    fields.fontDescription = gdi::LogFont{};
    const int32_t dpi = currentLayer().dotsPerInch();
    box.penWidth = readPenWidth(s, 1, dpi);
    box.penStyle = MapPenStyle(readInt(s, key::penStyle, 0));
    box.backColor = readColor(s, key::backColor, defaults.color);
    box.fillMode = MapFillMode(readInt(s, key::transparent, 2));
    box.pattern = MapPattern(readInt(s, key::pattern, 100));
    fields.textColor = readColor(s, key::fontColor, 0);
    fields.textBackColor = readColor(s, key::fontBackColor, defaults.color);
    fields.SetFaceName(readText(s, key::fontName, "Arial", faceNameBuffer));
    fields.fontDescription.height = readFontHeight(s, 16, dpi);
    fields.text = readText(s, key::text256, defaults.text, textBuffer);
}

} // namespace vellum
