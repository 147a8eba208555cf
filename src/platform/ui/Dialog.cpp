/*
 * Keeps the live state of modal dialogs between a procedure, which edits controls by id, and a
 * backend, which reports what the person did. The person methods check that the action is
 * possible, update the state and then reach onCommand through deliverCommand, which falls silent
 * once endDialog was called. Open dialogs form a chain through outer_, headed by the innermost.
 * changed() bumps revision_, which a backend can compare to see that it must refresh.
 * runModalDialog sets the order: construct, onInit, backend, forced close, result.
 */
#include "platform/ui/Dialog.h"

#include "platform/kernel/Cp1252.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/Window.h"

namespace vellum::ui {

namespace {
// Head of the chain of open dialogs, returned by reference so that the constructor and destructor
// can relink it.
Dialog*& innermostDialog() {
    static Dialog* dialog = nullptr;
    return dialog;
}

bool isList(const ControlState& c) { return c.control.cls == ControlClass::ListBox || c.control.cls == ControlClass::ComboBox; }

// Expects a list. The class must pick the mask, because LBS_SORT is 0x2, which in a combo box is
// part of the drop-down type.
bool isSorted(const ControlState& c) {
    if (c.control.cls == ControlClass::ListBox) return (c.control.style & LBS_SORT) != 0;
    return (c.control.style & CBS_SORT) != 0;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Line breaks as the person types them: CR LF in multi-line fields; a single-line field
// takes no line break, so its text ends at the first one.
std::string typedText(const ControlState& c, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const bool multiLine = (c.control.style & ES_MULTILINE) != 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch != '\r' && ch != '\n') {
            out.push_back(ch);
            continue;
        }
        if (!multiLine) break;
        out += "\r\n";
        // A CR LF pair is one break: "a\r\nb" stays four characters, and "a\nb" grows to the same
        // four.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (c.control.style & ES_UPPERCASE) return kernel::upperCase1252(out);
    return out;
}
}  // namespace

// The template, owner and procedure are held by reference and must outlive the dialog. outer_
// takes the old head before the body puts this dialog in its place.
Dialog::Dialog(const DialogTemplate& dialogTemplate, Window& owner, DialogProcedure& procedure)
    : template_(dialogTemplate), owner_(owner), procedure_(procedure), outer_(innermostDialog()),
      caption_(dialogTemplate.caption) {
    controls_.reserve(dialogTemplate.controls.size());
    for (const ControlTemplate& c : dialogTemplate.controls) {
        ControlState state;
        state.control = c;
        // A list starts with empty text; the template's wording stays in control.text.
        if (!isList(state)) state.text = c.text;
        controls_.push_back(std::move(state));
        // The first enabled control that is neither a static text nor a group box gets the focus;
        // 0 means none found yet.
        const bool focusable = c.cls != ControlClass::Static && c.cls != ControlClass::GroupBox && !(c.style & WS_DISABLED);
        if (focus_ == 0 && focusable) focus_ = c.id;
    }
    innermostDialog() = this;
}

Dialog::~Dialog() {
    // Dialogs run nested, so this is normally the innermost; unlink it wherever it is.
    Dialog** link = &innermostDialog();
    while (*link && *link != this) link = &(*link)->outer_;
    // link is the pointer that led here, either the head or another dialog's outer_, so both cases
    // unlink alike. If this dialog was not found, *link is null and nothing changes.
    if (*link == this) *link = outer_;
}

Dialog* Dialog::innermost() { return innermostDialog(); }

// With duplicate ids the first in template order answers. The pointer stays valid for the dialog's
// life, as controls_ does not grow after construction.
ControlState* Dialog::find(int32_t id) {
    for (ControlState& c : controls_) {
        if (c.control.id == id) return &c;
    }
    return nullptr;
}

const ControlState* Dialog::control(int32_t id) const { return const_cast<Dialog*>(this)->find(id); }

ControlState* Dialog::findList(int32_t id) {
    ControlState* c = find(id);
    return c && isList(*c) ? c : nullptr;
}

const ControlState* Dialog::findList(int32_t id) const { return const_cast<Dialog*>(this)->findList(id); }

void Dialog::setCaption(std::string_view caption) {
    caption_ = caption;
    changed();
}

bool Dialog::setItemText(int32_t id, std::string_view text) {
    ControlState* c = find(id);
    if (!c) return false;
    // Text set this way sends no EN_CHANGE, unlike personEntersText, so a procedure can call it
    // from onCommand without triggering itself.
    c->text = text;
    changed();
    return true;
}

const std::string& Dialog::displayedText(const ControlState& c) {
    static const std::string none;
    // The low two bits are one value, not separate flags: CBS_DROPDOWNLIST is 3, so a plain bit
    // test would also match CBS_SIMPLE (1) and CBS_DROPDOWN (2).
    if (c.control.cls == ControlClass::ComboBox && (c.control.style & 0x3u) == CBS_DROPDOWNLIST) {
        // The list methods keep selection at -1 or a valid index, so no upper bound is tested
        // here.
        return c.selection >= 0 ? c.items[size_t(c.selection)].text : none;
    }
    return c.text;
}

std::string Dialog::itemText(int32_t id) const {
    const ControlState* c = control(id);
    return c ? displayedText(*c) : std::string();
}

bool Dialog::setItemUnsigned(int32_t id, uint32_t value) { return setItemText(id, std::to_string(value)); }

uint32_t Dialog::itemUnsigned(int32_t id, bool* ok) const {
    if (ok) *ok = false;
    const ControlState* c = control(id);
    if (!c) return 0;
    // The view needs the reference that displayedText returns; the copy from itemText would be
    // gone after this line.
    std::string_view text = displayedText(*c);  // a drop-down list: its selected item
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    uint64_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return 0;
        value = value * 10 + uint64_t(ch - '0');
        // Testing after each digit keeps the 64-bit value from wrapping however long the text is.
        // 4294967295 passes, 4294967296 gives 0.
        if (value > 0xFFFFFFFFull) return 0;
    }
    if (ok) *ok = true;
    return uint32_t(value);
}

