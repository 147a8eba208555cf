#include "resources/ModuleInstance.h"

#include <dlfcn.h>

namespace vellum {

void* moduleInstance = nullptr;

namespace {

// Runs when the module holding this code is loaded: libvellum.so, or a program linking the
// subsystems statically.
__attribute__((constructor)) void keepModuleInstance()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&keepModuleInstance), &info) != 0)
        moduleInstance = info.dli_fbase;
}

} // namespace

} // namespace vellum
