#include "document/AnnotationDefaults.h"
#include "document/RecordStyle.h"
#include "document/SettingsText.h"
#include "ui/PreferencesDialog.h"
#include "ui/RestyleDialog.h"
#include "ui/ViewerWindow.h"
#include "Translation.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <gtk/gtk.h>

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

GtkWidget* findMenuBar(GtkWidget* widget) {
    if (GTK_IS_MENU_BAR(widget)) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next) found = findMenuBar(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

// The items of one menu (the bar is one too) that share a mnemonic: Alt or the letter
// then reaches only the first of them. The Tools menu's kinds come from the library's
// settings file, the person's to word, and are left out.
void collectClashes(GtkWidget* menu, const std::string& title, const std::string& tools, std::vector<std::string>& clashes) {
    std::map<guint, std::string> taken;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* entry = items; entry; entry = entry->next) {
        if (!GTK_IS_MENU_ITEM(entry->data)) continue;
        GtkWidget* item = GTK_WIDGET(entry->data);
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
        if (!GTK_IS_LABEL(child)) continue;
        const std::string text = gtk_label_get_label(GTK_LABEL(child));
        const guint key = gdk_keyval_to_lower(gtk_label_get_mnemonic_keyval(GTK_LABEL(child)));
        if (key != GDK_KEY_VoidSymbol) {
            const auto [at, fresh] = taken.emplace(key, text);
            if (!fresh) clashes.push_back(title + ": \"" + at->second + "\" and \"" + text + "\"");
        }
        GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item));
        if (submenu && !GTK_IS_RECENT_CHOOSER(submenu) && text != tools) collectClashes(submenu, text, tools, clashes);
    }
    g_list_free(items);
}

struct Shortcuts {
    std::map<std::pair<guint, guint>, int> uses;
};

gboolean countShortcut(GtkAccelKey* key, GClosure*, gpointer data) {
    auto* shortcuts = static_cast<Shortcuts*>(data);
    ++shortcuts->uses[{gdk_keyval_to_lower(key->accel_key), key->accel_mods & gtk_accelerator_get_default_mod_mask()}];
    return FALSE;  // on to the next
}

// A folder of the test's own for the settings file that a window writes when there is
// none, for viewer.ini and for the desktop's recent files: the other tests' settings and
// the person's recent files stay as they are.
class OwnSettings {
public:
    OwnSettings() : folder_(std::filesystem::temp_directory_path() / ("vellum-menu-keys-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        if (const char* system = std::getenv("VELLUM_SYSTEM_DIR")) system_ = system;
        if (const char* config = std::getenv("XDG_CONFIG_HOME")) config_ = config;
        if (const char* data = std::getenv("XDG_DATA_HOME")) data_ = data;
        setenv("VELLUM_SYSTEM_DIR", folder_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    ~OwnSettings() {
        restore("VELLUM_SYSTEM_DIR", system_);
        restore("XDG_CONFIG_HOME", config_);
        restore("XDG_DATA_HOME", data_);
        std::filesystem::remove_all(folder_);
    }
    OwnSettings(const OwnSettings&) = delete;
    OwnSettings& operator=(const OwnSettings&) = delete;

private:
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    std::filesystem::path folder_;
    std::optional<std::string> system_, config_, data_;
};

// Every mnemonic clash of the viewer's menus and every shortcut given to two items, in
// the language the texts are looked up in now.
std::vector<std::string> menuClashes() {
    std::vector<std::string> clashes;
    const OwnSettings settings;
    auto window = std::make_unique<ViewerWindow>("");
    GtkWidget* top = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* entry = toplevels; entry && !top; entry = entry->next)
        if (findMenuBar(GTK_WIDGET(entry->data))) top = GTK_WIDGET(entry->data);
    g_list_free(toplevels);
    if (!top) {
        ADD_FAILURE() << "the viewer's window has no menu bar";
        return clashes;
    }
    collectClashes(findMenuBar(top), "menu bar", _("_Tools"), clashes);
    Shortcuts shortcuts;
    for (GSList* group = gtk_accel_groups_from_object(G_OBJECT(top)); group; group = group->next)
        gtk_accel_group_find(GTK_ACCEL_GROUP(group->data), countShortcut, &shortcuts);
    if (shortcuts.uses.empty()) clashes.push_back("no shortcut was found");
    for (const auto& [key, uses] : shortcuts.uses)
        if (uses > 1) {
            g_autofree gchar* name = gtk_accelerator_name(key.first, GdkModifierType(key.second));
            clashes.push_back(std::string(name) + " is the shortcut of " + std::to_string(uses) + " items");
        }
    // As the viewer ends: its parts let go of the window, which goes after them.
    window.reset();
    gtk_widget_destroy(top);
    return clashes;
}

// The labels of a dialog's fields and buttons that share a mnemonic.
void collectLabels(GtkWidget* widget, std::map<guint, std::string>& taken, std::vector<std::string>& clashes) {
    if (GTK_IS_LABEL(widget) && gtk_label_get_use_underline(GTK_LABEL(widget))) {
        const guint key = gdk_keyval_to_lower(gtk_label_get_mnemonic_keyval(GTK_LABEL(widget)));
        const std::string text = gtk_label_get_label(GTK_LABEL(widget));
        if (key != GDK_KEY_VoidSymbol)
            if (const auto [at, fresh] = taken.emplace(key, text); !fresh) clashes.push_back("\"" + at->second + "\" and \"" + text + "\"");
    }
    if (!GTK_IS_CONTAINER(widget)) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next) collectLabels(GTK_WIDGET(child->data), taken, clashes);
    g_list_free(children);
}

// Looks at the dialog titled `title` once it runs, and cancels it.
struct DialogLook {
    explicit DialogLook(std::string dialogTitle) : title(std::move(dialogTitle)) {}