bool Dialog::setFocus(int32_t id) {
    if (!find(id)) return false;
    focus_ = id;
    changed();
    return true;
}

bool Dialog::setItemFont(int32_t id, const gdi::Font* font) {
    ControlState* c = find(id);
    if (!c) return false;
    if (font) c->font = font->logFont(); else c->font.reset();
    changed();
    return true;
}

int Dialog::addString(int32_t id, std::string_view text) {
    ControlState* c = findList(id);
    if (!c) return -1;
    size_t position = c->items.size();
    if (isSorted(*c)) {
        // Equal strings go after those already there: adding "b" to "a", "B", "c" gives position
        // 2. The search relies on the items being in order, which insertString can upset.
        position = 0;
        while (position < c->items.size() && kernel::compareIgnoringCase(c->items[position].text, text) <= 0) ++position;
    }
    return insertString(id, int(position), text);
}

int Dialog::insertString(int32_t id, int position, std::string_view text) {
    ControlState* c = findList(id);
    if (!c || position < -1 || position > int(c->items.size())) return -1;
    if (position == -1) position = int(c->items.size());
    c->items.insert(c->items.begin() + position, ListItem{std::string(text), 0});
    // Inserting at 2 while item 2 is selected moves the selection to 3; -1 is below any position
    // and stays.
    if (c->selection >= position) ++c->selection;  // the selected item stays selected
    changed();
    return position;
}

int Dialog::deleteString(int32_t id, int position) {
    ControlState* c = findList(id);
    if (!c || position < 0 || position >= int(c->items.size())) return -1;
    c->items.erase(c->items.begin() + position);
    // Deleting the selected item selects no neighbour. Deleting item 1 while 3 is selected leaves
    // 2, the same item.
    if (c->selection == position) c->selection = -1;
    else if (c->selection > position) --c->selection;
    changed();
    return int(c->items.size());
}

void Dialog::resetContent(int32_t id) {
    ControlState* c = findList(id);
    if (!c) return;
    c->items.clear();
    c->selection = -1;
    changed();
}

int Dialog::count(int32_t id) const {
    const ControlState* c = findList(id);
    return c ? int(c->items.size()) : -1;
}

std::string Dialog::itemString(int32_t id, int position) const {
    const ControlState* c = findList(id);
    if (!c || position < 0 || position >= int(c->items.size())) return {};
    return c->items[size_t(position)].text;
}

