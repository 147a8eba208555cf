#pragma once

namespace vellum {

// The library's module (its load address), set when the system loads the library. The
// dialog templates and bitmaps are compiled into the library, so it identifies the module
// rather than being needed to find them. Kept here, below the annotation kinds, so that a
// kind can check it at construction.
extern void* moduleInstance;

} // namespace vellum
