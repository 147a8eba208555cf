/*
 * Answers requests when nobody is there, and holds the process-wide default backend: the installed
 * one if set, otherwise a built-in UnattendedBackend.
 */
#include "platform/ui/UiBackend.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

namespace vellum::ui {

namespace {
std::shared_ptr<UiBackend>& installedDefault() {
    static std::shared_ptr<UiBackend> backend;
    return backend;
}

UnattendedBackend& builtInDefault() {
    static UnattendedBackend backend;
    return backend;
}
}  // namespace

uint32_t UnattendedBackend::trackPopupMenu(const PopupMenu&, const MenuRequest&) { return 0; }

void UnattendedBackend::runDialog(Dialog& dialog) { closeUnattended(dialog); }

int32_t UnattendedBackend::messageBox(const MessageBoxRequest& request) { return unattendedAnswer(request.flags); }

bool UnattendedBackend::chooseColor(ColorChoice&) { return false; }

bool UnattendedBackend::chooseFont(FontChoice&) { return false; }

bool UnattendedBackend::chooseFile(FileChoice&, bool) { return false; }

bool UnattendedBackend::closeUnattended(Dialog& dialog) {
    if (dialog.ended()) return false;
    // The dialog first gets the chance to end itself; only one still running after this is ended
    // by force, which gives true.
    dialog.personCloses();
    if (dialog.ended()) return false;
    dialog.endDialog(IDCANCEL);
    return true;
}

// The reference does not keep an installed backend alive: replacing it may destroy it unless
// someone else shares it.
UiBackend& defaultBackend() {
    auto& installed = installedDefault();
    return installed ? *installed : builtInDefault();
}

// Null while the built-in backend answers; passing that null back to setDefaultBackend restores
// the same state.
std::shared_ptr<UiBackend> defaultBackendShared() { return installedDefault(); }

void setDefaultBackend(std::shared_ptr<UiBackend> backend) { installedDefault() = std::move(backend); }

}  // namespace vellum::ui
