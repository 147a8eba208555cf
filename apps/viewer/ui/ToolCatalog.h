#pragma once
// The twelve creation tools as the library's main menu offers them: its texts (as the
// settings file words them) and which are greyed, read from the menu itself by opening
// it on a layer with nothing under way; for a greyed tool, why.
#include "document/AnnotationLayer.h"

#include <array>
#include <cstdint>
#include <string>

struct ToolEntry {
    uint32_t command = 0;  // 1 to 12, the kind
    std::string label;     // UTF-8, the menu's mnemonic as GTK writes it ('_')
    bool available = false;
    std::string reason;    // why not, when not available
};

class ToolCatalog {
public:
    static constexpr int kTools = 12;
    using Tools = std::array<ToolEntry, kTools>;

    // The twelve with built-in names, none available.
    static Tools defaults();
    // `idle`: a layer without selection or creation (a right click there opens the main
    // menu and nothing else).
    static Tools read(AnnotationLayer& idle);
    // Every tool greyed for the same reason (no document, a page that holds no annotations).
    static Tools unavailable(const Tools& tools, const std::string& reason);
    // The settings file's section of the Enabled key of a tool (1 to 12).
    static const char* settingsSection(uint32_t command);
};
