/*
 * Selects an inverting pen setup into the layer's device context for the object's lifetime, then
 * puts the earlier settings back. Without a device context both ends do nothing.
 */
#include "objects/InvertedFeedback.h"

#include "platform/gdi/DeviceContext.h"

namespace vellum {

// The colour is irrelevant under R2_NOT.
InvertedFeedback::InvertedFeedback(int32_t windowPenWidth, Fill fill)
    : pen_(gdi::PenStyle::Solid, windowPenWidth, 0x0000FF)
{
    gdi::DeviceContext* target = dc();
    if (!target)
        return;
    if (fill == Fill::Hollow) {
        brush_.emplace(gdi::Brush::hollow());
        previousBrush_ = target->selectBrush(*brush_);
    }
    previousPen_ = target->selectPen(pen_);
    previousRop_ = target->setRop2(gdi::Rop2::Not);
    previousMode_ = target->setBackgroundMode(gdi::BackgroundMode::Transparent);
}

InvertedFeedback::~InvertedFeedback()
{
    gdi::DeviceContext* target = dc();
    if (!target)
        return;
    target->setBackgroundMode(previousMode_);
    target->setRop2(previousRop_);
    // The old pen and brush return before the members are destroyed, so neither pen_ nor brush_ is
    // still selected when it goes.
    if (previousPen_)
        target->selectPen(*previousPen_);
    if (previousBrush_)
        target->selectBrush(*previousBrush_);
}

} // namespace vellum
