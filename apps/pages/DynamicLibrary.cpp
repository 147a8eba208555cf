#include "DynamicLibrary.h"

#include <dlfcn.h>

namespace {

std::string loaderReason() {
    const char* reason = ::dlerror();
    return reason ? reason : "no reason given";
}

}  // namespace

DynamicLibrary DynamicLibrary::open(const char* name, std::string& error) {
    void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) error = loaderReason();
    return DynamicLibrary(handle);
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        if (handle_) ::dlclose(handle_);
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_) ::dlclose(handle_);
}

void* DynamicLibrary::symbol(const char* name, std::string& error) const {
    if (!handle_) {
        error = "no library is open";
        return nullptr;
    }
    ::dlerror();
    void* found = ::dlsym(handle_, name);
    if (!found) error = loaderReason();
    return found;
}