    std::string title;
    std::vector<std::string> clashes;
    bool seen = false;

    static gboolean look(gpointer data) {
        auto* self = static_cast<DialogLook*>(data);
        GList* toplevels = gtk_window_list_toplevels();
        GtkWidget* dialog = nullptr;
        for (GList* entry = toplevels; entry && !dialog; entry = entry->next)
            if (GTK_IS_DIALOG(entry->data) && gtk_widget_get_visible(GTK_WIDGET(entry->data)) &&
                self->title == (gtk_window_get_title(GTK_WINDOW(entry->data)) ?: ""))
                dialog = GTK_WIDGET(entry->data);
        g_list_free(toplevels);
        if (!dialog) return G_SOURCE_CONTINUE;
        std::map<guint, std::string> taken;
        collectLabels(dialog, taken, self->clashes);
        self->seen = true;
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return G_SOURCE_REMOVE;
    }
};

std::vector<std::string> dialogClashes() {
    std::vector<std::string> clashes;
    DialogLook restyle{_("Restyle Selection")};
    g_idle_add(DialogLook::look, &restyle);
    EXPECT_FALSE(RestyleDialog::run(nullptr, RecordStyle{}));
    EXPECT_TRUE(restyle.seen);
    DialogLook preferences{_("Preferences")};
    g_idle_add(DialogLook::look, &preferences);
    EXPECT_FALSE(PreferencesDialog::run(nullptr, AnnotationDefaults::read(SettingsText("")), ""));
    EXPECT_TRUE(preferences.seen);
    for (const DialogLook* look : {&restyle, &preferences})
        for (const std::string& clash : look->clashes) clashes.push_back(look->title + ": " + clash);
    return clashes;
}

TEST(MenuKeys, NoMenuSharesAMnemonicAndNoShortcutServesTwoItems) {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    EXPECT_EQ(menuClashes(), std::vector<std::string>());
    EXPECT_EQ(dialogClashes(), std::vector<std::string>());
    EXPECT_EQ(vellum_live_objects(), 0);
}

// The item of the window's menus labelled `label`, searched through every menu.
GtkWidget* findItem(GtkWidget* menu, const std::string& label) {
    GtkWidget* found = nullptr;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* entry = items; entry && !found; entry = entry->next) {
        if (!GTK_IS_MENU_ITEM(entry->data)) continue;
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(entry->data));
        if (GTK_IS_LABEL(child) && label == gtk_label_get_label(GTK_LABEL(child))) found = GTK_WIDGET(entry->data);
        else if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(entry->data)); submenu && !GTK_IS_RECENT_CHOOSER(submenu))
            found = findItem(submenu, label);
    }
    g_list_free(items);
    return found;
}

// Restyle Selection with nothing selected says so at once instead of a dialog whose
// every choice would then be refused; with the page's annotations selected it asks.
TEST(ViewerMenus, RestyleSelectionAsksOnlyWithASelection) {
    {
        // Before GTK starts, which keeps the folders it finds at its start.
        const OwnSettings settings;
        if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
        const std::filesystem::path folder(std::getenv("VELLUM_SYSTEM_DIR"));
        for (const char* name : {"letter.tif", "letter.tif.vlm"})
            std::filesystem::copy_file(std::filesystem::path(VELLUM_SAMPLES) / name, folder / name);
        auto window = std::make_unique<ViewerWindow>("");
        ASSERT_TRUE(window->open((folder / "letter.tif").string()));
        GtkWidget* top = nullptr;
        GList* toplevels = gtk_window_list_toplevels();
        for (GList* entry = toplevels; entry && !top; entry = entry->next)
            if (findMenuBar(GTK_WIDGET(entry->data))) top = GTK_WIDGET(entry->data);
        g_list_free(toplevels);
        ASSERT_TRUE(top);
        GtkWidget* restyle = findItem(findMenuBar(top), _("Re_style Selection ..."));
        GtkWidget* selectAll = findItem(findMenuBar(top), _("Select _All"));
        ASSERT_TRUE(restyle && selectAll);
        for (const bool selected : {false, true}) {
            if (selected) gtk_menu_item_activate(GTK_MENU_ITEM(selectAll));
            DialogLook look(_("Restyle Selection"));
            const guint source = g_idle_add(DialogLook::look, &look);
            // The dialog runs, and is looked at and cancelled, inside the activation.
            gtk_menu_item_activate(GTK_MENU_ITEM(restyle));
            if (!look.seen) g_source_remove(source);
            EXPECT_EQ(look.seen, selected);
        }
        window.reset();
        gtk_widget_destroy(top);
    }
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(MenuKeys, NoGermanMenuSharesAMnemonic) {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    setenv("LANGUAGE", "de", 1);
    setenv("VELLUM_LOCALEDIR", VELLUM_LOCALE_BUILD_DIR, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    Translation::begin();
    ASSERT_STREQ(_("_File"), "_Datei");
    EXPECT_EQ(menuClashes(), std::vector<std::string>());
    EXPECT_EQ(dialogClashes(), std::vector<std::string>());
    unsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
