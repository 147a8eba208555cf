/*
 * Lets the frame tests drive layers, commands, painting and mouse input without a real screen.
 * FrameTest empties the process-wide registry and opens a window; makeLayer ties a new layer to
 * that window, and addProbe puts a logging annotation into the layer's table. The probes of a test
 * write to one shared log, so a test can compare the order of calls across annotations. TearDown
 * has to release the layers before the windows, since a layer keeps a plain pointer to its window.
 */
#pragma once
// Fixtures of the frame tests: a scripted window, a settings directory of the test's own,
// probe annotations that log what the frame asks of them, and a clean registry.
#include "backends/scripted/ScriptedBackend.h"
#include "frame/LayerRegistry.h"
#include "objects/AObject.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/Window.h"
#include "resources/UiTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vellum::test {

using CallLog = std::vector<std::string>;

// An annotation that logs the interface calls it receives ("name.Operation") and answers
// hit tests from a window rectangle of its own.
class ProbeObject : public AObject {
public:
    // The log is kept by reference and has to outlive the probe. Without a hit area the rectangle
    // is all zeros, and inside() then passes a right edge of -1, which lies left of its left edge.
    ProbeObject(std::string name, CallLog& log, gdi::Rect hitArea = {}) : name_(std::move(name)), log_(log), hit_(hitArea) {}

    void Invalidate(int32_t) override { note("Invalidate"); }
    // Ignores the device context it is given and opens one on the window of the current layer, so
    // a test may pass null. With paintArea set, a layer has to be current.
    void Paint(gdi::DeviceContext*) override
    {
        note("Paint");
        if (paintArea && currentLayer().window) {
            ui::WindowDC dc(*currentLayer().window);
            dc.get().fillRect(*paintArea, gdi::Brush::solid(paintColor));
        }
    }
    void PaintToBitmap(gdi::Bitmap&) override { note("PaintToBitmap"); }
    // BeginCreate and EndCreate set the inherited flags as well as logging, so state is left
    // behind on the annotation just as the log is.
    void BeginCreate(int32_t, int32_t) override { creating = 1; note("BeginCreate"); }
    void DragCreate(int32_t x, int32_t y) override
    {
        last = {x, y};
        note("DragCreate");
    }
    void EndCreate(int32_t, int32_t) override { complete = 1; note("EndCreate"); }
    void BeginMove(int32_t, int32_t) override { note("BeginMove"); }
    void DragMove(int32_t, int32_t) override { note("DragMove"); }
    void EndMove(int32_t, int32_t) override { note("EndMove"); }
    void BeginResize(int32_t, int32_t, int32_t handle) override { note("BeginResize" + std::to_string(handle)); }
    void DragResize(int32_t, int32_t) override { note("DragResize"); }
    void EndResize(int32_t, int32_t) override { note("EndResize"); }
    // Hit tests answer without logging, so expected logs list actions and not the searches that
    // led to them.
    int32_t HitTest(int32_t x, int32_t y) override { return inside(x, y); }
    int32_t HitBody(int32_t x, int32_t y) override { return inside(x, y); }
    void ShowContextMenu(int32_t, int32_t) override { note("ShowContextMenu"); }
    void OnCommand(uint32_t command) override { note("OnCommand" + std::to_string(command)); }
    void DrawNodes() override { note("DrawNodes"); }
    void ShowNodeMenu(int32_t, int32_t, int32_t onNode) override { note("ShowNodeMenu" + std::to_string(onNode)); }
    int32_t HitNode(int32_t x, int32_t y) override { return PointInRect(x, y, node) ? 1 : 0; }
    int32_t HitSegment(int32_t, int32_t) override { return 0; }
    void BeginNodeDrag(int32_t, int32_t) override { note("BeginNodeDrag"); }
    void DragNode(int32_t, int32_t) override { note("DragNode"); }
    void EndNodeDrag(int32_t, int32_t) override { note("EndNodeDrag"); }

    // One handle box (document units) whose square is hit around its centre.
    void giveHandle(gdi::Rect box)
    {
        // The first box is reported as handle 1, not 0: the mouse tests expect "BeginResize1" for
        // it.
        handleCount = 1;
        handles[0] = box;
    }

