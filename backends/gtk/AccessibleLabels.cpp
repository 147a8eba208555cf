/*
 * Pairs each edit field, list box and combo box that has a widget with the nearest static label on
 * its row, and sets the label's text as the widget's ATK name. The search works on the template's
 * rectangles, not on the widgets' allocations. A field with no matching label keeps the name it
 * has.
 */
#include "AccessibleLabels.h"

#include "TextConversion.h"

#include <string>

namespace vellum::gtk {

namespace {

struct Box {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

Box geometry(const VellumDialog* dialog, int32_t index) {
    Box box;
    vellum_dialog_control_geometry(dialog, index, &box.left, &box.top, &box.width, &box.height);
    return box;
}

// A doubled '&' stands for one literal '&' and a single one is dropped: "Save && &Close" becomes
// "Save & Close".
std::string withoutMnemonic(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') plain += '&', ++i;
        else if (text[i] != '&') plain += text[i];
    }
    return plain;
}

}  // namespace

void nameFieldsByTheirLabels(const VellumDialog* dialog, GtkWidget* (*widgetOf)(void*, int32_t), void* context) {
    const int32_t count = vellum_dialog_control_count(dialog);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = vellum_dialog_control_class(dialog, i);
        if (kind != VELLUM_CONTROL_EDIT && kind != VELLUM_CONTROL_LISTBOX && kind != VELLUM_CONTROL_COMBOBOX) continue;
        GtkWidget* field = widgetOf(context, i);
        if (!field) continue;
        const Box box = geometry(dialog, i);
        int32_t best = -1, bestGap = 0;
        for (int32_t j = 0; j < count; ++j) {
            if (vellum_dialog_control_class(dialog, j) != VELLUM_CONTROL_STATIC) continue;
            const Box label = geometry(dialog, j);
            // On the field's row (the label's middle within the field's first line) and left of it.
            const int32_t middle = label.top + label.height / 2;
            // Only the first 14 units of a tall field count as its row: for a list at top 20 with
            // height 60, a label's middle must lie from 20 to 34.
            const int32_t rowBottom = box.top + std::min<int32_t>(box.height, 14);
            const int32_t gap = box.left - (label.left + label.width);
            // A label may reach up to 2 units into the field: one at left 10 with width 42 beside
            // a field at left 50 has a gap of -2 and still counts.
            if (middle < box.top || middle > rowBottom || gap < -2) continue;
            // The strict comparison keeps the earlier label in template order when two are equally
            // near.
            if (best < 0 || gap < bestGap) best = j, bestGap = gap;
        }
        if (best < 0) continue;
        const std::string name =
            withoutMnemonic(toUtf8(vellum_dialog_item_text(dialog, vellum_dialog_control_id(dialog, best))));
        if (AtkObject* accessible = gtk_widget_get_accessible(field); accessible && !name.empty())
            atk_object_set_name(accessible, name.c_str());
    }
}

}  // namespace vellum::gtk
