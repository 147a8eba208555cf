/*
 * Opens shared libraries with dlopen and counts, per path string, how many Module objects hold
 * each one. Loading tries the library's own folder, the folders of the environment list and then
 * the system's search, and the first success wins. The private constructor adds to the count and
 * reset takes one off before dlclose, so moving a Module hands its reference over without counting
 * it again.
 */
#include "platform/kernel/Module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/kernel/FileLookup.h"

namespace vellum::kernel {

namespace {
std::map<std::string, int>& referenceTable() {
    static std::map<std::string, int> table;
    return table;
}

void* openAt(const std::string& path) {
    if (!fileExists(path)) return nullptr;
    // RTLD_NOW makes a library with unresolved functions fail here, where the next folder can
    // still be tried, not at a later call.
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
}  // namespace

std::string Module::libraryDirectory() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&Module::libraryDirectory), &info) == 0 || !info.dli_fname) return {};
    // The main program's name comes as it was invoked (possibly relative): resolve it.
    using Resolved = std::unique_ptr<char, decltype(&std::free)>;
    std::string file = info.dli_fname;
    // realpath fails when the program was started by a bare name found through PATH; the link in
    // /proc then gives the file.
    if (const Resolved resolved{::realpath(info.dli_fname, nullptr), std::free}) {
        file = resolved.get();
    } else if (const Resolved self{::realpath("/proc/self/exe", nullptr), std::free}) {
        file = self.get();
    }
    const size_t slash = file.rfind('/');
    // The root keeps its slash: "/libx.so" gives "/", "/opt/app/libx.so" gives "/opt/app".
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash == 0 ? 1 : slash);
}

Module::Module(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {
    // Reads the member, because the parameter has been moved from.
    ++referenceTable()[path_];
}

Module Module::load(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) {
        void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        return handle ? Module(handle, name) : Module();
    }
    std::vector<std::string> folders{libraryDirectory()};
    if (const char* extra = std::getenv("VELLUM_MODULE_PATH")) {
        std::string_view list = extra;
        while (!list.empty()) {
            const size_t colon = list.find(':');
            // Empty items are skipped: "/a::/b" adds "/a" and "/b" only.
            if (colon != 0) folders.emplace_back(list.substr(0, colon));
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string path = findInDirectory(folder, name);
        if (void* handle = openAt(path)) return Module(handle, path);
    }
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);  // the system's search
    return handle ? Module(handle, name) : Module();
}

Module::Module(Module&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) {
    other.handle_ = nullptr;
    other.path_.clear();
}

Module& Module::operator=(Module&& other) noexcept {
    if (this != &other) {
        // Releases the old library before its handle is overwritten; without the self check this
        // would close the very handle being assigned.
        reset();
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        other.handle_ = nullptr;
        other.path_.clear();
    }
    return *this;
}

Module::~Module() { reset(); }

void Module::reset() {
    if (!handle_) return;
    auto& table = referenceTable();
    auto it = table.find(path_);
    if (it != table.end() && --it->second <= 0) table.erase(it);
    ::dlclose(handle_);
    handle_ = nullptr;
    path_.clear();
}

void* Module::symbol(const char* name) const {
    if (!handle_ || !name) return nullptr;
    // The address is usable only while the library stays loaded, so callers keep a Module alive as
    // long as they call through it.
    return ::dlsym(handle_, name);
}

int Module::references(const std::string& path) {
    const auto& table = referenceTable();
    const auto it = table.find(path);
    return it == table.end() ? 0 : it->second;
}

}  // namespace vellum::kernel
