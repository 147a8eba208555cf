// What the library does when the system loads it: keep the module instance and load the
// menu and dialog texts from the settings file by its bare name.
#include "frame/ModuleInstance.h"

#include "resources/SettingsIndex.h"
#include "resources/UiTexts.h"

#include <dlfcn.h>

namespace vellum {

void* moduleInstance = nullptr;

namespace {

// Runs when libvellum.so is loaded. The platform had further notifications (thread start
// and end, unload) that reloaded the texts again; this one has only the load, which is
// all that matters for the texts: the main menu reloads them each time it opens.
__attribute__((constructor)) void libraryLoaded()
{
    try {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&libraryLoaded), &info) != 0)
            moduleInstance = info.dli_fbase;
        LoadUiTexts(settings::fileName);
    } catch (...) {
        // The built-in default texts stay.
    }
}

} // namespace

} // namespace vellum
