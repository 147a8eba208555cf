/*
 * Finds the packaged stamp file, trying an environment override, then a path relative to the
 * running executable, then a fixed path set at build time. Starting a library copies that file
 * into place and judges success by whether the target exists at the end.
 */
#include "BuiltinStamps.h"

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

#ifndef VELLUM_STAMPS_FROM_BINDIR
#define VELLUM_STAMPS_FROM_BINDIR "../share/vellum/stamps/stamps.txt"
#endif
#ifndef VELLUM_STAMPS_FILE
#define VELLUM_STAMPS_FILE "/usr/local/share/vellum/stamps/stamps.txt"
#endif

std::string BuiltinStamps::path() {
    if (const char* given = std::getenv("VELLUM_BUILTIN_STAMPS"); given && *given) return given;
    std::vector<char> program(4096);
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size() - 1);
    // A result that fills the buffer may have been cut short, so it counts as a failure.
    if (length <= 0 || static_cast<size_t>(length) >= program.size() - 1) return VELLUM_STAMPS_FILE;
    const std::string self(program.data(), static_cast<size_t>(length));
    // The slash is kept: /opt/bin/viewer gives /opt/bin/ followed by the relative path.
    const std::string beside = self.substr(0, self.rfind('/') + 1) + VELLUM_STAMPS_FROM_BINDIR;
    return g_file_test(beside.c_str(), G_FILE_TEST_IS_REGULAR) ? beside : VELLUM_STAMPS_FILE;
}

bool BuiltinStamps::startLibrary(const std::string& library) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(library, error)) return true;
    const std::string builtin = path();
    if (!fs::is_regular_file(builtin, error)) return false;
    const fs::path folder = fs::path(library).parent_path();
    if (!folder.empty()) fs::create_directories(folder, error);
    // Without overwrite the copy creates its target exclusively: a library that appeared
    // meanwhile (another viewer starting) is kept as it is.
    fs::copy_file(builtin, library, fs::copy_options::none, error);
    // Errors from the steps above are not examined; this check also accepts a library another
    // process made.
    return fs::exists(library, error);
}