int Dialog::findStringExact(int32_t id, std::string_view text) const {
    const ControlState* c = findList(id);
    if (!c) return -1;
    for (size_t i = 0; i < c->items.size(); ++i) {
        if (kernel::equalsIgnoringCase(c->items[i].text, text)) return int(i);
    }
    return -1;
}

int Dialog::currentSelection(int32_t id) const {
    const ControlState* c = findList(id);
    return c ? c->selection : -1;
}

bool Dialog::setCurrentSelection(int32_t id, int position) {
    ControlState* c = findList(id);
    if (!c || position < -1 || position >= int(c->items.size())) return false;
    c->selection = position;
    changed();
    return true;
}

bool Dialog::setItemData(int32_t id, int position, intptr_t data) {
    ControlState* c = findList(id);
    if (!c || position < 0 || position >= int(c->items.size())) return false;
    c->items[size_t(position)].data = data;
    return true;
}

// setItemData can store -1 as well, so that answer alone does not prove the item is missing.
intptr_t Dialog::itemData(int32_t id, int position) const {
    const ControlState* c = findList(id);
    if (!c || position < 0 || position >= int(c->items.size())) return -1;
    return c->items[size_t(position)].data;
}

// Just marks the end: the object lives on until runModalDialog returns, so the procedure may still
// use it after this call. A second call replaces the result.
void Dialog::endDialog(intptr_t result) {
    ended_ = true;
    result_ = result;
    changed();
}

void Dialog::initialise() { procedure_.onInit(*this); }

void Dialog::deliverCommand(int32_t id, int32_t notifyCode) {
    if (!ended_) procedure_.onCommand(*this, id, notifyCode);
}

bool Dialog::personEntersText(int32_t id, std::string_view text) {
    ControlState* c = find(id);
    if (ended_ || !c || c->control.cls != ControlClass::Edit || (c->control.style & (ES_READONLY | WS_DISABLED))) return false;
    c->text = typedText(*c, text);
    focus_ = id;
    changed();
    // Sent after text and focus are stored, so the procedure reads the new text. It goes out even
    // when the text did not differ.
    deliverCommand(id, EN_CHANGE);
    return true;
}

bool Dialog::personSelects(int32_t id, int position) {
    ControlState* c = findList(id);
    if (ended_ || !c || (c->control.style & WS_DISABLED) || position < 0 || position >= int(c->items.size())) return false;
    c->selection = position;
    focus_ = id;
    changed();
    // A combo box reports unconditionally, a list box only with LBS_NOTIFY; without that the
    // selection still changes and the answer is true.
    if (c->control.cls == ControlClass::ComboBox) deliverCommand(id, CBN_SELCHANGE);
    else if (c->control.style & LBS_NOTIFY) deliverCommand(id, LBN_SELCHANGE);
    return true;
}

bool Dialog::personDoubleClicks(int32_t id, int position) {
    const ControlState* c = findList(id);
    if (!c || c->control.cls != ControlClass::ListBox) return false;
    const bool notify = (c->control.style & LBS_NOTIFY) != 0;
    // Does the range, disabled and ended checks, and sends LBN_SELCHANGE first. If that handler
    // ends the dialog, deliverCommand drops the LBN_DBLCLK below.
    if (!personSelects(id, position)) return false;
    if (notify) deliverCommand(id, LBN_DBLCLK);
    return true;
}

bool Dialog::personPresses(int32_t id) {
    const ControlState* c = find(id);
    if (ended_ || !c || c->control.cls != ControlClass::Button || (c->control.style & WS_DISABLED)) return false;
    focus_ = id;
    deliverCommand(id, BN_CLICKED);
    return true;
}

// No control is looked up, so closing works without a cancel button or with a disabled one.
void Dialog::personCloses() { deliverCommand(IDCANCEL, BN_CLICKED); }

intptr_t runModalDialog(Window& owner, const DialogTemplate& dialogTemplate, DialogProcedure& procedure) {
    BackendCall call;
    // A local object, so its destructor takes it off the chain on an exception too.
    Dialog dialog(dialogTemplate, owner, procedure);
    dialog.initialise();
    // onInit may already have ended the dialog, and then the backend is not asked to run it.
    if (!dialog.ended()) owner.backend().runDialog(dialog);
    UnattendedBackend::closeUnattended(dialog);  // a backend that gave up: nothing outlives this call
    return dialog.result();
}

}  // namespace vellum::ui
