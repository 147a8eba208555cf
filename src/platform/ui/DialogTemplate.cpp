/*
 * Finds a control template by id; the first match wins, null if absent.
 */
#include "platform/ui/DialogTemplate.h"

namespace vellum::ui {

const ControlTemplate* DialogTemplate::control(int32_t id) const {
    for (const ControlTemplate& c : controls) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

}  // namespace vellum::ui
