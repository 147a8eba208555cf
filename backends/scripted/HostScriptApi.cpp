// The host API parts that involve the scripted backend: window creation, choosing a
// backend, scripting and reading the record (include/vellum/host.h).
#include <vellum/host.h>

#include <cstdlib>
#include <cstring>

#include "backends/scripted/ScriptedBackend.h"
#include "platform/ui/CBackendBridge.h"
#include "platform/ui/HostGuard.h"
#include "platform/ui/HostHandles.h"
#include "platform/ui/HostLogFont.h"
#include "platform/ui/Window.h"

using namespace vellum;
using vellum::ui::guarded;
using vellum::ui::ScriptedBackend;

namespace {
// The default backend is a scripted one unless the host installed its own.
void ensureScriptedDefault() {
    // A default that is already set stays, so steps queued on it by earlier calls are kept.
    if (!ui::defaultBackendShared()) ui::setDefaultBackend(std::make_shared<ScriptedBackend>());
}

// The scripted backend of a window (window null: the default backend), or null.
ScriptedBackend* scriptOf(VellumWindow* window) {
    if (!window) {
        ensureScriptedDefault();
        // The cast gives null when the host has set its own callbacks as the default; the script
        // calls then have nothing to act on.
        return dynamic_cast<ScriptedBackend*>(&ui::defaultBackend());
    }
    ui::Window* w = ui::windowFromHandle(window);
    // An unknown handle and a window with a host backend both end as null, so callers need only
    // one test.
    return w ? dynamic_cast<ScriptedBackend*>(&w->backend()) : nullptr;
}

// Shared path of the script calls that return nothing. Without a scripted backend the body is
// skipped and the host is not told; vellum_script_pending shows whether a step was queued.
template <class Body>
void withScript(VellumWindow* window, Body&& body) {
    guarded([&] {
        if (ScriptedBackend* script = scriptOf(window)) body(*script);
    });
}

// The pointer leads into the record's vector, so it holds only until another entry is added or the
// record is cleared. With three entries, indexes 0 to 2 are valid, while -1 and 3 give null.
const ui::Shown* entryOf(VellumWindow* window, int32_t index) {
    ScriptedBackend* script = scriptOf(window);
    if (!script || index < 0 || size_t(index) >= script->record().size()) return nullptr;
    return &script->record()[size_t(index)];
}

// Lets the host pass null for any string. A null dialog name becomes the empty name, which
// ScriptedBackend::targetOf takes as the dialog now running.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }
}  // namespace

