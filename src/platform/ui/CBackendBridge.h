#pragma once
// A UI backend written against the public C API (e.g. the GTK one), adapted to UiBackend.
// Callbacks that are missing answer as nobody being there.
#include <vellum/host.h>

#include "platform/ui/UiBackend.h"

namespace vellum::ui {

class CBackendBridge : public UiBackend {
public:
    // Callbacks of another version than VELLUM_BACKEND_VERSION are not used.
    CBackendBridge(const VellumBackendCallbacks& callbacks, void* userData);

    uint32_t trackPopupMenu(const PopupMenu& menu, const MenuRequest& request) override;
    void runDialog(Dialog& dialog) override;
    int32_t messageBox(const MessageBoxRequest& request) override;
    bool chooseColor(ColorChoice& choice) override;
    bool chooseFont(FontChoice& choice) override;
    bool chooseFile(FileChoice& choice, bool save) override;

private:
    VellumBackendCallbacks callbacks_{};
    void* userData_ = nullptr;
    UnattendedBackend nobody_;
};

}  // namespace vellum::ui
