#pragma once
// The stamp set that comes with the package (Approved, Received, Paid, ...): a stamp
// library in share/vellum/stamps beside the program's bin folder. A person without a
// stamp library of their own starts from it.
#include <string>

class BuiltinStamps {
public:
    // The built-in library: $VELLUM_BUILTIN_STAMPS when set, else the installation's, found
    // from the program's own folder (the build tree keeps a copy at the same relative place).
    static std::string path();
    // Copies the built-in library to `library` when no file is there yet (its folder is
    // made as needed); an existing library is never touched. True when `library` exists
    // afterwards.
    static bool startLibrary(const std::string& library);
};
