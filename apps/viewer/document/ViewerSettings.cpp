/*
 * Reads and writes a small GKeyFile, with no copy of the values held in memory. Each getter loads
 * the file afresh and falls back to a default when the file or key is missing. Each setter loads
 * the file, changes one key and writes the whole back through save, so the other entries survive.
 */
#include "document/ViewerSettings.h"

#include <glib.h>
#include <glib/gstdio.h>

namespace {

constexpr const char* kTools = "Tools";
constexpr const char* kSticky = "Sticky";
constexpr const char* kTextAtOnce = "TextAtOnce";
constexpr const char* kView = "View";
constexpr const char* kSidebar = "Sidebar";
constexpr const char* kStamps = "Stamps";
constexpr const char* kLibrary = "Library";

// GLib allocates the joined path; g_autofree releases it once the returned string has been made
// from it.
std::string personalPath() {
    g_autofree gchar* path = g_build_filename(g_get_user_config_dir(), "vellum-viewer", "viewer.ini", nullptr);
    return path;
}

}  // namespace

ViewerSettings::ViewerSettings() : path_(personalPath()) {}
ViewerSettings::ViewerSettings(std::string path) : path_(std::move(path)) {}

bool ViewerSettings::stickyTools() const { return flag(kTools, kSticky); }
bool ViewerSettings::setStickyTools(bool sticky) { return setFlag(kTools, kSticky, sticky); }
bool ViewerSettings::textAtOnce() const { return flag(kTools, kTextAtOnce); }
bool ViewerSettings::setTextAtOnce(bool atOnce) { return setFlag(kTools, kTextAtOnce, atOnce); }

bool ViewerSettings::sidebarShown() const { return flag(kView, kSidebar, false); }
bool ViewerSettings::setSidebarShown(bool shown) { return setFlag(kView, kSidebar, shown); }

bool ViewerSettings::flag(const char* group, const char* key, bool fallback) const {
    g_autoptr(GKeyFile) file = g_key_file_new();
    if (!g_key_file_load_from_file(file, path_.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) return fallback;
    g_autoptr(GError) error = nullptr;
    // A missing key and a stored false both come back as FALSE; only the error tells them apart,
    // and without it textAtOnce would lose its default of true.
    const gboolean value = g_key_file_get_boolean(file, group, key, &error);
    return error ? fallback : value != FALSE;
}

bool ViewerSettings::setFlag(const char* group, const char* key, bool value) {
    g_autoptr(GKeyFile) file = g_key_file_new();
    // What else the file holds is kept; a file that does not read is started anew.
    g_key_file_load_from_file(file, path_.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
    g_key_file_set_boolean(file, group, key, value);
    return save(file);
}

std::string ViewerSettings::stampLibrary() const {
    g_autoptr(GKeyFile) file = g_key_file_new();
    if (!g_key_file_load_from_file(file, path_.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) return {};
    // Null when the group or key is missing, hence the test before it becomes a string.
    g_autofree gchar* path = g_key_file_get_string(file, kStamps, kLibrary, nullptr);
    return path ? path : "";
}

bool ViewerSettings::setStampLibrary(const std::string& path) {
    g_autoptr(GKeyFile) file = g_key_file_new();
    g_key_file_load_from_file(file, path_.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
    // Choosing no library removes the key rather than storing an empty value; removing one that is
    // not there does no harm, so the error is not asked for.
    if (path.empty()) g_key_file_remove_key(file, kStamps, kLibrary, nullptr);
    else g_key_file_set_string(file, kStamps, kLibrary, path.c_str());
    return save(file);
}

bool ViewerSettings::save(GKeyFile* file) {
    g_autofree gchar* folder = g_path_get_dirname(path_.c_str());
    // An existing folder counts as success. Mode 0700 applies only to folders created here, which
    // are then open to their owner alone.
    if (g_mkdir_with_parents(folder, 0700) != 0) return false;
    return g_key_file_save_to_file(file, path_.c_str(), nullptr) != FALSE;
}
