/*
 * Shows a session's page on a GTK drawing area with two scrollbars and passes mouse input on to
 * the annotation layer. Zooming, scrolling and page changes alter geometry_ and end in
 * viewChanged(), which brings the scrollbars in line, invalidates the layer and queues a draw;
 * onDraw() then lets the layer paint and presents its surface. A size change is only noted in
 * resizePending_ and carried out by the next draw that finds the layer idle.
 */
#include "DocumentView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

DocumentView::DocumentView()
    : grid_(gtk_grid_new()),
      canvas_(gtk_drawing_area_new()),
      horizontal_(gtk_adjustment_new(0, 0, 1, 1, 1, 1)),
      vertical_(gtk_adjustment_new(0, 0, 1, 1, 1, 1)) {
    gtk_widget_set_hexpand(canvas_, TRUE);
    gtk_widget_set_vexpand(canvas_, TRUE);
    gtk_widget_set_can_focus(canvas_, TRUE);
    gtk_widget_set_size_request(canvas_, 200, 150);
    // The canvas receives just the event kinds asked for here, so a handler for a further kind
    // needs its mask added too.
    gtk_widget_add_events(canvas_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                       GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
    gtk_grid_attach(GTK_GRID(grid_), canvas_, 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid_), gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, vertical_), 1, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid_), gtk_scrollbar_new(GTK_ORIENTATION_HORIZONTAL, horizontal_), 0, 1, 1, 1);
    // Each handler gets this object as a plain pointer, so the view must stay at its address for
    // as long as the widgets can emit signals.
    g_signal_connect(canvas_, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(canvas_, "size-allocate", G_CALLBACK(onSizeAllocate), this);
    g_signal_connect(canvas_, "button-press-event", G_CALLBACK(onButtonPress), this);
    g_signal_connect(canvas_, "button-release-event", G_CALLBACK(onButtonRelease), this);
    g_signal_connect(canvas_, "motion-notify-event", G_CALLBACK(onMotion), this);
    g_signal_connect(canvas_, "leave-notify-event", G_CALLBACK(onLeave), this);
    g_signal_connect(canvas_, "scroll-event", G_CALLBACK(onScroll), this);
    g_signal_connect(horizontal_, "value-changed", G_CALLBACK(onScrollbarMoved), this);
    g_signal_connect(vertical_, "value-changed", G_CALLBACK(onScrollbarMoved), this);
}

int32_t DocumentView::canvasWidth() const { return std::max(gtk_widget_get_allocated_width(canvas_), 1); }
int32_t DocumentView::canvasHeight() const { return std::max(gtk_widget_get_allocated_height(canvas_), 1); }

// The session is kept as a plain pointer; it must be replaced, or set to null, before it is
// destroyed. With null the canvas is drawn plain grey.
void DocumentView::setSession(DocumentSession* session) {
    session_ = session;
    if (session_) pageChanged();
    else viewChanged();
}

void DocumentView::pageChanged() {
    if (!session_) return;
    // Both sizes have to be in place before the zoom is chosen. On a canvas of 800 x 600, a page
    // of 1000 x 500 is fitted because 1000 exceeds 800, while one of 600 x 400 is shown at zoom 1
    // and not enlarged.
    geometry_.setViewportSize(canvasWidth(), canvasHeight());
    geometry_.setDocumentSize(session_->page().width(), session_->page().height());
    if (session_->page().width() > canvasWidth() || session_->page().height() > canvasHeight()) geometry_.zoomToFit();
    else geometry_.setZoom(1.0, 0, 0);
    viewChanged();
}

void DocumentView::zoomIn() {
    // Buttons and keys have no pointer position to zoom about, so the canvas centre is given, 400,
    // 300 on a canvas of 800 x 600; onScroll() gives the pointer's place instead.
    geometry_.zoomIn(canvasWidth() / 2, canvasHeight() / 2);
    viewChanged();
}

void DocumentView::zoomOut() {
    geometry_.zoomOut(canvasWidth() / 2, canvasHeight() / 2);
    viewChanged();
}

void DocumentView::zoomToFit() {
    geometry_.zoomToFit();
    viewChanged();
}

void DocumentView::zoomToActualSize() {
    geometry_.zoomToActualSize();
    viewChanged();
}

// Zoom, scroll or page changed: everything on screen is drawn anew.
void DocumentView::viewChanged() {
    updateScrollbars();
    if (session_) session_->layer().invalidateAll();
    gtk_widget_queue_draw(canvas_);
    // Called last, so that a listener reads the new geometry and scrollbar values.
    if (onViewChanged) onViewChanged();
}

