/*
 * Gives the objects under test what they look up in the current layer, so that a test can create,
 * paint and hit them by window pixel. SetUp fills the layer and then makes it current; tests
 * change the view in place and read the result from the window's surface. TearDown takes this
 * apart again and counts what is still alive. A derived fixture that overrides them must call
 * SetUp here first and TearDown here last.
 */
#pragma once
// A current layer without the frame: a small window with a scripted backend, a view
// mapping and a clip region, and a private settings directory. Every test ends with no
// live graphics object.
#include "backends/scripted/ScriptedBackend.h"
#include "objects/LayerContext.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/ui/Window.h"
#include "resources/UiTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace vellum::test {

class ObjectFixture : public ::testing::Test {
protected:
    static constexpr int32_t windowWidth = 200;
    static constexpr int32_t windowHeight = 150;

    void SetUp() override
    {
        // mkdtemp writes the final name into this array, so it must be writable and is copied only
        // afterwards.
        char pattern[] = "/tmp/vellum-objects-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        settingsDir_ = pattern;
        // The value is copied because the setenv below may invalidate the pointer.
        const char* previous = std::getenv("VELLUM_SYSTEM_DIR");
        if (previous)
            previousSystemDir_ = previous;
        setenv("VELLUM_SYSTEM_DIR", settingsDir_.c_str(), 1);
        UiTexts::instance().resetToDefaults();

        window_ = std::make_unique<ui::Window>(windowWidth, windowHeight, 0);
        backend_ = std::make_shared<ui::ScriptedBackend>();
        window_->setBackend(backend_);
        // Leaves no update pending, so that a test sees only what its own calls invalidate.
        window_->validate();
        layer_.window = window_.get();
        layer_.view = ViewMapping{};
        layer_.clipRegion = gdi::Region::rect(0, 0, windowWidth, windowHeight);
        scope_.emplace(layer_);
    }

    void TearDown() override
    {
        // The layer stops being current before its window goes. Region and window are released
        // here and not left to the destructor, because the count at the end runs before that.
        scope_.reset();
        layer_.clipRegion.reset();
        layer_.window = nullptr;
        // SetUp can stop at its assertion, and TearDown runs all the same, then without a window.
        if (window_)
            window_->setBackend(nullptr);
        window_.reset();
        backend_.reset();
        UiTexts::instance().resetToDefaults();
        if (previousSystemDir_)
            setenv("VELLUM_SYSTEM_DIR", previousSystemDir_->c_str(), 1);
        else
            unsetenv("VELLUM_SYSTEM_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(settingsDir_, ignored);
        EXPECT_EQ(gdi::liveObjects().total(), 0) << "a graphics object outlived the test";
    }

    // Writes the settings file of the private settings directory.
    void writeSettings(const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so an object created next
        // finds the whole text in the file.
        std::ofstream(settingsDir_ + "/wezo_txt.ini", std::ios::binary) << text;
    }

    void setView(double zoom, int32_t originX, int32_t originY, uint16_t offsetX, uint16_t offsetY)
    {
        layer_.view.zoom = zoom;
        layer_.view.originX = originX;
        layer_.view.originY = originY;
        layer_.view.offsetX = offsetX;
        layer_.view.offsetY = offsetY;
    }

    gdi::Bitmap& surface() { return window_->surface(); }

    // Pixels of the surface that differ from `color`.
    int countDifferent(gdi::ColorRef color) const
    {
        const gdi::Bitmap& s = window_->surface();
        int n = 0;
        for (int32_t y = 0; y < s.height(); ++y)
            for (int32_t x = 0; x < s.width(); ++x)
                n += s.pixel(x, y) != color;
        return n;
    }

    // A copy of the surface's pixels, for before/after comparisons.
    std::vector<gdi::ColorRef> snapshot() const
    {
        const gdi::Bitmap& s = window_->surface();
        std::vector<gdi::ColorRef> pixels;
        pixels.reserve(size_t(s.width()) * size_t(s.height()));
        for (int32_t y = 0; y < s.height(); ++y)
            for (int32_t x = 0; x < s.width(); ++x)
                pixels.push_back(s.pixel(x, y));
        return pixels;
    }

    std::string settingsDir_;
    // Holds no value if the variable was not set; TearDown then removes it instead of restoring
    // it.
    std::optional<std::string> previousSystemDir_;
    std::unique_ptr<ui::Window> window_;
    std::shared_ptr<ui::ScriptedBackend> backend_;
    LayerContext layer_;
    std::optional<ScopedCurrentLayer> scope_;
};

} // namespace vellum::test
