/*
 * Carries menu, dialog, message box and chooser requests to a table of C callbacks. Each method
 * hands the request to nobody_ when its callback is null, and otherwise passes userData_ and
 * handles in place of the C++ objects. The choosers also copy the choice into a plain C record,
 * let the callback edit it, and copy results back only when it reports success, so a cancelled
 * choice leaves the caller's values as they were.
 */
#include "platform/ui/CBackendBridge.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HostHandles.h"
#include "platform/ui/HostLogFont.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"

namespace vellum::ui {

namespace {
// Copies `from` with its terminator when it fits; otherwise leaves `to` empty.
void copyWhole(char* to, size_t capacity, const std::string& from) {
    // The terminator needs a byte of its own: with a capacity of 8, seven characters fit and eight
    // do not. Text with a NUL inside is refused too, since a C reader would stop there and see a
    // shorter name.
    if (from.size() >= capacity || from.find('\0') != std::string::npos) {
        to[0] = '\0';
        return;
    }
    std::memcpy(to, from.c_str(), from.size() + 1);
}
}  // namespace

CBackendBridge::CBackendBridge(const VellumBackendCallbacks& callbacks, void* userData) : userData_(userData) {
    // On another version callbacks_ keeps its null pointers, so each method below takes the
    // nobody_ path and nothing is called through a table whose layout may differ.
    if (callbacks.version == VELLUM_BACKEND_VERSION) callbacks_ = callbacks;
}

uint32_t CBackendBridge::trackPopupMenu(const PopupMenu& menu, const MenuRequest& request) {
    if (!callbacks_.track_popup_menu) return nobody_.trackPopupMenu(menu, request);
    return callbacks_.track_popup_menu(userData_, handleOfWindow(request.owner), handleOfMenu(&menu), request.flags,
                                       request.screenX, request.screenY);
}

void CBackendBridge::runDialog(Dialog& dialog) {
    if (!callbacks_.run_dialog) return nobody_.runDialog(dialog);
    callbacks_.run_dialog(userData_, handleOfWindow(&dialog.owner()), handleOfDialog(&dialog));
}

int32_t CBackendBridge::messageBox(const MessageBoxRequest& request) {
    if (!callbacks_.message_box) return nobody_.messageBox(request);
    return callbacks_.message_box(userData_, handleOfWindow(request.owner), handleOfDialog(request.ownerDialog),
                                  request.text.c_str(), request.caption.c_str(), request.flags);
}

bool CBackendBridge::chooseColor(ColorChoice& choice) {
    if (!callbacks_.choose_color) return nobody_.chooseColor(choice);
    VellumColorChoice c{};
    c.owner = handleOfWindow(choice.owner);
    c.ownerDialog = handleOfDialog(choice.ownerDialog);
    c.color = choice.color;
    // White in every slot gives the backend defined colours when the caller offers none; otherwise
    // the caller's array, which must hold 16, replaces them.
    std::fill(std::begin(c.customColors), std::end(c.customColors), 0x00FFFFFFu);
    if (choice.customColors) std::copy(choice.customColors, choice.customColors + 16, c.customColors);
    c.flags = choice.flags;
    if (!callbacks_.choose_color(userData_, &c)) return false;
    choice.color = c.color;
    if (choice.customColors) std::copy(std::begin(c.customColors), std::end(c.customColors), choice.customColors);
    return true;
}

bool CBackendBridge::chooseFont(FontChoice& choice) {
    // A null font also ends here, because it is dereferenced both before and after the callback.
    if (!callbacks_.choose_font || !choice.font) return nobody_.chooseFont(choice);
    VellumFontChoice c{};
    c.owner = handleOfWindow(choice.owner);
    c.ownerDialog = handleOfDialog(choice.ownerDialog);
    c.font = toHostFont(*choice.font);
    c.color = choice.color;
    c.flags = choice.flags;
    c.dotsPerInch = choice.dotsPerInch;
    if (!callbacks_.choose_font(userData_, &c)) return false;
    *choice.font = fromHostFont(c.font);
    choice.color = c.color;
    return true;
}

bool CBackendBridge::chooseFile(FileChoice& choice, bool save) {
    if (!callbacks_.choose_file) return nobody_.chooseFile(choice, save);
    // Flattened as description, pattern, description, pattern: two filters give four pointers but
    // a filterCount of 2. The pointers borrow the strings in choice, so choice must stay unchanged
    // until the callback returns.
    std::vector<const char*> filters;
    for (const auto& [description, pattern] : choice.filters) {
        filters.push_back(description.c_str());
        filters.push_back(pattern.c_str());
    }
    VellumFileChoice c{};
    c.owner = handleOfWindow(choice.owner);
    c.ownerDialog = handleOfDialog(choice.ownerDialog);
    c.save = save ? 1 : 0;
    c.filterCount = int32_t(choice.filters.size());
    c.filters = filters.empty() ? nullptr : filters.data();
    c.filterIndex = choice.filterIndex;
    c.initialDir = choice.initialDir.c_str();
    c.defaultExtension = choice.defaultExtension.c_str();
    c.title = choice.title.c_str();
    c.flags = choice.flags;
    // An initial name too long for the record is not offered at all rather than cut.
    copyWhole(c.path, sizeof c.path, choice.fileName);
    if (!callbacks_.choose_file(userData_, &c)) return false;
    // A backend that filled the whole record without a terminator chose a path that did
    // not fit: refused, as a cancelled choice.
    const void* end = std::memchr(c.path, '\0', sizeof c.path);
    if (!end) return false;
    choice.fileName.assign(c.path, size_t(static_cast<const char*>(end) - c.path));
    choice.filterIndex = c.filterIndex;
    return true;
}

}  // namespace vellum::ui
