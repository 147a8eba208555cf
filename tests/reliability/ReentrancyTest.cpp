// The host may call back into the library while a modal loop runs for an annotation (from
// its own UI backend, or from a message it handles meanwhile). Each row below opens one
// modal path of a rectangle, a stamp or an image and, from inside it, makes one re-entrant
// call; the person then confirms. An annotation that left its table meanwhile must take no
// result (and under the address sanitizer nothing may touch freed memory); one that
// remains takes it.
//
// Kinds that bring dialogs, choosers or menus of their own add their paths to modalPaths.
#include "backends/scripted/ScriptedBackend.h"
#include "frame/LayerRegistry.h"
#include "objects/AObject.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/kernel/TextMode.h"
#include "platform/ui/HostHandles.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/Window.h"
#include "resources/DialogTemplates.h"
#include "stamps/AImage.h"
#include "stamps/AStamp.h"
#include "stamps/GraphicsBridge.h"

#include <vellum/annotation.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vellum {
namespace {

constexpr int32_t key = 16;

// A container of page 0 holding one record.
std::string containerOf(const std::string& record)
{
    const std::string line = record + "\n";
    const std::string block = std::to_string(line.size()) + " " + line;
    char header[64];
    std::snprintf(header, sizeof header, "%10zu %10d\n%2d %10d %10zu\n", 47 + block.size(), 25, 0, 47, block.size());
    return header + block;
}

const std::string rectangle = "[RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF";
// The stamp OLD as stored (its text comes from the library) and as saved.
const std::string storedStamp = "[STAMP] 10 20 \aOLD\a";
const std::string oldStamp = "[STAMP] 10 20 \aOLD\aOld";
const std::string textStampFont = "\aTimes New Roman\a0 -13 0 0 0 400 0 0 0 0 3 2 1 18\n";
const std::string stampLibrary = "2\n1 NEW\aNew" + textStampFont + "1 OLD\aOld" + textStampFont;

// The scripted backend, making the re-entrant call as the modal loop named `at` starts:
// a dialog by its template name, "file" for the open-file chooser, "" for the first loop
// of any kind. Just before the call it keeps the annotation the loop runs for (the top of
// the table) and its record, so that the test can look at it after it was removed.
class ReenteringBackend : public ui::ScriptedBackend {
public:
    using ScriptedBackend::chooseColor; // the script step
    std::function<void()> reenter;
    std::string at;
    std::shared_ptr<AObject> target;
    std::string targetRecord;
    int32_t targetIndex = -1;

