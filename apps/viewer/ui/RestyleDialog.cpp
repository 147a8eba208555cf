/*
 * Builds a modal grid whose rows pair a check box with a value widget, and turns the ticked rows
 * into a RecordStyle. The widgets start from the given style or from fixed fallbacks, and a change
 * to one ticks its box through a signal or a callback. After OK the boxes decide which optional
 * fields are filled. The values are read before the dialog is destroyed, since its widgets go with
 * it.
 */
#include "ui/RestyleDialog.h"

#include "document/FillChoice.h"
#include "ui/ColorButtons.h"
#include "Translation.h"

namespace {


void tick(GtkWidget* box) { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), TRUE); }

// A value's widget ticks its box when the person changes it.
void ticksOnChange(GtkWidget* widget, const char* signal, GtkWidget* tick) {
    // Swapped, so the handler gets the tick box as its first argument instead of the widget that
    // changed. The box is only ever set here: putting a value back to what it was leaves it
    // ticked.
    g_signal_connect_swapped(widget, signal, G_CALLBACK(+[](GtkToggleButton* box) { gtk_toggle_button_set_active(box, TRUE); }),
                             tick);
}

}  // namespace

std::optional<RecordStyle> RestyleDialog::run(GtkWindow* parent, const RecordStyle& start) {
    GtkWidget* dialog = gtk_dialog_new_with_buttons(_("Restyle Selection"), parent, GTK_DIALOG_MODAL, _("_Cancel"),
                                                    GTK_RESPONSE_CANCEL, _("_OK"), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 12);
    GtkWidget* penColorTick = gtk_check_button_new_with_mnemonic(_("_Pen colour"));
    // The callback captures the tick box's pointer, so the box has to be made before its colour
    // button.
    GtkWidget* penColor =
        ColorButtons::make(start.penColor.value_or(0x0000FF), _("Pen Colour"), [penColorTick] { tick(penColorTick); });
    GtkWidget* penWidthTick = gtk_check_button_new_with_mnemonic(_("Pen _width"));
    GtkWidget* penWidth = gtk_spin_button_new_with_range(1, 500, 1);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(penWidth), start.penWidth.value_or(3));
    gtk_entry_set_activates_default(GTK_ENTRY(penWidth), TRUE);
    GtkWidget* fillTick = gtk_check_button_new_with_mnemonic(_("_Fill"));
    GtkWidget* fill = gtk_combo_box_text_new();
    for (int choice = 0; choice < FillChoice::kChoices; ++choice)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(fill), _(FillChoice::name(choice)));
    gtk_combo_box_set_active(GTK_COMBO_BOX(fill), start.fill.value_or(0));
    GtkWidget* fillColorTick = gtk_check_button_new_with_mnemonic(_("Fi_ll colour"));
    GtkWidget* fillColor =
        ColorButtons::make(start.fillColor.value_or(0x00FFFF), _("Fill Colour"), [fillColorTick] { tick(fillColorTick); });
    // Connected only after the starting values were set above; earlier, setting them would emit
    // these signals and tick boxes nobody touched.
    ticksOnChange(penWidth, "value-changed", penWidthTick);
    ticksOnChange(fill, "changed", fillTick);
    const std::pair<GtkWidget*, GtkWidget*> rows[] = {
        {penColorTick, penColor}, {penWidthTick, penWidth}, {fillTick, fill}, {fillColorTick, fillColor}};
    int row = 0;
    for (const auto& [tick, value] : rows) {
        gtk_grid_attach(GTK_GRID(grid), tick, 0, row, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), value, 1, row, 1, 1);
        ++row;
    }
    GtkWidget* note = gtk_label_new(_("Each annotation takes what its kind has: lines have no fill, notes and labels no pen;\n"
                                      "the fill colour is that of highlights and of the boxes of notes and labels."));
    gtk_label_set_xalign(GTK_LABEL(note), 0.0f);
    // The loop leaves row at 4, the first free line under the four pairs; the note spans both
    // columns there.
    gtk_grid_attach(GTK_GRID(grid), note, 0, row, 2, 1);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), grid);
    gtk_widget_show_all(dialog);
    gtk_widget_grab_focus(penColorTick);

    std::optional<RecordStyle> style;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        // Takes over a number typed but not yet committed. It has to come before the boxes are
        // read: a value that changes here emits "value-changed", which ticks the width's box.
        gtk_spin_button_update(GTK_SPIN_BUTTON(penWidth));
        auto ticked = [](GtkWidget* tick) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(tick)) != FALSE; };
        RecordStyle chosen;
        if (ticked(penColorTick)) chosen.penColor = ColorButtons::color(penColor);
        if (ticked(penWidthTick)) chosen.penWidth = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(penWidth));
        // The combo box answers -1 when no entry is active; that becomes choice 0.
        if (ticked(fillTick)) chosen.fill = std::max(0, gtk_combo_box_get_active(GTK_COMBO_BOX(fill)));
        if (ticked(fillColorTick)) chosen.fillColor = ColorButtons::color(fillColor);
        // With no field set the result stays nullopt, so callers see OK without a tick exactly as
        // they see Cancel.
        if (chosen.penColor || chosen.penWidth || chosen.fill || chosen.fillColor) style = chosen;
    }
    gtk_widget_destroy(dialog);
    return style;
}
