#pragma once

namespace vellum {

// The library's module (its load address), set when the system loads the library. The
// dialog templates and bitmaps are compiled into the library, so it identifies the module
// rather than being needed to find them.
extern void* moduleInstance;

} // namespace vellum
