// The host API through which backends see menus and running dialogs (include/vellum/host.h).
#include <vellum/host.h>

#include "platform/ui/Dialog.h"
#include "platform/ui/HostGuard.h"
#include "platform/ui/HostHandles.h"
#include "platform/ui/HostLogFont.h"
#include "platform/ui/PopupMenu.h"

using namespace vellum;
using vellum::ui::guarded;

namespace {
// Gives null for a dead menu as well as for a bad index, so callers test once. With three items,
// indexes 0 to 2 pass, while 3 and -1 give null. The pointer leads into the menu's own list and
// should not be kept.
const ui::MenuItem* itemOf(const VellumMenu* menu, int32_t index) {
    const ui::PopupMenu* m = ui::menuFromHandle(menu);
    if (!m || index < 0 || size_t(index) >= m->items().size()) return nullptr;
    return &m->items()[size_t(index)];
}

// Finds a control by its position in the dialog's list, not by its id. The count, id, class, style
// and geometry calls work with positions; the text, list, font and person calls work with ids.
const ui::ControlState* controlAt(const VellumDialog* dialog, int32_t index) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    if (!d || index < 0 || size_t(index) >= d->controls().size()) return nullptr;
    return &d->controls()[size_t(index)];
}

// Leaves the search to Dialog::control. Null means either that the dialog is not running or that
// control() found nothing for the id.
const ui::ControlState* controlById(const VellumDialog* dialog, int32_t id) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? d->control(id) : nullptr;
}

// Shared path of the calls that act as the person at the dialog. The handle is resolved inside the
// guard and the body's answer becomes 1 or 0. A dialog that is not running, an action that answers
// false and an exception all give 0, so the caller cannot tell them apart.
template <class Body>
int32_t withDialog(VellumDialog* dialog, Body&& body) {
    return guarded(int32_t(0), [&] {
        ui::Dialog* d = ui::dialogFromHandle(dialog);
        return d ? int32_t(body(*d) ? 1 : 0) : 0;
    });
}
}  // namespace

extern "C" {

VELLUM_API int32_t vellum_menu_item_count(const VellumMenu* menu) {
    const ui::PopupMenu* m = ui::menuFromHandle(menu);
    return m ? int32_t(m->items().size()) : 0;
}

// A missing item gives -1, unlike the count, which reports 0 for an unknown menu.
VELLUM_API int32_t vellum_menu_item_kind(const VellumMenu* menu, int32_t index) {
    const ui::MenuItem* item = itemOf(menu, index);
    return item ? int32_t(item->kind) : -1;
}

// Separators, submenus and other kinds that are not commands report 0, as does a missing item;
// check the kind first where the difference matters.
VELLUM_API uint32_t vellum_menu_item_command(const VellumMenu* menu, int32_t index) {
    const ui::MenuItem* item = itemOf(menu, index);
    return item && item->kind == ui::MenuItemKind::Command ? item->command : 0;
}

// The text is borrowed from the item and must not be freed by the caller. Failure gives an empty
// string, never null, so the result can be printed unchecked.
VELLUM_API const char* vellum_menu_item_text(const VellumMenu* menu, int32_t index) {
    const ui::MenuItem* item = itemOf(menu, index);
    return item ? item->text.c_str() : "";
}

VELLUM_API int32_t vellum_menu_item_greyed(const VellumMenu* menu, int32_t index) {
    const ui::MenuItem* item = itemOf(menu, index);
    return item && item->greyed ? 1 : 0;
}

// The submenu stays owned by its item. Its handle is checked afresh on each later call, so it
// stops resolving once the submenu is gone.
VELLUM_API const VellumMenu* vellum_menu_item_submenu(const VellumMenu* menu, int32_t index) {
    const ui::MenuItem* item = itemOf(menu, index);
    return item && item->kind == ui::MenuItemKind::Submenu ? ui::handleOfMenu(item->submenu.get()) : nullptr;
}

VELLUM_API const char* vellum_dialog_name(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? d->dialogTemplate().name.c_str() : "";
}

VELLUM_API const char* vellum_dialog_caption(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? d->caption().c_str() : "";
}

VELLUM_API const char* vellum_dialog_font_name(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? d->dialogTemplate().fontName.c_str() : "";
}

VELLUM_API int32_t vellum_dialog_font_points(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? d->dialogTemplate().fontPoints : 0;
}

// On failure the out-parameters keep their old values, so test the result before reading them.
// Each of them may be null. The style is written separately because putOut takes signed integers
// only.
VELLUM_API int32_t vellum_dialog_geometry(const VellumDialog* dialog, int32_t* x, int32_t* y, int32_t* cx, int32_t* cy,
                                          uint32_t* style) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    if (!d) return 0;
    const ui::DialogTemplate& t = d->dialogTemplate();
    ui::putOut(x, t.x), ui::putOut(y, t.y), ui::putOut(cx, t.cx), ui::putOut(cy, t.cy);
    if (style) *style = t.style;
    return 1;
}

// Steps one dialog outwards. The outermost one has no outer dialog and gives null, which ends a
// caller's loop.
VELLUM_API VellumDialog* vellum_dialog_outer(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? ui::handleOfDialog(d->outer()) : nullptr;
}

