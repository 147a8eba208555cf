#pragma once
// Which edit fields of the library's dialogs take a number, and its range: they are shown
// as spin buttons that accept only digits. The templates mark them ES_NUMBER, or the
// field is known by its dialog and control (the line width, bounded to what the graphics
// layer draws well).
#include <vellum/host.h>

#include <cstdint>
#include <optional>

namespace vellum::gtk {

struct NumericRange {
    int32_t minimum, maximum;
};

std::optional<NumericRange> numericRange(const VellumDialog* dialog, int32_t id, uint32_t style);

}  // namespace vellum::gtk
