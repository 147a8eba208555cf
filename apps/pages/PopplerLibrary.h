#pragma once
// The PDF page reader module (libvellum-poppler.so), loaded the first time a PDF is
// opened and kept for the rest of the run: the programs' other runs do not map poppler
// and the libraries under it. Found through the program's run path, beside libvellum.so
// (lib/ when installed, the library's folder in the build tree). The entry points are
// typed from the module's declarations, so that a changed signature fails to compile.
#include "DynamicLibrary.h"
#include "PopplerAbi.h"

#include <string>

class PopplerLibrary {
public:
    // The module, or nullptr with the loader's reason in `error`; a failed load is tried
    // again on the next call.
    static const PopplerLibrary* get(std::string& error);

    decltype(&vellum_poppler_open) open = nullptr;
    decltype(&vellum_poppler_close) close = nullptr;
    decltype(&vellum_poppler_page_count) pageCount = nullptr;
    decltype(&vellum_poppler_page_size) pageSize = nullptr;
    decltype(&vellum_poppler_draw_page) drawPage = nullptr;

private:
    PopplerLibrary() = default;
    DynamicLibrary library_;
};
