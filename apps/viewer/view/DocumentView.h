#pragma once
// The scrollable view of the shown page: a drawing area (the annotation library's
// window) between two scroll bars. It forwards the mouse to the annotation layer,
// answers the library's updates with the page at the current zoom and scroll and the
// annotations over it, and presents the library's surface.
#include "access/AnnotationAccessibles.h"
#include "access/PageAccessibility.h"
#include "access/AnnotationSummary.h"
#include "document/ClipboardRecords.h"
#include "document/CreationFollowUp.h"
#include "document/DocumentSession.h"
#include "document/RecordStyle.h"
#include "ui/KeyboardDrawing.h"
#include "ui/StateReport.h"
#include "view/GroupSelection.h"
#include "view/ViewGeometry.h"
#include "view/ViewRotation.h"

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DocumentView {
public:
    DocumentView();
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;

    GtkWidget* widget() const { return grid_; }
    GtkWidget* canvas() const { return canvas_; }
    // The library's window in device pixels: the canvas's size times its scale factor,
    // width and height exchanged while the view is turned by a quarter.
    int32_t canvasWidth() const;
    int32_t canvasHeight() const;
    int scale() const;

    // The session shown (null: none). A new page resets zoom to fit a page larger than
    // the view, 100 per cent otherwise.
    void setSession(DocumentSession* session);
    void pageChanged();
    void zoomIn();
    void zoomOut();
    void zoomToFit();
    // The page's width fills the view. Either fit is kept when the window is resized,
    // until another zoom is chosen.
    void zoomToFitWidth();
    void zoomToActualSize();
    double zoom() const { return geometry_.zoom(); }
    // The view turned by a quarter clockwise or back; the page, its annotations and the
    // records stay as they are, only what the screen shows (and where the mouse lands
    // on the page) turns. The part of the page in the middle of the view stays there.
    void rotate(bool clockwise);
    int rotationDegrees() const { return rotation_.degrees(); }

    // Editing from the keyboard: Delete removes the selection, the arrows nudge it by
    // one document unit (ten with Shift; without a selection they scroll), Escape ends
    // a creation and the selection.
    void deleteSelection();
    bool nudgeSelection(int32_t dx, int32_t dy);
    void cancel();
    // The selected annotations' records for the clipboard; nullopt when none is selected.
    std::optional<ClipboardRecords> selectedRecords() const;
    // Adds the records on top of the page's annotations as one change and selects them:
    // under the pointer when `atPointer` and the pointer is over the page, else 10 pixels
    // of the view right of and below where they were. False with the reason when the page
    // cannot take them all (then none is added).
    bool paste(const ClipboardRecords& records, bool atPointer, std::string& reason);
    // The selected annotations (a group or the library's one) take the style as one
    // change: the number whose records changed, -1 with the reason when nothing changed
    // because one was refused.
    int restyleSelection(const RecordStyle& style, std::string& reason);
    // Ctrl+A: every annotation of the page (one: the library selects it).
    void selectAll();
    // The annotations with these indices selected (several: as a group), the page
    // scrolled to the first unless it shows whole already; none: the selection ends.
    void selectAnnotations(const std::vector<int32_t>& indices);
    // The indices of the selected annotations (the group's, else the library's one).
    std::vector<int32_t> selectedAnnotations() const { return selectedIndices(); }
    // Tab and Shift+Tab: the next or the previous annotation of the page in reading
    // order is selected by the library; scrolled into view.
    void selectNextAnnotation(bool forward);
    // Enter, the Menu key, Shift+F10: the selected annotation's menu (nothing selected:
    // the library's main menu), at the annotation as the view shows it.
    void openMenu();
    // Lines for the end-to-end test's state report after the view's own.
    void reportExtra(std::string lines) { report_.setExtra(std::move(lines)); }
    void reportSidebar(std::string lines) { report_.setSidebar(std::move(lines)); }
    // The page's annotations as assistive technologies read them: the canvas's
    // description, and an accessible child each (none on a page that holds none).
    void showAnnotations();
    // The annotations were replaced (undo, redo, revert): shown anew.
    void annotationsReplaced();
    // A command for the library as its menus send it (a tool from the toolbar ...).
    void sendCommand(uint32_t command);

    // A tool stays in use after each annotation drawn with it (until Escape or another
    // tool) when sticky; else it ends with the annotation.
    void setStickyTools(bool sticky) { followUp_.stickyTools = sticky; }
    // A new note or label opens its text dialog at once.
    void setTextAtOnce(bool atOnce) { followUp_.textAtOnce = atOnce; }

    // Called when zoom, page or pointer position change (for the status bar).
    std::function<void()> onViewChanged;
    std::function<void(std::optional<std::pair<double, double>>)> onPointerMoved;
    // Called after anything that may have changed the annotations (a gesture's end, a
    // command, a key).
    std::function<void()> onEdited;
    // A right press on a member of a group of several: the group's own menu, in place of
    // the library's (which knows one selected annotation only).
    std::function<void(const GdkEvent*)> onGroupMenu;
    // Called when the person tries to annotate a page that cannot hold annotations.
    std::function<void()> onRefused;
    // What the keyboard selected or drew, for the status bar (also the canvas's
    // accessible description).
    std::function<void(const std::string&)> onAnnounce;
    // Called whenever the view looked at the selection after something that may have
    // changed it (a press, a key, a command, another page).
    std::function<void()> onSelectionLooked;

private:
    void viewChanged();
    void updateScrollbars();
    // The library places its menus at the canvas's screen corner plus a window point:
    // in a turned view that corner is moved so that the menu opened for the window
    // point `at` shows where the screen shows that point.
    void updateScreenPosition(std::pair<int32_t, int32_t> at = {});
    // The canvas's size, its turn, the geometry's viewport and the library's window agree.
    void followCanvasSize();
    int32_t screenWidth() const;
    int32_t screenHeight() const;
    // The library's window pixel under a point of the canvas (logical pixels).
    std::pair<int32_t, int32_t> framePoint(double x, double y) const;
    // The scroll bars' positions (the screen's) and the geometry's (the library window's).
    void setScreenScroll(int32_t x, int32_t y);
    void fitWidth();
    // With Shift, a line or box being drawn keeps to 45 degrees or a square.
    void forwardMouse(uint32_t message, double x, double y, bool shift = false);
    void reportPointer(double x, double y);
    void updatePointerShape(double x, double y);
    void scrollBy(int32_t dx, int32_t dy);
    bool editable() const;
    bool inView(const AnnotationSummary::Item& item) const;
    void announce(const std::string& text);
    // The page's annotations as the library lists them, bottom first.
    std::vector<AnnotationSummary::Item> pageItems() const;
    // The library's selection told to assistive technologies when it changed; what the
    // keyboard announced of an earlier one is dropped.
    void followSelection();
    void selectItem(const AnnotationSummary::Item& item, const std::vector<AnnotationSummary::Item>& items);
    // Scrolls the page so that the item shows, unless it shows whole already.
    void bringIntoView(const AnnotationSummary::Item& item);
    // Where a menu of the annotation opens: the middle of its box where the view shows
    // it, else the middle of the view.
    std::pair<int32_t, int32_t> menuPoint(const AnnotationSummary::Item& item) const;
    // A creation under way from a tool: the crosshair shown where the pointer is (else
    // in the middle of the view) for drawing with the keyboard.
    void showCrosshair();
    bool drawWithKey(KeyboardDrawing::Key key, bool shift);
    KeyboardDrawing::Key turned(KeyboardDrawing::Key key) const;
    void announceCrosshair();
    void paintCrosshair(cairo_t* cr) const;
    // The selected annotations: the group's members, else the library's selection.
    std::vector<int32_t> selectedIndices() const;
    // The group as it now stands: two or more stay the view's, one goes to the library.
    void applyGroup(std::vector<int32_t> members);
    // A left press that the group takes (Shift+click, a drag of its members) or that
    // starts a band on empty page; true when the library is not to see it.
    bool pressForGroup(int32_t x, int32_t y, bool shift);
    void dragForGroup(int32_t x, int32_t y);
    bool groupMenuAt(int32_t x, int32_t y, const GdkEvent* event);
    bool releaseForGroup(int32_t x, int32_t y);
    void paintGroup(cairo_t* cr) const;

    static gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static void onSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self);
    static gboolean onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static gboolean onLeave(GtkWidget*, GdkEventCrossing*, gpointer self);
    static gboolean onScroll(GtkWidget*, GdkEventScroll* event, gpointer self);
    static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
    static void onScrollbarMoved(GtkAdjustment*, gpointer self);

    GtkWidget* grid_;
    GtkWidget* canvas_;
    GtkAdjustment* horizontal_;
    GtkAdjustment* vertical_;
    DocumentSession* session_ = nullptr;
    ViewGeometry geometry_;
    ViewRotation rotation_;
    StateReport report_;
    bool updatingScrollbars_ = false;
    bool resizePending_ = false;
    bool buttonHeld_ = false;
    std::string cursorName_;
    // The library's count of selection changes when the view last followed them.
    uint64_t followedSelection_ = 0;
    KeyboardDrawing drawing_;
    GroupSelection group_;
    CreationFollowUp followUp_;
    enum class Fit { None, Page, Width };
    Fit fit_ = Fit::None;
    void applyFit();
    bool drawingWithKeys_ = false;  // the crosshair's presses: the tool ends with them
    std::optional<std::pair<int32_t, int32_t>> creationFrom_;  // where the drawing press was
    enum class GroupGesture { None, Band, Move };
    GroupGesture groupGesture_ = GroupGesture::None;
    bool pressTaken_ = false;  // the left press went to the group, not to the library
    std::pair<int32_t, int32_t> gestureFrom_{}, gestureTo_{};  // device pixels
    std::optional<std::pair<int32_t, int32_t>> pointer_;  // over the canvas, in device pixels
    std::unique_ptr<PageAccessibility> accessibility_;
    std::optional<AnnotationAccessibles::Frame> accessibleFrame(AtkCoordType coordinates) const;
};