VELLUM_API uint64_t vellum_dialog_revision(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? d->revision() : 0;
}

// 0 means still running or unknown handle.
VELLUM_API int32_t vellum_dialog_ended(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d && d->ended() ? 1 : 0;
}

// 0 also stands for an unknown dialog, so a zero result says little unless the handle is known to
// be running.
VELLUM_API intptr_t vellum_dialog_result(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? d->result() : 0;
}

VELLUM_API int32_t vellum_dialog_control_count(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? int32_t(d->controls().size()) : 0;
}

VELLUM_API int32_t vellum_dialog_control_id(const VellumDialog* dialog, int32_t index) {
    const ui::ControlState* c = controlAt(dialog, index);
    return c ? c->control.id : 0;
}

// Uses -1 for a bad position, as the menu item kind does.
VELLUM_API int32_t vellum_dialog_control_class(const VellumDialog* dialog, int32_t index) {
    const ui::ControlState* c = controlAt(dialog, index);
    return c ? int32_t(c->control.cls) : -1;
}

VELLUM_API uint32_t vellum_dialog_control_style(const VellumDialog* dialog, int32_t index) {
    const ui::ControlState* c = controlAt(dialog, index);
    return c ? c->control.style : 0;
}

// Follows the same contract as the dialog's geometry: nothing is written when 0 is returned, and
// null out-parameters are skipped.
VELLUM_API int32_t vellum_dialog_control_geometry(const VellumDialog* dialog, int32_t index, int32_t* x, int32_t* y,
                                                  int32_t* cx, int32_t* cy) {
    const ui::ControlState* c = controlAt(dialog, index);
    if (!c) return 0;
    ui::putOut(x, c->control.x), ui::putOut(y, c->control.y), ui::putOut(cx, c->control.cx), ui::putOut(cy, c->control.cy);
    return 1;
}

// Asks displayedText for the string instead of reading a field of the control, so hosts see what
// the dialog class defines as shown.
VELLUM_API const char* vellum_dialog_item_text(const VellumDialog* dialog, int32_t id) {
    const ui::ControlState* c = controlById(dialog, id);
    return c ? ui::Dialog::displayedText(*c).c_str() : "";
}

VELLUM_API int32_t vellum_dialog_list_count(const VellumDialog* dialog, int32_t id) {
    const ui::ControlState* c = controlById(dialog, id);
    return c ? int32_t(c->items.size()) : 0;
}

// Position is checked against this control's own items. With two entries, 0 and 1 give text, while
// 2 and -1 give the empty string.
VELLUM_API const char* vellum_dialog_list_text(const VellumDialog* dialog, int32_t id, int32_t position) {
    const ui::ControlState* c = controlById(dialog, id);
    if (!c || position < 0 || size_t(position) >= c->items.size()) return "";
    return c->items[size_t(position)].text.c_str();
}

// An unknown control gives -1; otherwise the stored selection is passed on unchanged.
VELLUM_API int32_t vellum_dialog_list_selection(const VellumDialog* dialog, int32_t id) {
    const ui::ControlState* c = controlById(dialog, id);
    return c ? c->selection : -1;
}

VELLUM_API int32_t vellum_dialog_focus(const VellumDialog* dialog) {
    const ui::Dialog* d = ui::dialogFromHandle(dialog);
    return d ? d->focus() : 0;
}

// Returns 0 both for an unknown control and for one without a font of its own. A null font pointer
// is allowed and turns the call into a plain test for such a font.
VELLUM_API int32_t vellum_dialog_item_font(const VellumDialog* dialog, int32_t id, VellumLogFont* font) {
    const ui::ControlState* c = controlById(dialog, id);
    if (!c || !c->font) return 0;
    if (font) *font = ui::toHostFont(*c->font);
    return 1;
}

// Null text counts as empty text, since the dialog's method needs a real string.
VELLUM_API int32_t vellum_dialog_person_enter_text(VellumDialog* dialog, int32_t id, const char* text) {
    return withDialog(dialog, [&](ui::Dialog& d) { return d.personEntersText(id, text ? text : ""); });
}

VELLUM_API int32_t vellum_dialog_person_select(VellumDialog* dialog, int32_t id, int32_t position) {
    return withDialog(dialog, [&](ui::Dialog& d) { return d.personSelects(id, position); });
}

VELLUM_API int32_t vellum_dialog_person_double_click(VellumDialog* dialog, int32_t id, int32_t position) {
    return withDialog(dialog, [&](ui::Dialog& d) { return d.personDoubleClicks(id, position); });
}

VELLUM_API int32_t vellum_dialog_person_press(VellumDialog* dialog, int32_t id) {
    return withDialog(dialog, [&](ui::Dialog& d) { return d.personPresses(id); });
}

// The body returns true only because withDialog needs a value to convert; the outcome is dropped,
// so the host gets no sign of whether the dialog was found.
VELLUM_API void vellum_dialog_person_close(VellumDialog* dialog) {
    withDialog(dialog, [&](ui::Dialog& d) {
        d.personCloses();
        return true;
    });
}

}  // extern "C"
