// Collects spans of several overlapping pieces (wide pen segments, round joins) and
// paints their union once, so raster operations such as R2_NOT touch each pixel once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/Paint.h"

namespace vellum::gdi {

class Raster;

class SpanBuffer {
public:
    void add(int32_t y, int32_t x0, int32_t x1) {
        if (x0 < x1) spans_.push_back(Span{y, x0, x1});
    }
    void paint(Raster& raster, const Paint& paint);

private:
    struct Span {
        int32_t y, x0, x1;
    };
    std::vector<Span> spans_;
};

}  // namespace vellum::gdi
