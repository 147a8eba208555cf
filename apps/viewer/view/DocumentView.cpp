/*
 * Shows one page of a session on a GTK canvas and turns pointer, wheel and key input into calls on
 * the page's annotation layer. Input comes in widget units, becomes device pixels and is turned
 * into the library window's frame, which the geometry maps to the document. A change of zoom or
 * scroll ends in viewChanged, which invalidates the layer and queues a draw; onDraw then resizes,
 * paints and presents the surface. Edits check editable first, change the layer, and report
 * through onEdited. The session is held by plain pointer and may be null.
 */
#include "view/DocumentView.h"

#include "document/GroupRestyle.h"
#include "view/AnnotationCycle.h"
#include "view/PageCanvas.h"
#include "view/PastePlacement.h"
#include "view/ShapeConstraint.h"
#include "Translation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

DocumentView::DocumentView()
    : grid_(gtk_grid_new()),
      canvas_(PageCanvas::create()),
      horizontal_(gtk_adjustment_new(0, 0, 1, 1, 1, 1)),
      vertical_(gtk_adjustment_new(0, 0, 1, 1, 1, 1)) {
    gtk_widget_set_hexpand(canvas_, TRUE);
    gtk_widget_set_vexpand(canvas_, TRUE);
    gtk_widget_set_can_focus(canvas_, TRUE);
    // The frame is handed over as a callback, not as a value, because the mapping, the scale and
    // the canvas's place on the screen change while the accessibility object lives.
    accessibility_ = std::make_unique<PageAccessibility>(
        canvas_, report_, [this](AtkCoordType coordinates) { return accessibleFrame(coordinates); });
    gtk_widget_set_size_request(canvas_, 200, 150);
    // The canvas asks GDK for the events its handlers take. Smooth scrolling is in the mask, so
    // onScroll has to read deltas as well as the four plain directions.
    gtk_widget_add_events(canvas_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                       GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK);
    gtk_grid_attach(GTK_GRID(grid_), canvas_, 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid_), gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, vertical_), 1, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid_), gtk_scrollbar_new(GTK_ORIENTATION_HORIZONTAL, horizontal_), 0, 1, 1, 1);
    // The handlers get `this` as their data, so the view has to stay at its address for as long as
    // the canvas and the adjustments can emit signals.
    g_signal_connect(canvas_, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(canvas_, "size-allocate", G_CALLBACK(onSizeAllocate), this);
    g_signal_connect(canvas_, "button-press-event", G_CALLBACK(onButtonPress), this);
    g_signal_connect(canvas_, "button-release-event", G_CALLBACK(onButtonRelease), this);
    g_signal_connect(canvas_, "motion-notify-event", G_CALLBACK(onMotion), this);
    g_signal_connect(canvas_, "leave-notify-event", G_CALLBACK(onLeave), this);
    g_signal_connect(canvas_, "scroll-event", G_CALLBACK(onScroll), this);
    g_signal_connect(canvas_, "key-press-event", G_CALLBACK(onKeyPress), this);
    // Moved to a screen of another scale: the surface follows at the next paint.
    g_signal_connect_swapped(canvas_, "notify::scale-factor", G_CALLBACK(+[](gpointer self) {
        auto* view = static_cast<DocumentView*>(self);
        view->geometry_.setDeviceScale(view->scale());
        view->followCanvasSize();
        view->resizePending_ = true;
        view->viewChanged();
    }), this);
    g_signal_connect(horizontal_, "value-changed", G_CALLBACK(onScrollbarMoved), this);
    g_signal_connect(vertical_, "value-changed", G_CALLBACK(onScrollbarMoved), this);
}

std::optional<AnnotationAccessibles::Frame> DocumentView::accessibleFrame(AtkCoordType coordinates) const {
    GdkWindow* window = gtk_widget_get_window(canvas_);
    // Without a document, or before the canvas has a GdkWindow, there is no position to give.
    // Otherwise the frame starts with an offset of 0, 0, which the screen and window cases
    // replace.
    if (!session_ || !window) return std::nullopt;
    AnnotationAccessibles::Frame frame{geometry_.mapping(), scale(), 0, 0, rotation_};
    if (coordinates == ATK_XY_SCREEN) {
        gdk_window_get_origin(window, &frame.canvasX, &frame.canvasY);
    } else if (coordinates == ATK_XY_WINDOW) {
        if (!gtk_widget_translate_coordinates(canvas_, gtk_widget_get_toplevel(canvas_), 0, 0, &frame.canvasX, &frame.canvasY))
            return std::nullopt;
    }
    return frame;  // ATK_XY_PARENT: from the canvas's own corner
}

// The library's surface has the canvas's device pixels: on a HiDPI screen the page and
// the annotations are drawn at the screen's resolution rather than enlarged.
int DocumentView::scale() const { return std::max(gtk_widget_get_scale_factor(canvas_), 1); }
// Allocations are in logical units: 800 wide at scale 2 is 1600 device pixels. The lower bound of
// 1 keeps the size positive while the canvas has no allocation yet.
int32_t DocumentView::screenWidth() const { return std::max(gtk_widget_get_allocated_width(canvas_) * scale(), 1); }
int32_t DocumentView::screenHeight() const { return std::max(gtk_widget_get_allocated_height(canvas_) * scale(), 1); }
// These two are the size of the library's window, not of the screen's canvas: under a quarter turn
// a screen of 1600 by 900 gives a window 900 wide and 1600 high.
int32_t DocumentView::canvasWidth() const { return rotation_.sideways() ? screenHeight() : screenWidth(); }
int32_t DocumentView::canvasHeight() const { return rotation_.sideways() ? screenWidth() : screenHeight(); }

void DocumentView::followCanvasSize() {
    // The rotation and the geometry must agree on the size, so this has to run after each turn or
    // change of scale and before anything is fitted, scrolled or converted.
    rotation_.setScreenSize(screenWidth(), screenHeight());
    geometry_.setViewportSize(canvasWidth(), canvasHeight());
}

std::pair<int32_t, int32_t> DocumentView::framePoint(double x, double y) const {
    // Scaled first and floored after: x = 10.6 at scale 2 is device pixel 21. Floor, unlike a
    // plain cast, keeps points just outside the canvas negative: -0.3 becomes -1, not 0.
    const ViewRotation::Point screen{static_cast<int32_t>(std::floor(x * scale())), static_cast<int32_t>(std::floor(y * scale()))};
    const ViewRotation::Point frame = rotation_.toFrame(screen);
    return {frame.x, frame.y};
}

void DocumentView::setScreenScroll(int32_t x, int32_t y) {
    // The scroll limits go into the conversion because a turn can put the screen's start at the
    // frame's far end, where a distance has to be counted from the other side.
    const ViewRotation::Point frame = rotation_.scrollToFrame({x, y}, geometry_.maxScrollX(), geometry_.maxScrollY());
    geometry_.setScroll(frame.x, frame.y);
}

void DocumentView::setSession(DocumentSession* session) {
    session_ = session;
    // The group's indices and a gesture under way belong to the previous session's layer, so they
    // go before the new page is looked at.
    group_.clear();
    groupGesture_ = GroupGesture::None;
    followedSelection_ = UINT64_MAX;  // another layer: whatever it counts is news
    accessibility_->clearAnnouncement();
    if (session_) pageChanged();
    else viewChanged();
    followSelection();
}

