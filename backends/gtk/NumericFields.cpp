/*
 * Decides from a table of known fields, and failing that from the edit style, whether a field
 * takes a number and in which range.
 */
#include "NumericFields.h"

#include <cstring>
#include <limits>

namespace vellum::gtk {

namespace {

constexpr uint32_t kEsNumber = 0x2000u;  // the template's "digits only" edit style

struct KnownField {
    const char* dialog;
    int32_t id;
    NumericRange range;
};

constexpr KnownField kKnownFields[] = {
    {"LINESTYLE", 202, {1, 100}},  // the pen width
};

}  // namespace

std::optional<NumericRange> numericRange(const VellumDialog* dialog, int32_t id, uint32_t style) {
    // Tested before the table, so a multiline or read-only field is never numeric, even a listed
    // one.
    if (style & (VELLUM_ES_MULTILINE | VELLUM_ES_READONLY)) return std::nullopt;
    const char* name = vellum_dialog_name(dialog);
    for (const KnownField& field : kKnownFields)
        if (name && std::strcmp(name, field.dialog) == 0 && id == field.id) return field.range;
    if (style & kEsNumber) return NumericRange{0, std::numeric_limits<int32_t>::max()};
    return std::nullopt;
}

}  // namespace vellum::gtk
