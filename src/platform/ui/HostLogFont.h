/*
 * Converts font records field by field in either direction, through one template that serves both
 * record types.
 */
#pragma once
// LOGFONT records between the host API and the graphics layer (bounded face names).
#include <cstring>

#include <vellum/host.h>

#include "platform/gdi/Font.h"

namespace vellum::ui {

template <class To, class From>
To copyLogFont(const From& from) {
    To to{};
    to.height = from.height, to.width = from.width, to.escapement = from.escapement;
    to.orientation = from.orientation, to.weight = from.weight;
    to.italic = from.italic, to.underline = from.underline, to.strikeOut = from.strikeOut;
    to.charSet = from.charSet, to.outPrecision = from.outPrecision, to.clipPrecision = from.clipPrecision;
    to.quality = from.quality, to.pitchAndFamily = from.pitchAndFamily;
    static_assert(sizeof to.faceName == sizeof from.faceName);
    // Copies all but the last byte and then writes the terminator, so a name that fills the whole
    // field loses its final byte instead of running on unterminated. The assertion above keeps
    // this copy within both arrays.
    std::memcpy(to.faceName, from.faceName, sizeof to.faceName - 1);
    to.faceName[sizeof to.faceName - 1] = '\0';
    return to;
}

inline VellumLogFont toHostFont(const gdi::LogFont& font) { return copyLogFont<VellumLogFont>(font); }
inline gdi::LogFont fromHostFont(const VellumLogFont& font) { return copyLogFont<gdi::LogFont>(font); }

}  // namespace vellum::ui
