#pragma once
// Mouse gestures that the viewer makes for the keyboard. They run under a mapping of
// zoom 1, where one window pixel is one document unit at any zoom of the view and a
// point of the page can be put at any window pixel; the scope ends with a repaint under
// the view's own mapping, which every later mouse message and paint uses again.
#include "document/AnnotationLayer.h"
#include "view/PageLevels.h"
#include "view/ViewGeometry.h"

class GestureScope {
public:
    GestureScope(AnnotationLayer& layer, const PageLevels& page, const ViewMapping& view);
    ~GestureScope();
    GestureScope(const GestureScope&) = delete;
    GestureScope& operator=(const GestureScope&) = delete;

    // The mapping of zoom 1 under which document point (x, y) lies at window pixel
    // (windowX, windowY).
    static ViewMapping placing(double x, double y, int32_t windowX, int32_t windowY);
    // The window pixel of a document point under a mapping, as the library maps it.
    static int32_t windowX(const ViewMapping& mapping, double x);
    static int32_t windowY(const ViewMapping& mapping, double y);
    // Makes `mapping` the one the library maps the next mouse messages with, leaving
    // what the surface shows as it was (a menu opened by the gesture shows over the
    // view as the person sees it).
    void use(const ViewMapping& mapping);

private:
    AnnotationLayer& layer_;
    const PageLevels& page_;
    const ViewMapping& view_;
};
