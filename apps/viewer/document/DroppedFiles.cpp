/*
 * Walks a null-terminated list of URIs in order and returns the first that converts to a path on
 * this machine, passing over the others silently.
 */
#include "document/DroppedFiles.h"

#include <glib.h>

#include <cstring>

std::string DroppedFiles::firstLocalFile(const char* const* uris) {
    for (const char* const* uri = uris; uri && *uri; ++uri) {
        g_autofree gchar* host = nullptr;
        g_autofree gchar* path = g_filename_from_uri(*uri, &host, nullptr);
        if (!path || !*path) continue;
        if (host && *host && std::strcmp(host, "localhost") != 0 && std::strcmp(host, g_get_host_name()) != 0) continue;
        return path;
    }
    return "";
}
