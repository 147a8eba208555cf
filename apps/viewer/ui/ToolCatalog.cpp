/*
 * Learns the tools' labels and availability by making the annotation library open its menu while a
 * callback of our own stands in for the popup. capture copies the entries through the user data
 * pointer and reports the menu as dismissed. read starts from the built-in names, lets capture
 * overwrite them, and then finds a reason for each tool left unavailable.
 */
#include "ui/ToolCatalog.h"

#include "document/SettingsFile.h"
#include "Translation.h"

#include <vellum/annotation.h>
#include <vellum/host.h>

#include <memory>

namespace {

// Indexed by command minus 1, like kDefaultLabels, so both lists must keep the same order. The
// spellings are looked up as section names in the settings file and are not to be corrected.
constexpr const char* kSections[ToolCatalog::kTools] = {"Rectangle", "Hilite",  "Linee", "Pointer",
                                                         "Ellipse",   "PolyLine", "FreeHand", "PolyGone",
                                                         "Image",     "Label",   "Notes", "RubberStamp"};
constexpr const char* kDefaultLabels[ToolCatalog::kTools] = {N_("Rectangle"), N_("Highlight"), N_("Line"),     N_("Pointer"),
                                                              N_("Ellipse"),   N_("Polyline"),  N_("Freehand"), N_("Polygon"),
                                                              N_("Image"),     N_("Label"),     N_("Note"),     N_("Rubber Stamp")};

struct Utf8Deleter {
    void operator()(char* text) const { vellum_free(text); }
};

// The platform's '&' marks the mnemonic; GTK's is '_' ("&&" is a plain '&').
std::string gtkLabel(const char* text) {
    // The converted text is ours to release, through vellum_free. A null result is read as an
    // empty label.
    std::unique_ptr<char, Utf8Deleter> utf8(vellum_text_to_utf8(text));
    std::string label;
    // "R&ed_1" becomes "R_ed__1", and "A && B" becomes "A & B", where the extra step skips the
    // second mark.
    for (const char* c = utf8 ? utf8.get() : ""; *c; ++c) {
        if (*c == '&' && c[1] == '&') label += '&', ++c;
        else if (*c == '&') label += '_';
        else if (*c == '_') label += "__";
        else label += *c;
    }
    return label;
}

// seen tells a menu that offered none of the tools from one that offered them greyed; read words
// its reasons by it.
struct Capture {
    ToolCatalog::Tools* tools;
    bool seen = false;
};

uint32_t capture(void* userData, VellumWindow*, const VellumMenu* menu, uint32_t, int32_t, int32_t) {
    auto* into = static_cast<Capture*>(userData);
    // Looks one level down: entries that stand directly in the main menu have no submenu and are
    // passed over, as are commands outside 1 to 12.
    for (int32_t i = 0; i < vellum_menu_item_count(menu); ++i) {
        const VellumMenu* submenu = vellum_menu_item_submenu(menu, i);
        if (!submenu) continue;
        for (int32_t j = 0; j < vellum_menu_item_count(submenu); ++j) {
            const uint32_t command = vellum_menu_item_command(submenu, j);
            if (command < 1 || command > ToolCatalog::kTools) continue;
            ToolEntry& tool = (*into->tools)[command - 1];
            tool.label = gtkLabel(vellum_menu_item_text(submenu, j));
            tool.available = !vellum_menu_item_greyed(submenu, j);
            into->seen = true;
        }
    }
    return 0;  // dismissed: nothing is started
}

}  // namespace

const char* ToolCatalog::settingsSection(uint32_t command) {
    return command >= 1 && command <= kTools ? kSections[command - 1] : "";
}

ToolCatalog::Tools ToolCatalog::defaults() {
    Tools tools;
    for (uint32_t command = 1; command <= kTools; ++command) {
        ToolEntry& tool = tools[command - 1];
        tool.command = command;
        tool.label = _(kDefaultLabels[command - 1]);
    }
    return tools;
}

ToolCatalog::Tools ToolCatalog::read(AnnotationLayer& idle) {
    Tools tools = defaults();
    Capture into{&tools};
    VellumBackendCallbacks callbacks{};
    callbacks.version = VELLUM_BACKEND_VERSION;
    callbacks.track_popup_menu = capture;
    vellum_window_set_backend(idle.window(), &callbacks, &into);
    idle.mouse(VELLUM_WM_RBUTTONDOWN, 0, 0);
    // Taken away before read returns, because the callback data is a local variable. The menu
    // therefore has to open within the mouse call above.
    vellum_window_set_backend(idle.window(), nullptr, nullptr);
    const SettingsFile settings = SettingsFile::library();
    for (ToolEntry& tool : tools) {
        if (!into.seen) tool.available = false;
        if (tool.available) continue;
        const std::string section = settingsSection(tool.command);
        const long enabled = settings.integer(section, "Enabled", 1);
        // The first cause that fits is given: no menu seen, settings unreadable, tool switched
        // off, and last the library itself. With Enabled=0 under "Hilite", the highlighter is
        // reported as turned off.
        tool.reason = !into.seen ? std::string(_("The annotation layer offers no tools"))
                      : !settings.problem().empty()
                          ? Translation::format(_("The settings file %1$s could not be read (%2$s)"), settings.path().c_str(),
                                                settings.problem().c_str())
                      : enabled != 1
                          ? Translation::format(_("Turned off in the settings file (Enabled=%1$ld in [%2$s] of %3$s)"), enabled,
                                                section.c_str(), settings.path().c_str())
                          : std::string(_("Not available in this version of the annotation library"));
    }
    return tools;
}

ToolCatalog::Tools ToolCatalog::unavailable(const Tools& tools, const std::string& reason) {
    // Works on a copy that keeps the labels, so names read from the menu earlier survive the
    // greying.
    Tools result = tools;
    for (ToolEntry& tool : result) {
        tool.available = false;
        tool.reason = reason;
    }
    return result;
}
