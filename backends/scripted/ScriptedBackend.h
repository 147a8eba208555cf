#pragma once
// The headless backend: answers menus, dialogs, message boxes and choosers from a queue of
// steps that a test gives, and records everything shown with its texts, items, greyed
// states and captions. When the next step does not fit what is shown, or no step is
// left, it answers as nobody being there (menus and choosers cancelled, message boxes
// their cancelling answer, dialogs command 2 and then IDCANCEL), so nothing ever hangs,
// and notes that in the record.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/gdi/Types.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/UiBackend.h"

namespace vellum::ui {

struct ScriptStep {
    enum class Kind { ChooseCommand, SetText, Select, DoubleClick, Press, Close, Answer, ChooseColor, ChooseFont, ChoosePath, Cancel };
    Kind kind = Kind::Cancel;
    std::string dialog;        // dialog steps: template name, "" for whichever is shown
    int32_t id = 0;            // control id
    int position = 0;          // list position
    std::string text;          // SetText text, ChoosePath path
    uint32_t number = 0;       // ChooseCommand command, Answer button, colours
    std::optional<gdi::LogFont> font;

    bool isDialogStep() const;
    std::string describe() const;
};

enum class ShownKind : int32_t { Menu = 1, Dialog = 2, MessageBox = 3, ColorChooser = 4, FontChooser = 5, OpenFile = 6, SaveFile = 7 };

struct ShownMenuItem {
    int depth = 0;             // 0 top level, 1 in a submenu, ...
    MenuItemKind kind = MenuItemKind::Command;
    uint32_t command = 0;
    std::string text;
    bool greyed = false;
};

struct Shown {
    ShownKind kind = ShownKind::Menu;
    std::string name;          // dialog template name (message box: of its owner dialog)
    std::string caption;       // dialog caption after init, message box caption, chooser title
    std::string text;          // message box text
    uint32_t flags = 0;
    std::vector<ShownMenuItem> menuItems;
    std::vector<ControlState> controls;  // dialog controls as first shown
    std::vector<ControlState> finalControls;  // and as they were when it ended
    std::vector<std::string> actions;    // steps taken and unattended answers, in order
    gdi::Point screen;         // menu: where it was shown
    gdi::ColorRef start = 0;   // colour and font choosers: the colour offered
    std::optional<gdi::LogFont> font;  // font chooser: the font offered
    std::optional<FileChoice> file;    // file choosers: what was asked
    intptr_t result = 0;       // command, dialog result, button, 1 chosen / 0 cancelled
    bool unattended = false;   // answered (at least partly) as nobody being there
    std::string block;         // this entry as text
};

class ScriptedBackend : public UiBackend {
public:
    // Steps, in the order they are taken.
    ScriptedBackend& push(ScriptStep step);
    ScriptedBackend& chooseCommand(uint32_t command);  // 0 dismisses the menu
    ScriptedBackend& setText(int32_t id, std::string text, std::string dialog = {});
    ScriptedBackend& select(int32_t id, int position, std::string dialog = {});
    ScriptedBackend& doubleClick(int32_t id, int position, std::string dialog = {});
    ScriptedBackend& press(int32_t id, std::string dialog = {});
    ScriptedBackend& close(std::string dialog = {});
    ScriptedBackend& answer(int32_t button);
    ScriptedBackend& chooseColor(gdi::ColorRef color);
    ScriptedBackend& chooseFont(std::optional<gdi::LogFont> font, gdi::ColorRef color);
    ScriptedBackend& choosePath(std::string path);
    ScriptedBackend& cancel();

    size_t pending() const { return steps_.size(); }
    void clearSteps() { steps_.clear(); }

    const std::vector<Shown>& record() const { return record_; }
    std::string recordText() const;
    void clearRecord() { record_.clear(); }

    uint32_t trackPopupMenu(const PopupMenu& menu, const MenuRequest& request) override;
    void runDialog(Dialog& dialog) override;
    int32_t messageBox(const MessageBoxRequest& request) override;
    bool chooseColor(ColorChoice& choice) override;
    bool chooseFont(FontChoice& choice) override;
    bool chooseFile(FileChoice& choice, bool save) override;

private:
    struct RunningDialog {
        Dialog* dialog;
        size_t recordIndex;
    };
    // Takes the front step when it is of one of these kinds.
    std::optional<ScriptStep> take(std::initializer_list<ScriptStep::Kind> kinds);
    // The running dialog a step names: the current one for "", else it or an outer one.
    static Dialog* targetOf(Dialog& current, const std::string& name);
    void applyDialogStep(Dialog& target, const ScriptStep& step);
    // Record entries are kept by index: showing something may add entries meanwhile.
    size_t open(ShownKind kind);
    void finish(size_t index);
    void noteUnattended(size_t index, const std::string& what);

    std::deque<ScriptStep> steps_;
    std::vector<Shown> record_;
    std::vector<RunningDialog> running_;
};

}  // namespace vellum::ui
