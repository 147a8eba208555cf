#pragma once

#include "stamps/StampEntry.h"

#include <string>

namespace vellum {

namespace ui {
class Dialog;
}

// What OK in the text or image dialog writes to. With a name and a text (or path) that
// fit their fields: record `editIndex` when editing, else a new record of `type` (with its
// name upper-cased and its text set either way). Refused (a message box, and the dialog
// stays) when one is longer than its field or holds a line break, a 0x1A byte or the
// field separator 0x07; nothing when one is empty, or when the
// library already holds 100 stamps (a message box).
struct StampTarget {
    enum class Outcome { Written, Refused, Nothing };
    Outcome outcome = Outcome::Nothing;
    StampEntry* entry = nullptr;
};
StampTarget ConfirmStampTarget(ui::Dialog& dialog, const std::string& name, const std::string& text, int32_t type,
                               const char* textTooLong);

} // namespace vellum
