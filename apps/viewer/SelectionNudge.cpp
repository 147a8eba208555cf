/*
 * Moves the selected annotations by a few document pixels by playing a mouse drag to the
 * annotation layer. It finds the selection's marks in the current view, picks a point to hold the
 * selection by, and drags that point under a temporary mapping at zoom 1, where a window pixel is
 * a document pixel.
 */
#include "SelectionNudge.h"

#include "SelectionMarks.h"

#include <cmath>

namespace {

// Cuts towards zero: document 100.7 with origin 20, offset 5 and zoom 0.5 gives 45.35, so pixel
// 45.
int32_t toWindow(double document, int32_t origin, int32_t offset, double zoom) {
    return static_cast<int32_t>(std::trunc((document - origin) * zoom + offset));
}

// The view's mapping is what every later mouse message and paint uses again.
class RepaintWithView {
public:
    RepaintWithView(AnnotationLayer& layer, const PageLevels& page, const ViewMapping& view)
        : layer_(layer), page_(page), view_(view) {}
    // Runs on every way out once the object exists, the early return included. The mapping and
    // page are held by reference and must outlive it.
    ~RepaintWithView() {
        layer_.invalidateAll();
        layer_.paint(page_, view_);
    }
    RepaintWithView(const RepaintWithView&) = delete;
    RepaintWithView& operator=(const RepaintWithView&) = delete;

private:
    AnnotationLayer& layer_;
    const PageLevels& page_;
    const ViewMapping& view_;
};

}  // namespace

bool SelectionNudge::nudge(AnnotationLayer& layer, const PageLevels& page, const ViewMapping& view, int32_t dx,
                           int32_t dy, std::optional<std::pair<double, double>> grab) {
    // The negated comparison also turns away a NaN zoom; the zoom is a divisor below.
    if (layer.creating() || layer.busy() || !(view.zoom > 0)) return false;
    if (layer.needsPaint()) layer.paint(page, view);
    const std::vector<PixelRect> marks = SelectionMarks::find(layer, view);
    const auto area = SelectionMarks::bounds(marks);
    if (!area) return false;

    // The point to take the selection by, in document units.
    double documentX = view.originX + ((area->left + area->right) / 2.0 - view.offsetX) / view.zoom;
    double documentY = view.originY + ((area->top + area->bottom) / 2.0 - view.offsetY) / view.zoom;
    if (grab) {
        // The caller's point replaces the centre only if it lies within the marks' bounds and on
        // none of the marks.
        const int32_t x = toWindow(grab->first, view.originX, view.offsetX, view.zoom);
        const int32_t y = toWindow(grab->second, view.originY, view.offsetY, view.zoom);
        if (x >= area->left && x < area->right && y >= area->top && y < area->bottom && !SelectionMarks::inside(marks, x, y))
            documentX = grab->first, documentY = grab->second;
    }

    RepaintWithView repaint(layer, page, view);
    const SurfaceView surface = layer.surface();
    const int32_t x = surface.width / 2, y = surface.height / 2;
    ViewMapping unzoomed;
    unzoomed.zoom = 1.0;
    // Puts the chosen point at the middle of the surface: document 1250.6 on a surface 800 wide
    // gives 1250 - 400 = 850.
    unzoomed.originX = static_cast<int32_t>(std::floor(documentX)) - x;
    unzoomed.originY = static_cast<int32_t>(std::floor(documentY)) - y;
    // The handles where they lie under the unzoomed mapping (a press on one would
    // resize); finding them leaves the library mapping with zoom 1.
    const std::vector<PixelRect> unzoomedMarks = SelectionMarks::find(layer, unzoomed);
    if (SelectionMarks::inside(unzoomedMarks, x, y)) return false;
    // True tells that the drag was sent, not that the selection moved.
    layer.mouse(VELLUM_WM_LBUTTONDOWN, x, y);
    layer.mouse(VELLUM_WM_MOUSEMOVE, x + dx, y + dy);
    layer.mouse(VELLUM_WM_LBUTTONUP, x + dx, y + dy);
    return true;
}
