#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vellum {

// The decoded pictures that the annotations of one layer hold (images and image stamps),
// each counted once however many annotations share it, and bounded: a picture that
// would take the layer past maxBytes is refused, so that a page of many large pictures
// cannot take the host's memory.
class PictureBudget {
public:
    static constexpr int64_t defaultMaxBytes = int64_t(1) << 30; // twice the largest picture

    // One more holder of the picture `id` of `bytes`; false (nothing held) when the
    // picture is not held yet and would take the total past the bound.
    bool hold(const void* id, int64_t bytes);
    // One holder fewer; the picture's bytes go with its last holder.
    void release(const void* id);

    int64_t total() const { return total_; }
    int64_t maxBytes() const { return maxBytes_; }
    void setMaxBytes(int64_t bytes) { maxBytes_ = bytes; }

private:
    struct Held {
        const void* id;
        int64_t bytes;
        int32_t holders;
    };
    std::vector<Held> held_;
    int64_t total_ = 0;
    int64_t maxBytes_ = defaultMaxBytes;
};

} // namespace vellum
