/*
 * Runs dialogs without a screen and checks what their procedures, their controls and the record of
 * the run end up with. Most tests queue steps in the script of a ScriptedWindow and call
 * runModalDialog, which lets the procedure's init fill the controls, plays the steps as a person's
 * input and delivers each resulting notification to command until endDialog sets the result. Steps
 * must be queued before the call, since a dialog that finds none left is cancelled. The other
 * tests build a Dialog directly and call its methods without a modal loop.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Font.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using namespace vellum;
using ui::ControlClass;

class DialogTest : public UiTest {};

// The line style dialog as the objects build it: styles inserted at fixed positions into a
// sorted drop-down list, the width as an unsigned number.
ui::DialogTemplate lineStyleTemplate() {
    // The order is relied on below: finalControls is indexed by position, with the drop-down list
    // at 2 and the edit field at 4.
    return dialogTemplate("LINESTYLE", "Line",
                          {control(1, ControlClass::Button, "OK", ui::BS_DEFPUSHBUTTON),
                           control(2, ControlClass::Button, "Cancel"),
                           control(201, ControlClass::ComboBox, "", ui::CBS_DROPDOWNLIST | ui::CBS_SORT | ui::WS_VSCROLL),
                           control(240, ControlClass::Static, "Line Style"),
                           control(202, ControlClass::Edit, "Edit1", ui::WS_BORDER),
                           control(241, ControlClass::Static, "Line Width")});
}

// Fills the dialog from style and width, and writes them back only when button 1 is pressed. Both
// callbacks capture this, so a copy of the object would still work on the members of the original.
struct LineStyleProcedure : LoggingProcedure {
    int style = 2;
    uint32_t width = 10;
    bool widthOk = false;
    LineStyleProcedure() {
        init = [this](ui::Dialog& d) {
            d.setCaption("Linie");
            const char* styles[] = {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot", "NULL"};
            // Inserting at a given position bypasses CBS_SORT, so the position is the style
            // number. Sorted adding would put "Dash" before "Solid" and make selection 2 mean
            // another style.
            for (int i = 0; i < 6; ++i) d.insertString(201, i, styles[i]);
            d.setCurrentSelection(201, style);
            d.setItemUnsigned(202, width);
        };
        command = [this](ui::Dialog& d, int32_t id, int32_t) {
            // Changes of the edit field and the list arrive here as well; only the OK button may
            // read the values and close.
            if (id != 1) return;
            style = d.currentSelection(201);
            width = d.itemUnsigned(202, &widthOk);
            d.endDialog(1);
        };
    }
};

TEST_F(DialogTest, ScriptDrivesEditAndDropDownThenPressesOk) {
    ScriptedWindow w;
    w.script->setText(202, "5").select(201, 3).press(1);
    LineStyleProcedure procedure;
    const ui::DialogTemplate t = lineStyleTemplate();
    EXPECT_EQ(ui::runModalDialog(w.window, t, procedure), 1);
    EXPECT_EQ(procedure.style, 3);
    EXPECT_EQ(procedure.width, 5u);
    EXPECT_TRUE(procedure.widthOk);
    const ui::Shown& shown = w.script->record().at(0);
    EXPECT_EQ(ui::Dialog::displayedText(shown.finalControls.at(2)), "Dash-Dot");  // a drop-down list shows its choice
    EXPECT_EQ(shown.finalControls.at(4).text, "5");
    // Only the three scripted actions notify. The values set by init leave no entry, so a
    // procedure is not called back for its own changes.
    const std::vector<std::pair<int32_t, int32_t>> expected{{202, ui::EN_CHANGE}, {201, ui::CBN_SELCHANGE}, {1, ui::BN_CLICKED}};
    EXPECT_EQ(procedure.log, expected);
    // The controls are listed as they stood when the dialog opened, with width 10 and "Dot"
    // marked; the steps and the result follow.
    EXPECT_EQ(w.script->recordText(),
              "dialog LINESTYLE \"Linie\":\n"
              "  button 1 \"OK\"\n"
              "  button 2 \"Cancel\"\n"
              "  dropdown 201 items: \"Solid\" \"Dash\" \"Dot\"* \"Dash-Dot\" \"Dash-Dot-Dot\" \"NULL\"\n"
              "  static 240 \"Line Style\"\n"
              "  edit 202 \"10\"\n"
              "  static 241 \"Line Width\"\n"
              "  = set 202 to \"5\"\n"
              "  = select item 3 of 201\n"
              "  = press 1\n"
              "  => 1\n");
}

TEST_F(DialogTest, NothingHangsWhenNoStepIsLeft) {
    struct Case {
        const char* name;
        bool endOnCancel;
        const char* note;
    } cases[] = {
        {"handles command 2", true, "  = no step left: closed with command 2\n"},
        {"ignores command 2", false,
         "  = no step left: closed with command 2; the dialog ignored it and was ended with IDCANCEL\n"},
    };
    // Neither case queues a step. The dialog must close with IDCANCEL whether or not the procedure
    // answers the cancel command, and the record must say which of the two happened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWindow w;
        LoggingProcedure procedure;
        procedure.endOnCancel = c.endOnCancel;
        const ui::DialogTemplate t = dialogTemplate("STAMP", "Stamps", {control(1, ControlClass::Button, "OK")});
        EXPECT_EQ(ui::runModalDialog(w.window, t, procedure), ui::IDCANCEL);
        // The cancel command is sent once, even to a procedure that ignores it.
        ASSERT_EQ(procedure.log.size(), 1u);
        EXPECT_EQ(procedure.log[0].first, ui::IDCANCEL);
        const ui::Shown& shown = w.script->record().at(0);
        EXPECT_TRUE(shown.unattended);
        EXPECT_NE(shown.block.find(c.note), std::string::npos) << shown.block;
    }
}

TEST_F(DialogTest, StepsThatDoNotFitCloseTheDialogAndStayQueued) {
    ScriptedWindow w;
    w.script->answer(ui::IDYES);  // meant for a message box, not this dialog
    LoggingProcedure procedure;
    const ui::DialogTemplate t = dialogTemplate("FILLSTYLE", "Fill", {control(1, ControlClass::Button, "OK")});
    EXPECT_EQ(ui::runModalDialog(w.window, t, procedure), ui::IDCANCEL);
    // The unsuitable answer is not used up, so a message box shown later could still take it.
    EXPECT_EQ(w.script->pending(), 1u);
    EXPECT_NE(w.script->recordText().find("next step is not for a dialog"), std::string::npos);
}

TEST_F(DialogTest, ImpossibleStepsAreSkippedAndRecorded) {
    ScriptedWindow w;
    // There is no control 77, and control 1 is a button that takes no text. Both steps are passed
    // over, and the third still ends the dialog with 1, so a bad step does not block those behind
    // it.
    w.script->press(77).setText(1, "not an edit").press(1);
    LoggingProcedure procedure;
    procedure.command = [](ui::Dialog& d, int32_t id, int32_t) {
        if (id == 1) d.endDialog(1);
    };
    const ui::DialogTemplate t = dialogTemplate("X", "X", {control(1, ControlClass::Button, "OK")});
    EXPECT_EQ(ui::runModalDialog(w.window, t, procedure), 1);
    const std::string text = w.script->recordText();
    EXPECT_NE(text.find("= press 77\n  = not possible in this dialog: step skipped"), std::string::npos) << text;
}

TEST_F(DialogTest, EditFieldsFollowTheirStyles) {
    const uint32_t multi = ui::ES_MULTILINE | ui::ES_WANTRETURN | ui::WS_VSCROLL;
    const ui::DialogTemplate t = dialogTemplate(
        "EDITS", "Edits",
        {control(101, ControlClass::Edit, "", multi), control(221, ControlClass::Edit, "", ui::ES_UPPERCASE),
         control(230, ControlClass::Edit, "shown", ui::ES_READONLY), control(222, ControlClass::Edit, ""),
         control(1, ControlClass::Button, "OK")});
    struct Case {
        int32_t id;
        std::string typed;
        bool possible;
        std::string stored;
    } cases[] = {
        {101, "one\ntwo\r\nthree\rfour", true, "one\r\ntwo\r\nthree\r\nfour"},  // line breaks as CR LF
        {221, "received \xe9t\xe9", true, "RECEIVED \xc9T\xc9"},               // Windows-1252 letters too
        {230, "typed", false, "shown"},                                         // read-only
        {222, "first\nsecond", true, "first"},                                  // single line
    };
    // A fresh window and dialog for each case, so the log starts empty and no text is left over
    // from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ScriptedWindow w;
        w.script->setText(c.id, c.typed).press(1);
        std::string stored;
        LoggingProcedure procedure;
        procedure.command = [&](ui::Dialog& d, int32_t id, int32_t) {
            // Read while the dialog is still open; the comma makes sure the text is taken before
            // endDialog.
            if (id == 1) stored = d.itemText(c.id), d.endDialog(1);
        };
        ui::runModalDialog(w.window, t, procedure);
        EXPECT_EQ(stored, c.stored);
        // An accepted text notifies first, with the id of its field. A refused one notifies
        // nothing, so the first entry is the OK button.
        EXPECT_EQ(procedure.log.front().first, c.possible ? c.id : 1);
    }
}

// Blanks around the number are allowed, but a sign, trailing letters or a value above 4294967295
// make the whole text invalid, giving 0 and ok = false. A 0 alone therefore does not tell failure.
TEST_F(DialogTest, UnsignedNumbersFromTexts) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t value;
    } cases[] = {{"12", true, 12},       {"  7 ", true, 7},  {"", false, 0},       {"12abc", false, 0},
                 {"-3", false, 0},       {"4294967295", true, 4294967295u},      {"4294967296", false, 0},
                 {"00042", true, 42}};
    ui::Window window(10, 10, 0);
    LoggingProcedure procedure;
    const ui::DialogTemplate t = dialogTemplate("N", "N", {control(202, ControlClass::Edit, "")});
    ui::Dialog dialog(t, window, procedure);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.setItemText(202, c.text);
        // Starts as the opposite of what is expected, so the check fails if the call leaves it
        // untouched.
        bool ok = !c.ok;
        EXPECT_EQ(dialog.itemUnsigned(202, &ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    // An unknown control gives 0, and the pointer for the success flag may be null.
    EXPECT_EQ(dialog.itemUnsigned(999, nullptr), 0u);
    // Above INT32_MAX, so a signed conversion on the way would show as a negative number.
    EXPECT_TRUE(dialog.setItemUnsigned(202, 4000000000u));
    EXPECT_EQ(dialog.itemText(202), "4000000000");

    // A drop-down list's number is that of the item it shows, as its text is.
    const ui::DialogTemplate widths =
        dialogTemplate("W", "W", {control(203, ControlClass::ComboBox, "9", ui::CBS_DROPDOWNLIST)});
    ui::Dialog list(widths, window, procedure);
    list.addString(203, "1");
    list.addString(203, "5");
    bool ok = true;
    // The control's own text "9" is not used as a number: without a selection there is nothing to
    // read.
    EXPECT_EQ(list.itemUnsigned(203, &ok), 0u);  // nothing selected
    EXPECT_FALSE(ok);
    list.setCurrentSelection(203, 1);
    EXPECT_EQ(list.itemUnsigned(203, &ok), 5u);
    EXPECT_TRUE(ok);
}

TEST_F(DialogTest, SortedNotifyingListKeepsItemDataThroughInsertsAndRemovals) {
    ScriptedWindow w;
    w.script->select(211, 1).doubleClick(211, 2);
    const ui::DialogTemplate t = dialogTemplate(
        "STAMP", "Stamps",
        {control(211, ControlClass::ListBox, "", ui::LBS_SORT | ui::LBS_NOTIFY), control(230, ControlClass::Edit, ""),
         control(1, ControlClass::Button, "OK")});
    LoggingProcedure procedure;
    procedure.init = [](ui::Dialog& d) {
        const char* names[] = {"received", "APPROVED", "Paid", "copy"};
        // addString returns the sorted position, which is valid only until the next insertion, so
        // the data is attached at once. "received" goes in at 0 with 100, then "APPROVED" at 0
        // with 101 pushes it to 1, and its data has to move along.
        for (int i = 0; i < 4; ++i) d.setItemData(211, d.addString(211, names[i]), 100 + i);
    };
    std::vector<std::string> selected;
    procedure.command = [&](ui::Dialog& d, int32_t id, int32_t code) {
        if (id != 211) return;
        const int pos = d.currentSelection(211);
        // Text and data are read through the same position, so each entry shows whether the pair
        // stayed together.
        selected.push_back(d.itemString(211, pos) + "/" + std::to_string(d.itemData(211, pos)));
        // A double click first reports the selection and then itself, which is why "Paid/102" is
        // expected twice.
        if (code == ui::LBN_DBLCLK) {
            // Removing "APPROVED" leaves three items, and the selection goes from 2 to 1 to stay
            // on "Paid".
            EXPECT_EQ(d.deleteString(211, 0), 3);  // the selection moves with its item
            EXPECT_EQ(d.itemString(211, d.currentSelection(211)), "Paid");
            // Found without regard to case, at the last place of copy, Paid, received.
            EXPECT_EQ(d.findStringExact(211, "RECEIVED"), 2);
            // A position past the end gives -1, so -1 stored as item data could not be told from a
            // missing item.
            EXPECT_EQ(d.itemData(211, 7), -1);
            d.endDialog(1);
        }
    };
    EXPECT_EQ(ui::runModalDialog(w.window, t, procedure), 1);
    // Sorted without regard to case: APPROVED, copy, Paid, received.
    const std::vector<std::string> expected{"copy/103", "Paid/102", "Paid/102"};
    EXPECT_EQ(selected, expected);
    const std::vector<std::pair<int32_t, int32_t>> log{{211, ui::LBN_SELCHANGE}, {211, ui::LBN_SELCHANGE}, {211, ui::LBN_DBLCLK}};
    EXPECT_EQ(procedure.log, log);
}

TEST_F(DialogTest, ListWithoutNotifyStyleSelectsSilently) {
    ui::Window window(10, 10, 0);
    LoggingProcedure procedure;
    const ui::DialogTemplate t = dialogTemplate("L", "L", {control(5, ControlClass::ListBox, "")});
    ui::Dialog dialog(t, window, procedure);
    dialog.addString(5, "b");
    dialog.addString(5, "a");  // not sorted: appended
    EXPECT_EQ(dialog.itemString(5, 1), "a");
    // The person's actions return whether they were possible. They change the selection even
    // without LBS_NOTIFY, but the procedure hears nothing of it.
    EXPECT_TRUE(dialog.personSelects(5, 1));
    EXPECT_TRUE(dialog.personDoubleClicks(5, 0));
    EXPECT_FALSE(dialog.personSelects(5, 2));
    EXPECT_TRUE(procedure.log.empty());
    EXPECT_EQ(dialog.currentSelection(5), 0);
    // The list holds two items, so 3 is past the end and refused. Position -1 means append, and
    // the new item lands at 2.
    EXPECT_EQ(dialog.insertString(5, 3, "x"), -1);
    EXPECT_EQ(dialog.insertString(5, -1, "z"), 2);
    EXPECT_EQ(dialog.count(5), 3);
    EXPECT_EQ(dialog.count(99), -1);
    EXPECT_EQ(dialog.addString(99, "x"), -1);
}

TEST_F(DialogTest, CaptionFocusAndFontsAreStateBackendsSee) {
    ui::Window window(10, 10, 0);
    LoggingProcedure procedure;
    const ui::DialogTemplate t = dialogTemplate(
        "DIALOGTEXT", "Text",
        {control(101, ControlClass::Edit, "", ui::ES_MULTILINE), control(1, ControlClass::Button, "OK"),
         control(9, ControlClass::GroupBox, "Group"), control(240, ControlClass::Static, "Label")});
    ui::Dialog dialog(t, window, procedure);
    EXPECT_EQ(dialog.focus(), 101);  // the first control that takes the focus
    const uint64_t before = dialog.revision();
    dialog.setCaption("Texte");
    EXPECT_EQ(dialog.caption(), "Texte");
    EXPECT_TRUE(dialog.setFocus(1));
    EXPECT_FALSE(dialog.setFocus(55));
    gdi::LogFont description{};
    description.height = -16;
    std::snprintf(description.faceName, sizeof description.faceName, "Arial");
    {
        // The font is destroyed at the end of this block, before the description is checked: the
        // dialog must keep its own copy and not refer to the object.
        const gdi::Font font(description);
        EXPECT_TRUE(dialog.setItemFont(101, &font));
    }
    ASSERT_TRUE(dialog.control(101)->font);
    EXPECT_EQ(dialog.control(101)->font->height, -16);
    // A null font takes the setting away again, leaving the control without a font of its own.
    EXPECT_TRUE(dialog.setItemFont(101, nullptr));
    EXPECT_FALSE(dialog.control(101)->font);
    // A backend can compare revisions to see that something it shows has changed.
    EXPECT_GT(dialog.revision(), before);
    EXPECT_EQ(dialog.itemText(9), "Group");
    EXPECT_EQ(dialog.itemText(240), "Label");
    EXPECT_FALSE(dialog.personPresses(240));  // a static text is no button
}

TEST_F(DialogTest, AStepForAnOuterDialogReachesItWhileAnInnerOneRuns) {
    // The stamp dialog opens the text dialog; its OK button ends an open text dialog.
    ScriptedWindow w;
    // The last argument names the dialog a step is for. The first step opens the inner dialog, the
    // second types into it, and the third presses OK of the outer one while the inner still runs.
    w.script->press(212).setText(221, "now", "TEXTSTAMP").press(1, "STAMP");
    const ui::DialogTemplate stamp = dialogTemplate(
        "STAMP", "Stamps", {control(212, ControlClass::Button, "Create Text ..."), control(1, ControlClass::Button, "OK")});
    const ui::DialogTemplate text = dialogTemplate(
        "TEXTSTAMP", "Text stamp", {control(221, ControlClass::Edit, "", ui::ES_UPPERCASE), control(1, ControlClass::Button, "OK")});
    // Set while the text dialog is open and null otherwise. It is how the outer procedure reaches
    // a dialog that runs inside its own command handler.
    ui::Dialog* inner = nullptr;
    std::string typed;
    LoggingProcedure textProcedure;
    textProcedure.init = [&](ui::Dialog& d) { inner = &d; };
    textProcedure.command = [&](ui::Dialog& d, int32_t id, int32_t) {
        if (id == 221) typed = d.itemText(221);
    };
    LoggingProcedure stampProcedure;
    stampProcedure.command = [&](ui::Dialog& d, int32_t id, int32_t) {
        if (id == 212) {
            // This call is still waiting when the outer handler is entered again with id 1. That
            // second call ends the inner dialog with 9, and only then does this one return.
            EXPECT_EQ(ui::runModalDialog(w.window, text, textProcedure), 9);
            // The inner dialog is gone once the call returns, so the pointer must not be used
            // again.
            inner = nullptr;
        }
        if (id == 1) {
            // The inner dialog is ended first; the outer one gets its result here but can return
            // only after the handler for 212 has finished.
            if (inner) inner->endDialog(9);
            d.endDialog(1);
        }
    };
    EXPECT_EQ(ui::runModalDialog(w.window, stamp, stampProcedure), 1);
    EXPECT_EQ(typed, "NOW");
    EXPECT_EQ(w.script->pending(), 0u);
    // Records stand in the order of opening, although the inner dialog closes first.
    ASSERT_EQ(w.script->record().size(), 2u);
    EXPECT_EQ(w.script->record()[0].name, "STAMP");
    EXPECT_EQ(w.script->record()[1].name, "TEXTSTAMP");
    EXPECT_EQ(ui::Dialog::innermost(), nullptr);
}

TEST_F(DialogTest, ABackendThatGivesUpStillEndsTheDialog) {
    ui::Window window(10, 10, 0);  // the unattended backend
    LoggingProcedure procedure;
    // The procedure ignores the cancel command and there is no control to press, so only
    // runModalDialog itself can end this dialog. Without that the call would not return.
    procedure.endOnCancel = false;
    const ui::DialogTemplate t = dialogTemplate("X", "X", {});
    EXPECT_EQ(ui::runModalDialog(window, t, procedure), ui::IDCANCEL);
    // A result set during init counts: 42 is returned, not the IDCANCEL of an unattended dialog.
    procedure.init = [](ui::Dialog& d) { d.endDialog(42); };  // ends while starting
    EXPECT_EQ(ui::runModalDialog(window, t, procedure), 42);
}

}  // namespace
