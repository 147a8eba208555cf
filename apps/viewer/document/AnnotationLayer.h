#pragma once
// The annotation library's layer for one open document: the library's window (the
// view's surface) and the layer that lives on it. Every call into the library goes
// through here; none is made while another is still running (the library's menus and
// dialogs run nested main loops, during which the view only presents its surface).
#include "DocumentPage.h"
#include "PageImage.h"
#include "view/PageLevels.h"
#include "view/PageRenderer.h"
#include "view/ViewGeometry.h"

#include <vellum/annotation.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AnnotationLayer {
public:
    AnnotationLayer(int32_t key, int32_t viewWidth, int32_t viewHeight, const std::string& stampLibrary);
    ~AnnotationLayer();
    AnnotationLayer(const AnnotationLayer&) = delete;
    AnnotationLayer& operator=(const AnnotationLayer&) = delete;

    bool valid() const { return window_ != nullptr; }
    VellumWindow* window() const { return window_; }
    bool busy() const { return busy_; }

    void resize(int32_t width, int32_t height);
    // The page's resolution (0 when unknown): the settings' point sizes of new
    // annotations and the font chooser's sizes follow it.
    void setDocumentResolution(double dotsPerInch);
    void setScreenPosition(int32_t x, int32_t y);
    SurfaceView surface() const;

    // A mouse message at a view pixel, then every command the library's menus posted.
    void mouse(uint32_t message, int32_t x, int32_t y);
    // A command as the library's menus post it (a tool, delete, a property dialog ...).
    void command(uint32_t command);
    // A creation tool was started and its annotation is not finished yet.
    bool creating() const { return creatingKind_ != 0; }
    uint32_t creatingKind() const { return creatingKind_; }
    // The kind of the annotation the person finished last, once (0 when none since).
    uint32_t takeFinishedKind() { return std::exchange(finishedKind_, 0u); }
    void deselect();  // RubberBandOFF
    int32_t count() const;
    void invalidateAll();
    void clear();  // every annotation removed (a page that cannot be kept starts empty)
    bool needsPaint() const;
    // Repaints the update region: the page at the mapping (from its reduced copies), the
    // annotations over it.
    void paint(const PageLevels& page, const ViewMapping& mapping);
    // The whole surface white with the annotations over it at the mapping: a picture of
    // them alone.
    void paintOnWhite(const ViewMapping& mapping);

    // Page `page` of the container file: annotations loaded (the count), saved (the
    // library's result: length written, 0 when no page remained, -1 on failure).
    int32_t load(uint32_t page, const std::string& container);
    int32_t save(uint32_t page, const std::string& container);
    // The layer as a one-page container (empty for an empty layer): compared with the
    // state last loaded or saved, it tells whether anything is unsaved.
    std::string snapshot(uint32_t page);
    // The container with the layer as its page `page` ("" when no page remains).
    std::string putInto(uint32_t page, const std::string& container);
    // Replaces the layer's annotations by a snapshot (one-page container, "" for none);
    // any creation, selection or gesture under way ends.
    void restore(uint32_t page, const std::string& snapshot);
    // The layer as the library tells it (host.h): its annotations bottom first, each with
    // its index, kind, box in document units and record.
    struct Annotation {
        int32_t index = -1;
        uint32_t kindCode = 0;
        VellumRect bounds{};
        std::string record;
    };
    std::vector<Annotation> annotations() const;
    // The same without the records (cheap enough for every paint).
    std::vector<VellumAnnotationInfo> boxes() const;
    // The selected annotation's index and handles; index -1 when nothing is selected.
    VellumSelection selection() const;
    // Its table position (bottom 0), nullopt when nothing is selected.
    std::optional<size_t> selectedPosition() const;
    // Selects by index as a press on it would (-1: none); false when refused.
    bool select(int32_t index);
    // What a left press at a view pixel would do.
    VellumHit hitAt(int32_t x, int32_t y) const;
    // Moves an annotation by document units; false when refused.
    bool moveBy(int32_t index, int32_t dx, int32_t dy);
    // An annotation read from a record (as saving writes it), put on top of the z-order:
    // its index, or -1 with the library's reason (a full layer, a record that does not read).
    int32_t addRecord(const std::string& record, std::string& reason);
    // The annotation's record ("" when there is none), and a new one in its place (same
    // index and z-order); false with the library's reason when it is refused.
    std::string record(int32_t index) const;
    bool replaceRecord(int32_t index, const std::string& record, std::string& reason);
    // Deletes the annotation; the selection ends.
    void remove(int32_t index);
    // The selection's menu (nothing selected: the main menu) at a view pixel, then every
    // command it posted.
    void openMenu(int32_t x, int32_t y);
    // Grows whenever the library changed the annotations, the selection.
    uint64_t annotationChanges() const { return vellum_layer_changes(key_, nullptr); }
    uint64_t selectionChanges() const;
    // A copy of `page` at 32 bits with every annotation burnt in at document scale.
    std::optional<PageImage> burn(const PageImage& page);
    std::optional<PageImage> burn(const DocumentPage& page);

    // Called when the person finished creating an annotation with the mouse.
    std::function<void()> onCreated;

private:
    void deliverCommands();
    void dispatch(uint32_t command);
    static void created(int32_t key);
    // Burns into a bitmap whose rows `fillRow` writes first (0x00RRGGBB).
    std::optional<PageImage> burnRows(int32_t width, int32_t height, const std::function<void(int32_t, uint32_t*)>& fillRow);

    int32_t key_;
    VellumWindow* window_;
    bool busy_ = false;
    uint32_t creatingKind_ = 0;
    uint32_t finishedKind_ = 0;
};
