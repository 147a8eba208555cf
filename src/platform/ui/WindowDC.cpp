/*
 * Binds a device context to a window's surface, leaving its update region alone.
 */
#include "platform/ui/WindowDC.h"

#include "platform/ui/Window.h"

namespace vellum::ui {

WindowDC::WindowDC(Window& window) : window_(window), dc_(window.surface()) {}

WindowDC::~WindowDC() = default;

}  // namespace vellum::ui
