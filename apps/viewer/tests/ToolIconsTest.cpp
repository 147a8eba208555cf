#include "ui/ToolIcons.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The stroke of each pictogram takes the ink it is given: light ink on a dark theme's
// toolbar shows light, where a fixed dark grey would vanish.
TEST(ToolIcons, StrokesAreDrawnInTheInkGiven) {
    const GdkRGBA inks[] = {{1, 1, 1, 1}, {0.2, 0.2, 0.2, 1}, {1, 0, 0, 1}};
    for (const GdkRGBA& ink : inks) {
        const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ToolIcons::kSize, ToolIcons::kSize), cairo_surface_destroy);
        {
            const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
            ToolIcons::paint(cr.get(), 1, ink);
        }
        cairo_surface_flush(surface.get());
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface.get()) +
                                                            12 * cairo_image_surface_get_stride(surface.get()));
        // A pixel of the rectangle's left edge (mostly covered; cairo's pixels are premultiplied).
        const uint32_t pixel = row[4];
        const double alpha = (pixel >> 24) / 255.0;
        EXPECT_GT(alpha, 0.75);
        EXPECT_NEAR(((pixel >> 16) & 0xFF) / 255.0, ink.red * alpha, 0.01);
        EXPECT_NEAR(((pixel >> 8) & 0xFF) / 255.0, ink.green * alpha, 0.01);
        EXPECT_NEAR((pixel & 0xFF) / 255.0, ink.blue * alpha, 0.01);
        EXPECT_EQ(row[12], 0u) << "inside the rectangle stays clear";
    }
}

}  // namespace
