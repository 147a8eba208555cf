#pragma once
// Decoding TIFF pictures from memory with libtiff: every compression libtiff reads
// (uncompressed, LZW, PackBits, CCITT G3 and G4, JPEG, Deflate, ...), one directory.
#include <cstddef>
#include <cstdint>

namespace vellum::pictures {

struct DecodedTiff {
    void* bitmap = nullptr;  // made by the library's services; null on failure
    void* palette = nullptr; // the colour map of a palette picture, else null
};

// Directory `page` (0: the first) of the TIFF in `bytes`; no bitmap for a damaged file,
// a missing directory or a picture beyond the limits (refused from its tags, before any
// strip or tile is decoded).
DecodedTiff decodeTiff(const unsigned char* bytes, size_t size, int32_t page);

} // namespace vellum::pictures