    uint32_t trackPopupMenu(const ui::PopupMenu& menu, const ui::MenuRequest& request) override
    {
        fire("");
        return ScriptedBackend::trackPopupMenu(menu, request);
    }
    void runDialog(ui::Dialog& dialog) override
    {
        fire(dialog.dialogTemplate().name);
        ScriptedBackend::runDialog(dialog);
    }
    bool chooseColor(ui::ColorChoice& choice) override
    {
        fire("");
        return ScriptedBackend::chooseColor(choice);
    }
    bool chooseFile(ui::FileChoice& choice, bool save) override
    {
        fire("file");
        return ScriptedBackend::chooseFile(choice, save);
    }

private:
    void fire(const std::string& loop)
    {
        if (!reenter || (!at.empty() && loop != at))
            return;
        if (const std::shared_ptr<LayerState> layer = LayerRegistry::instance().find(key); layer && !layer->table.empty()) {
            target = layer->table.top().object;
            targetIndex = layer->table.top().index;
            targetRecord = target->ToRecord();
        }
        std::exchange(reenter, nullptr)();
    }
};

struct Host {
    VellumWindow* window = nullptr;
    std::shared_ptr<ReenteringBackend> backend;
    std::filesystem::path folder;
    std::string file;      // the path's container, for LoadAnnotation
    std::string container; // the same, for StreamLoadAnnotation
    std::string library;   // the stamp library file
    std::string picture;   // a picture that the readable reader modules read
};

// One modal path: `prepare` readies the layer after `record` was loaded; `run` opens the
// path with the person confirming; `changed` is the record the annotation has when it takes
// the result, `loaded` the one a page load leaves. `kept`: what the library file holds
// afterwards whatever became of the annotation (the person's own stamps are never lost).
// `selected`: the annotation is the selection (a creation's is not, and the commands of
// the selection's menu leave it alone).
struct ModalPath {
    const char* name;
    std::function<std::string(const Host&)> record;
    std::function<void(Host&)> prepare;
    const char* at;
    std::function<void(Host&)> run;
    std::function<std::string(const Host&)> changed;
    const char* kept = nullptr;
    bool selected = true;
};

void selectAt(int x, int y)
{
    MouseMon(key, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(x, y));
    MouseMon(key, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(x, y));
}
void selectTheRectangle(Host&) { selectAt(10, 50); }
void selectTheStamp(Host&) { selectAt(15, 25); }
void emptyTheLayer(Host&) { ClearAnnotation(key); }

// The creation gesture of tool `command`, from (100, 100) to (150, 140).
void drawWithTool(uint32_t command)
{
    MenuMsg(key, command);
    MouseMon(key, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(100, 100));
    MouseMon(key, VELLUM_WM_MOUSEMOVE, 0, VELLUM_MAKE_POSITION(150, 140));
    MouseMon(key, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(150, 140));
}

void deliverPostedCommands(Host& host)
{
    uint32_t command = 0;
    while (vellum_window_next_command(host.window, &command))
        MenuMsg(key, command);
}

std::function<std::string(const Host&)> fixed(std::string record)
{
    return [record](const Host&) { return record; };
}
std::string imageOf(const std::string& box, const std::string& picture) { return "[IMAGE] " + box + " FF " + picture; }

// Scripts choosing the stamp at list position `position` of the stamp dialog.
void chooseStamp(ReenteringBackend& backend, int position)
{
    backend.select(stampDialog::stampList, position, "STAMP").press(stampDialog::ok, "STAMP");
}

const std::vector<ModalPath> modalPaths = {
    {"LineStyleDialog", fixed(rectangle), selectTheRectangle, "",
     [](Host& h) { h.backend->setText(202, "7").press(1); MenuMsg(key, 510); },
     fixed("[RECTANGLE] 10 20 100 60 7 0 1 100 0 FFFFFF")},
    {"FillStyleDialog", fixed(rectangle), selectTheRectangle, "",
     [](Host& h) { h.backend->select(203, 1).press(1); MenuMsg(key, 511); },
     fixed("[RECTANGLE] 10 20 100 60 2 0 2 100 0 FFFFFF")},
    {"ForegroundColour", fixed(rectangle), selectTheRectangle, "",
     [](Host& h) { h.backend->chooseColor(0x123456); MenuMsg(key, 512); },
     fixed("[RECTANGLE] 10 20 100 60 2 0 1 100 123456 FFFFFF")},
    {"BackgroundColour", fixed(rectangle), selectTheRectangle, "",
     [](Host& h) { h.backend->chooseColor(0x123456); MenuMsg(key, 513); },
     fixed("[RECTANGLE] 10 20 100 60 2 0 1 100 0 123456")},
    {"ContextMenuThenColour", fixed(rectangle), selectTheRectangle, "",
     [](Host& h) {
         h.backend->chooseCommand(512).chooseColor(0x123456);
         MouseMon(key, VELLUM_WM_RBUTTONDOWN, 0, VELLUM_MAKE_POSITION(10, 50));
         deliverPostedCommands(h);
     },
     fixed("[RECTANGLE] 10 20 100 60 2 0 1 100 123456 FFFFFF")},
    // Change Stamp: the list is sorted, NEW before OLD.
    {"ChangeStamp", fixed(storedStamp), selectTheStamp, "STAMP",
     [](Host& h) { chooseStamp(*h.backend, 0); MenuMsg(key, 231); }, fixed("[STAMP] 10 20 \aNEW\aNew")},
    {"ChangeStampCreatingATextStamp", fixed(storedStamp), selectTheStamp, "TEXTSTAMP",
     [](Host& h) {
         h.backend->press(stampDialog::createText, "STAMP");
         h.backend->setText(stampDialog::nameField, "FRESH", "TEXTSTAMP");
         h.backend->setText(stampDialog::textField, "Fresh", "TEXTSTAMP");
         h.backend->press(stampDialog::ok, "TEXTSTAMP");
         chooseStamp(*h.backend, 0); // FRESH, NEW, OLD
         MenuMsg(key, 231);
     },
     fixed("[STAMP] 10 20 \aFRESH\aFresh"), "FRESH"},
    {"ChangeStampBrowsingForAnImageStamp", fixed(storedStamp), selectTheStamp, "file",
     [](Host& h) {
         h.backend->press(stampDialog::createImage, "STAMP");
         h.backend->setText(stampDialog::nameField, "PICTURE", "IMAGESTAMP");
         h.backend->press(stampDialog::browse, "IMAGESTAMP");
         h.backend->choosePath(h.picture);
         h.backend->press(stampDialog::ok, "IMAGESTAMP");
         chooseStamp(*h.backend, 2); // NEW, OLD, PICTURE
         MenuMsg(key, 231);
     },
     [](const Host& h) { return "[STAMP] 10 20 \aPICTURE\a" + h.picture; }, "PICTURE"},
    {"StampFirstChoice", fixed(storedStamp), emptyTheLayer, "STAMP",
     [](Host& h) { chooseStamp(*h.backend, 0); drawWithTool(12); }, fixed("[STAMP] 100 100 \aNEW\aNew"), nullptr,
     false},
    {"PictureCommand", [](const Host& h) { return imageOf("10 20 100 60", (h.folder / "old.png").string()); },
     selectTheRectangle, "file", [](Host& h) { h.backend->choosePath(h.picture); MenuMsg(key, 513); },
     [](const Host& h) { return imageOf("10 20 100 60", h.picture); }},
    {"PictureFirstChoice", [](const Host& h) { return imageOf("10 20 100 60", (h.folder / "old.png").string()); },
     emptyTheLayer, "file", [](Host& h) { h.backend->choosePath(h.picture); drawWithTool(9); },
     [](const Host& h) { return imageOf("100 100 50 40", h.picture); }, nullptr, false},
};

// One re-entrant call and whether the annotation the path was opened for leaves its table.
enum class Removal { Always, WhenSelected, Never };
struct ReentrantCall {
    const char* name;
    std::function<void(Host&)> call;
    Removal removal;
};

const std::vector<ReentrantCall> reentrantCalls = {
    {"ClearAnnotation", [](Host&) { ClearAnnotation(key); }, Removal::Always},
    {"DestroyAnnotation", [](Host&) { DestroyAnnotation(key); }, Removal::Always},
    {"DeleteByIndex", [](Host& h) { DeleteByIndex(key, h.backend->targetIndex); }, Removal::Always},
    {"StreamLoadAnnotation", [](Host& h) { StreamLoadAnnotation(key, 0, h.container.c_str()); }, Removal::Always},
    {"LoadAnnotation", [](Host& h) { LoadAnnotation(key, 0, h.file.c_str()); }, Removal::Always},
    {"InitAnnotationOnTheSameKey", [](Host& h) { InitAnnotation(key, h.window, 0, nullptr, 0, ""); }, Removal::Always},
    {"MenuDelete", [](Host&) { MenuMsg(key, VELLUM_CMD_DELETE); }, Removal::WhenSelected},
    // The annotation stays (reordered, saved): the result is taken.
    {"MenuBringToFront", [](Host&) { MenuMsg(key, VELLUM_CMD_BRING_TO_FRONT); }, Removal::Never},
    {"StreamSaveAnnotation", [](Host&) {
         char* saved = nullptr;
         StreamSaveAnnotation(key, 1, &saved);
         std::free(saved);
     },
     Removal::Never},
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

// Whether a picture kind holds a decoded picture.
bool holdsPicture(AObject& object)
{
    if (auto* image = dynamic_cast<AImage*>(&object))
        return image->hasPicture();
    if (auto* stamp = dynamic_cast<AStamp*>(&object))
        return stamp->hasPicture();
    return false;
}

std::string contentOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Reentrancy : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {
protected:
    void SetUp() override
    {
        LayerRegistry::instance().releaseAll();
        host.folder = std::filesystem::temp_directory_path()
            / ("vellum-reentrancy-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(host.folder);
        GraphicsBridge::setModuleFolderForTesting(std::string(VELLUM_READER_CASES_DIR) + "/readable");
        host.window = vellum_window_create(300, 200, 0);
        host.backend = std::make_shared<ReenteringBackend>();
        ui::windowFromHandle(host.window)->setBackend(host.backend);
        ui::setDefaultBackend(host.backend); // the message boxes without owner
        host.library = (host.folder / "stamps.lib").string();
        std::ofstream(host.library, std::ios::binary) << kernel::toTextModeBytes(stampLibrary);
        host.picture = (host.folder / "chosen.png").string();
        std::ofstream(host.picture, std::ios::binary) << "read by the readable stand-in";
        const ModalPath& path = modalPaths[std::get<0>(GetParam())];
        host.container = containerOf(path.record(host));
        host.file = (host.folder / "page.ann").string();
        std::ofstream(host.file, std::ios::binary) << host.container;
        InitAnnotation(key, host.window, 0, nullptr, 0, host.library.c_str());
        ASSERT_EQ(StreamLoadAnnotation(key, 0, host.container.c_str()), 1);
        loaded = savedRecord();
        path.prepare(host);
        host.backend->clearRecord();
    }
    void TearDown() override
    {
        host.backend->target.reset();
        DestroyAnnotation(key);
        LayerRegistry::instance().releaseAll();
        vellum_window_destroy(host.window);
        ui::setDefaultBackend(nullptr);
        GraphicsBridge::setModuleFolderForTesting(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(host.folder, ignored);
        EXPECT_EQ(GraphicsBridge::instance().references(), 0) << "a reference to the reader modules leaked";
        EXPECT_EQ(gdi::liveObjects().total(), 0) << "graphics objects leaked";
    }
    Host host;
    std::string loaded; // the path's record as the layer saves it after loading

private:
    static inline int counter = 0;
};

TEST_P(Reentrancy, ARemovedAnnotationTakesNoResult)
{
    const ModalPath& path = modalPaths[std::get<0>(GetParam())];
    const ReentrantCall& call = reentrantCalls[std::get<1>(GetParam())];
    host.backend->at = path.at;
    host.backend->reenter = [&] { call.call(host); };
    path.run(host);
    ASSERT_FALSE(host.backend->reenter) << "the modal path never ran";
    host.backend->clearSteps();

    const bool removes = call.removal == Removal::Always || (call.removal == Removal::WhenSelected && path.selected);
    std::string expected = removes ? "" : path.changed(host);
    if (removes && std::string(call.name).find("Load") != std::string::npos)
        expected = loaded; // the page loaded over it keeps its own content
    EXPECT_EQ(savedRecord(), expected);

    // The annotation the loop ran for, as it is now.
    std::shared_ptr<AObject> target = std::exchange(host.backend->target, nullptr);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->InTable(), !removes);
    if (removes) {
        EXPECT_EQ(target->ToRecord(), host.backend->targetRecord) << "the removed annotation took the result";
        EXPECT_FALSE(holdsPicture(*target)) << "the removed annotation read the chosen picture";
        const std::weak_ptr<AObject> removed = target;
        target.reset();
        EXPECT_TRUE(removed.expired()) << "the removed annotation outlived the modal loop";
    } else {
        EXPECT_EQ(target->ToRecord(), path.changed(host));
    }
    if (path.kept) {
        EXPECT_NE(contentOf(host.library).find(path.kept), std::string::npos)
            << "the stamp created in the dialog is not in the library file";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryModalPathByEveryCall, Reentrancy,
    ::testing::Combine(::testing::Range<size_t>(0, modalPaths.size()), ::testing::Range<size_t>(0, reentrantCalls.size())),
    [](const ::testing::TestParamInfo<Reentrancy::ParamType>& info) {
        return std::string(modalPaths[std::get<0>(info.param)].name) + "_" + reentrantCalls[std::get<1>(info.param)].name;
    });

} // namespace
} // namespace vellum
