#pragma once
// What a drop on the window brings: the URIs of a text/uri-list, as GTK hands them over
// (gtk_selection_data_get_uris).
#include <string>

class DroppedFiles {
public:
    // The path of the first URI that names a file on this machine ("file:///...", or with
    // "localhost" as the host); "" when there is none (web addresses, files on other hosts,
    // an empty drop).
    static std::string firstLocalFile(const char* const* uris);
};
