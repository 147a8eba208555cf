#include "document/RecentDocuments.h"

#include <gio/gio.h>

namespace {

constexpr const char* kOpenedTypes[] = {"image/png", "image/jpeg", "image/tiff", "application/pdf"};

}  // namespace

RecentDocuments::RecentDocuments(GtkRecentManager* manager) : manager_(manager ? manager : gtk_recent_manager_get_default()) {}

std::optional<RecentDocuments::Entry> RecentDocuments::entryOf(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // GtkRecentManager takes URIs of absolute paths only; a document named on the command
    // line is often relative.
    g_autofree gchar* absolute = g_canonicalize_filename(path.c_str(), nullptr);
    g_autoptr(GFile) file = g_file_new_for_path(absolute);
    // The content type now rather than through gtk_recent_manager_add_item, which looks it
    // up in the background and adds the document only when that has ended.
    g_autoptr(GFileInfo) info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE "," G_FILE_ATTRIBUTE_STANDARD_TYPE,
                                                  G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    if (!info || g_file_info_get_file_type(info) != G_FILE_TYPE_REGULAR) return std::nullopt;
    const char* contentType = g_file_info_get_content_type(info);
    g_autofree gchar* mimeType = contentType ? g_content_type_get_mime_type(contentType) : nullptr;
    g_autofree gchar* uri = g_file_get_uri(file);
    return Entry{uri, mimeType ? mimeType : "application/octet-stream"};
}

bool RecentDocuments::add(const std::string& path) const {
    // gtk_recent_manager_add_full asks the display's settings whether recent files are
    // kept; without a display it reads no answer and may drop the document or not.
    if (!gtk_settings_get_default()) return false;
    const std::optional<Entry> entry = entryOf(path);
    if (!entry) return false;
    GtkRecentData data{};
    data.mime_type = const_cast<gchar*>(entry->mimeType.c_str());
    data.app_name = const_cast<gchar*>(kApplication);
    data.app_exec = const_cast<gchar*>("vellum-viewer %f");
    return gtk_recent_manager_add_full(manager_, entry->uri.c_str(), &data);
}

GtkRecentFilter* RecentDocuments::newFilter() {
    GtkRecentFilter* filter = gtk_recent_filter_new();
    for (const char* type : kOpenedTypes) gtk_recent_filter_add_mime_type(filter, type);
    return filter;
}
