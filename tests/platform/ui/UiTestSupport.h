/*
 * Lets window and dialog tests run with nobody at the screen. A scripted backend answers the
 * window, a procedure made of lambdas logs the dialog commands, and two builders fill templates
 * with fixed geometry. Once a test body is done, the fixture checks that nothing it created is
 * still alive.
 */
#pragma once
// Shared pieces of the window and dialog tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/scripted/ScriptedBackend.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"

// Every test ends with no live graphics object and no live menu.
class UiTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone but before fixture members are destroyed, so a
    // graphics object or menu kept as a member would count as leaked.
    void TearDown() override {
        EXPECT_EQ(vellum::gdi::liveObjects().total(), 0) << "graphics objects leaked";
        EXPECT_EQ(vellum::ui::PopupMenu::liveCount(), 0) << "menus leaked";
    }
};

// A window answered by its own scripted backend.
struct ScriptedWindow {
    ScriptedWindow(int32_t w = 200, int32_t h = 100, int32_t frame = 4)
        : window(w, h, frame), script(std::make_shared<vellum::ui::ScriptedBackend>()) {
        window.setBackend(script);
    }
    vellum::ui::Window window;
    std::shared_ptr<vellum::ui::ScriptedBackend> script;
};

// A dialog procedure made of lambdas that logs every command it gets.
struct LoggingProcedure : vellum::ui::DialogProcedure {
    std::function<void(vellum::ui::Dialog&)> init;
    std::function<void(vellum::ui::Dialog&, int32_t, int32_t)> command;
    bool endOnCancel = true;
    std::vector<std::pair<int32_t, int32_t>> log;

    void onInit(vellum::ui::Dialog& d) override {
        if (init) init(d);
    }
    void onCommand(vellum::ui::Dialog& d, int32_t id, int32_t code) override {
        // Logged before the handler runs, so the entry is there even if the handler ends the
        // dialog.
        log.emplace_back(id, code);
        if (command) command(d, id, code);
        // The handler may already have ended the dialog with its own result; the ended() check
        // keeps Cancel from ending it a second time.
        if (!d.ended() && id == vellum::ui::IDCANCEL && endOnCancel) d.endDialog(vellum::ui::IDCANCEL);
    }
};

inline vellum::ui::ControlTemplate control(int32_t id, vellum::ui::ControlClass cls, std::string text, uint32_t style = 0) {
    vellum::ui::ControlTemplate c;
    c.id = id, c.cls = cls, c.text = std::move(text), c.style = style;
    // Controls share one box, so tests tell them apart by id and not by position.
    c.x = 4, c.y = 4, c.cx = 50, c.cy = 14;
    return c;
}

inline vellum::ui::DialogTemplate dialogTemplate(std::string name, std::string caption,
                                                 std::vector<vellum::ui::ControlTemplate> controls) {
    vellum::ui::DialogTemplate t;
    t.name = std::move(name), t.caption = std::move(caption), t.fontName = "MS Sans Serif", t.fontPoints = 8;
    t.x = 50, t.y = 50, t.cx = 240, t.cy = 47;
    t.controls = std::move(controls);
    return t;
}
