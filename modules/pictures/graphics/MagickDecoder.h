#pragma once
// Decoding BMP, GIF, JPEG, PCD, PCX and PNG pictures from memory with GraphicsMagick.
#include <cstddef>
#include <cstdint>

namespace vellum::pictures {

struct DecodedPicture {
    void* bitmap = nullptr;  // made by the library's services; null on failure
    void* palette = nullptr; // the colour map of a palette picture, else null
};

// Once per process: starts GraphicsMagick with the picture limits of the services as its
// own resource limits and a single worker thread.
void startMagick();

// The picture in `bytes`, when they begin as one of the six formats does; anything else
// (another format GraphicsMagick would also read, a damaged file, a picture beyond the
// limits) gives no bitmap. `frame` is the frame of a multi-frame picture (0: the first).
DecodedPicture decodeWithMagick(const unsigned char* bytes, size_t size, int32_t frame);

} // namespace vellum::pictures
