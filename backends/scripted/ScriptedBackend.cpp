/*
 * Plays the part of the person at the screen: each menu, dialog, message box or chooser opens a
 * record entry, takes its answer from the front of one shared step queue, and finishes the entry
 * with its result and text block. A step that does not fit stays queued, and the thing shown is
 * answered as unattended. Dialogs loop over the queue until they end, and their handlers may show
 * further things that draw on the same queue and record. Entries are therefore opened before any
 * step is taken and reached by index.
 */
#include "backends/scripted/ScriptedBackend.h"

#include <cstdio>

#include "backends/scripted/ShownText.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"

namespace vellum::ui {

using Kind = ScriptStep::Kind;

// Cancel is left out on purpose: it names no dialog and fits everything shown, so runDialog
// handles it separately.
bool ScriptStep::isDialogStep() const {
    return kind == Kind::SetText || kind == Kind::Select || kind == Kind::DoubleClick || kind == Kind::Press ||
           kind == Kind::Close;
}

std::string ScriptStep::describe() const {
    // Only a step bound to a named dialog gets this suffix: pressing 5 reads "press 5", or "press
    // 5 in Memo" when the step names a dialog Memo.
    const std::string in = dialog.empty() ? std::string() : " in " + dialog;
    switch (kind) {
    case Kind::ChooseCommand: return "choose command " + std::to_string(number);
    case Kind::SetText: return "set " + std::to_string(id) + " to " + quoted(text) + in;
    case Kind::Select: return "select item " + std::to_string(position) + " of " + std::to_string(id) + in;
    case Kind::DoubleClick: return "double-click item " + std::to_string(position) + " of " + std::to_string(id) + in;
    case Kind::Press: return "press " + std::to_string(id) + in;
    case Kind::Close: return "close" + in;
    case Kind::Answer: return "answer " + std::to_string(number);
    case Kind::ChooseColor: return "choose colour " + hex(number);
    case Kind::ChooseFont: return "choose font" + (font ? " " + describeFont(*font) : std::string()) + " colour " + hex(number);
    case Kind::ChoosePath: return "choose path " + quoted(text);
    case Kind::Cancel: return "cancel";
    }
    // Reached only by a value outside the enumeration, as each Kind returns above.
    return "?";
}

// Steps may also be added while a dialog runs, because runDialog looks at the queue afresh on each
// pass. The returned reference allows chained calls.
ScriptedBackend& ScriptedBackend::push(ScriptStep step) {
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedBackend& ScriptedBackend::chooseCommand(uint32_t command) {
    ScriptStep s;
    s.kind = Kind::ChooseCommand, s.number = command;
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::setText(int32_t id, std::string text, std::string dialog) {
    ScriptStep s;
    s.kind = Kind::SetText, s.id = id, s.text = std::move(text), s.dialog = std::move(dialog);
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::select(int32_t id, int position, std::string dialog) {
    ScriptStep s;
    s.kind = Kind::Select, s.id = id, s.position = position, s.dialog = std::move(dialog);
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::doubleClick(int32_t id, int position, std::string dialog) {
    ScriptStep s;
    s.kind = Kind::DoubleClick, s.id = id, s.position = position, s.dialog = std::move(dialog);
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::press(int32_t id, std::string dialog) {
    ScriptStep s;
    s.kind = Kind::Press, s.id = id, s.dialog = std::move(dialog);
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::close(std::string dialog) {
    ScriptStep s;
    s.kind = Kind::Close, s.dialog = std::move(dialog);
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::answer(int32_t button) {
    ScriptStep s;
    // Stored unsigned and turned back in messageBox, so -1 survives the trip, though the record
    // prints it as 4294967295.
    s.kind = Kind::Answer, s.number = uint32_t(button);
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::chooseColor(gdi::ColorRef color) {
    ScriptStep s;
    s.kind = Kind::ChooseColor, s.number = color;
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::chooseFont(std::optional<gdi::LogFont> font, gdi::ColorRef color) {
    ScriptStep s;
    s.kind = Kind::ChooseFont, s.font = font, s.number = color;
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::choosePath(std::string path) {
    ScriptStep s;
    s.kind = Kind::ChoosePath, s.text = std::move(path);
    return push(std::move(s));
}

ScriptedBackend& ScriptedBackend::cancel() {
    ScriptStep s;
    s.kind = Kind::Cancel;
    return push(std::move(s));
}

// Blocks follow the order in which things were opened, not finished: a dialog comes before the
// message box its handler showed. An entry not yet finished adds nothing.
std::string ScriptedBackend::recordText() const {
    std::string text;
    for (const Shown& entry : record_) text += entry.block;
    return text;
}

// Looks at the front step only and never searches further, which keeps the script in order. With
// "press 1" then "answer 6" queued, a message box gets nothing and both steps remain.
std::optional<ScriptStep> ScriptedBackend::take(std::initializer_list<Kind> kinds) {
    if (steps_.empty()) return std::nullopt;
    for (Kind kind : kinds) {
        if (steps_.front().kind == kind) {
            // The step is moved out before the pop, which destroys the queue's element.
            ScriptStep step = std::move(steps_.front());
            steps_.pop_front();
            return step;
        }
    }
    return std::nullopt;
}

// Hands back an index, not a reference, since a later entry can make the vector reallocate.
size_t ScriptedBackend::open(ShownKind kind) {
    Shown entry;
    entry.kind = kind;
    record_.push_back(std::move(entry));
    return record_.size() - 1;
}

// Must come last, after the result is set: the block is built from the entry as it stands now.
void ScriptedBackend::finish(size_t index) { record_[index].block = shownBlock(record_[index]); }

void ScriptedBackend::noteUnattended(size_t index, const std::string& what) {
    record_[index].unattended = true;
    record_[index].actions.push_back(what);
}

uint32_t ScriptedBackend::trackPopupMenu(const PopupMenu& menu, const MenuRequest& request) {
    const size_t index = open(ShownKind::Menu);
    record_[index].flags = request.flags;
    record_[index].screen = gdi::Point{request.screenX, request.screenY};
    flattenMenu(menu, 0, record_[index].menuItems);
    uint32_t command = 0;
    // Command stays 0, meaning dismissed, unless a step names an item that the menu offers.
    if (auto step = take({Kind::ChooseCommand, Kind::Cancel})) {
        record_[index].actions.push_back(step->describe());
        // A step with command 0 is a deliberate dismissal, so it is not noted as a command that
        // was not offered.
        if (step->kind == Kind::ChooseCommand && step->number != 0) {
            if (menu.offersCommand(step->number)) {
                command = step->number;
            } else {
                record_[index].actions.push_back("command " + std::to_string(step->number) +
                                                 " is not offered (greyed or missing): dismissed");
            }
        }
    } else {
        // A failed take leaves the queue untouched, so testing it for empty still tells the two
        // reasons apart.
        noteUnattended(index, steps_.empty() ? "no step left: dismissed" : "next step is not for a menu: dismissed");
    }
    record_[index].result = command;
    finish(index);
    return command;
}

int32_t ScriptedBackend::messageBox(const MessageBoxRequest& request) {
    const size_t index = open(ShownKind::MessageBox);
    // Holding a reference works here because no other entry is opened before this one is finished.
    Shown& entry = record_[index];
    entry.caption = request.caption;
    entry.text = request.text;
    entry.flags = request.flags;
    if (request.ownerDialog) entry.name = request.ownerDialog->dialogTemplate().name;
    // This answer stands for a Cancel step, for a button the box lacks and for no fitting step;
    // only the last marks the entry as unattended.
    int32_t answer = unattendedAnswer(request.flags);
    if (auto step = take({Kind::Answer, Kind::Cancel})) {
        entry.actions.push_back(step->describe());
        int32_t buttons[3];
        const int n = buttonsOf(request.flags, buttons);
        bool offered = false;
        // If the box offers buttons 1 and 2, a step answering 6 is used up, noted as not offered,
        // and the default answer is returned.
        for (int i = 0; i < n; ++i) offered = offered || buttons[i] == int32_t(step->number);
        if (step->kind == Kind::Answer && offered) {
            answer = int32_t(step->number);
        } else if (step->kind == Kind::Answer) {
            entry.actions.push_back("button " + std::to_string(step->number) + " is not offered: answered " +
                                    std::to_string(answer));
        }
    } else {
        noteUnattended(index, (steps_.empty() ? std::string("no step left") : std::string("next step is not for a message box")) +
                                  ": answered " + std::to_string(answer));
    }
    entry.result = answer;
    finish(index);
    return answer;
}

bool ScriptedBackend::chooseColor(ColorChoice& choice) {
    const size_t index = open(ShownKind::ColorChooser);
    record_[index].flags = choice.flags;
    record_[index].start = choice.color;
    bool chosen = false;
    if (auto step = take({Kind::ChooseColor, Kind::Cancel})) {
        record_[index].actions.push_back(step->describe());
        if (step->kind == Kind::ChooseColor) {
            // Keeps the three colour bytes and drops the top one: 0xFF0000FF becomes 0x000000FF.
            // The action text above still shows the number as queued, and a cancelled choice
            // leaves the caller's colour alone.
            choice.color = step->number & 0x00FFFFFFu;
            chosen = true;
        }
    } else {
        noteUnattended(index, "no colour step: cancelled");
    }
    record_[index].result = chosen ? 1 : 0;
    finish(index);
    return chosen;
}

bool ScriptedBackend::chooseFont(FontChoice& choice) {
    const size_t index = open(ShownKind::FontChooser);
    record_[index].flags = choice.flags;
    record_[index].start = choice.color;
    // Copied before a step can overwrite it, so the record shows the font offered rather than the
    // one chosen.
    if (choice.font) record_[index].font = *choice.font;
    bool chosen = false;
    if (auto step = take({Kind::ChooseFont, Kind::Cancel})) {
        record_[index].actions.push_back(step->describe());
        // Without a font to write to, the step is still used up but the chooser reports cancelled.
        if (step->kind == Kind::ChooseFont && choice.font) {
            if (step->font) *choice.font = *step->font;
            choice.color = step->number & 0x00FFFFFFu;
            chosen = true;
        }
    } else {
        noteUnattended(index, "no font step: cancelled");
    }
    record_[index].result = chosen ? 1 : 0;
    finish(index);
    return chosen;
}

bool ScriptedBackend::chooseFile(FileChoice& choice, bool save) {
    const size_t index = open(save ? ShownKind::SaveFile : ShownKind::OpenFile);
    Shown& entry = record_[index];
    entry.caption = choice.title;
    entry.flags = choice.flags;
    // The name proposed by the caller, saved before a step replaces it in choice.
    entry.text = choice.fileName;
    entry.file = choice;
    entry.file->owner = nullptr;  // the record outlives the request
    entry.file->ownerDialog = nullptr;
    bool chosen = false;
    if (auto step = take({Kind::ChoosePath, Kind::Cancel})) {
        entry.actions.push_back(step->describe());
        if (step->kind == Kind::ChoosePath) {
            // The path is taken as given; neither its existence nor the request's filters are
            // checked here.
            choice.fileName = step->text;
            chosen = true;
        }
    } else {
        noteUnattended(index, "no path step: cancelled");
    }
    record_[index].result = chosen ? 1 : 0;
    finish(index);
    return chosen;
}

// Runs the dialog to its end within this call. Each pass either uses up one step or closes the
// dialog as unattended, so a script that runs dry cannot leave it open.
void ScriptedBackend::runDialog(Dialog& dialog) {
    const size_t index = open(ShownKind::Dialog);
    record_[index].name = dialog.dialogTemplate().name;
    record_[index].caption = dialog.caption();
    record_[index].controls = dialog.controls();
    // Lets applyDialogStep find the entry of an outer dialog while an inner one is running.
    running_.push_back(RunningDialog{&dialog, index});
    // With "press 1" and "answer 6" queued, a message box shown by the press handler takes the 6
    // inside applyDialogStep; if the press just ends the dialog, the 6 waits for the next box.
    while (!dialog.ended()) {
        const bool none = steps_.empty();
        const ScriptStep* next = none ? nullptr : &steps_.front();
        Dialog* target = next && next->isDialogStep() ? targetOf(dialog, next->dialog) : nullptr;
        if (target) {
            // Taken off the queue before it is applied, because a handler may open a dialog or box
            // that reads the front step itself.
            const ScriptStep step = std::move(steps_.front());
            steps_.pop_front();
            applyDialogStep(*target, step);
        } else if (next && next->kind == Kind::Cancel) {
            // Cancel goes to the innermost dialog, the one this loop runs. If that dialog stays
            // open, the next pass goes on with the following step.
            steps_.pop_front();
            record_[index].actions.push_back("cancel: command 2");
            dialog.personCloses();
        } else {
            // Settled before closing, because handlers run by the close may take steps from the
            // queue and leave next dangling. The unfitting step itself is not removed here and
            // waits for what is shown next.
            const char* why = none ? "no step left" : next->isDialogStep() ? "next step is for another dialog"
                                                                           : "next step is not for a dialog";
            const bool forced = UnattendedBackend::closeUnattended(dialog);
            noteUnattended(index, std::string(why) + ": closed with command 2" +
                                      (forced ? "; the dialog ignored it and was ended with IDCANCEL" : ""));
        }
    }
    // Dialogs started by handlers have returned by now, so the last element is this dialog's own.
    running_.pop_back();
    record_[index].finalControls = dialog.controls();
    record_[index].result = dialog.result();
    finish(index);
}

// Searches from the current dialog outwards, so the innermost of several with the same name wins.
// Ended dialogs are passed over; null makes runDialog close the current one.
Dialog* ScriptedBackend::targetOf(Dialog& current, const std::string& name) {
    if (name.empty()) return &current;
    for (Dialog* d = &current; d; d = d->outer()) {
        if (d->dialogTemplate().name == name && !d->ended()) return d;
    }
    return nullptr;
}

void ScriptedBackend::applyDialogStep(Dialog& target, const ScriptStep& step) {
    // Only runDialog calls this, between its push and pop, so running_ is not empty. The index is
    // copied out because handlers below can grow both running_ and record_.
    size_t index = running_.back().recordIndex;
    for (const RunningDialog& r : running_) {
        // A step for an outer dialog is noted in that dialog's entry, not in that of the inner one
        // whose loop took it.
        if (r.dialog == &target) index = r.recordIndex;
    }
    record_[index].actions.push_back(step.describe());
    bool done = false;
    switch (step.kind) {
    case Kind::SetText: done = target.personEntersText(step.id, step.text); break;
    case Kind::Select: done = target.personSelects(step.id, step.position); break;
    case Kind::DoubleClick: done = target.personDoubleClicks(step.id, step.position); break;
    case Kind::Press: done = target.personPresses(step.id); break;
    // Closing reports no success, so it counts as done even if the dialog stays open.
    case Kind::Close: target.personCloses(), done = true; break;
    default: break;
    }
    // The step has already left the queue, so it is not tried again and the script goes on with
    // the next one.
    if (!done) record_[index].actions.push_back("not possible in this dialog: step skipped");
}

}  // namespace vellum::ui