void DocumentView::pageChanged() {
    group_.clear();
    if (!session_) return;
    accessibility_->clearAnnouncement();
    followSelection();
    // Scale, canvas size and document size are set before the zoom is chosen, since the fits are
    // worked out from them.
    geometry_.setDeviceScale(scale());
    followCanvasSize();
    geometry_.setDocumentSize(session_->levels().width(), session_->levels().height());
    // A fit to width carries over to the next page. Otherwise the page is fitted whole if at
    // actual size it exceeds the canvas in either direction, and shown at zoom 1 if not: a page
    // 1000 wide needs 2000 device pixels at scale 2, so a canvas of 1600 gets it fitted. The
    // 64-bit product cannot overflow on a very large page.
    if (fit_ == Fit::Width) fitWidth();
    else if (int64_t{session_->levels().width()} * scale() > canvasWidth() || int64_t{session_->levels().height()} * scale() > canvasHeight())
        geometry_.zoomToFit(), fit_ = Fit::Page;
    else geometry_.setZoom(1.0, 0, 0), fit_ = Fit::None;
    // A turned view starts a page at the screen's top left, as an upright one does.
    if (rotation_.quarterTurns() != 0) setScreenScroll(0, 0);
    viewChanged();
}

void DocumentView::zoomIn() {
    // Leaving the fit mode keeps a later resize or turn from undoing the zoom, as applyFit does
    // nothing under Fit::None. The zoom is about the middle of the view.
    fit_ = Fit::None;
    geometry_.zoomIn(canvasWidth() / 2, canvasHeight() / 2);
    viewChanged();
}

void DocumentView::zoomOut() {
    fit_ = Fit::None;
    geometry_.zoomOut(canvasWidth() / 2, canvasHeight() / 2);
    viewChanged();
}

void DocumentView::zoomToFit() {
    // The mode is remembered so that onSizeAllocate and rotate can fit the page again through
    // applyFit.
    fit_ = Fit::Page;
    geometry_.zoomToFit();
    viewChanged();
}

void DocumentView::zoomToFitWidth() {
    fit_ = Fit::Width;
    fitWidth();
    viewChanged();
}

// The page fills the screen's width, which is the library window's height in a view
// turned by a quarter; the part of the page at the screen's top stays there.
void DocumentView::fitWidth() {
    const ViewRotation::Point top = rotation_.toFrame({0, 0});
    // In a sideways view the screen's top edge is a line of constant x in the frame, so x is the
    // anchor that has to stay put; upright or upside down it is y.
    if (rotation_.sideways()) geometry_.zoomToFitHeight(top.x);
    else geometry_.zoomToFitWidth(top.y);
}

void DocumentView::applyFit() {
    if (fit_ == Fit::Page) geometry_.zoomToFit();
    else if (fit_ == Fit::Width) fitWidth();
}

void DocumentView::rotate(bool clockwise) {
    // Read before the turn, while the old rotation and size still hold: the document point in the
    // middle of the view, which is centred again below, and the pointer's place on the screen.
    const double middleX = geometry_.documentX(canvasWidth() / 2), middleY = geometry_.documentY(canvasHeight() / 2);
    // The pointer stays where it is on the screen: over another pixel of the window.
    const std::optional<ViewRotation::Point> pointerOnScreen =
        pointer_ ? std::optional(rotation_.toScreen({pointer_->first, pointer_->second})) : std::nullopt;
    if (clockwise) rotation_.turnRight();
    else rotation_.turnLeft();
    // The frame's width and height depend on the turn, so the sizes follow before a point is
    // converted with the new rotation.
    followCanvasSize();
    if (pointerOnScreen) {
        const ViewRotation::Point frame = rotation_.toFrame(*pointerOnScreen);
        pointer_ = std::pair(frame.x, frame.y);
    }
    // The crosshair and a group gesture hold points of the old frame, so both end here. The tool
    // itself may still be active; showCrosshair at the end then starts a new crosshair for it.
    drawing_.stop();
    groupGesture_ = GroupGesture::None;
    if (session_) {
        // The fit comes first because it sets the zoom; the old middle is then centred at the zoom
        // that stays.
        applyFit();
        geometry_.centreOn(middleX, middleY);
        // The library's window takes the turned size; inside one of its calls, at the next paint.
        AnnotationLayer& layer = session_->layer();
        if (layer.busy()) {
            resizePending_ = true;
        } else {
            resizePending_ = false;
            layer.resize(canvasWidth(), canvasHeight());
        }
    }
    viewChanged();
    showCrosshair();
}

void DocumentView::zoomToActualSize() {
    fit_ = Fit::None;
    // The part of the page at the screen's top left stays there, whichever way it is turned.
    const ViewRotation::Point corner = rotation_.toFrame({0, 0});
    geometry_.setZoom(1.0, corner.x, corner.y);
    viewChanged();
}

// Zoom, scroll or page changed: everything on screen is drawn anew.
void DocumentView::viewChanged() {
    updateScrollbars();
    if (session_) session_->layer().invalidateAll();
    gtk_widget_queue_draw(canvas_);
    if (onViewChanged) onViewChanged();
}

void DocumentView::updateScrollbars() {
    // Configuring an adjustment can emit value-changed. The flag makes onScrollbarMoved ignore
    // that signal; without it the handler would call viewChanged, which comes back here.
    updatingScrollbars_ = true;
    auto configure = [](GtkAdjustment* adjustment, int32_t content, int32_t view, int32_t value) {
        // The upper end is at least the view's size, so a page that fits leaves nothing to scroll.
        // A view of 1000 gives arrow steps of 50 and page steps of 900; the bound of 1 keeps both
        // usable in a tiny view.
        gtk_adjustment_configure(adjustment, value, 0, std::max(content, view), std::max(view / 20, 1),
                                 std::max(view * 9 / 10, 1), view);
    };
    // The bars are the screen's: in a view turned by a quarter the horizontal one runs
    // along the library window's height.
    int32_t contentX = session_ ? geometry_.contentWidth() : 1, contentY = session_ ? geometry_.contentHeight() : 1;
    int32_t viewX = geometry_.viewportWidth(), viewY = geometry_.viewportHeight();
    if (rotation_.sideways()) std::swap(contentX, contentY), std::swap(viewX, viewY);
    const ViewRotation::Point scroll =
        rotation_.scrollToScreen({geometry_.scrollX(), geometry_.scrollY()}, geometry_.maxScrollX(), geometry_.maxScrollY());
    configure(horizontal_, contentX, viewX, scroll.x);
    configure(vertical_, contentY, viewY, scroll.y);
    updatingScrollbars_ = false;
}

