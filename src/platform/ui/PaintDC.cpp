/*
 * Takes over a window's update region and erase flag for one paint.
 */
#include "platform/ui/PaintDC.h"

#include "platform/ui/Window.h"

namespace vellum::ui {

PaintDC::PaintDC(Window& window)
    : window_(window), clip_(window.updateRgn().clone()), dc_(window.surface()) {
    dc_.setSystemClip(&clip_);
    rect_ = clip_.bounds();
    erase_ = window.eraseRequested();
    // Comes last because it empties the region and clears the flag read above.
    window.validate();
}

PaintDC::~PaintDC() = default;

}  // namespace vellum::ui
