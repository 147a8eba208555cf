#include "view/SelectionMarks.h"

#include <algorithm>
#include <cstring>

namespace {

std::vector<uint32_t> copyOf(SurfaceView surface) {
    std::vector<uint32_t> pixels(static_cast<size_t>(surface.width) * surface.height);
    for (int32_t y = 0; y < surface.height; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * surface.width,
                    surface.pixels + static_cast<size_t>(y) * surface.stridePixels, static_cast<size_t>(surface.width) * 4);
    return pixels;
}

}  // namespace

std::vector<PixelRect> SelectionMarks::find(AnnotationLayer& layer, const ViewMapping& mapping) {
    const SurfaceView surface = layer.surface();
    if (!surface.pixels || layer.needsPaint()) return {};
    // Toggled twice they are back as they were. Comparing the two toggled states (not
    // the surface before) leaves out the annotations themselves, which the first drawing
    // puts in place when `mapping` is not the one the surface was painted with.
    layer.toggleSelectionMarks(mapping);
    const std::vector<uint32_t> once = copyOf(layer.surface());
    layer.toggleSelectionMarks(mapping);
    return differences(once, layer.surface());
}

std::vector<PixelRect> SelectionMarks::differences(const std::vector<uint32_t>& before, SurfaceView after) {
    std::vector<PixelRect> found;
    if (before.size() != static_cast<size_t>(after.width) * after.height) return found;
    const int32_t width = after.width;
    std::vector<bool> taken(before.size(), false);
    auto differs = [&](int32_t x, int32_t y) {
        const size_t i = static_cast<size_t>(y) * width + x;
        return !taken[i] && (before[i] & 0xFFFFFF) != (after.pixels[static_cast<size_t>(y) * after.stridePixels + x] & 0xFFFFFF);
    };
    for (int32_t y = 0; y < after.height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (!differs(x, y)) continue;
            // The widest run from here, then as many rows below as hold the same run.
            int32_t right = x + 1;
            while (right < width && differs(right, y)) ++right;
            int32_t bottom = y + 1;
            auto rowHolds = [&](int32_t row) {
                for (int32_t c = x; c < right; ++c)
                    if (!differs(c, row)) return false;
                return true;
            };
            while (bottom < after.height && rowHolds(bottom)) ++bottom;
            for (int32_t row = y; row < bottom; ++row)
                std::fill(taken.begin() + static_cast<ptrdiff_t>(row) * width + x,
                          taken.begin() + static_cast<ptrdiff_t>(row) * width + right, true);
            found.push_back({x, y, right, bottom});
            x = right - 1;
        }
    }
    return found;
}

std::optional<PixelRect> SelectionMarks::bounds(const std::vector<PixelRect>& marks) {
    if (marks.empty()) return std::nullopt;
    PixelRect all = marks.front();
    for (const PixelRect& mark : marks) {
        all.left = std::min(all.left, mark.left);
        all.top = std::min(all.top, mark.top);
        all.right = std::max(all.right, mark.right);
        all.bottom = std::max(all.bottom, mark.bottom);
    }
    return all;
}

bool SelectionMarks::inside(const std::vector<PixelRect>& marks, int32_t x, int32_t y) {
    // The library's hit test of a handle includes the square's right and bottom edge.
    return std::any_of(marks.begin(), marks.end(), [&](const PixelRect& mark) {
        return x >= mark.left && x <= mark.right && y >= mark.top && y <= mark.bottom;
    });
}