void DocumentView::updateScrollbars() {
    // Configuring an adjustment can emit value-changed, and the flag makes onScrollbarMoved()
    // ignore it. Without it a half-updated pair of scrollbars would be written back into the
    // geometry.
    updatingScrollbars_ = true;
    auto configure = [](GtkAdjustment* adjustment, int32_t content, int32_t view, int32_t value) {
        // A content of 2000 in a view of 800 gives steps of 40, pages of 720 and a largest value
        // of 2000 - 800 = 1200. Content smaller than the view takes the view's size as its upper
        // bound, which leaves nothing to scroll.
        gtk_adjustment_configure(adjustment, value, 0, std::max(content, view), std::max(view / 20, 1),
                                 std::max(view * 9 / 10, 1), view);
    };
    configure(horizontal_, session_ ? geometry_.contentWidth() : 1, geometry_.viewportWidth(), geometry_.scrollX());
    configure(vertical_, session_ ? geometry_.contentHeight() : 1, geometry_.viewportHeight(), geometry_.scrollY());
    updatingScrollbars_ = false;
}

void DocumentView::updateScreenPosition() {
    GdkWindow* window = gtk_widget_get_window(canvas_);
    // The canvas has no GdkWindow until it is realized, so there is no origin to pass on before
    // then.
    if (!session_ || !window) return;
    gint x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    session_->layer().setScreenPosition(x, y);
}

gboolean DocumentView::onDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    DocumentSession* session = view->session_;
    if (!session) {
        cairo_set_source_rgb(cr, 0x70 / 255.0, 0x70 / 255.0, 0x70 / 255.0);
        cairo_paint(cr);
        return TRUE;
    }
    AnnotationLayer& layer = session->layer();
    // While the library runs a menu or dialog, the surface is only presented: the
    // library is not called again until that call has returned.
    if (!layer.busy()) {
        // While the layer is busy the flag stays set, so the resize waits for a later draw. The
        // size is read here and not at the allocation, so several size changes between two draws
        // cost one resize, to the latest size.
        if (view->resizePending_) {
            view->resizePending_ = false;
            layer.resize(view->canvasWidth(), view->canvasHeight());
            layer.invalidateAll();
        }
        if (layer.needsPaint()) layer.paint(session->page(), view->geometry_.mapping());
    }
    const SurfaceView surface = layer.surface();
    if (!surface.pixels) return TRUE;
    const int stride = surface.stridePixels * 4;
    cairo_surface_t* image = nullptr;
    // RGB24 takes four bytes a pixel, so a width of 801 needs a stride of 3204. A surface with 804
    // pixels a row has 3216 and goes through the copy below.
    if (stride == cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, surface.width)) {
        // The library's surface is cairo's RGB24: presented without a copy.
        image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(surface.pixels), CAIRO_FORMAT_RGB24,
                                                    surface.width, surface.height, stride);
    } else {
        image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface.width, surface.height);
        unsigned char* target = cairo_image_surface_get_data(image);
        const int targetStride = cairo_image_surface_get_stride(image);
        // The strides differ, so rows are copied one at a time, without the padding. The data
        // pointer is null when cairo could not create the image, and the loop then does nothing.
        for (int32_t y = 0; target && y < surface.height; ++y)
            std::memcpy(target + static_cast<size_t>(y) * targetStride,
                        surface.pixels + static_cast<size_t>(y) * surface.stridePixels, static_cast<size_t>(surface.width) * 4);
        // The pixels were written behind cairo's back; it has to be told before the image is used
        // as a source.
        cairo_surface_mark_dirty(image);
    }
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    // Drops this function's reference only; the context holds its own for as long as the image is
    // its source.
    cairo_surface_destroy(image);

    gint x = 0, y = 0;
    if (GdkWindow* window = gtk_widget_get_window(view->canvas_)) gdk_window_get_origin(window, &x, &y);
    const ViewMapping mapping = view->geometry_.mapping();
    // Reports the size of the surface just presented, which can differ from the canvas while a
    // resize is pending.
    view->report_.update(x, y, surface.width, surface.height, mapping.zoom, session->pageIndex(), session->pageCount(),
                         mapping.originX, mapping.originY, mapping.offsetX, mapping.offsetY);
    return TRUE;
}

void DocumentView::onSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    view->geometry_.setViewportSize(std::max(allocation->width, 1), std::max(allocation->height, 1));
    if (view->session_) {
        // The library's surface is resized at the next paint, never inside one of its calls.
        view->resizePending_ = true;
        view->session_->layer().invalidateAll();
    }
    view->updateScrollbars();
    if (view->onViewChanged) view->onViewChanged();
}

