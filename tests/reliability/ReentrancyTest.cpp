// The host may call back into the library while a modal loop runs for an annotation (from
// its own UI backend, or from a message it handles meanwhile). Each row below opens one
// modal path of a rectangle and, from inside it, makes one re-entrant call; the person then
// confirms. An annotation that left its table meanwhile must take no result (and under the
// address sanitizer nothing may touch freed memory); one that remains takes it.
//
// Kinds that bring dialogs, choosers or menus of their own add their paths to modalPaths.
#include "backends/scripted/ScriptedBackend.h"
#include "frame/LayerRegistry.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/ui/HostHandles.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/Window.h"

#include <vellum/annotation.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vellum {
namespace {

constexpr int32_t key = 16;
const std::string original = "[RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF";
const std::string container = "        94         25\n"
                              " 0         47         47\n"
                              "44 [RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF\n";

// The scripted backend, making the re-entrant call as the modal loop starts.
class ReenteringBackend : public ui::ScriptedBackend {
public:
    using ScriptedBackend::chooseColor; // the script step
    std::function<void()> reenter;

    uint32_t trackPopupMenu(const ui::PopupMenu& menu, const ui::MenuRequest& request) override
    {
        fire();
        return ScriptedBackend::trackPopupMenu(menu, request);
    }
    void runDialog(ui::Dialog& dialog) override
    {
        fire();
        ScriptedBackend::runDialog(dialog);
    }
    bool chooseColor(ui::ColorChoice& choice) override
    {
        fire();
        return ScriptedBackend::chooseColor(choice);
    }

private:
    void fire()
    {
        if (auto call = std::exchange(reenter, nullptr))
            call();
    }
};

struct Host {
    VellumWindow* window = nullptr;
    std::shared_ptr<ReenteringBackend> backend;
    std::string file;
};

// One modal path: opens it on the selected rectangle with the person confirming, and
// names the record the rectangle has when the result is taken.
struct ModalPath {
    const char* name;
    std::function<void(Host&)> run;
    const char* changed;
};

void selectTheRectangle()
{
    MouseMon(key, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(10, 50));
    MouseMon(key, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(10, 50));
}

void deliverPostedCommands(Host& host)
{
    uint32_t command = 0;
    while (vellum_window_next_command(host.window, &command))
        MenuMsg(key, command);
}

const std::vector<ModalPath> modalPaths = {
    {"LineStyleDialog", [](Host& h) { h.backend->setText(202, "7").press(1); MenuMsg(key, 510); },
     "[RECTANGLE] 10 20 100 60 7 0 1 100 0 FFFFFF"},
    {"FillStyleDialog", [](Host& h) { h.backend->select(203, 1).press(1); MenuMsg(key, 511); },
     "[RECTANGLE] 10 20 100 60 2 0 2 100 0 FFFFFF"},
    {"ForegroundColour", [](Host& h) { h.backend->chooseColor(0x123456); MenuMsg(key, 512); },
     "[RECTANGLE] 10 20 100 60 2 0 1 100 123456 FFFFFF"},
    {"BackgroundColour", [](Host& h) { h.backend->chooseColor(0x123456); MenuMsg(key, 513); },
     "[RECTANGLE] 10 20 100 60 2 0 1 100 0 123456"},
    {"ContextMenuThenColour", [](Host& h) {
         h.backend->chooseCommand(512).chooseColor(0x123456);
         MouseMon(key, VELLUM_WM_RBUTTONDOWN, 0, VELLUM_MAKE_POSITION(10, 50));
         deliverPostedCommands(h);
     },
     "[RECTANGLE] 10 20 100 60 2 0 1 100 123456 FFFFFF"},
};

// One re-entrant call and what the layer holds afterwards when the modal path's result is
// dropped: "" for no annotation, else the record. `removes` tells whether the rectangle the
// path was opened for has left its table.
struct ReentrantCall {
    const char* name;
    std::function<void(Host&)> call;
    bool removes;
};

const std::vector<ReentrantCall> reentrantCalls = {
    {"ClearAnnotation", [](Host&) { ClearAnnotation(key); }, true},
    {"DestroyAnnotation", [](Host&) { DestroyAnnotation(key); }, true},
    {"DeleteByIndex", [](Host&) { DeleteByIndex(key, 0); }, true},
    {"StreamLoadAnnotation", [](Host&) { StreamLoadAnnotation(key, 0, container.c_str()); }, true},
    {"LoadAnnotation", [](Host& h) { LoadAnnotation(key, 0, h.file.c_str()); }, true},
    {"InitAnnotationOnTheSameKey", [](Host& h) { InitAnnotation(key, h.window, 0, nullptr, 0, ""); }, true},
    {"MenuDelete", [](Host&) { MenuMsg(key, VELLUM_CMD_DELETE); }, true},
    // The rectangle stays (reordered, saved): the result is taken.
    {"MenuBringToFront", [](Host&) { MenuMsg(key, VELLUM_CMD_BRING_TO_FRONT); }, false},
    {"StreamSaveAnnotation", [](Host&) {
         char* saved = nullptr;
         StreamSaveAnnotation(key, 1, &saved);
         std::free(saved);
     },
     false},
};

// The record of page 0 as the layer would save it now; "" for no layer or no annotation.
std::string savedRecord()
{
    if (IsAnnotation(key) == 0)
        return "";
    char* saved = nullptr;
    StreamSaveAnnotation(key, 0, &saved);
    std::string text = saved ? saved : "";
    std::free(saved);
    const size_t bracket = text.find('[');
    if (bracket == std::string::npos)
        return "";
    return text.substr(bracket, text.find('\n', bracket) - bracket);
}

class Reentrancy : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {
protected:
    void SetUp() override
    {
        LayerRegistry::instance().releaseAll();
        host.window = vellum_window_create(300, 200, 0);
        host.backend = std::make_shared<ReenteringBackend>();
        ui::windowFromHandle(host.window)->setBackend(host.backend);
        host.file = (std::filesystem::temp_directory_path() / ("vellum-reentrancy-" + std::to_string(::getpid()) + ".ann")).string();
        std::ofstream(host.file, std::ios::binary) << container;
        InitAnnotation(key, host.window, 0, nullptr, 0, "");
        ASSERT_EQ(StreamLoadAnnotation(key, 0, container.c_str()), 1);
        selectTheRectangle();
    }
    void TearDown() override
    {
        DestroyAnnotation(key);
        LayerRegistry::instance().releaseAll();
        vellum_window_destroy(host.window);
        std::filesystem::remove(host.file);
        EXPECT_EQ(gdi::liveObjects().total(), 0) << "graphics objects leaked";
    }
    Host host;
};

TEST_P(Reentrancy, ARemovedAnnotationTakesNoResult)
{
    const ModalPath& path = modalPaths[std::get<0>(GetParam())];
    const ReentrantCall& call = reentrantCalls[std::get<1>(GetParam())];
    host.backend->reenter = [&] { call.call(host); };
    path.run(host);
    EXPECT_FALSE(host.backend->reenter) << "the modal path never ran";
    host.backend->clearSteps();

    std::string expected = call.removes ? "" : path.changed;
    if (call.removes && std::string(call.name).find("Load") != std::string::npos)
        expected = original; // the page loaded over it keeps its own style
    EXPECT_EQ(savedRecord(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryModalPathByEveryCall, Reentrancy,
    ::testing::Combine(::testing::Range<size_t>(0, modalPaths.size()), ::testing::Range<size_t>(0, reentrantCalls.size())),
    [](const ::testing::TestParamInfo<Reentrancy::ParamType>& info) {
        return std::string(modalPaths[std::get<0>(info.param)].name) + "_" + reentrantCalls[std::get<1>(info.param)].name;
    });

} // namespace
} // namespace vellum
