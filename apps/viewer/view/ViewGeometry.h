#pragma once
// Zoom and scroll of the document view, and the mapping between document units and
// view pixels that both the picture and the annotation layer are drawn with, so that
// the two always line up.
#include <cmath>
#include <cstdint>

// The values handed to DrawAnnotation: window x = trunc((doc x - originX) * zoom + offsetX).
struct ViewMapping {
    double zoom = 1.0;
    int32_t originX = 0, originY = 0;
    int32_t offsetX = 0, offsetY = 0;

    // The window pixel of a document point, as the library maps it.
    int32_t windowX(double x) const { return static_cast<int32_t>(std::trunc((x - originX) * zoom + offsetX)); }
    int32_t windowY(double y) const { return static_cast<int32_t>(std::trunc((y - originY) * zoom + offsetY)); }
};

// Sizes, scroll positions and anchors are in device pixels; the zoom is the person's
// (document units per logical pixel, 1 for actual size), which the mapping multiplies
// by the device scale so that a HiDPI screen shows the page at its own resolution.
class ViewGeometry {
public:
    static constexpr double kMinZoom = 1.0 / 16;
    static constexpr double kMaxZoom = 16.0;

    // Device pixels per logical pixel (2 on most HiDPI screens); the zoom is kept.
    void setDeviceScale(int scale);
    int deviceScale() const { return scale_; }

    void setDocumentSize(int32_t width, int32_t height);
    void setViewportSize(int32_t width, int32_t height);
    int32_t viewportWidth() const { return viewWidth_; }
    int32_t viewportHeight() const { return viewHeight_; }

    double zoom() const { return zoom_; }
    // Zooms keeping the document point under the view pixel (anchorX, anchorY) in place.
    void setZoom(double zoom, int32_t anchorX, int32_t anchorY);
    void zoomIn(int32_t anchorX, int32_t anchorY);
    void zoomOut(int32_t anchorX, int32_t anchorY);
    void zoomToFit();
    // The page's width fills the view; the part of the page at the view's row `keepRow`
    // (its top unless a turned view has its top elsewhere) stays there.
    void zoomToFitWidth(int32_t keepRow = 0);
    // The page's height fills the view (a view turned by a quarter shows it across the
    // screen); the part of the page at the view's column `keepColumn` stays there.
    void zoomToFitHeight(int32_t keepColumn = 0);
    void zoomToActualSize();

    int32_t scrollX() const { return scrollX_; }
    int32_t scrollY() const { return scrollY_; }
    int32_t maxScrollX() const;
    int32_t maxScrollY() const;
    int32_t contentWidth() const;
    int32_t contentHeight() const;
    void setScroll(int32_t x, int32_t y);  // clamped to the scroll range
    // Scrolls the document point (x, y) to the middle of the view, as far as the page goes.
    void centreOn(double x, double y);

    ViewMapping mapping() const;
    // Document position of a view pixel (as the library converts mouse positions).
    double documentX(int32_t viewX) const;
    double documentY(int32_t viewY) const;

private:
    struct Axis {
        int32_t origin, offset;
    };
    Axis axis(int32_t documentLength, int32_t viewLength, int32_t scroll) const;
    void clampScroll();

    int32_t documentWidth_ = 1, documentHeight_ = 1;
    int32_t viewWidth_ = 1, viewHeight_ = 1;
    double deviceZoom() const { return zoom_ * scale_; }

    double zoom_ = 1.0;
    int scale_ = 1;
    int32_t scrollX_ = 0, scrollY_ = 0;
};