void DocumentView::forwardMouse(uint32_t message, double x, double y) {
    if (!session_) return;
    // floor, not a plain cast, because a drag can leave the canvas to the left or top: -0.5
    // becomes -1, where a cast would give 0 and put the pointer back on the edge.
    session_->layer().mouse(message, static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)));
    // Feedback (rubber bands, handles) is drawn straight into the surface: present it.
    gtk_widget_queue_draw(canvas_);
}

void DocumentView::reportPointer(double x, double y) {
    if (!onPointerMoved) return;
    if (!session_) return onPointerMoved(std::nullopt);
    const double documentX = geometry_.documentX(static_cast<int32_t>(std::floor(x)));
    const double documentY = geometry_.documentY(static_cast<int32_t>(std::floor(y)));
    // The right and bottom edges are outside: on a page 1000 wide, 999.9 is reported and 1000
    // gives nullopt.
    const bool inside = documentX >= 0 && documentY >= 0 && documentX < session_->page().width() &&
                        documentY < session_->page().height();
    onPointerMoved(inside ? std::optional(std::pair(documentX, documentY)) : std::nullopt);
}

gboolean DocumentView::onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    gtk_widget_grab_focus(view->canvas_);
    if (event->type != GDK_BUTTON_PRESS) return TRUE;  // the extra events of double and triple clicks
    // The window may have moved since the last press, so the layer gets the canvas's current
    // origin before it handles this one.
    view->updateScreenPosition();
    if (event->button == GDK_BUTTON_PRIMARY) view->forwardMouse(VELLUM_WM_LBUTTONDOWN, event->x, event->y);
    else if (event->button == GDK_BUTTON_SECONDARY) view->forwardMouse(VELLUM_WM_RBUTTONDOWN, event->x, event->y);
    return TRUE;
}

gboolean DocumentView::onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    // Only the primary button's release is forwarded; the secondary button reaches the layer as a
    // press alone.
    if (event->button == GDK_BUTTON_PRIMARY) view->forwardMouse(VELLUM_WM_LBUTTONUP, event->x, event->y);
    return TRUE;
}

gboolean DocumentView::onMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    view->forwardMouse(VELLUM_WM_MOUSEMOVE, event->x, event->y);
    view->reportPointer(event->x, event->y);
    return TRUE;
}

gboolean DocumentView::onLeave(GtkWidget*, GdkEventCrossing*, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    if (view->onPointerMoved) view->onPointerMoved(std::nullopt);
    return FALSE;
}

gboolean DocumentView::onScroll(GtkWidget*, GdkEventScroll* event, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    if (!view->session_) return FALSE;
    double dx = 0, dy = 0;
    switch (event->direction) {
    case GDK_SCROLL_UP: dy = -1; break;
    case GDK_SCROLL_DOWN: dy = 1; break;
    case GDK_SCROLL_LEFT: dx = -1; break;
    case GDK_SCROLL_RIGHT: dx = 1; break;
    case GDK_SCROLL_SMOOTH: gdk_event_get_scroll_deltas(reinterpret_cast<GdkEvent*>(event), &dx, &dy); break;
    default: break;
    }
    // With Ctrl the sign of dy alone counts: each event zooms one step, however large its delta,
    // and a purely horizontal one leaves the zoom as it is.
    if (event->state & GDK_CONTROL_MASK) {
        const auto x = static_cast<int32_t>(event->x), y = static_cast<int32_t>(event->y);
        if (dy < 0) view->geometry_.zoomIn(x, y);
        else if (dy > 0) view->geometry_.zoomOut(x, y);
    } else {
        // Shift turns a vertical wheel into horizontal scrolling, and the reverse.
        if (event->state & GDK_SHIFT_MASK) std::swap(dx, dy);
        // Pixels for one wheel notch: a dy of 1 scrolls 60 down, a smooth delta of -0.25 scrolls
        // 15 up.
        const int32_t step = 60;
        view->geometry_.setScroll(view->geometry_.scrollX() + static_cast<int32_t>(std::lround(dx * step)),
                                  view->geometry_.scrollY() + static_cast<int32_t>(std::lround(dy * step)));
    }
    view->viewChanged();
    return TRUE;
}

void DocumentView::onScrollbarMoved(GtkAdjustment*, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    if (view->updatingScrollbars_) return;
    // Both values are read whichever bar moved, since setScroll() takes the pair. viewChanged()
    // then writes the resulting position back to the bars under the flag, so the exchange ends
    // there.
    view->geometry_.setScroll(static_cast<int32_t>(std::lround(gtk_adjustment_get_value(view->horizontal_))),
                              static_cast<int32_t>(std::lround(gtk_adjustment_get_value(view->vertical_))));
    view->viewChanged();
}
