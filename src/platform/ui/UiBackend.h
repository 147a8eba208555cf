#pragma once
// The one way every menu, dialog, message box and chooser reaches the person. A window
// holds its backend; requests without owner go to the default backend.
#include <cstdint>
#include <memory>

namespace vellum::ui {

class PopupMenu;
class Window;
class Dialog;
struct MessageBoxRequest;
struct ColorChoice;
struct FontChoice;
struct FileChoice;

struct MenuRequest {
    Window* owner = nullptr;
    uint32_t flags = 0;
    int32_t screenX = 0, screenY = 0;
};

class UiBackend {
public:
    virtual ~UiBackend() = default;
    // The chosen command, 0 when dismissed.
    virtual uint32_t trackPopupMenu(const PopupMenu& menu, const MenuRequest& request) = 0;
    // Shows the dialog and delivers the person's actions (Dialog::person*) until
    // dialog.ended(); returning earlier counts as the person closing it.
    virtual void runDialog(Dialog& dialog) = 0;
    // The button pressed.
    virtual int32_t messageBox(const MessageBoxRequest& request) = 0;
    virtual bool chooseColor(ColorChoice& choice) = 0;
    virtual bool chooseFont(FontChoice& choice) = 0;
    virtual bool chooseFile(FileChoice& choice, bool save) = 0;
};

// Marks a request on its way through a backend. A backend's callbacks run host code,
// which may destroy the owner window; while any request is under way the window then
// only becomes unknown to the host API and is freed later (HostRegistry), because the
// library's code that showed the request still works with it once the backend returns.
class BackendCall {
public:
    BackendCall() { ++depth(); }
    ~BackendCall() { --depth(); }
    BackendCall(const BackendCall&) = delete;
    BackendCall& operator=(const BackendCall&) = delete;
    static bool active() { return depth() > 0; }

private:
    static int& depth() {
        static int calls = 0;
        return calls;
    }
};

// Answers as nobody being there: menus and choosers cancelled, message boxes their
// cancelling answer, dialogs command 2 and then IDCANCEL. Windows start with it.
class UnattendedBackend : public UiBackend {
public:
    uint32_t trackPopupMenu(const PopupMenu& menu, const MenuRequest& request) override;
    void runDialog(Dialog& dialog) override;
    int32_t messageBox(const MessageBoxRequest& request) override;
    bool chooseColor(ColorChoice& choice) override;
    bool chooseFont(FontChoice& choice) override;
    bool chooseFile(FileChoice& choice, bool save) override;

    // Closes a dialog as nobody being there: command 2, then IDCANCEL if still running.
    // True when command 2 was ignored and the dialog had to be ended.
    static bool closeUnattended(Dialog& dialog);
};

// The backend for requests without an owner window (an UnattendedBackend until set).
UiBackend& defaultBackend();
std::shared_ptr<UiBackend> defaultBackendShared();
void setDefaultBackend(std::shared_ptr<UiBackend> backend);  // null: unattended again

}  // namespace vellum::ui