void DocumentView::updateScreenPosition(std::pair<int32_t, int32_t> at) {
    GdkWindow* window = gtk_widget_get_window(canvas_);
    if (!session_ || !window) return;
    gint x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    const ViewRotation::Point shown = rotation_.toScreen({at.first, at.second});
    // The layer is given a window origin, chosen so that origin plus `at` is where the turned view
    // shows that point. With the canvas at 500 and a point at 100 shown at 30, the origin is 430,
    // and 430 + 100 is 530. In a turned view this need not hold for other points, so it is set
    // anew before each press and each menu.
    session_->layer().setScreenPosition(x + shown.x - at.first, y + shown.y - at.second);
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
        // A resize asked for earlier is carried out here, where the layer is known not to be busy.
        // The new surface has no valid content, so it is invalidated before needsPaint is asked.
        if (view->resizePending_) {
            view->resizePending_ = false;
            layer.resize(view->canvasWidth(), view->canvasHeight());
            layer.invalidateAll();
        }
        if (layer.needsPaint()) layer.paint(session->levels(), view->geometry_.mapping());
    }
    const SurfaceView surface = layer.surface();
    if (!surface.pixels) return TRUE;
    // The surface counts its stride in four-byte pixels, cairo in bytes. A width of 1001 with a
    // stride of 1001 gives 4004 bytes, which is cairo's own stride, so the pixels are used in
    // place and must stay valid until the drawing is done. A padded stride of 1004 gives 4016 and
    // takes the copying branch.
    const int stride = surface.stridePixels * 4;
    cairo_surface_t* image = nullptr;
    if (stride == cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, surface.width)) {
        // The library's surface is cairo's RGB24: presented without a copy.
        image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(surface.pixels), CAIRO_FORMAT_RGB24,
                                                    surface.width, surface.height, stride);
    } else {
        image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface.width, surface.height);
        unsigned char* target = cairo_image_surface_get_data(image);
        const int targetStride = cairo_image_surface_get_stride(image);
        // Row by row, because the two strides differ. If cairo could not create the image, its
        // data pointer is null and nothing is copied.
        for (int32_t y = 0; target && y < surface.height; ++y)
            std::memcpy(target + static_cast<size_t>(y) * targetStride,
                        surface.pixels + static_cast<size_t>(y) * surface.stridePixels, static_cast<size_t>(surface.width) * 4);
        // Cairo has to be told that its pixels were written directly, or it may go on using what
        // it had cached.
        cairo_surface_mark_dirty(image);
    }
    // With the device scale set, one pixel of the image is one pixel of the screen: 1600 image
    // pixels at scale 2 cover 800 logical units.
    cairo_surface_set_device_scale(image, view->scale(), view->scale());
    cairo_save(cr);
    // A turned view: the library's window is presented turned, and what the view draws
    // over it is drawn in the window's own coordinates under the same turn.
    if (view->rotation_.quarterTurns() != 0) {
        const ViewRotation::Affine turn = view->rotation_.frameToScreen(view->scale());
        cairo_matrix_t matrix;
        // cairo_matrix_init takes the coefficients by columns: xx and yx, then xy and yy, then the
        // translation. Swapping the middle two would turn the view the other way.
        cairo_matrix_init(&matrix, turn.xx, turn.yx, turn.xy, turn.yy, turn.x0, turn.y0);
        cairo_transform(cr, &matrix);
    }
    cairo_set_source_surface(cr, image, 0, 0);
    // Whole pixels onto whole pixels: no filtering, which keeps pixman's fast turned copy.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(image);
    // The tool can end without the view's keys, by the mouse or inside a library menu, so a
    // crosshair left without its tool is dropped before it would be painted.
    if (!layer.creating()) view->drawing_.stop();
    if (view->drawing_.active()) view->paintCrosshair(cr);
    view->paintGroup(cr);
    cairo_restore(cr);

    gint x = 0, y = 0;
    if (GdkWindow* window = gtk_widget_get_window(view->canvas_)) gdk_window_get_origin(window, &x, &y);
    const ViewMapping mapping = view->geometry_.mapping();
    view->report_.update(x, y, surface.width, surface.height, mapping.zoom, session->pageIndex(), session->pageCount(),
                         mapping.originX, mapping.originY, mapping.offsetX, mapping.offsetY, view->rotation_.degrees());
    return TRUE;
}

void DocumentView::onSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    view->geometry_.setDeviceScale(view->scale());
    view->rotation_.setScreenSize(std::max(allocation->width * view->scale(), 1), std::max(allocation->height * view->scale(), 1));
    // The viewport is read back from the rotation, which has just been given the screen's size and
    // swaps the sides in a sideways view.
    view->geometry_.setViewportSize(view->rotation_.frameWidth(), view->rotation_.frameHeight());
    // A fitted page is fitted again to the new size.
    if (view->session_) view->applyFit();
    if (view->session_) {
        // The library's surface is resized at the next paint, never inside one of its calls.
        view->resizePending_ = true;
        view->session_->layer().invalidateAll();
    }
    view->updateScrollbars();
    if (view->onViewChanged) view->onViewChanged();
}

// The condition for changing the page. A busy layer is inside a library call such as a menu or
// dialog, during which GTK can still deliver events here; acting on them would enter the library a
// second time. A true result also means that session_ is not null.
bool DocumentView::editable() const { return session_ && session_->pageStorable() && !session_->layer().busy(); }

void DocumentView::forwardMouse(uint32_t message, double x, double y, bool shift) {
    if (!session_) return;
    // On a page that cannot keep annotations only a right press is answered with the refusal;
    // moves and left clicks pass in silence.
    if (!session_->pageStorable()) {
        if (message == VELLUM_WM_RBUTTONDOWN && onRefused) onRefused();
        return;
    }
    AnnotationLayer& layer = session_->layer();
    // The library maps the pointer with the mapping of its last paint: the view's.
    if (!layer.busy() && layer.needsPaint()) layer.paint(session_->levels(), geometry_.mapping());
    auto px = static_cast<int32_t>(std::floor(x)), py = static_cast<int32_t>(std::floor(y));
    // The press that starts a shape is remembered because Shift constrains the other end relative
    // to it, in moves and at the release. Once no tool is creating, the point is forgotten, so
    // that it cannot constrain the next shape.
    if (!layer.creating()) {
        creationFrom_.reset();
    } else if (message == VELLUM_WM_LBUTTONDOWN) {
        creationFrom_ = std::pair(px, py);
    } else if (shift && creationFrom_ && ShapeConstraint::applies(layer.creatingKind()) &&
               (message == VELLUM_WM_MOUSEMOVE || message == VELLUM_WM_LBUTTONUP)) {
        std::tie(px, py) = ShapeConstraint::constrain(layer.creatingKind(), *creationFrom_, {px, py});
        px = std::clamp(px, 0, 65535), py = std::clamp(py, 0, 65535);  // the library's positions are 16-bit
    }
    layer.mouse(message, px, py);
    // Feedback (rubber bands, handles) is drawn straight into the surface: present it.
    gtk_widget_queue_draw(canvas_);
    // Moves stop here, so a drag is looked at for selection changes and edits at its press and its
    // release, not at each pixel on the way.
    if (message == VELLUM_WM_MOUSEMOVE) return;
    followSelection();
    if (onEdited) onEdited();
    // The finished annotation is a step of undo first; then its text, the same tool again.
    // The crosshair's drawing ends the tool and is announced as it is.
    const uint32_t finished = layer.takeFinishedKind();
    if (finished == 0 || drawingWithKeys_) return;
    followUp_.follow(layer, finished, [this] {
        followSelection();
        gtk_widget_queue_draw(canvas_);
        if (onEdited) onEdited();
    });
}

void DocumentView::followSelection() {
    if (session_) {
        const uint64_t changes = session_->layer().selectionChanges();
        // A change counter is compared, not the position, so a selection that changed and ended at
        // the same position still clears the announcement.
        if (changes != followedSelection_) {
            followedSelection_ = changes;
            // What the keyboard said it selected is no longer so.
            accessibility_->clearAnnouncement();
            accessibility_->select(session_->layer().selectedPosition());
        }
    }
    // Called at each look, whether or not the selection changed, and also without a session.
    if (onSelectionLooked) onSelectionLooked();
}

std::vector<AnnotationSummary::Item> DocumentView::pageItems() const {
    if (!session_) return {};
    return AnnotationSummary::items(session_->layer().annotations());
}

void DocumentView::sendCommand(uint32_t command) {
    if (!editable()) {
        if (session_ && onRefused) onRefused();
        return;
    }
    AnnotationLayer& layer = session_->layer();
    if (layer.needsPaint()) layer.paint(session_->levels(), geometry_.mapping());
    // A command acts on the library's own selection, which an active group is not part of, so the
    // group ends first. deleteSelection therefore handles an active group itself and does not come
    // here with one.
    group_.clear();
    layer.command(command);
    followSelection();
    // The command may have chosen a drawing tool, in which case its crosshair appears at once.
    showCrosshair();
    gtk_widget_queue_draw(canvas_);
    if (onEdited) onEdited();
}