extern "C" {

VELLUM_API VellumWindow* vellum_window_create(int32_t clientWidth, int32_t clientHeight, int32_t frame) {
    return guarded(static_cast<VellumWindow*>(nullptr), [&] {
        ensureScriptedDefault();
        // The window gets a scripted backend of its own, so its steps and record are separate from
        // those reached with a null window.
        return ui::createWindowHandle(clientWidth, clientHeight, frame, std::make_shared<ScriptedBackend>());
    });
}

VELLUM_API void vellum_window_set_backend(VellumWindow* window, const VellumBackendCallbacks* callbacks, void* userData) {
    guarded([&] {
        ui::Window* w = ui::windowFromHandle(window);
        if (!w) return;
        // The backend is a new object either way: steps and record of the former one do not carry
        // over.
        if (callbacks) w->setBackend(std::make_shared<ui::CBackendBridge>(*callbacks, userData));
        else w->setBackend(std::make_shared<ScriptedBackend>());
    });
}

VELLUM_API void vellum_set_default_backend(const VellumBackendCallbacks* callbacks, void* userData) {
    guarded([&] {
        // Null callbacks put in a fresh scripted backend even when the default was scripted
        // already, so its queue and record start empty.
        if (callbacks) ui::setDefaultBackend(std::make_shared<ui::CBackendBridge>(*callbacks, userData));
        else ui::setDefaultBackend(std::make_shared<ScriptedBackend>());
    });
}

VELLUM_API void vellum_script_choose_command(VellumWindow* window, uint32_t command) {
    withScript(window, [&](ScriptedBackend& s) { s.chooseCommand(command); });
}

VELLUM_API void vellum_script_set_text(VellumWindow* window, const char* dialog, int32_t id, const char* value) {
    withScript(window, [&](ScriptedBackend& s) { s.setText(id, text(value), text(dialog)); });
}

VELLUM_API void vellum_script_select(VellumWindow* window, const char* dialog, int32_t id, int32_t position) {
    withScript(window, [&](ScriptedBackend& s) { s.select(id, position, text(dialog)); });
}

VELLUM_API void vellum_script_double_click(VellumWindow* window, const char* dialog, int32_t id, int32_t position) {
    withScript(window, [&](ScriptedBackend& s) { s.doubleClick(id, position, text(dialog)); });
}

VELLUM_API void vellum_script_press(VellumWindow* window, const char* dialog, int32_t id) {
    withScript(window, [&](ScriptedBackend& s) { s.press(id, text(dialog)); });
}

VELLUM_API void vellum_script_close(VellumWindow* window, const char* dialog) {
    withScript(window, [&](ScriptedBackend& s) { s.close(text(dialog)); });
}

// The button is compared with those of the box only when the box is shown, so any number is
// accepted here.
VELLUM_API void vellum_script_answer(VellumWindow* window, int32_t button) {
    withScript(window, [&](ScriptedBackend& s) { s.answer(button); });
}

VELLUM_API void vellum_script_choose_color(VellumWindow* window, uint32_t color) {
    withScript(window, [&](ScriptedBackend& s) { s.chooseColor(color); });
}

VELLUM_API void vellum_script_choose_font(VellumWindow* window, const VellumLogFont* font, uint32_t color) {
    withScript(window, [&](ScriptedBackend& s) {
        std::optional<gdi::LogFont> chosen;
        // A null font leaves the step without one: the chooser then keeps the font it was offered,
        // takes the colour and still counts as confirmed.
        if (font) chosen = ui::fromHostFont(*font);
        s.chooseFont(chosen, color);
    });
}

// A null path becomes an empty file name, which the chooser still reports as chosen. To dismiss a
// chooser, queue vellum_script_cancel instead.
VELLUM_API void vellum_script_choose_path(VellumWindow* window, const char* path) {
    withScript(window, [&](ScriptedBackend& s) { s.choosePath(text(path)); });
}

VELLUM_API void vellum_script_cancel(VellumWindow* window) {
    withScript(window, [&](ScriptedBackend& s) { s.cancel(); });
}

// Steps that fit nothing shown stay in the queue, so a count above 0 at the end of a test reveals
// them. 0 also stands for a window without a scripted backend.
VELLUM_API int32_t vellum_script_pending(VellumWindow* window) {
    return guarded(int32_t(0), [&] {
        ScriptedBackend* s = scriptOf(window);
        return s ? int32_t(s->pending()) : 0;
    });
}

// Drops the steps only; the record stays until vellum_script_clear_record.
VELLUM_API void vellum_script_clear(VellumWindow* window) {
    withScript(window, [&](ScriptedBackend& s) { s.clearSteps(); });
}

VELLUM_API char* vellum_script_record_text(VellumWindow* window) {
    return guarded(static_cast<char*>(nullptr), [&]() -> char* {
        ScriptedBackend* s = scriptOf(window);
        if (!s) return nullptr;
        const std::string record = s->recordText();
        // The caller owns this copy, since the string it is made from ends with the call. The
        // extra byte holds the terminator: 10 characters take 11 bytes, and an empty record still
        // gives a one-byte string rather than null.
        char* copy = static_cast<char*>(std::malloc(record.size() + 1));
        if (copy) std::memcpy(copy, record.c_str(), record.size() + 1);
        return copy;
    });
}

VELLUM_API void vellum_script_clear_record(VellumWindow* window) {
    withScript(window, [&](ScriptedBackend& s) { s.clearRecord(); });
}

VELLUM_API int32_t vellum_script_record_count(VellumWindow* window) {
    return guarded(int32_t(0), [&] {
        ScriptedBackend* s = scriptOf(window);
        return s ? int32_t(s->record().size()) : 0;
    });
}

VELLUM_API int32_t vellum_script_record_kind(VellumWindow* window, int32_t index) {
    return guarded(int32_t(0), [&] {
        const ui::Shown* e = entryOf(window, index);
        // 0 can only mean that there is no such entry, because the ShownKind values start at 1.
        return e ? int32_t(e->kind) : 0;
    });
}

VELLUM_API const char* vellum_script_record_caption(VellumWindow* window, int32_t index) {
    return guarded("", [&] {
        const ui::Shown* e = entryOf(window, index);
        // The text belongs to the record entry: the host must copy it before anything else is
        // shown or the record is cleared.
        return e ? e->caption.c_str() : "";
    });
}

VELLUM_API const char* vellum_script_record_name(VellumWindow* window, int32_t index) {
    return guarded("", [&] {
        const ui::Shown* e = entryOf(window, index);
        // A message box also stores a name, that of its owner dialog, but it is not given out
        // here.
        return e && e->kind == ui::ShownKind::Dialog ? e->name.c_str() : "";
    });
}

VELLUM_API const char* vellum_script_record_body(VellumWindow* window, int32_t index) {
    return guarded("", [&] {
        const ui::Shown* e = entryOf(window, index);
        if (!e) return "";
        // A message box gives its bare text, the other kinds their formatted block. The block is
        // written when the entry is finished, so a dialog still running has none yet.
        return e->kind == ui::ShownKind::MessageBox ? e->text.c_str() : e->block.c_str();
    });
}

VELLUM_API intptr_t vellum_script_record_result(VellumWindow* window, int32_t index) {
    return guarded(intptr_t(0), [&] {
        const ui::Shown* e = entryOf(window, index);
        // A dismissed menu or cancelled chooser also yields 0, so check the index against
        // vellum_script_record_count to tell these from a missing entry.
        return e ? e->result : intptr_t(0);
    });
}

VELLUM_API int32_t vellum_script_record_unattended(VellumWindow* window, int32_t index) {
    return guarded(int32_t(0), [&] {
        const ui::Shown* e = entryOf(window, index);
        return e && e->unattended ? 1 : 0;
    });
}

}  // extern "C"
