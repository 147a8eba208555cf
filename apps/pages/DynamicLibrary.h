#pragma once
// A shared library opened at run time (dlopen), one reference, dropped with the object.
// A name without '/' is looked up as the loader looks up the program's own libraries:
// through the program's run path first (lib/ beside bin/ when installed, the libraries'
// build folders in the build tree), then the system's folders.
#include <string>

class DynamicLibrary {
public:
    DynamicLibrary() = default;  // nothing opened
    // Opens `name`; an empty object with the loader's reason in `error` when it cannot.
    static DynamicLibrary open(const char* name, std::string& error);

    DynamicLibrary(DynamicLibrary&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    explicit operator bool() const { return handle_ != nullptr; }
    // Sets `into` to the entry point `name`; false with the loader's reason in `error`
    // when the library lacks it.
    template <class Function>
    bool resolve(const char* name, Function& into, std::string& error) const {
        into = reinterpret_cast<Function>(symbol(name, error));
        return into != nullptr;
    }

private:
    explicit DynamicLibrary(void* handle) : handle_(handle) {}
    void* symbol(const char* name, std::string& error) const;
    void* handle_ = nullptr;
};
