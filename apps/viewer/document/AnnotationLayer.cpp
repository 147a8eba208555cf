/*
 * Wraps the library's layer and its window, passing input, commands, storage and drawing through
 * one object. BusyScope raises busy_ around library calls, and the methods that test the flag
 * return without acting while it is up. Mouse, menu and command input run in two phases: the
 * library call itself, then the commands it left in the window's queue, each sent through
 * dispatch(). A creation is followed from dispatch(), which notes the tool, to the created()
 * callback, which moves that note to finishedKind_ and calls onCreated. Painting lays down the
 * page pixels first and lets the library draw over them.
 */
#include "document/AnnotationLayer.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Marks a call into the library as running, so that nothing calls in again from a
// nested main loop.
class BusyScope {
public:
    // The destructor lowers the flag instead of restoring an earlier value, so two scopes on one
    // layer must not nest: the end of the inner one would show the layer as idle while the outer
    // call still runs. Methods therefore close their scope before calling another that opens its
    // own.
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
};

struct BitmapDeleter {
    void operator()(VellumBitmap* bitmap) const { vellum_bitmap_destroy(bitmap); }
};
using Bitmap = std::unique_ptr<VellumBitmap, BitmapDeleter>;

// BeginPaint and EndPaint of the library's window.
class PaintScope {
public:
    // The paint is ended with the same device context it began with, also when the scope is left
    // early.
    explicit PaintScope(VellumWindow* window)
        : window_(window), dc_(vellum_window_begin_paint(window, nullptr, nullptr, nullptr, nullptr, nullptr)) {}
    ~PaintScope() { vellum_window_end_paint(window_, dc_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    VellumDC* dc() const { return dc_; }

private:
    VellumWindow* window_;
    VellumDC* dc_;
};

// The library's creation callback carries only a number: the layer's key, by which the
// layer is found again.
std::map<int32_t, AnnotationLayer*>& layersByKey() {
    static std::map<int32_t, AnnotationLayer*> layers;
    return layers;
}

}  // namespace

// A failed window leaves the layer unregistered and valid() false. Otherwise the key is entered in
// the map before InitAnnotation receives the callback, so that created() can find the layer from
// the start.
AnnotationLayer::AnnotationLayer(int32_t key, int32_t viewWidth, int32_t viewHeight, const std::string& stampLibrary)
    : key_(key), window_(vellum_window_create(viewWidth, viewHeight, 0)) {
    if (!window_) return;
    layersByKey()[key_] = this;
    InitAnnotation(key_, window_, key_, created, 0, stampLibrary.c_str());
}

// Undoes the constructor: the library's layer goes before the window it lives on, and the key is
// erased last, so a callback during the teardown still finds the object.
AnnotationLayer::~AnnotationLayer() {
    if (!window_) return;
    DestroyAnnotation(key_);
    vellum_window_destroy(window_);
    layersByKey().erase(key_);
}

void AnnotationLayer::created(int32_t key) {
    // Called from inside the library: nothing may be thrown back through it.
    try {
        const auto found = layersByKey().find(key);
        if (found == layersByKey().end()) return;
        // The kind is moved before onCreated runs, so inside the handler creating() is already
        // false and takeFinishedKind() gives the new kind. When the callback comes during mouse(),
        // busy_ is still raised, so calls from the handler to methods that test it, such as
        // select(), are refused.
        found->second->finishedKind_ = std::exchange(found->second->creatingKind_, 0u);
        if (found->second->onCreated) found->second->onCreated();
    } catch (...) {
    }
}

void AnnotationLayer::setDocumentResolution(double dotsPerInch) {
    // A NaN fails both comparisons and so is sent as 0, the unknown resolution; 299.7 is sent as
    // 300.
    const bool plausible = dotsPerInch >= 1 && dotsPerInch <= 100000;
    vellum_set_document_resolution(key_, plausible ? static_cast<int32_t>(std::lround(dotsPerInch)) : 0);
}

void AnnotationLayer::resize(int32_t width, int32_t height) {
    int32_t oldWidth = 0, oldHeight = 0;
    vellum_window_client_size(window_, &oldWidth, &oldHeight);
    // An unchanged size makes no call, so the surface is left as it is.
    if (width != oldWidth || height != oldHeight) vellum_window_set_client_size(window_, width, height);
}

void AnnotationLayer::setScreenPosition(int32_t x, int32_t y) { vellum_window_set_screen_position(window_, x, y); }

SurfaceView AnnotationLayer::surface() const {
    int32_t width = 0, height = 0, stride = 0;
    uint32_t* pixels = vellum_window_pixels(window_, &width, &height, &stride);
    if (!pixels) return {nullptr, 0, 0, 0};
    // The library gives the stride in bytes and SurfaceView takes it in 4-byte pixels: 3200
    // becomes 800.
    return {pixels, width, height, stride / 4};
}

void AnnotationLayer::mouse(uint32_t message, int32_t x, int32_t y) {
    if (busy_) return;
    {
        BusyScope scope(busy_);
        MouseMon(key_, message, 0, VELLUM_MAKE_POSITION(x, y));
    }
    // Comes after the inner block because dispatch() opens a BusyScope of its own for each
    // command.
    deliverCommands();
}

void AnnotationLayer::deliverCommands() {
    uint32_t command = 0;
    // A command's dialog may post further commands; a bounded number keeps a faulty
    // menu from looping forever.
    for (int delivered = 0; delivered < 64 && vellum_window_next_command(window_, &command); ++delivered) dispatch(command);
}

// Commands are sent without testing busy_, so callers must have made sure that no library call is
// running.
void AnnotationLayer::dispatch(uint32_t command) {
    const int32_t before = IsAnnotation(key_);
    {
        BusyScope scope(busy_);
        MenuMsg(key_, command);
    }
    // A tool command starts a creation when the library appended the new annotation
    // (it refuses while another creation runs, for a full table or a disabled tool).
    const uint32_t number = command & 0xFFFF;
    // The low 16 bits hold the command number. If a tool command raises the count from 3 to 4, a
    // creation has begun and the number is kept as its kind; with the count still 3 the tool was
    // refused and the earlier value stays.
    if (number >= VELLUM_CMD_TOOL_FIRST && number <= VELLUM_CMD_TOOL_LAST && IsAnnotation(key_) > before) creatingKind_ = number;
}

void AnnotationLayer::command(uint32_t command) {
    if (busy_) return;
    dispatch(command);
    // A property dialog or menu opened by the command may have queued more, so the queue is
    // emptied here as after a mouse message.
    deliverCommands();
}

void AnnotationLayer::deselect() {
    if (busy_) return;
    BusyScope scope(busy_);
    RubberBandOFF(key_);
}

int32_t AnnotationLayer::count() const { return IsAnnotation(key_); }

void AnnotationLayer::clear() {
    BusyScope scope(busy_);
    ClearAnnotation(key_);
    // A half-made annotation went with the others, so no creation may stay noted.
    creatingKind_ = 0;
}

void AnnotationLayer::invalidateAll() { vellum_window_invalidate(window_, nullptr, 0); }

bool AnnotationLayer::needsPaint() const {
    VellumRect bounds;
    return vellum_window_update_bounds(window_, &bounds, nullptr) != 0;
}

// Does nothing when no part of the surface is due. The page is rendered rectangle by rectangle, so
// the cost follows the changed area and not the size of the view.
void AnnotationLayer::paint(const PageLevels& page, const ViewMapping& mapping) {
    if (busy_) return;
    BusyScope scope(busy_);
    // The rectangles are fetched before PaintScope opens, because BeginPaint marks the update
    // region as painted. The first call only asks for their number.
    const int32_t count = vellum_window_update_rects(window_, nullptr, 0);
    if (count <= 0) return;
    std::vector<VellumRect> rects(static_cast<size_t>(count));
    const int32_t copied = vellum_window_update_rects(window_, rects.data(), count);
    const SurfaceView target = surface();
    // Bounded by both numbers, so neither a shorter nor a longer answer from the second call reads
    // past the vector.
    if (target.pixels)
        for (int32_t i = 0; i < copied && i < count; ++i)
            PageRenderer::render(page, mapping, target, {rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
    PaintScope paint(window_);
    DrawAnnotation(key_, mapping.zoom, mapping.originX, mapping.originY, mapping.offsetX, mapping.offsetY, 0, paint.dc());
}

void AnnotationLayer::paintOnWhite(const ViewMapping& mapping) {
    if (busy_) return;
    BusyScope scope(busy_);
    vellum_window_fill(window_, 0xFFFFFF);
    // Drawing is confined to the update region, so the whole window is made due; otherwise
    // annotations outside the last change would be missing from the picture.
    vellum_window_invalidate(window_, nullptr, 0);
    PaintScope paint(window_);
    DrawAnnotation(key_, mapping.zoom, mapping.originX, mapping.originY, mapping.offsetX, mapping.offsetY, 0, paint.dc());
}

int32_t AnnotationLayer::load(uint32_t page, const std::string& container) {
    BusyScope scope(busy_);
    // Loading replaces the annotations, so a creation under way is forgotten before the call.
    creatingKind_ = 0;
    return LoadAnnotation(key_, page, container.c_str());
}

void AnnotationLayer::restore(uint32_t page, const std::string& snapshot) {
    BusyScope scope(busy_);
    creatingKind_ = 0;
    StreamLoadAnnotation(key_, page, snapshot.c_str());
    // The surface still shows the old annotations, so all of it is made due for the next paint.
    vellum_window_invalidate(window_, nullptr, 0);
}

std::vector<AnnotationLayer::Annotation> AnnotationLayer::annotations() const {
    const std::vector<VellumAnnotationInfo> infos = boxes();
    std::vector<Annotation> found;
    found.reserve(infos.size());
    for (const VellumAnnotationInfo& info : infos) {
        // Each record is a string of the library's, copied into the result and then freed; a null
        // record becomes "".
        std::unique_ptr<char, void (*)(void*)> record(vellum_layer_record(key_, info.index), vellum_free);
        found.push_back({info.index, static_cast<uint32_t>(info.kind), info.bounds, record ? record.get() : ""});
    }
    return found;
}

std::vector<VellumAnnotationInfo> AnnotationLayer::boxes() const {
    std::vector<VellumAnnotationInfo> infos(static_cast<size_t>(std::max(IsAnnotation(key_), 0)));
    // The answer is clamped to the buffer's size: -1 gives an empty list, and 5 for a buffer of 3
    // gives 3 entries.
    infos.resize(static_cast<size_t>(
        std::clamp(vellum_layer_annotations(key_, infos.data(), static_cast<int32_t>(infos.size())), 0, static_cast<int32_t>(infos.size()))));
    return infos;
}

VellumSelection AnnotationLayer::selection() const {
    VellumSelection selection{};
    vellum_layer_selection(key_, &selection);
    return selection;
}

// An index names an annotation to the library, while a position is its place in the z-order, so
// the one is translated into the other. A selection without a position counts as none.
std::optional<size_t> AnnotationLayer::selectedPosition() const {
    const int32_t index = vellum_layer_selection(key_, nullptr);
    const int32_t position = index < 0 ? -1 : vellum_layer_position(key_, index);
    if (position < 0) return std::nullopt;
    return static_cast<size_t>(position);
}

uint64_t AnnotationLayer::selectionChanges() const {
    uint64_t changes = 0;
    vellum_layer_changes(key_, &changes);
    return changes;
}

bool AnnotationLayer::select(int32_t index) {
    if (busy_) return false;
    BusyScope scope(busy_);
    return vellum_layer_select(key_, index) == 1;
}

VellumHit AnnotationLayer::hitAt(int32_t x, int32_t y) const {
    // This answer, nothing hit, is what the caller gets while the layer is busy.
    VellumHit hit{-1, VELLUM_HIT_NOTHING, 0};
    if (!busy_) vellum_layer_hit_test_window(key_, x, y, &hit);
    return hit;
}

bool AnnotationLayer::moveBy(int32_t index, int32_t dx, int32_t dy) {
    if (busy_) return false;
    BusyScope scope(busy_);
    return vellum_layer_move_by(key_, index, dx, dy) == 1;
}

// Works in two steps, a placeholder rectangle and then replaceRecord() on it. If the second step
// fails the placeholder is deleted, so a refused record leaves no extra annotation behind.
int32_t AnnotationLayer::addRecord(const std::string& record, std::string& reason) {
    if (busy_) {
        reason = "the layer is busy";
        return -1;
    }
    int32_t index = -1;
    {
        BusyScope scope(busy_);
        // The library makes annotations from numbers or from a record in place of another:
        // a placeholder on top takes the record.
        index = CreateRectangle(key_, 0, 0, 1, 1, 1, 0, 1, 100, 0, 0xFFFFFF);
        // An index alone is not enough: the placeholder must also have a place in the table before
        // a record can be put there.
        if (index < 0 || vellum_layer_position(key_, index) < 0) {
            const char* message = nullptr;
            vellum_last_error(&message);
            reason = message && *message ? message : "the layer holds no more annotations";
            return -1;
        }
    }
    // Called with the scope above closed, since replaceRecord() would otherwise find the layer
    // busy and refuse. It has already written `reason` when it returns false.
    if (!replaceRecord(index, record, reason)) {
        remove(index);
        return -1;
    }
    return index;
}

std::string AnnotationLayer::record(int32_t index) const {
    const std::unique_ptr<char, void (*)(void*)> text(vellum_layer_record(key_, index), vellum_free);
    return text ? text.get() : "";
}

bool AnnotationLayer::replaceRecord(int32_t index, const std::string& record, std::string& reason) {
    if (busy_) {
        reason = "the layer is busy";
        return false;
    }
    BusyScope scope(busy_);
    if (vellum_layer_replace_record(key_, index, record.c_str()) == 1) return true;
    // The message is fetched straight after the failed call, before another library call can
    // replace it; a null or empty one gets a general reason. On success `reason` is left
    // untouched.
    const char* message = nullptr;
    vellum_last_error(&message);
    reason = message && *message ? message : "the record does not read";
    return false;
}

void AnnotationLayer::remove(int32_t index) {
    if (busy_) return;
    BusyScope scope(busy_);
    DeleteByIndex(key_, index);
}

void AnnotationLayer::openMenu(int32_t x, int32_t y) {
    if (busy_) return;
    {
        BusyScope scope(busy_);
        vellum_layer_open_menu(key_, x, y);
    }
    // What the person chose in the menu arrives as queued commands and takes effect only here.
    deliverCommands();
}

int32_t AnnotationLayer::save(uint32_t page, const std::string& container) {
    BusyScope scope(busy_);
    return SaveAnnotation(key_, page, container.c_str());
}

// An empty container makes putInto() build a new one that holds just this layer's page.
std::string AnnotationLayer::snapshot(uint32_t page) { return putInto(page, std::string()); }

// `text` serves both ways: it goes in as the present container, or null for none, and comes back
// as the result.
std::string AnnotationLayer::putInto(uint32_t page, const std::string& container) {
    BusyScope scope(busy_);
    char* text = container.empty() ? nullptr : const_cast<char*>(container.c_str());
    // The library never changes the string it is given; it hands back a new one.
    StreamSaveAnnotation(key_, page, &text);
    // The same pointer means the library made no new string. It belongs to `container` and must
    // not be freed, so the container is returned as it was.
    if (text == container.c_str()) return container;
    // Copied before the library's string is freed; null, when no page remains, becomes "".
    std::string result = text ? text : "";
    vellum_free(text);
    return result;
}

std::optional<PageImage> AnnotationLayer::burn(const PageImage& page) {
    return burnRows(page.width(), page.height(), [&page](int32_t y, uint32_t* row) {
        std::memcpy(row, page.row(y), static_cast<size_t>(page.width()) * 4);
    });
}

std::optional<PageImage> AnnotationLayer::burn(const DocumentPage& page) {
    if (page.image()) return burn(*page.image());
    // A page with neither a 32-bit image nor bilevel rows has nothing to burn into.
    if (!page.bilevel()) return std::nullopt;
    // Widened row by row into the bitmap: no 32-bit copy of the page besides it.
    const BilevelPage& bits = *page.bilevel();
    return burnRows(bits.width(), bits.height(), [&bits](int32_t y, uint32_t* row) { bits.widen(y, 0, bits.width(), row); });
}

// Fills a library bitmap row by row, lets the library draw the annotations on it and copies the
// outcome into a PageImage. An empty result means that the bitmap or the image could not be had at
// the page's size, or that memory ran out while drawing.
std::optional<PageImage> AnnotationLayer::burnRows(int32_t pageWidth, int32_t pageHeight,
                                                   const std::function<void(int32_t, uint32_t*)>& fillRow) {
    Bitmap bitmap(vellum_bitmap_create(pageWidth, pageHeight, 32));
    int32_t width = 0, height = 0, stride = 0;
    uint32_t* pixels = bitmap ? vellum_bitmap_pixels(bitmap.get(), &width, &height, &stride) : nullptr;
    if (!pixels || width != pageWidth || height != pageHeight) return std::nullopt;
    // The stride counts bytes and may exceed width * 4, so rows are found through a char pointer
    // and not by pixel arithmetic.
    auto rowOf = [&](int32_t y) { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(pixels) + static_cast<size_t>(y) * stride); };
    for (int32_t y = 0; y < height; ++y) fillRow(y, rowOf(y));
    {
        BusyScope scope(busy_);
        HardDrawAnnotation(key_, bitmap.get());
    }
    // Annotations left out for want of memory: no page rather than an incomplete one.
    if (vellum_last_error(nullptr) == VELLUM_ERROR_NO_MEMORY) return std::nullopt;
    PageImage burnt(width, height);
    if (burnt.empty()) return std::nullopt;
    // Copied row by row because the bitmap and the image may pad their rows differently; just the
    // width * 4 bytes of pixels are taken.
    for (int32_t y = 0; y < height; ++y) std::memcpy(burnt.row(y), rowOf(y), static_cast<size_t>(width) * 4);
    return burnt;
}