std::optional<ClipboardRecords> DocumentView::selectedRecords() const {
    if (!session_ || !session_->pageStorable() || session_->layer().busy() || session_->layer().creating()) return std::nullopt;
    const std::vector<int32_t> indices = selectedIndices();
    if (indices.empty()) return std::nullopt;
    ClipboardRecords copied;
    bool first = true;
    // The layer's table is walked, not the list of indices, so the records are copied in table
    // order whatever order the annotations were picked in.
    for (const AnnotationLayer::Annotation& annotation : session_->layer().annotations()) {
        if (std::find(indices.begin(), indices.end(), annotation.index) == indices.end() || annotation.record.empty()) continue;
        copied.records.push_back(annotation.record);
        const VellumRect& box = annotation.bounds;
        // The first box is taken as it is: joined to an empty rectangle at 0, 0 instead, a box
        // from 100 to 200 would give bounds from 0 to 200.
        copied.bounds = first ? box
                              : VellumRect{std::min(copied.bounds.left, box.left), std::min(copied.bounds.top, box.top),
                                           std::max(copied.bounds.right, box.right), std::max(copied.bounds.bottom, box.bottom)};
        first = false;
    }
    if (copied.records.empty()) return std::nullopt;
    return copied;
}

bool DocumentView::paste(const ClipboardRecords& records, bool atPointer, std::string& reason) {
    if (!editable()) {
        if (session_ && onRefused) onRefused();
        reason = _("this page cannot hold annotations");
        return false;
    }
    AnnotationLayer& layer = session_->layer();
    // A shape still being drawn is dropped by going back to the page's last state, before records
    // are added to it.
    if (layer.creating()) session_->restoreCurrent();
    std::optional<std::pair<int32_t, int32_t>> under;
    if (atPointer && pointer_)
        under = std::pair(static_cast<int32_t>(std::floor(geometry_.documentX(pointer_->first))),
                          static_cast<int32_t>(std::floor(geometry_.documentY(pointer_->second))));
    // About ten pixels of the view in document units, and at least one: zoom 0.5 gives 20, zoom 2
    // gives 5, and zoom 40 would round to 0 and is raised to 1. The step is then turned so that it
    // points right and down on the screen.
    const auto offset = static_cast<int32_t>(std::max(1L, std::lround(10.0 / geometry_.zoom())));
    const ViewRotation::Point rightBelow = rotation_.stepToFrame({offset, offset});
    // The corner of the page that shows at the screen's top left.
    const ViewRotation::Point corner = rotation_.toFrame({0, 0});
    // The last pair tells, for each axis, whether the screen's top left lies at the far end of the
    // frame, as it does on both axes in a view turned upside down.
    const PastePlacement::Shift shift =
        PastePlacement::place(records.bounds, session_->levels().width(), session_->levels().height(), under,
                              {rightBelow.x, rightBelow.y}, {corner.x > canvasWidth() / 2, corner.y > canvasHeight() / 2});
    std::vector<int32_t> added;
    for (const std::string& record : records.records) {
        const int32_t index = layer.addRecord(record, reason);
        if (index < 0) break;
        // Noted before it is moved, so that the clean-up below finds each record that got onto the
        // page.
        added.push_back(index);
        layer.moveBy(index, shift.dx, shift.dy);
    }
    // All or nothing: when one record is refused, those already added are removed again, onEdited
    // is not called, and the reason is left to addRecord.
    if (added.size() != records.records.size()) {
        for (const int32_t index : added) layer.remove(index);
        gtk_widget_queue_draw(canvas_);
        return false;
    }
    applyGroup(std::move(added));
    if (onEdited) onEdited();
    return true;
}

void DocumentView::deleteSelection() {
    // A single selection goes through the library's own delete command. A group is known to the
    // view alone, so its members are removed one by one.
    if (!group_.active()) return sendCommand(VELLUM_CMD_DELETE);
    if (!editable()) return;
    // The loop counts on an index staying with its annotation while others are removed; indices
    // are not table positions.
    for (const int32_t index : group_.members()) session_->layer().remove(index);
    group_.clear();
    followSelection();
    gtk_widget_queue_draw(canvas_);
    if (onEdited) onEdited();
}

int DocumentView::restyleSelection(const RecordStyle& style, std::string& reason) {
    // editable comes first because it also rules out a null session. The -1 means that there was
    // nothing to restyle; otherwise the result of GroupRestyle is returned, and onEdited is called
    // if it is above 0.
    if (!editable() || session_->layer().creating()) {
        reason = _("nothing is selected");
        return -1;
    }
    const std::vector<int32_t> indices = selectedIndices();
    if (indices.empty()) {
        reason = _("nothing is selected");
        return -1;
    }
    const int changed = GroupRestyle::apply(session_->layer(), indices, style, reason);
    gtk_widget_queue_draw(canvas_);
    if (changed > 0 && onEdited) onEdited();
    return changed;
}

std::vector<int32_t> DocumentView::selectedIndices() const {
    // The group goes first: while it is active, applyGroup has taken the library's own selection
    // away, so the layer would answer with none.
    if (group_.active()) return group_.members();
    const int32_t index = session_ ? session_->layer().selection().index : -1;
    if (index < 0) return {};
    return {index};
}

void DocumentView::applyGroup(std::vector<int32_t> members) {
    AnnotationLayer& layer = session_->layer();
    group_.set(std::move(members));
    // Keeps the group and the library's selection from holding at the same time. An active group
    // takes the library's selection off; anything less becomes the library's selection, with -1
    // when the list is empty.
    if (group_.active()) {
        layer.deselect();
        announce(Translation::format(ngettext("%zu annotation selected", "%zu annotations selected", group_.members().size()),
                                     group_.members().size()) +
                 _(": the arrows or a drag move them, Delete removes them, Ctrl+C copies them"));
    } else {
        layer.select(group_.members().empty() ? -1 : group_.members().front());
        // Cleared after the select, which still reads the first member from the group.
        group_.clear();
    }
    followSelection();
    gtk_widget_queue_draw(canvas_);
}

void DocumentView::selectAll() {
    if (!editable() || session_->layer().creating()) return;
    std::vector<int32_t> all;
    for (const VellumAnnotationInfo& info : session_->layer().boxes()) all.push_back(info.index);
    if (all.empty()) return announce(_("No annotations on this page"));
    applyGroup(std::move(all));
}

// True means that the press belongs to the group and must not reach the library; onButtonPress
// then withholds the release too. False lets the press go on to the library, possibly with a band
// gesture started beside it.
bool DocumentView::pressForGroup(int32_t x, int32_t y, bool shift) {
    groupGesture_ = GroupGesture::None;
    if (!editable() || session_->layer().creating()) return false;
    AnnotationLayer& layer = session_->layer();
    // The hit test uses the mapping of the layer's last paint, so a pending paint comes first.
    if (layer.needsPaint()) layer.paint(session_->levels(), geometry_.mapping());
    const VellumHit hit = layer.hitAt(x, y);
    gestureFrom_ = gestureTo_ = {x, y};
    // With Shift on a handle or a node the press is treated as an ordinary one, so the selected
    // annotation can still be reshaped.
    if (shift && hit.part != VELLUM_HIT_HANDLE && hit.part != VELLUM_HIT_NODE) {
        // While one annotation is selected, a press elsewhere would only end that
        // selection: which annotation lies under the pointer is asked without it.
        const int32_t primary = group_.active() ? -1 : layer.selection().index;
        VellumHit target = hit;
        if (primary >= 0 && hit.index < 0) {
            layer.deselect();
            // If this second look finds nothing either, the selection taken off for the question
            // is put back, so Shift on empty page changes nothing.
            target = layer.hitAt(x, y);
            if (target.index < 0) layer.select(primary);
        }
        if (target.index < 0) {
            followSelection();
            return true;
        }
        // The toggle works on a copy, and applyGroup decides what the result becomes. The
        // annotation selected alone is passed along because the group does not hold it: applyGroup
        // empties the group for a single selection.
        GroupSelection next = group_;
        next.toggle(target.index, primary);
        applyGroup(next.members());
        return true;
    }
    // A press on a member starts a move of the whole group. The layer is left alone until the
    // release.
    if (group_.active() && hit.index >= 0 && group_.contains(hit.index)) {
        groupGesture_ = GroupGesture::Move;
        return true;
    }
    // Other presses end the group and then go on to the library, which may select something of its
    // own.
    if (group_.active()) {
        group_.clear();
        gtk_widget_queue_draw(canvas_);
    }
    // A press on empty page ends the library's selection, and a drag from there is a band.
    if (hit.part == VELLUM_HIT_NOTHING) groupGesture_ = GroupGesture::Band;
    return false;
}

