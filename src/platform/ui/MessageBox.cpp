/*
 * Shows a message box through a backend and makes sure the answer is one of the buttons offered.
 * Both messageBox overloads build a request and pass it to show, which checks the reply against
 * buttonsOf and otherwise falls back to unattendedAnswer.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/Window.h"

namespace vellum::ui {

// Only the low four bits choose the buttons: 0x34 masks to 0x4, giving IDYES and IDNO.
int buttonsOf(uint32_t flags, int32_t* buttons) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons[0] = IDOK, buttons[1] = IDCANCEL; return 2;
    case MB_ABORTRETRYIGNORE: buttons[0] = IDABORT, buttons[1] = IDRETRY, buttons[2] = IDIGNORE; return 3;
    case MB_YESNOCANCEL: buttons[0] = IDYES, buttons[1] = IDNO, buttons[2] = IDCANCEL; return 3;
    case MB_YESNO: buttons[0] = IDYES, buttons[1] = IDNO; return 2;
    case MB_RETRYCANCEL: buttons[0] = IDRETRY, buttons[1] = IDCANCEL; return 2;
    default: buttons[0] = IDOK; return 1;  // MB_OK and codes this layer does not know
    }
}

int32_t unattendedAnswer(uint32_t flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    default: return IDOK;
    }
}

namespace {
int32_t show(UiBackend& backend, const MessageBoxRequest& request) {
    // Marks a request as active until show returns, so HostRegistry retires a window destroyed
    // meanwhile instead of freeing it.
    BackendCall call;
    const int32_t answer = backend.messageBox(request);
    int32_t buttons[3];
    const int n = buttonsOf(request.flags, buttons);
    for (int i = 0; i < n; ++i) {
        if (buttons[i] == answer) return answer;
    }
    return unattendedAnswer(request.flags);
}
}  // namespace

int32_t messageBox(Window* owner, const std::string& text, const std::string& caption, uint32_t flags) {
    return show(owner ? owner->backend() : defaultBackend(), MessageBoxRequest{owner, nullptr, text, caption, flags});
}

// A dialog has no backend of its own here; its owner window's is used.
int32_t messageBox(Dialog& owner, const std::string& text, const std::string& caption, uint32_t flags) {
    return show(owner.owner().backend(), MessageBoxRequest{&owner.owner(), &owner, text, caption, flags});
}

}  // namespace vellum::ui
