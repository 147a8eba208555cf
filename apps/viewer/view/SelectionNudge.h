#pragma once
// Moves the selected annotation by whole document units from the keyboard. The library
// moves annotations only by mouse gestures, so the move is made as one: a press on the
// selection's body, a move and a release, under a mapping of zoom 1 (where one window
// pixel is one document unit at any zoom of the view), followed by a repaint with the
// view's own mapping.
#include "document/AnnotationLayer.h"
#include "view/PageLevels.h"
#include "view/ViewGeometry.h"

#include <optional>
#include <utility>

class SelectionNudge {
public:
    // `grab`: the document point where the person last pressed, preferred as the point
    // the selection is taken by (it is on its body). False when nothing selected is in
    // view (the view is left as it was).
    static bool nudge(AnnotationLayer& layer, const PageLevels& page, const ViewMapping& view, int32_t dx, int32_t dy,
                      std::optional<std::pair<double, double>> grab);
    // The same by the document point `on`, known to be on the selection's body and off
    // its handles (where a press moves it): for a selection whose handles the surface
    // cannot show, as when they lie over an opaque annotation below it, which every
    // drawing paints over them again.
    static bool nudgeAt(AnnotationLayer& layer, const PageLevels& page, const ViewMapping& view, int32_t dx, int32_t dy,
                        std::pair<double, double> on);
};
