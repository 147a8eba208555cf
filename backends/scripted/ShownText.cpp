/*
 * Renders recorded menus, dialogs, message boxes and choosers as text blocks. shownBlock picks the
 * layout from the entry's kind, then closes the block with the recorded actions and the result.
 * Captions and item texts pass through quoted, so a line break inside them can't split a line,
 * while entry names and actions are written as they stand. flattenMenu turns nested menus into
 * rows whose depth shownBlock writes as indentation.
 */
#include "backends/scripted/ShownText.h"

#include <cstdio>
#include <cstring>

#include "backends/scripted/ScriptedBackend.h"
#include "platform/ui/MessageBox.h"

namespace vellum::ui {

namespace {
const char* className(ControlClass cls) {
    switch (cls) {
    case ControlClass::Button: return "button";
    case ControlClass::Edit: return "edit";
    case ControlClass::Static: return "static";
    case ControlClass::GroupBox: return "group";
    case ControlClass::ListBox: return "list";
    case ControlClass::ComboBox: return "dropdown";
    }
    return "control";
}

std::string buttonsText(uint32_t flags) {
    // The empty name at index 0 makes a button's code its index. Codes 1 and 2 with the warning
    // icon give "OK/Cancel, warning icon".
    static const char* const names[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    int32_t buttons[3];
    const int n = buttonsOf(flags, buttons);
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "/" : "") + std::string(names[buttons[i]]);
    // The masked icon field is compared as a whole: in the Win32 numbering warning (0x30) contains
    // the bits of both error (0x10) and question (0x20).
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: text += ", error icon"; break;
    case MB_ICONQUESTION: text += ", question icon"; break;
    case MB_ICONWARNING: text += ", warning icon"; break;
    case MB_ICONINFORMATION: text += ", information icon"; break;
    default: break;
    }
    return text;
}

// List kinds show their items with a star after the selected one, as in: list 12 items: "A" "B"*.
// A selection that matches no index stars nothing.
std::string controlLine(const ControlState& c) {
    std::string line = "  " + std::string(className(c.control.cls)) + " " + std::to_string(c.control.id);
    if (c.control.cls == ControlClass::ListBox || c.control.cls == ControlClass::ComboBox) {
        line += " items:";
        for (size_t i = 0; i < c.items.size(); ++i) {
            line += " " + quoted(c.items[i].text) + (int(i) == c.selection ? "*" : "");
        }
        if (c.items.empty()) line += " none";
    } else {
        line += " " + quoted(Dialog::displayedText(c));
    }
    if (c.font) line += " font " + describeFont(*c.font);
    return line + "\n";
}
}  // namespace

// Escapes carriage return, line feed, quote and backslash; other bytes pass unchanged. The text
// C:\x becomes "C:\\x".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') out += '\\', out += c;
        else out += c;
    }
    return out + "\"";
}

// Six digits is a minimum: 255 gives 0x0000FF, and a value above 0xFFFFFF takes up to eight
// digits, which still fits the buffer.
std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", value);
    return text;
}

std::string describeFont(const gdi::LogFont& font) {
    // strnlen stops at the end of the array, so a face name that fills it without a terminator is
    // not read past.
    const std::string face(font.faceName, strnlen(font.faceName, sizeof font.faceName));
    std::string text = quoted(face) + " height " + std::to_string(font.height) + " weight " + std::to_string(font.weight);
    if (font.italic) text += " italic";
    if (font.underline) text += " underline";
    if (font.strikeOut) text += " strike-out";
    return text;
}

// Appends to out without clearing it. A submenu item whose submenu is null still gets its own row.
void flattenMenu(const PopupMenu& menu, int depth, std::vector<ShownMenuItem>& out) {
    for (const MenuItem& item : menu.items()) {
        out.push_back(ShownMenuItem{depth, item.kind, item.command, item.text, item.greyed});
        if (item.kind == MenuItemKind::Submenu && item.submenu) flattenMenu(*item.submenu, depth + 1, out);
    }
}

std::string shownBlock(const Shown& entry) {
    std::string block;
    switch (entry.kind) {
    case ShownKind::Menu:
        block = "menu at (" + std::to_string(entry.screen.x) + ", " + std::to_string(entry.screen.y) + "):\n";
        for (const ShownMenuItem& item : entry.menuItems) {
            // Depth 0 is indented by two spaces, depth 1 by four.
            block += std::string(size_t(2 + 2 * item.depth), ' ');
            if (item.kind == MenuItemKind::Separator) block += "---";
            else if (item.kind == MenuItemKind::Submenu) block += "> " + quoted(item.text);
            else block += "[" + std::to_string(item.command) + "] " + quoted(item.text) + (item.greyed ? " (greyed)" : "");
            block += "\n";
        }
        break;
    case ShownKind::Dialog:
        block = "dialog " + entry.name + " " + quoted(entry.caption) + ":\n";
        for (const ControlState& c : entry.controls) block += controlLine(c);
        break;
    case ShownKind::MessageBox:
        // With no owner name the "over" part is left out. A full line reads: message box "Save"
        // (Yes/No, question icon) over Main: "Keep it?"
        block = "message box " + quoted(entry.caption) + " (" + buttonsText(entry.flags) + ")" +
                (entry.name.empty() ? "" : " over " + entry.name) + ": " + quoted(entry.text) + "\n";
        break;
    case ShownKind::ColorChooser:
        block = "colour chooser from " + hex(entry.start) + "\n";
        break;
    case ShownKind::FontChooser:
        block = "font chooser from " + (entry.font ? describeFont(*entry.font) : std::string("no font")) + " colour " +
                hex(entry.start) + "\n";
        break;
    case ShownKind::OpenFile:
    case ShownKind::SaveFile:
        block = std::string(entry.kind == ShownKind::OpenFile ? "open" : "save") + " file chooser " + quoted(entry.caption) +
                ": name " + quoted(entry.text);
        // Without file details the line ends after the name.
        if (entry.file) {
            block += ", folder " + quoted(entry.file->initialDir) + ", extension " + quoted(entry.file->defaultExtension) +
                     ", flags " + hex(entry.file->flags) + ", filters";
            for (const auto& [description, pattern] : entry.file->filters) block += " " + quoted(description) + " " + quoted(pattern);
        }
        block += "\n";
        break;
    }
    // These lines follow whichever layout was chosen, so the result is the last line of a block.
    for (const std::string& action : entry.actions) block += "  = " + action + "\n";
    block += "  => " + std::to_string(entry.result) + "\n";
    return block;
}

}  // namespace vellum::ui
