#pragma once
// Writes pages of a document with their annotations burnt in: PNG (one file per page),
// multi-page TIFF or PDF, chosen by the file name's extension, keeping the resolution.
#include "document/DocumentSession.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DocumentExport {
public:
    enum class Format { Png, Tiff, Pdf };

    static std::optional<Format> formatOf(const std::string& path);
    // The file of page `index` when each page is a file of its own (name-3.png); the
    // path itself for a single page.
    static std::string pagePath(const std::string& path, int index, bool several);

    // `pages`: 0-based indexes. `progress` (may be empty) is told each page's index
    // before it is written. False with the reason (and the page it concerns).
    static bool write(DocumentSession& session, const std::vector<int>& pages, const std::string& path,
                      std::string& error, const std::function<void(int)>& progress = {});
};