bool DocumentView::groupMenuAt(int32_t x, int32_t y, const GdkEvent* event) {
    if (!group_.active() || !onGroupMenu || !editable() || session_->layer().creating()) return false;
    AnnotationLayer& layer = session_->layer();
    if (layer.needsPaint()) layer.paint(session_->levels(), geometry_.mapping());
    // Away from the group's members the answer is false, and onButtonPress forwards the right
    // press to the library.
    if (!group_.contains(layer.hitAt(x, y).index)) return false;
    onGroupMenu(event);
    return true;
}

void DocumentView::dragForGroup(int32_t x, int32_t y) {
    if (groupGesture_ == GroupGesture::None) return;
    // A drag only moves its end point. paintGroup shows the boxes shifted by it, and the layer
    // changes once, at the release, so a move of the group is reported as one edit.
    gestureTo_ = {x, y};
    gtk_widget_queue_draw(canvas_);
}

bool DocumentView::releaseForGroup(int32_t x, int32_t y) {
    // The gesture is over on each path from here, including the early returns.
    const GroupGesture gesture = std::exchange(groupGesture_, GroupGesture::None);
    if (gesture == GroupGesture::None || !editable()) return false;
    gestureTo_ = {x, y};
    AnnotationLayer& layer = session_->layer();
    if (gesture == GroupGesture::Move) {
        const ViewMapping view = geometry_.mapping();
        // The distance in pixels is divided by the zoom and rounded: 30 pixels at zoom 2 move the
        // group by 15, while one pixel at zoom 4 rounds to 0. The members get the same whole step,
        // so their places relative to each other do not change.
        const auto dx = static_cast<int32_t>(std::lround((gestureTo_.first - gestureFrom_.first) / view.zoom));
        const auto dy = static_cast<int32_t>(std::lround((gestureTo_.second - gestureFrom_.second) / view.zoom));
        if (dx != 0 || dy != 0)
            for (const int32_t index : group_.members()) layer.moveBy(index, dx, dy);
        gtk_widget_queue_draw(canvas_);
        if (onEdited) onEdited();
        return true;
    }
    // A band smaller than a few pixels is a click on empty page.
    const int32_t slack = 3 * scale();
    if (std::abs(x - gestureFrom_.first) <= slack && std::abs(y - gestureFrom_.second) <= slack) return false;
    // The band is widened to whole document units, and its last pixel is included by converting
    // the one after it. At zoom 2 without scroll, pixels 3 to 10 give 1.5 and 5.5, hence 1 to 6.
    const VellumRect band{static_cast<int32_t>(std::floor(geometry_.documentX(std::min(x, gestureFrom_.first)))),
                          static_cast<int32_t>(std::floor(geometry_.documentY(std::min(y, gestureFrom_.second)))),
                          static_cast<int32_t>(std::ceil(geometry_.documentX(std::max(x, gestureFrom_.first) + 1))),
                          static_cast<int32_t>(std::ceil(geometry_.documentY(std::max(y, gestureFrom_.second) + 1)))};
    std::vector<int32_t> inside = GroupSelection::inside(layer.boxes(), band);
    if (!inside.empty()) applyGroup(std::move(inside));
    gtk_widget_queue_draw(canvas_);
    return false;
}

