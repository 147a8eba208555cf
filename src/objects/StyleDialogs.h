#pragma once

#include <cstdint>

namespace vellum {

class AObject;

// The line and fill property dialogs (templates LINESTYLE and FILLSTYLE), modal, owned by
// the current layer's window, acting on `object` through its line and fill style
// operations. Both answer 1 whether confirmed or cancelled; without a window nothing is
// shown and they answer 0.
intptr_t RunLineStyleDialog(AObject& object);
intptr_t RunFillStyleDialog(AObject& object);

} // namespace vellum
