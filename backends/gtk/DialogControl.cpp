/*
 * Holds what the dialog's controls share: create() picks the class for a template position, and
 * refresh() brings the widget in line with the dialog's state through the derived show() and then
 * applyFont(). The updating_ flag links this to the signal handlers, which use it to tell the
 * program's own changes from the person's.
 */
#include "DialogControl.h"

#include "ButtonControl.h"
#include "ComboControl.h"
#include "DialogWindow.h"
#include "EditControl.h"
#include "FontMapping.h"
#include "LabelControl.h"
#include "ListControl.h"
#include "SpinControl.h"

namespace vellum::gtk {

// Returns null for a control class that has no widget here, so a caller must allow for positions
// without a control.
std::unique_ptr<DialogControl> DialogControl::create(DialogWindow& owner, int32_t index) {
    switch (vellum_dialog_control_class(owner.dialog(), index)) {
    case VELLUM_CONTROL_BUTTON: return std::make_unique<ButtonControl>(owner, index);
    case VELLUM_CONTROL_EDIT:
        // An edit field for which numericRange finds a range becomes a spin control; the others
        // stay plain edit fields.
        if (const auto range = numericRange(owner.dialog(), vellum_dialog_control_id(owner.dialog(), index),
                                            vellum_dialog_control_style(owner.dialog(), index)))
            return std::make_unique<SpinControl>(owner, index, *range);
        return std::make_unique<EditControl>(owner, index);
    case VELLUM_CONTROL_STATIC: return std::make_unique<LabelControl>(owner, index, false);
    case VELLUM_CONTROL_GROUPBOX: return std::make_unique<LabelControl>(owner, index, true);
    case VELLUM_CONTROL_LISTBOX: return std::make_unique<ListControl>(owner, index);
    case VELLUM_CONTROL_COMBOBOX: return std::make_unique<ComboControl>(owner, index);
    default: return nullptr;
    }
}

DialogControl::DialogControl(DialogWindow& owner, int32_t index, GtkWidget* widget)
    : owner_(owner),
      index_(index),
      id_(vellum_dialog_control_id(owner.dialog(), index)),
      style_(vellum_dialog_control_style(owner.dialog(), index)),
      widget_(widget) {}

DialogControl::~DialogControl() {
    // Gives up this object's own reference only; a style context that still uses the provider
    // holds another.
    if (fontCss_) g_object_unref(fontCss_);
}

VellumDialog* DialogControl::dialog() const { return owner_.dialog(); }

void DialogControl::refresh() {
    // GTK emits signals such as "changed" from inside the setter calls, so the flag has to be up
    // for the whole update, or a refresh would be reported as the person's input.
    updating_ = true;
    show();
    applyFont();
    updating_ = false;
}

// A font that the dialog procedure set on the control (vellum_dialog_item_font), as CSS
// on the control's own widget.
void DialogControl::applyFont() {
    VellumLogFont font{};
    // Stays empty when the control has no font of its own, so that the comparison below also
    // notices when a font is taken away.
    std::string css;
    if (vellum_dialog_item_font(dialog(), id_, &font)) {
        PangoFontDescription* description = FontMapping::toDescription(font);
        const char* family = pango_font_description_get_family(description);
        std::string quoted;
        // Leaves out characters that could end the quoted name or the rule: Foo"; }Bar becomes Foo
        // Bar.
        for (const char* c = family ? family : "Sans"; *c; ++c)
            if (*c != '"' && *c != '\\' && *c != ';' && *c != '}') quoted += *c;
        // Pango counts sizes in units of PANGO_SCALE, 1024 to a point, so 12288 gives 12pt. Its
        // weights use the CSS numbers, such as 700 for bold.
        css = "* { font-family: \"" + quoted + "\", Sans; font-size: " +
              std::to_string(pango_font_description_get_size(description) / PANGO_SCALE) + "pt; font-weight: " +
              std::to_string(static_cast<int>(pango_font_description_get_weight(description))) + "; font-style: " +
              (font.italic ? "italic" : "normal") + "; }";
        pango_font_description_free(description);
    }
    // Loading CSS makes GTK restyle the widget, so a refresh with the same font stops here.
    if (css == shownFont_) return;
    shownFont_ = css;
    GtkStyleContext* context = gtk_widget_get_style_context(focusWidget());
    // The old provider is removed first; otherwise each font change would leave another one on the
    // context.
    if (fontCss_) {
        gtk_style_context_remove_provider(context, GTK_STYLE_PROVIDER(fontCss_));
        g_object_unref(fontCss_);
        fontCss_ = nullptr;
    }
    if (css.empty()) return;
    fontCss_ = gtk_css_provider_new();
    gtk_css_provider_load_from_data(fontCss_, css.c_str(), -1, nullptr);
    // One above the application priority, so that the control's font wins over a style sheet added
    // at that level.
    gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(fontCss_), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

}  // namespace vellum::gtk