    gdi::Rect node{-100, -100, -100, -100}; // window rectangle that HitNode answers for
    std::optional<gdi::Rect> paintArea;     // Paint fills it on the window, when set
    gdi::ColorRef paintColor = 0;
    gdi::Point last{-1, -1};                // pointer of the last DragCreate

private:
    // Right and bottom are passed less one: an area of {0, 0, 50, 50} goes in as 0, 0, 49, 49.
    int32_t inside(int32_t x, int32_t y) const { return PointInRect(x, y, hit_.left, hit_.top, hit_.right - 1, hit_.bottom - 1) ? 1 : 0; }
    void note(const std::string& what) { log_.push_back(name_ + "." + what); }

    std::string name_;
    CallLog& log_;
    gdi::Rect hit_;
};

// A settings directory of the test's own (VELLUM_SYSTEM_DIR), removed afterwards.
class TemporarySettings {
public:
    TemporarySettings()
    {
        const char* previous = std::getenv("VELLUM_SYSTEM_DIR");
        // Copied at once, because setenv may invalidate the pointer that getenv returned. The flag
        // keeps an unset variable apart from an empty one, so that the destructor can restore
        // either.
        previous_ = previous ? previous : "";
        hadPrevious_ = previous != nullptr;
        // The process id separates test programs running side by side, the counter separates
        // several objects within one process.
        dir_ = std::filesystem::temp_directory_path()
            / ("vellum-frame-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
        ::setenv("VELLUM_SYSTEM_DIR", dir_.c_str(), 1);
    }
    ~TemporarySettings()
    {
        // The overload with an error code does not throw on a failed removal, which would end the
        // program from within a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        if (hadPrevious_)
            ::setenv("VELLUM_SYSTEM_DIR", previous_.c_str(), 1);
        else
            ::unsetenv("VELLUM_SYSTEM_DIR");
    }
    // Replaces the whole file on each call. The stream is a temporary, so it is flushed and closed
    // by the end of the statement and the next line of the test can read the file.
    void write(const std::string& contents) const { std::ofstream(dir_ / "wezo_txt.ini") << contents; }

private:
    static int& counter()
    {
        static int value = 0;
        return value;
    }
    std::filesystem::path dir_;
    std::string previous_;
    bool hadPrevious_ = false;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LayerRegistry::instance().releaseAll();
        window = std::make_unique<ui::Window>(500, 400, 0);
        window->setBackend(backend);
    }

    void TearDown() override
    {
        // Layers go first, while the windows they point to still exist. The leak count comes last,
        // when neither can hold a graphics object any more.
        LayerRegistry::instance().releaseAll();
        window.reset();
        other.reset();
        // The texts are shared by the whole process; without this, what one test loaded from its
        // settings file would reach the next.
        UiTexts::instance().resetToDefaults();
        EXPECT_EQ(gdi::liveObjects().total(), 0) << "graphics objects leaked";
    }

    // A live layer drawing on `on` (the fixture's window by default).
    std::shared_ptr<LayerState> makeLayer(int32_t key, ui::Window* on = nullptr)
    {
        std::shared_ptr<LayerState> state = LayerRegistry::instance().create(key);
        // Null when the registry refuses the key, for example with every slot taken; it is passed
        // on for the caller to check.
        if (state)
            state->context.window = on ? on : window.get();
        return state;
    }

    ProbeObject& addProbe(LayerState& layer, const std::string& name, gdi::Rect hitArea = {},
                          AnnotationKind kind = AnnotationKind::Rectangle)
    {
        auto probe = std::make_unique<ProbeObject>(name, log, hitArea);
        // Taken before the move empties the pointer. The reference holds as long as the entry
        // stays in the table, so the table needs room for it.
        ProbeObject& ref = *probe;
        layer.table.add(std::move(probe), kind);
        return ref;
    }

    // Packs a pointer position as a mouse message carries it: x in the low 16 bits, y in the high
    // 16. A negative value wraps, so (-3, -2) becomes 0xFFFEFFFD.
    static uint32_t position(int32_t x, int32_t y) { return (uint32_t(uint16_t(x))) | (uint32_t(uint16_t(y)) << 16); }

    TemporarySettings settings;
    std::shared_ptr<ui::ScriptedBackend> backend = std::make_shared<ui::ScriptedBackend>();
    std::unique_ptr<ui::Window> window;
    std::unique_ptr<ui::Window> other;
    CallLog log;
};

} // namespace vellum::test
