/*
 * Moves the selection by sending the layer a left-button press, a move and a release at the middle
 * of the surface, with the mapping placed so that a chosen document point lies there. nudge works
 * that point out from the selection marks found in the view, while nudgeAt takes it from the
 * caller and searches for nothing. Both refuse while the layer is creating or busy, and both hold
 * a GestureScope for the length of the gesture.
 */
#include "view/SelectionNudge.h"

#include "view/GestureScope.h"
#include "view/SelectionMarks.h"

#include <cmath>

bool SelectionNudge::nudge(AnnotationLayer& layer, const PageLevels& page, const ViewMapping& view, int32_t dx,
                           int32_t dy, std::optional<std::pair<double, double>> grab) {
    // Written as a negation so that a NaN zoom is refused too; the zoom is a divisor below.
    if (layer.creating() || layer.busy() || !(view.zoom > 0)) return false;
    if (layer.needsPaint()) layer.paint(page, view);
    const std::vector<PixelRect> marks = SelectionMarks::find(layer, view);
    const auto area = SelectionMarks::bounds(marks);
    if (!area) return false;

    // The point to take the selection by, in document units.
    double documentX = view.originX + ((area->left + area->right) / 2.0 - view.offsetX) / view.zoom;
    // With originY 10, offsetY 4, zoom 2 and marks from 20 to 60, the middle 40 gives 10 + (40 -
    // 4) / 2 = 28.
    double documentY = view.originY + ((area->top + area->bottom) / 2.0 - view.offsetY) / view.zoom;
    if (grab) {
        const int32_t x = GestureScope::windowX(view, grab->first);
        const int32_t y = GestureScope::windowY(view, grab->second);
        if (x >= area->left && x < area->right && y >= area->top && y < area->bottom && !SelectionMarks::inside(marks, x, y))
            documentX = grab->first, documentY = grab->second;
    }

    GestureScope gesture(layer, page, view);
    const SurfaceView surface = layer.surface();
    const int32_t x = surface.width / 2, y = surface.height / 2;
    const ViewMapping unzoomed = GestureScope::placing(documentX, documentY, x, y);
    // The handles where they lie under the unzoomed mapping (a press on one would
    // resize); finding them leaves the library mapping with zoom 1.
    const std::vector<PixelRect> unzoomedMarks = SelectionMarks::find(layer, unzoomed);
    // The middle of the marks can itself lie on a handle, as when a single mark is in view.
    if (SelectionMarks::inside(unzoomedMarks, x, y)) return false;
    layer.mouse(VELLUM_WM_LBUTTONDOWN, x, y);
    layer.mouse(VELLUM_WM_MOUSEMOVE, x + dx, y + dy);
    layer.mouse(VELLUM_WM_LBUTTONUP, x + dx, y + dy);
    return true;
}

bool SelectionNudge::nudgeAt(AnnotationLayer& layer, const PageLevels& page, const ViewMapping& view, int32_t dx, int32_t dy,
                             std::pair<double, double> on) {
    if (layer.creating() || layer.busy()) return false;
    GestureScope gesture(layer, page, view);
    const SurfaceView surface = layer.surface();
    const int32_t x = surface.width / 2, y = surface.height / 2;
    // Set explicitly, since no search for marks runs here to leave the unzoomed mapping behind.
    gesture.use(GestureScope::placing(on.first, on.second, x, y));
    layer.mouse(VELLUM_WM_LBUTTONDOWN, x, y);
    layer.mouse(VELLUM_WM_MOUSEMOVE, x + dx, y + dy);
    layer.mouse(VELLUM_WM_LBUTTONUP, x + dx, y + dy);
    return true;
}
