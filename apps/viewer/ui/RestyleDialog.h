#pragma once
// Edit > Restyle Selection: a pen colour, pen width, fill or fill colour for every
// selected annotation. Each value is put on only when its box is ticked (changing the
// value ticks it), so that a new width keeps every annotation's colour.
#include "document/RecordStyle.h"

#include <gtk/gtk.h>

#include <optional>

class RestyleDialog {
public:
    // `start`: the values shown first. Runs modally: the style chosen, nullopt when cancelled
    // or nothing was ticked.
    static std::optional<RecordStyle> run(GtkWindow* parent, const RecordStyle& start);
};
