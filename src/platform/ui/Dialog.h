#pragma once
// A running modal dialog. Its controls keep their state here (texts, list items with item
// data, selection, focus, fonts), so that any backend, scripted or on screen, shows and
// drives the same dialog. Positions in lists are 0-based; -1 is the platform's error
// answer (LB_ERR) and "no selection".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/ui/DialogProcedure.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/DialogTemplate.h"

namespace vellum::ui {

class Window;

struct ListItem {
    std::string text;
    intptr_t data = 0;
};

struct ControlState {
    ControlTemplate control;          // id, class, template text, position, style
    std::string text;                 // current text (buttons, edits, statics, group boxes)
    std::vector<ListItem> items;      // list boxes and drop-down lists
    int selection = -1;
    std::optional<gdi::LogFont> font; // set by the procedure; none: the dialog's font
};

class Dialog {
public:
    Dialog(const DialogTemplate& dialogTemplate, Window& owner, DialogProcedure& procedure);
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const DialogTemplate& dialogTemplate() const { return template_; }
    Window& owner() const { return owner_; }
    // The dialog that was running when this one opened (null for the outermost).
    Dialog* outer() const { return outer_; }
    // The innermost running dialog (null when none runs).
    static Dialog* innermost();

    // --- the dialog procedure's side ---
    void setCaption(std::string_view caption);
    const std::string& caption() const { return caption_; }
    bool setItemText(int32_t id, std::string_view text);
    std::string itemText(int32_t id) const;                 // "" for an unknown id
    bool setItemUnsigned(int32_t id, uint32_t value);       // decimal text
    // The text as an unsigned decimal number: blanks around it allowed, digits only,
    // at most 4294967295; otherwise 0 with *ok = false.
    uint32_t itemUnsigned(int32_t id, bool* ok) const;
    bool setFocus(int32_t id);
    int32_t focus() const { return focus_; }
    // Keeps a copy of the font's description; null gives the dialog's font back.
    bool setItemFont(int32_t id, const gdi::Font* font);

    // Lists (list boxes and drop-down lists). Sorted lists (LBS_SORT, CBS_SORT) place
    // added strings in order, comparing without regard to case; insertString places at
    // the position given (-1: at the end) whatever the sort style.
    int addString(int32_t id, std::string_view text);                 // position or -1
    int insertString(int32_t id, int position, std::string_view text); // position or -1
    int deleteString(int32_t id, int position);                       // items left or -1
    void resetContent(int32_t id);
    int count(int32_t id) const;                                      // -1 for no list
    std::string itemString(int32_t id, int position) const;           // "" when none
    int findStringExact(int32_t id, std::string_view text) const;     // ignoring case; -1
    int currentSelection(int32_t id) const;                           // -1 none
    bool setCurrentSelection(int32_t id, int position);               // -1 clears
    bool setItemData(int32_t id, int position, intptr_t data);
    intptr_t itemData(int32_t id, int position) const;                // -1 when none

    void endDialog(intptr_t result);
    bool ended() const { return ended_; }
    intptr_t result() const { return result_; }

    // --- the person's side (backends) ---
    // Each changes the state as the person would and delivers the notification; false
    // when the action is not possible there (unknown control, wrong class, bad position,
    // read-only field, dialog ended).
    bool personEntersText(int32_t id, std::string_view text);
    bool personSelects(int32_t id, int position);
    bool personDoubleClicks(int32_t id, int position);
    bool personPresses(int32_t id);
    void personCloses();  // command 2
    // Delivers a command to the procedure (nothing once the dialog has ended).
    void deliverCommand(int32_t id, int32_t notifyCode);
    // Starts the procedure (onInit); runModalDialog calls it once.
    void initialise();

    const std::vector<ControlState>& controls() const { return controls_; }
    const ControlState* control(int32_t id) const;
    // The text a control shows: a drop-down list (CBS_DROPDOWNLIST) shows its selected
    // item, every other control its own text.
    static const std::string& displayedText(const ControlState& control);
    // Counts every change of caption or control state (backends refresh on change).
    uint64_t revision() const { return revision_; }

private:
    ControlState* find(int32_t id);
    ControlState* findList(int32_t id);
    const ControlState* findList(int32_t id) const;
    void changed() { ++revision_; }

    const DialogTemplate& template_;
    Window& owner_;
    DialogProcedure& procedure_;
    Dialog* outer_ = nullptr;
    std::string caption_;
    std::vector<ControlState> controls_;
    int32_t focus_ = 0;
    bool ended_ = false;
    intptr_t result_ = 0;
    uint64_t revision_ = 0;
};

// Runs a dialog modally through the owner window's backend: builds the controls, calls the
// procedure's onInit, lets the backend deliver the person's actions until the procedure
// ends the dialog, and returns its result. A backend that returns before then is taken as
// the person closing the dialog (command 2); a dialog that ignores that ends with IDCANCEL,
// so a dialog never outlives this call.
intptr_t runModalDialog(Window& owner, const DialogTemplate& dialogTemplate, DialogProcedure& procedure);

}  // namespace vellum::ui
