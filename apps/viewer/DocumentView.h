#pragma once
// The scrollable view of the shown page: a drawing area (the annotation library's
// window) between two scroll bars. It forwards the mouse to the annotation layer,
// answers the library's updates with the page at the current zoom and scroll and the
// annotations over it, and presents the library's surface.
#include "DocumentSession.h"
#include "StateReport.h"
#include "ViewGeometry.h"

#include <gtk/gtk.h>

#include <functional>
#include <optional>

class DocumentView {
public:
    DocumentView();
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;

    GtkWidget* widget() const { return grid_; }
    GtkWidget* canvas() const { return canvas_; }
    int32_t canvasWidth() const;
    int32_t canvasHeight() const;

    // The session shown (null: none). A new page resets zoom to fit a page larger than
    // the view, 100 per cent otherwise.
    void setSession(DocumentSession* session);
    void pageChanged();
    void zoomIn();
    void zoomOut();
    void zoomToFit();
    void zoomToActualSize();
    double zoom() const { return geometry_.zoom(); }

    // Called when zoom, page or pointer position change (for the status bar).
    std::function<void()> onViewChanged;
    std::function<void(std::optional<std::pair<double, double>>)> onPointerMoved;

private:
    void viewChanged();
    void updateScrollbars();
    void updateScreenPosition();
    void forwardMouse(uint32_t message, double x, double y);
    void reportPointer(double x, double y);

    static gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static void onSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self);
    static gboolean onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static gboolean onLeave(GtkWidget*, GdkEventCrossing*, gpointer self);
    static gboolean onScroll(GtkWidget*, GdkEventScroll* event, gpointer self);
    static void onScrollbarMoved(GtkAdjustment*, gpointer self);

    GtkWidget* grid_;
    GtkWidget* canvas_;
    GtkAdjustment* horizontal_;
    GtkAdjustment* vertical_;
    DocumentSession* session_ = nullptr;
    ViewGeometry geometry_;
    StateReport report_;
    bool updatingScrollbars_ = false;
    bool resizePending_ = false;
};
