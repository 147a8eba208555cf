#pragma once
// Edit > Preferences: the defaults of new annotations that the library's settings file
// holds (pens, fills, the highlight colour, the texts' font and colours) and the stamp
// library the viewer hands the library, edited with the platform's colour, font and file
// choosers. The dialog only edits values; its caller writes them.
#include "document/AnnotationDefaults.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>

class PreferencesDialog {
public:
    struct Choice {
        AnnotationDefaults defaults;
        std::string stampLibrary;
    };
    // Runs modally: what the person chose, nullopt when they cancelled.
    static std::optional<Choice> run(GtkWindow* parent, const AnnotationDefaults& defaults, const std::string& stampLibrary);
};
