#pragma once
// Run-time loaded modules (dlopen), one reference each.
//
// A name without '/' is looked up beside the binary that holds this library
// (libvellum.so) first, then in $VELLUM_MODULE_PATH (':'-separated folders), then by the
// system's own search; beside the library and in the module path a file whose name
// differs only in case also matches. A name with '/' is used as given.
#include <string>

namespace vellum::kernel {

class Module {
public:
    Module() = default;  // no module loaded
    // Loads the module; an empty Module when it cannot be found or loaded.
    static Module load(const std::string& name);

    Module(Module&& other) noexcept;
    Module& operator=(Module&& other) noexcept;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module();

    bool loaded() const { return handle_ != nullptr; }
    explicit operator bool() const { return loaded(); }
    // The entry point of that name, null when missing (or no module is loaded).
    void* symbol(const char* name) const;
    template <class Function>
    Function function(const char* name) const { return reinterpret_cast<Function>(symbol(name)); }
    // The file the module was loaded from ("" when not loaded).
    const std::string& path() const { return path_; }
    // Drops this reference now.
    void reset();

    // References held by Module objects on the module loaded from that path.
    static int references(const std::string& path);
    // The folder of the binary that holds this library.
    static std::string libraryDirectory();

private:
    Module(void* handle, std::string path);
    void* handle_ = nullptr;
    std::string path_;
};

}  // namespace vellum::kernel