// The group's boxes (moved with a drag under way) and the band, dashed dark over light
// so that they show on any page.
void DocumentView::paintGroup(cairo_t* cr) const {
    if (!session_ || (!group_.active() && groupGesture_ != GroupGesture::Band)) return;
    // Gesture points and mapped corners are device pixels, while cairo draws in logical units
    // here: 300 pixels at scale 2 are drawn at 150.
    const double unit = 1.0 / scale();
    std::vector<std::array<double, 4>> boxes;
    if (groupGesture_ == GroupGesture::Band) {
        boxes.push_back({std::min(gestureFrom_.first, gestureTo_.first) * unit, std::min(gestureFrom_.second, gestureTo_.second) * unit,
                         std::abs(gestureTo_.first - gestureFrom_.first) * unit, std::abs(gestureTo_.second - gestureFrom_.second) * unit});
    }
    if (group_.active()) {
        const ViewMapping view = geometry_.mapping();
        const bool moving = groupGesture_ == GroupGesture::Move;
        const double dx = moving ? (gestureTo_.first - gestureFrom_.first) * unit : 0;
        const double dy = moving ? (gestureTo_.second - gestureFrom_.second) * unit : 0;
        // The boxes are read from the layer at each paint and not kept, so they follow nudges and
        // restyling without any bookkeeping.
        for (const VellumAnnotationInfo& info : session_->layer().boxes()) {
            if (!group_.contains(info.index)) continue;
            // Three units of margin on each side keep the outline off the annotation itself.
            const double left = view.windowX(info.bounds.left) * unit - 3, top = view.windowY(info.bounds.top) * unit - 3;
            const double right = view.windowX(info.bounds.right) * unit + 3, bottom = view.windowY(info.bounds.bottom) * unit + 3;
            boxes.push_back({left + dx, top + dy, right - left, bottom - top});
        }
    }
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    // Two passes over the same boxes. A dash count of 0 turns dashing off, giving a solid line in
    // (0.2, 0.3, 1.0); the second pass lays dashes of 4 on and 4 off in the darker (0.02, 0.03,
    // 0.6) over it.
    for (const auto& [dash, grey] : {std::pair(0.0, 1.0), std::pair(4.0, 0.1)}) {
        const double dashes[] = {4.0, 4.0};
        cairo_set_dash(cr, dashes, dash > 0 ? 2 : 0, 0);
        cairo_set_source_rgb(cr, grey * 0.2, grey * 0.3, grey > 0.5 ? 1.0 : 0.6);
        // A line of width 1 is centred on its path, so the half unit makes it fill a row of pixels
        // at scale 1: 10.7 becomes 10.5, which covers 10 to 11, instead of blurring over two.
        for (const auto& [x, y, w, h] : boxes) cairo_rectangle(cr, std::floor(x) + 0.5, std::floor(y) + 0.5, std::floor(w), std::floor(h));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}



// The step is in document units. False tells onKeyPress to scroll instead. A group moves even when
// it is out of sight; a single selection has to show.
bool DocumentView::nudgeSelection(int32_t dx, int32_t dy) {
    if (!editable()) return false;
    AnnotationLayer& layer = session_->layer();
    if (group_.active() && !layer.creating()) {
        for (const int32_t member : group_.members()) layer.moveBy(member, dx, dy);
        gtk_widget_queue_draw(canvas_);
        if (onEdited) onEdited();
        return true;
    }
    const int32_t index = layer.selection().index;
    if (layer.creating() || index < 0) return false;
    // A selection out of sight stays where it is: the arrows scroll to find it.
    const std::vector<AnnotationSummary::Item> items = pageItems();
    const auto item = std::find_if(items.begin(), items.end(), [&](const auto& candidate) { return candidate.index == index; });
    // The order matters: moveBy changes the page, so it is reached only after the annotation has
    // been found and is known to show.
    if (item == items.end() || !inView(*item) || !layer.moveBy(index, dx, dy)) return false;
    gtk_widget_queue_draw(canvas_);
    if (onEdited) onEdited();
    return true;
}

// Some of the annotation's box shows in the view.
bool DocumentView::inView(const AnnotationSummary::Item& item) const {
    const ViewMapping view = geometry_.mapping();
    // An overlap test: the far edges must not lie before the view and the near edges must not lie
    // past it, so a box that shows by one pixel counts. bringIntoView is stricter and wants the
    // whole box.
    return view.windowX(static_cast<double>(item.x + item.width)) >= 0 &&
           view.windowY(static_cast<double>(item.y + item.height)) >= 0 &&
           view.windowX(static_cast<double>(item.x)) < canvasWidth() && view.windowY(static_cast<double>(item.y)) < canvasHeight();
}

void DocumentView::cancel() {
    if (!editable()) return;
    AnnotationLayer& layer = session_->layer();
    // A creation under way is dropped by going back to the page's last state; that ends
    // the selection as well.
    if (layer.creating()) session_->restoreCurrent();
    else layer.deselect();
    // The group, the crosshair and the announcement are the view's own state, which the layer's
    // deselecting or restoring does not touch.
    group_.clear();
    drawing_.stop();
    accessibility_->clearAnnouncement();
    followSelection();
    gtk_widget_queue_draw(canvas_);
    if (onEdited) onEdited();
}

void DocumentView::showAnnotations() {
    if (!session_ || !session_->pageStorable()) return accessibility_->showAnnotations({}, std::nullopt);
    accessibility_->showAnnotations(pageItems(), session_->layer().selectedPosition());
}

void DocumentView::announce(const std::string& text) {
    std::optional<std::pair<long, long>> crosshair;
    // The crosshair's place goes along as a document point, floored so that it names the pixel it
    // is in: 41.9 gives 41.
    if (drawing_.active())
        crosshair = std::pair(std::lround(std::floor(geometry_.documentX(drawing_.x()))),
                              std::lround(std::floor(geometry_.documentY(drawing_.y()))));
    accessibility_->announce(text, crosshair);
    if (onAnnounce) onAnnounce(text);
}

std::pair<int32_t, int32_t> DocumentView::menuPoint(const AnnotationSummary::Item& item) const {
    const ViewMapping view = geometry_.mapping();
    const int32_t x = view.windowX(item.x + item.width / 2.0), y = view.windowY(item.y + item.height / 2.0);
    // An annotation whose centre is scrolled out of sight gets its menu in the middle of the view,
    // so that the menu still opens over the canvas.
    if (x >= 0 && y >= 0 && x < canvasWidth() && y < canvasHeight()) return {x, y};
    return {canvasWidth() / 2, canvasHeight() / 2};
}

void DocumentView::selectNextAnnotation(bool forward) {
    if (!editable()) {
        if (session_ && onRefused) onRefused();
        return;
    }
    AnnotationLayer& layer = session_->layer();
    if (layer.creating()) return;
    const std::vector<AnnotationSummary::Item> items = pageItems();
    if (items.empty()) return announce(_("No annotations on this page"));
    // The cycle takes and returns table positions, not annotation indices, so the result is used
    // to look up the item.
    if (const std::optional<size_t> next = AnnotationCycle::next(items, layer.selectedPosition(), forward))
        selectItem(items[*next], items);
}

void DocumentView::bringIntoView(const AnnotationSummary::Item& item) {
    const ViewMapping view = geometry_.mapping();
    const int32_t left = view.windowX(item.x), top = view.windowY(item.y);
    const int32_t right = view.windowX(item.x + item.width), bottom = view.windowY(item.y + item.height);
    // One edge outside is enough to centre the box. A box larger than the view can never show
    // whole, so it is centred each time.
    if (left < 0 || top < 0 || right >= canvasWidth() || bottom >= canvasHeight()) {
        geometry_.centreOn(item.x + item.width / 2.0, item.y + item.height / 2.0);
        viewChanged();
    }
}

void DocumentView::selectAnnotations(const std::vector<int32_t>& indices) {
    if (!editable() || session_->layer().creating()) return;
    if (indices.empty()) return cancel();
    const std::vector<AnnotationSummary::Item> items = pageItems();
    // The first index listed leads: if it is not on this page, nothing is selected, and with
    // several the page is scrolled to it alone before the group is set.
    const auto first = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.index == indices.front(); });
    if (first == items.end()) return;
    if (indices.size() == 1) return selectItem(*first, items);
    bringIntoView(*first);
    applyGroup(indices);
}

void DocumentView::selectItem(const AnnotationSummary::Item& item, const std::vector<AnnotationSummary::Item>& items) {
    AnnotationLayer& layer = session_->layer();
    // The annotation in view: the page scrolled to it unless it shows whole already.
    bringIntoView(item);
    group_.clear();
    // If the layer refuses the selection, nothing is announced; the group has ended by then.
    if (!layer.select(item.index)) return;
    followSelection();
    gtk_widget_queue_draw(canvas_);
    const std::vector<size_t> order = AnnotationCycle::order(items);
    // The item has to be an element of `items`, not a copy, because its address gives its table
    // position. The rank is its place in reading order, counted from 1: position 4 that is read
    // first is announced as 1.
    const auto position = static_cast<size_t>(&item - items.data());
    const auto rank = std::find(order.begin(), order.end(), position) - order.begin() + 1;
    announce(Translation::format(_("Selected %1$s (%2$ld of %3$zu): Enter opens its menu, the arrows move it, Delete removes it"),
                                 AnnotationSummary::describe(item).c_str(), static_cast<long>(rank), items.size()));
}

void DocumentView::openMenu() {
    if (!editable()) {
        if (session_ && onRefused) onRefused();
        return;
    }
    AnnotationLayer& layer = session_->layer();
    if (layer.creating()) return;
    if (layer.needsPaint()) layer.paint(session_->levels(), geometry_.mapping());
    // At the selected annotation as the view shows it; nothing selected: the main menu,
    // with the tools, in the middle of the view.
    std::pair<int32_t, int32_t> at{canvasWidth() / 2, canvasHeight() / 2};
    const int32_t index = layer.selection().index;
    for (const AnnotationSummary::Item& item : pageItems())
        if (index >= 0 && item.index == index) at = menuPoint(item);
    // The place on the screen is set before the call, since the menu is opened from inside it.
    // Afterwards the selection is followed and the edit reported, as the choice made there may
    // have changed either.
    updateScreenPosition(at);
    layer.openMenu(at.first, at.second);
    followSelection();
    gtk_widget_queue_draw(canvas_);
    if (onEdited) onEdited();
}

void DocumentView::showCrosshair() {
    // Nothing happens when a crosshair is already up, so callers may ask freely. A held button
    // means that the shape is being dragged with the mouse, which needs no crosshair.
    if (!session_ || !session_->layer().creating() || drawing_.active() || buttonHeld_) return;
    const auto [x, y] = pointer_.value_or(std::pair(canvasWidth() / 2, canvasHeight() / 2));
    drawing_.start(session_->layer().creatingKind(), x, y, canvasWidth(), canvasHeight());
    announceCrosshair();
    gtk_widget_queue_draw(canvas_);
}

