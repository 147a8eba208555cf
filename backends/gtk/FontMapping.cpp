/*
 * Converts between the library's font record and a Pango font description. Sizes go through em
 * pixels: toDescription() turns the height into pixels and then points, and fromDescription() goes
 * the other way and always writes a height as a negative number. A positive cell height therefore
 * changes form on a round trip: 16 is taken as an em of 14 pixels and comes back as -14.
 */
#include "FontMapping.h"

#include "TextConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace vellum::gtk {

namespace {
double resolution(int32_t dotsPerInch) {
    return dotsPerInch > 0 ? dotsPerInch : FontMapping::kScreenDotsPerInch;
}
}  // namespace

PangoFontDescription* FontMapping::toDescription(const VellumLogFont& font, int32_t dotsPerInch) {
    PangoFontDescription* description = pango_font_description_new();
    // The face name may fill its array without a terminator; the extra zero byte supplies one.
    char face[sizeof font.faceName + 1] = {};
    std::memcpy(face, font.faceName, sizeof font.faceName);
    const std::string family = toUtf8(face);
    pango_font_description_set_family(description, family.empty() ? "Sans" : family.c_str());
    double pixels = font.height < 0 ? -static_cast<double>(font.height) : font.height * 7.0 / 8.0;
    // A height of 0 gets a default of 16 pixels, which is 12 points at 96 dots per inch.
    if (pixels == 0) pixels = 16;
    // With this cap the scaled size fits a gint even at 1 dot per inch: 2000 * 72 * 1024 is about
    // 147 million.
    pixels = std::min(pixels, 2000.0);
    pango_font_description_set_size(description, static_cast<gint>(std::lround(pixels * 72.0 / resolution(dotsPerInch) * PANGO_SCALE)));
    // Zero or less means no particular weight and becomes 400, the normal one.
    const int weight = font.weight <= 0 ? 400 : std::clamp(font.weight, 100, 1000);
    pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

void FontMapping::fromDescription(const PangoFontDescription* description, VellumLogFont& font,
                                  int32_t dotsPerInch) {
    const char* family = pango_font_description_get_family(description);
    if (family) {
        const std::string face = fromUtf8(family);
        std::memset(font.faceName, 0, sizeof font.faceName);
        // At most one byte less than the array is copied, so a long name is cut but keeps its
        // final zero.
        std::memcpy(font.faceName, face.data(), std::min(face.size(), sizeof font.faceName - 1));
    }
    const gint size = pango_font_description_get_size(description);
    if (size > 0) {
        // An absolute size is already in pixels; any other is in points, so 15 points at 96 dots
        // per inch give 20 pixels.
        const double pixels = pango_font_description_get_size_is_absolute(description)
                                  ? static_cast<double>(size) / PANGO_SCALE
                                  : static_cast<double>(size) / PANGO_SCALE * resolution(dotsPerInch) / 72.0;
        font.height = -static_cast<int32_t>(std::lround(pixels));
    }
    font.width = 0;
    font.weight = static_cast<int32_t>(pango_font_description_get_weight(description));
    const PangoStyle style = pango_font_description_get_style(description);
    // The record has one slant flag, so oblique comes back as italic.
    font.italic = style == PANGO_STYLE_ITALIC || style == PANGO_STYLE_OBLIQUE;
}

}  // namespace vellum::gtk
