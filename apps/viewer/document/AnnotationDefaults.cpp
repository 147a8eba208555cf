/*
 * Converts the settings text into comparable values and back. read() fills a complete
 * AnnotationDefaults, using a built-in value where a key is missing, and writeChanges() compares
 * an edited copy with the one first read and sets keys for the differences. Both directions share
 * the small converters above them, so numbers keep a decimal point in any locale and font names
 * pass between the file's code page and UTF-8.
 */
#include "document/AnnotationDefaults.h"

#include "document/FillChoice.h"

#include <vellum/host.h>

#include <glib.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The order fixes each kind's index in `pens`; read() picks the filling kinds by the positions 0,
// 1 and 6, so a reordering must change both.
constexpr const char* kPenSections[AnnotationDefaults::kPenKinds] = {"Rectangle", "Ellipse", "Line",   "Pointer",
                                                                     "PolyLine",  "FreeHand", "Polygon"};
// The built-in colours of notes and labels (0x00BBGGRR): yellow, and a pink.
constexpr uint32_t kNoteColor = 65535, kLabelColor = 8388863;
// A font height given in pixels is shown in points at the library's resolution without a
// page (96 dpi).
constexpr double kDefaultDpi = 96;

uint32_t color(const SettingsText& settings, const char* section, const char* key, uint32_t fallback) {
    return static_cast<uint32_t>(settings.integer(section, key, static_cast<long>(fallback)));
}

// A points key as the library takes it: a decimal number above 0 ("1.5"), else none (0)
// and the pixel key counts.
double pointsOf(const SettingsText& settings, const char* section, const char* key) {
    // Parsing stops at the first character that is no number, so "1.5pt" still gives 1.5, while
    // "abc", "0" and "-2" give 0 and leave the pixel key in charge.
    const std::optional<std::string> text = settings.value(section, key);
    if (!text || text->empty()) return 0;
    char* end = nullptr;
    const double points = g_ascii_strtod(text->c_str(), &end);
    return end != text->c_str() && points > 0 ? points : 0;
}

std::string number(double value) {
    if (value == std::floor(value)) return std::to_string(static_cast<long>(value));
    char text[G_ASCII_DTOSTR_BUF_SIZE];
    return g_ascii_formatd(text, sizeof text, "%.1f", value);  // a point whatever the locale
}

// The library allocates the result, so it is released with vellum_free; if the conversion gives
// null, the bytes are kept unchanged.
std::string utf8(const std::string& bytes) {
    const std::unique_ptr<char, void (*)(void*)> text(vellum_text_to_utf8(bytes.c_str()), vellum_free);
    return text ? text.get() : bytes;
}

// The reverse of utf8(), with the same ownership and the same fallback.
std::string codePage(const std::string& utf8Text) {
    const std::unique_ptr<char, void (*)(void*)> text(vellum_text_from_utf8(utf8Text.c_str()), vellum_free);
    return text ? text.get() : utf8Text;
}

}  // namespace

AnnotationDefaults AnnotationDefaults::read(const SettingsText& settings) {
    AnnotationDefaults defaults;
    for (int i = 0; i < kPenKinds; ++i) {
        PenDefaults& pen = defaults.pens[i];
        pen.section = kPenSections[i];
        pen.fills = i == 0 || i == 1 || i == 6;
        pen.color = color(settings, pen.section, "FORECOLOR", 0);
        const double points = pointsOf(settings, pen.section, "PENPOINTS");
        pen.widthInPoints = points > 0;
        pen.width = pen.widthInPoints ? points : settings.integer(pen.section, "PENWIDTH", 1);
        // Any value other than 2 counts as 1, so fillMode holds just these two.
        pen.fillMode = settings.integer(pen.section, "TRANSPARENT", 1) == 2 ? 2 : 1;
        pen.pattern = settings.integer(pen.section, "PATTERN", FillChoice::kSolidPattern);
        pen.fill = FillChoice::of(pen.fillMode, pen.pattern);
    }
    defaults.highlight = color(settings, "Hilite", "BACKCOLOR", 255);
    for (int i = 0; i < 2; ++i) {
        TextDefaults& text = defaults.texts[i];
        text.section = i == 0 ? "Notes" : "Label";
        const uint32_t builtIn = i == 0 ? kNoteColor : kLabelColor;
        text.face = utf8(settings.value(text.section, "FONTNAME").value_or("Arial"));
        const double points = pointsOf(settings, text.section, "FONTPOINTS");
        // The sign of the height is dropped, so 16 and -16 both give 16 * 72 / 96 = 12 points.
        text.points = points > 0 ? points : std::abs(settings.integer(text.section, "FONTHEIGHT", 16)) * 72.0 / kDefaultDpi;
        text.textColor = color(settings, text.section, "FONTCOLOR", 0);
        text.textBackColor = color(settings, text.section, "FONTBACKCOLOR", builtIn);
        text.boxColor = color(settings, text.section, "BACKCOLOR", builtIn);
    }
    return defaults;
}

// `before` must be the state that read() gave for these settings. Untouched numbers are then exact
// copies, so comparing doubles with != reports only real edits and no rounding noise.
void AnnotationDefaults::writeChanges(const AnnotationDefaults& before, SettingsText& settings) const {
    for (int i = 0; i < kPenKinds; ++i) {
        const PenDefaults &pen = pens[i], &old = before.pens[i];
        if (pen.color != old.color) settings.set(pen.section, "FORECOLOR", std::to_string(pen.color));
        if (pen.width != old.width || pen.widthInPoints != old.widthInPoints)
            settings.set(pen.section, pen.widthInPoints ? "PENPOINTS" : "PENWIDTH",
                         pen.widthInPoints ? number(pen.width) : std::to_string(std::lround(pen.width)));
        if (pen.fills && pen.fill != old.fill) {
            // One fill choice is stored as two keys, so both are set together; the old pair goes
            // along as input to the mapping.
            const auto [mode, pattern] = FillChoice::modeAndPattern(pen.fill, old.fillMode, old.pattern);
            settings.set(pen.section, "TRANSPARENT", std::to_string(mode));
            settings.set(pen.section, "PATTERN", std::to_string(pattern));
        }
    }
    if (highlight != before.highlight) settings.set("Hilite", "BACKCOLOR", std::to_string(highlight));
    for (int i = 0; i < 2; ++i) {
        const TextDefaults &text = texts[i], &old = before.texts[i];
        if (text.face != old.face) settings.set(text.section, "FONTNAME", codePage(text.face));
        // Written as points even if the size came from FONTHEIGHT. That key can stay in the file,
        // since a FONTPOINTS above 0 wins at the next read.
        if (text.points != old.points) settings.set(text.section, "FONTPOINTS", number(text.points));
        if (text.textColor != old.textColor) settings.set(text.section, "FONTCOLOR", std::to_string(text.textColor));
        if (text.textBackColor != old.textBackColor)
            settings.set(text.section, "FONTBACKCOLOR", std::to_string(text.textBackColor));
        if (text.boxColor != old.boxColor) settings.set(text.section, "BACKCOLOR", std::to_string(text.boxColor));
    }
}