// False means that the key is not for drawing now, and onKeyPress goes on with its ordinary
// meaning. True means that it was used, even if the shape is not finished.
bool DocumentView::drawWithKey(KeyboardDrawing::Key key, bool shift) {
    if (!editable() || !session_->layer().creating()) return false;
    showCrosshair();
    if (!drawing_.active()) return false;
    // While this is set, forwardMouse leaves out its follow-up for a finished shape, because the
    // result is announced below. It has to be reset once the messages are through.
    drawingWithKeys_ = true;
    // One key can give several mouse messages, and they take the same path as real ones. An arrow
    // steps 1 logical pixel, or 10 with Shift, which is 20 device pixels at scale 2.
    for (const KeyboardDrawing::Message& message : drawing_.key(key, (shift ? 10 : 1) * scale()))
        forwardMouse(message.message, message.x, message.y);
    drawingWithKeys_ = false;
    reportPointer(drawing_.x(), drawing_.y());
    // If the tool is still active, the new place and the next step are announced; if the key
    // finished the shape, the crosshair goes and the new annotation is named.
    if (session_->layer().creating()) {
        announceCrosshair();
    } else {
        drawing_.stop();
        // The new annotation is the top of the table.
        const auto items = pageItems();
        if (!items.empty())
            announce(Translation::format(_("Added %s: Tab selects it, Ctrl+Z undoes it"),
                                         AnnotationSummary::describe(items.back()).c_str()));
    }
    gtk_widget_queue_draw(canvas_);
    return true;
}

void DocumentView::announceCrosshair() {
    const long x = std::lround(std::floor(geometry_.documentX(drawing_.x())));
    const long y = std::lround(std::floor(geometry_.documentY(drawing_.y())));
    // Shapes made of points are told apart from those with two ends, and each again by how far the
    // drawing has come, so the hint names the key that helps next.
    const char* next = drawing_.byPoints() ? (drawing_.points() == 0 ? _("Space adds the first point")
                                                                      : _("Space adds a point, Enter finishes"))
                                           : (drawing_.pressed() ? _("move to the other end and press Space")
                                                                 : _("Space starts here"));
    announce(Translation::format(_("Drawing a %1$s: crosshair at %2$ld, %3$ld; %4$s, the arrows move, Escape ends"),
                                 AnnotationSummary::kindName(session_->layer().creatingKind()).c_str(), x, y, next));
}

// Two short lines across the point, dark over a light edge so that they show on any page.
void DocumentView::paintCrosshair(cairo_t* cr) const {
    const double x = drawing_.x() / static_cast<double>(scale()) + 0.5, y = drawing_.y() / static_cast<double>(scale()) + 0.5;
    constexpr double kArm = 12;
    cairo_save(cr);
    // The white line of width 3 goes first and the black one of width 1 over it, which leaves a
    // light edge of one unit on each side.
    for (const auto& [width, grey] : {std::pair(3.0, 1.0), std::pair(1.0, 0.0)}) {
        cairo_set_line_width(cr, width);
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_move_to(cr, x - kArm, y);
        cairo_line_to(cr, x + kArm, y);
        cairo_move_to(cr, x, y - kArm);
        cairo_line_to(cr, x, y + kArm);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void DocumentView::annotationsReplaced() {
    // The group's indices may no longer fit the annotations now on the page. Unlike the edits,
    // this does not call onEdited.
    group_.clear();
    accessibility_->clearAnnouncement();
    followSelection();
    gtk_widget_queue_draw(canvas_);
}

void DocumentView::scrollBy(int32_t dx, int32_t dy) {
    geometry_.setScroll(geometry_.scrollX() + dx, geometry_.scrollY() + dy);
    viewChanged();
}

// The pointer's shape says what a press would do: resize on a handle of the selection,
// move on its body, draw while a tool is active.
void DocumentView::updatePointerShape(double x, double y) {
    // Starts from the shape now shown, so that it stays as it is while the layer waits for a paint
    // and cannot yet be asked.
    std::string name = cursorName_;
    AnnotationLayer* layer = editable() && !buttonHeld_ ? &session_->layer() : nullptr;
    if (!layer) {
        name.clear();
    } else if (layer->creating()) {
        name = "crosshair";
    } else if (!layer->needsPaint()) {  // else the library's mapping is not yet the view's
        const VellumHit hit = layer->hitAt(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)));
        name = hit.part == VELLUM_HIT_BODY || hit.part == VELLUM_HIT_NODE ? "move"
             : hit.part == VELLUM_HIT_SELECTS                             ? "pointer"
                                                                          : "";
        const VellumSelection selection = layer->selection();
        // Handles are numbered from 1, with 0 left for none, so the range is checked before the
        // number less one is used as an array position.
        if (hit.part == VELLUM_HIT_HANDLE && hit.handle >= 1 && hit.handle <= selection.handleCount) {
            // Handles toward the top left and bottom right of the others resize along one diagonal.
            auto centre = [](const VellumRect& r) { return std::pair((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0); };
            double cx = 0, cy = 0;
            // The average of the handles' centres stands for the middle of the annotation, with no
            // need for its box.
            for (int32_t i = 0; i < selection.handleCount; ++i) {
                cx += centre(selection.handles[i]).first / selection.handleCount;
                cy += centre(selection.handles[i]).second / selection.handleCount;
            }
            // With the middle at (50, 50), a handle at (0, 0) lies before it on both axes and
            // gives nwse-resize; one at (100, 0) lies before it on one axis only and gives
            // nesw-resize.
            const auto [hx, hy] = centre(selection.handles[hit.handle - 1]);
            // A quarter turn shows one diagonal as the other.
            name = ((hx < cx) == (hy < cy)) != rotation_.sideways() ? "nwse-resize" : "nesw-resize";
        }
    }
    // Motion events come in great numbers, so the cursor is replaced only when its name has
    // changed.
    if (name == cursorName_) return;
    cursorName_ = name;
    GdkWindow* window = gtk_widget_get_window(canvas_);
    if (!window) return;
    if (name.empty()) return gdk_window_set_cursor(window, nullptr);
    g_autoptr(GdkCursor) cursor = gdk_cursor_new_from_name(gdk_window_get_display(window), name.c_str());
    gdk_window_set_cursor(window, cursor);
}

void DocumentView::reportPointer(double x, double y) {
    if (!onPointerMoved) return;
    if (!session_) return onPointerMoved(std::nullopt);
    const double documentX = geometry_.documentX(static_cast<int32_t>(std::floor(x)));
    const double documentY = geometry_.documentY(static_cast<int32_t>(std::floor(y)));
    // The far edges are outside: on a page 800 wide, 799.9 still counts and 800 does not. Beside
    // the page the listener gets nullopt and not a point out of range.
    const bool inside = documentX >= 0 && documentY >= 0 && documentX < session_->levels().width() &&
                        documentY < session_->levels().height();
    onPointerMoved(inside ? std::optional(std::pair(documentX, documentY)) : std::nullopt);
}

gboolean DocumentView::onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    gtk_widget_grab_focus(view->canvas_);
    if (event->type != GDK_BUTTON_PRESS) return TRUE;  // the extra events of double and triple clicks
    const auto [x, y] = view->framePoint(event->x, event->y);
    // Set before the press is handled, because a right press can open a library menu during the
    // call.
    view->updateScreenPosition({x, y});
    if (event->button == GDK_BUTTON_PRIMARY) view->buttonHeld_ = true, view->pressTaken_ = false;
    // The group is asked first, and the library gets only the presses it leaves. pressTaken_
    // remembers the answer until the release, so that the library does not see a release without
    // its press.
    if (event->button == GDK_BUTTON_PRIMARY && view->pressForGroup(x, y, event->state & GDK_SHIFT_MASK)) {
        view->pressTaken_ = true;
        return TRUE;
    }
    if (event->button == GDK_BUTTON_SECONDARY && view->groupMenuAt(x, y, reinterpret_cast<const GdkEvent*>(event))) return TRUE;
    if (event->button == GDK_BUTTON_PRIMARY) view->forwardMouse(VELLUM_WM_LBUTTONDOWN, x, y);
    else if (event->button == GDK_BUTTON_SECONDARY) view->forwardMouse(VELLUM_WM_RBUTTONDOWN, x, y);
    return TRUE;
}

