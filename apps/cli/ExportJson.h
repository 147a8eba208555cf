#pragma once
// The JSON of vellum export --json: every page and record of a container, which
// ExportReader reads back into the same container byte for byte.
#include "ContainerText.h"

#include <string>

class ExportJson {
public:
    // Throws CliFailure naming `file` for a container whose layout an export would not
    // give back (no page, or a header or directory not as the library writes them).
    static std::string of(const std::string& file, const ContainerText& container);
};
