// What the library does when the system loads it: load the menu and dialog texts from the
// settings file by its bare name (the module instance is kept by resources/ModuleInstance).
#include "resources/SettingsIndex.h"
#include "resources/UiTexts.h"

namespace vellum {

namespace {

// Runs when libvellum.so is loaded. The platform had further notifications (thread start
// and end, unload) that reloaded the texts again; this one has only the load, which is
// all that matters for the texts: the main menu reloads them each time it opens.
__attribute__((constructor)) void libraryLoaded()
{
    try {
        LoadUiTexts(settings::fileName);
    } catch (...) {
        // The built-in default texts stay.
    }
}

} // namespace

} // namespace vellum