gboolean DocumentView::onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    if (event->button != GDK_BUTTON_PRIMARY) return TRUE;
    view->buttonHeld_ = false;
    const auto [x, y] = view->framePoint(event->x, event->y);
    // The library gets its release before the group does: a band began with a press that was also
    // forwarded, and the group it selects must be set after the library has finished with that
    // press.
    if (!std::exchange(view->pressTaken_, false)) view->forwardMouse(VELLUM_WM_LBUTTONUP, x, y, event->state & GDK_SHIFT_MASK);
    view->releaseForGroup(x, y);
    return TRUE;
}

gboolean DocumentView::onMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    const auto [x, y] = view->framePoint(event->x, event->y);
    // Kept in frame pixels for what happens later without an event of its own: pasting at the
    // pointer, starting a crosshair and turning the view.
    view->pointer_ = std::pair(x, y);
    if (view->drawing_.active()) {
        view->drawing_.follow(view->pointer_->first, view->pointer_->second);
        gtk_widget_queue_draw(view->canvas_);
    }
    view->dragForGroup(view->pointer_->first, view->pointer_->second);
    // While the group is being moved the library gets no moves, as it did not get the press
    // either. Under a band it does.
    if (view->groupGesture_ != GroupGesture::Move) view->forwardMouse(VELLUM_WM_MOUSEMOVE, x, y, event->state & GDK_SHIFT_MASK);
    view->reportPointer(x, y);
    view->updatePointerShape(x, y);
    return TRUE;
}

gboolean DocumentView::onLeave(GtkWidget*, GdkEventCrossing*, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    // With the pointer gone, a new crosshair starts in the middle of the view, and a paste has no
    // point under the pointer to aim at.
    view->pointer_.reset();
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
    // With Ctrl the wheel zooms about the pointer. Only the sign of the movement counts, so an
    // event gives at most one zoom step however far it scrolled.
    if (event->state & GDK_CONTROL_MASK) {
        view->fit_ = Fit::None;
        const auto [x, y] = view->framePoint(event->x, event->y);
        if (dy < 0) view->geometry_.zoomIn(x, y);
        else if (dy > 0) view->geometry_.zoomOut(x, y);
    } else {
        // Shift makes an ordinary wheel scroll sideways by exchanging the two directions.
        if (event->state & GDK_SHIFT_MASK) std::swap(dx, dy);
        // One notch is 60 logical pixels. Smooth deltas may be fractions, so 0.25 at scale 1 moves
        // 15.
        const int32_t step = 60 * view->scale();
        // The wheel scrolls the screen's way, whatever way the page is turned.
        const ViewRotation::Point move = view->rotation_.stepToFrame(
            {static_cast<int32_t>(std::lround(dx * step)), static_cast<int32_t>(std::lround(dy * step))});
        view->geometry_.setScroll(view->geometry_.scrollX() + move.x, view->geometry_.scrollY() + move.y);
    }
    view->viewChanged();
    return TRUE;
}

gboolean DocumentView::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    if (!view->session_) return FALSE;
    // The default mask leaves out Caps Lock and Num Lock, so a lock that is on does not make a
    // plain key look like a combination.
    const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
    if (modifiers & ~GDK_SHIFT_MASK) return FALSE;  // Ctrl and Alt combinations are the menus'
    const bool shift = modifiers & GDK_SHIFT_MASK;
    // While a tool draws, the arrows move its crosshair and Space and Enter press there.
    using Key = KeyboardDrawing::Key;
    std::optional<Key> drawingKey;
    switch (event->keyval) {
    case GDK_KEY_Left: case GDK_KEY_KP_Left: drawingKey = Key::Left; break;
    case GDK_KEY_Right: case GDK_KEY_KP_Right: drawingKey = Key::Right; break;
    case GDK_KEY_Up: case GDK_KEY_KP_Up: drawingKey = Key::Up; break;
    case GDK_KEY_Down: case GDK_KEY_KP_Down: drawingKey = Key::Down; break;
    case GDK_KEY_space: case GDK_KEY_KP_Space: drawingKey = Key::Space; break;
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: drawingKey = Key::Enter; break;
    default: break;
    }
    // A drawing tool has the first claim on the arrows, Space and Enter. Without one, the same
    // keys fall through: Enter opens the menu, and the arrows move or scroll.
    if (drawingKey && view->drawWithKey(view->turned(*drawingKey), shift)) return TRUE;
    switch (event->keyval) {
    case GDK_KEY_Tab: case GDK_KEY_KP_Tab: case GDK_KEY_ISO_Left_Tab:
        // Shift with Tab can arrive as ISO_Left_Tab or as Tab with the modifier, so either sign
        // means backward.
        view->selectNextAnnotation(!shift && event->keyval != GDK_KEY_ISO_Left_Tab);
        return TRUE;
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: case GDK_KEY_Menu:
        view->openMenu();
        return TRUE;
    case GDK_KEY_F10:
        if (!shift) return FALSE;
        view->openMenu();
        return TRUE;
    default: break;
    }
    const int32_t step = shift ? 10 : 1;
    int32_t dx = 0, dy = 0;
    switch (event->keyval) {
    case GDK_KEY_Left: case GDK_KEY_KP_Left: dx = -step; break;
    case GDK_KEY_Right: case GDK_KEY_KP_Right: dx = step; break;
    case GDK_KEY_Up: case GDK_KEY_KP_Up: dy = -step; break;
    case GDK_KEY_Down: case GDK_KEY_KP_Down: dy = step; break;
    default: return FALSE;
    }
    // The arrows move the selection and scroll the screen's way: turned into the page's.
    const ViewRotation::Point move = view->rotation_.stepToFrame({dx, dy});
    // The step cancels out, so an arrow scrolls by 40 logical pixels with or without Shift: at
    // scale 1 the move is 1 or 10, and both 1 * 40 / 1 and 10 * 40 / 10 give 40. Dividing last
    // keeps the whole-number result exact.
    if (!view->nudgeSelection(move.x, move.y))
        view->scrollBy(move.x * 40 * view->scale() / step, move.y * 40 * view->scale() / step);
    return TRUE;
}

void DocumentView::onScrollbarMoved(GtkAdjustment*, gpointer self) {
    auto* view = static_cast<DocumentView*>(self);
    if (view->updatingScrollbars_) return;
    // Both bars are read whichever one moved, because in a sideways view each of them sets the
    // other axis of the frame.
    view->setScreenScroll(static_cast<int32_t>(std::lround(gtk_adjustment_get_value(view->horizontal_))),
                          static_cast<int32_t>(std::lround(gtk_adjustment_get_value(view->vertical_))));
    view->viewChanged();
}

// An arrow moves the crosshair the screen's way: the key of the library window's way.
KeyboardDrawing::Key DocumentView::turned(KeyboardDrawing::Key key) const {
    using Key = KeyboardDrawing::Key;
    ViewRotation::Point step;
    switch (key) {
    case Key::Left: step = {-1, 0}; break;
    case Key::Right: step = {1, 0}; break;
    case Key::Up: step = {0, -1}; break;
    case Key::Down: step = {0, 1}; break;
    default: return key;
    }
    // The arrow is turned as a step of one unit, and the sign that is not zero names the new key:
    // if Up, (0, -1), comes out as (-1, 0), the drawing gets Left. Space and Enter have no
    // direction and were returned above.
    const ViewRotation::Point move = rotation_.stepToFrame(step);
    return move.x < 0 ? Key::Left : move.x > 0 ? Key::Right : move.y < 0 ? Key::Up : Key::Down;
}
