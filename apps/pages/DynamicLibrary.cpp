#include "DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace {

std::string loaderReason() {
    const char* reason = ::dlerror();
    return reason ? reason : "no reason given";
}

struct HandleClose {
    void operator()(void* handle) const { ::dlclose(handle); }
};

// The folders the loader searches for the program's own libraries, its run path
// expanded ($ORIGIN), in the loader's order. A plain dlopen would search the run path of
// the code that calls it, which a sanitizer's interception of dlopen makes its own.
std::vector<std::string> programSearchPath() {
    const std::unique_ptr<void, HandleClose> program(::dlopen(nullptr, RTLD_NOW));
    Dl_serinfo size{};
    if (!program || ::dlinfo(program.get(), RTLD_DI_SERINFOSIZE, &size) != 0 || size.dls_size < sizeof(Dl_serinfo))
        return {};
    std::vector<std::max_align_t> storage(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
    info->dls_size = size.dls_size;
    info->dls_cnt = size.dls_cnt;
    if (::dlinfo(program.get(), RTLD_DI_SERINFO, info) != 0) return {};
    std::vector<std::string> folders;
    for (unsigned i = 0; i < info->dls_cnt; ++i)
        if (info->dls_serpath[i].dls_name && *info->dls_serpath[i].dls_name) folders.emplace_back(info->dls_serpath[i].dls_name);
    return folders;
}

}  // namespace

DynamicLibrary DynamicLibrary::open(const char* name, std::string& error) {
    for (const std::string& folder : programSearchPath()) {
        const std::string path = folder + "/" + name;
        if (::access(path.c_str(), F_OK) != 0) continue;
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return DynamicLibrary(handle);
    }
    // Not in those folders: the loader's cache and default folders, and its reason.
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
