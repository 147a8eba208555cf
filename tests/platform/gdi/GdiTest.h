// Fixture for graphics tests: a small 32-bit surface with a DC on it, helpers that read
// pixels as pictures, and a check that nothing leaked.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/LiveObjects.h"

namespace vellum::gdi::test {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;

class GdiTest : public ::testing::Test {
protected:
    void TearDown() override {
        dc_.reset();
        surface_.reset();
        LiveObjectCounts c = liveObjects();
        EXPECT_EQ(c.total(), 0) << "pens " << c.pens << " brushes " << c.brushes << " fonts " << c.fonts
                                << " regions " << c.regions << " bitmaps " << c.bitmaps << " palettes " << c.palettes
                                << " DCs " << c.deviceContexts;
    }

    // A white w x h surface and a DC drawing on it.
    DeviceContext& canvas(int32_t w, int32_t h, int bpp = 32) {
        dc_.reset();
        surface_ = std::make_unique<Bitmap>(w, h, bpp);
        surface_->fill(kWhite);
        dc_ = std::make_unique<DeviceContext>(*surface_);
        return *dc_;
    }
    Bitmap& surface() { return *surface_; }

    // The surface as rows of characters: '.' white, '#' black, 'o' any other colour.
    static std::string picture(const Bitmap& b) {
        std::string s;
        for (int32_t y = 0; y < b.height(); ++y) {
            for (int32_t x = 0; x < b.width(); ++x) {
                ColorRef c = b.pixel(x, y);
                s += c == kWhite ? '.' : c == kBlack ? '#' : 'o';
            }
            s += '\n';
        }
        return s;
    }
    std::string picture() const { return picture(*surface_); }

    // Every pixel, row by row: what a fast path and the general path must agree on.
    static std::vector<ColorRef> pixels(const Bitmap& b) {
        std::vector<ColorRef> all;
        all.reserve(size_t(b.width()) * size_t(b.height()));
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x) all.push_back(b.pixel(x, y));
        return all;
    }

    // Every pixel a colour from the generator, row by row: the seeded scenes of the fast
    // path tests start from such bitmaps.
    static void fillWithNoise(Bitmap& b, std::mt19937& rng) {
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x) b.setPixel(x, y, rng() & 0xFFFFFF);
    }

    // Joins rows written one per string.
    static std::string rows(std::initializer_list<const char*> lines) {
        std::string s;
        for (const char* l : lines) s += std::string(l) + '\n';
        return s;
    }

    int count(ColorRef color) const {
        int n = 0;
        for (int32_t y = 0; y < surface_->height(); ++y)
            for (int32_t x = 0; x < surface_->width(); ++x) n += surface_->pixel(x, y) == color;
        return n;
    }

    // Bounding box of pixels that are not white; empty when none.
    Rect inkBounds() const {
        Rect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int32_t y = 0; y < surface_->height(); ++y)
            for (int32_t x = 0; x < surface_->width(); ++x)
                if (surface_->pixel(x, y) != kWhite) {
                    r.left = std::min(r.left, x), r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
                }
        return r.left == INT32_MAX ? Rect{} : r;
    }

private:
    std::unique_ptr<Bitmap> surface_;
    std::unique_ptr<DeviceContext> dc_;
};

}  // namespace vellum::gdi::test
