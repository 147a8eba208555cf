/*
 * Builds a GTK window from a library dialog and keeps the two in step. What the person does goes
 * through the person methods to the library; afterPersonAction then quits the nested loop or, if
 * the library's revision has moved, refreshes the controls. Edit fields report characters that
 * cannot be kept through noteUnkept, and while unkept_ has entries OK is held back. Running
 * dialogs are chained through innermost and outer_, so they must be destroyed in the reverse order
 * of their construction.
 */
#include "DialogWindow.h"

#include "AccessibleLabels.h"
#include "ButtonControl.h"
#include "TextConversion.h"

#include <algorithm>

namespace vellum::gtk {

namespace {

// The innermost running dialog; each keeps the one it was opened from.
DialogWindow* innermost = nullptr;
// Gives each window a name of its own for the CSS selectors.
unsigned serial = 0;

constexpr uint32_t kCentreStyle = 0x0800;  // DS_CENTER

}  // namespace

DialogWindow::DialogWindow(VellumDialog* dialog, GtkWindow* parent, GtkWidget* origin)
    : dialog_(dialog), loop_(g_main_loop_new(nullptr, FALSE)), outer_(innermost) {
    // Set before build, so that find already knows this dialog while its controls are being
    // created.
    innermost = this;
    build(parent, origin);
}

DialogWindow::~DialogWindow() {
    // Puts the outer dialog back as the innermost one, which is right only while this dialog is
    // itself the innermost.
    innermost = outer_;
    // The widgets go before the control objects, because their signal handlers hold pointers to
    // this window and its controls.
    if (window_) gtk_widget_destroy(window_);
    controls_.clear();
    if (css_) {
        // The screen keeps its own reference to the provider, so dropping ours is not enough:
        // without the removal the rules would outlive the dialog.
        gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css_));
        g_object_unref(css_);
    }
    g_main_loop_unref(loop_);
}

// Walks from the innermost dialog outwards; null means that no DialogWindow exists for this
// dialog.
DialogWindow* DialogWindow::find(const VellumDialog* dialog) {
    for (DialogWindow* window = innermost; window; window = window->outer_)
        if (window->dialog_ == dialog) return window;
    return nullptr;
}

void DialogWindow::build(GtkWindow* parent, GtkWidget* origin) {
    name_ = "vellum-dialog-" + std::to_string(++serial);
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(window_, name_.c_str());
    gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
    if (parent) {
        gtk_window_set_transient_for(GTK_WINDOW(window_), parent);
        gtk_window_set_destroy_with_parent(GTK_WINDOW(window_), TRUE);
    }
    // The units come before everything that is measured: installCss takes the font from them, and
    // sizes and positions below are converted by them.
    units_ = std::make_unique<DialogUnits>(window_, toUtf8(vellum_dialog_font_name(dialog_)),
                                           vellum_dialog_font_points(dialog_));
    installCss();

    int32_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
    vellum_dialog_geometry(dialog_, &x, &y, &cx, &cy, &style);
    fixed_ = gtk_fixed_new();
    gtk_widget_set_size_request(fixed_, std::max(units_->x(cx), 1), std::max(units_->y(cy), 1));
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window_), column);
    gtk_box_pack_start(GTK_BOX(column), fixed_, FALSE, FALSE, 0);
    // Must exist before the first refresh, which ends up in showUnkept and uses the bar.
    unkeptBar_ = std::make_unique<UnkeptCharactersBar>([this] { removeUnkept(); });
    gtk_box_pack_start(GTK_BOX(column), unkeptBar_->widget(), FALSE, FALSE, 0);

    GList* focusChain = nullptr;
    const int32_t count = vellum_dialog_control_count(dialog_);
    ButtonControl* defaultButton = nullptr;
    ButtonControl* okButton = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        auto control = DialogControl::create(*this, i);
        // A skipped control leaves a gap, so a place in controls_ can differ from the template
        // position; lookups compare index() instead.
        if (!control) continue;
        int32_t left = 0, top = 0, width = 0, height = 0;
        vellum_dialog_control_geometry(dialog_, i, &left, &top, &width, &height);
        // With a baseX of 6, a width of 50 units gives (50 * 6 + 2) / 4 = 75 pixels. The floor of
        // 1 covers controls with no size in the template.
        const int pixelWidth = std::max(units_->x(width), 1);
        const int pixelHeight = std::max(control->pixelHeight(units_->y(height), *units_), 1);
        gtk_widget_set_size_request(control->widget(), pixelWidth, pixelHeight);
        gtk_fixed_put(GTK_FIXED(fixed_), control->widget(), units_->x(left), units_->y(top));
        if (control->tabStop()) focusChain = g_list_append(focusChain, control->widget());
        if (auto* button = dynamic_cast<ButtonControl*>(control.get())) {
            // The first button marked default wins; later ones are ignored.
            if (button->isDefault() && !defaultButton) defaultButton = button;
            if (button->id() == VELLUM_IDOK) okButton = button;
        }
        controls_.push_back(std::move(control));
    }
    // The lambda captures nothing, so the plus sign can turn it into a plain function pointer, and
    // this window travels as the context. It hands out focusWidget because a multi-line field's
    // outer widget is only the scroller around the text.
    nameFieldsByTheirLabels(dialog_, +[](void* self, int32_t index) -> GtkWidget* {
        for (const auto& control : static_cast<DialogWindow*>(self)->controls_)
            if (control->index() == index) return control->focusWidget();
        return nullptr;
    }, this);
    // Tab moves through the controls in template order, as the dialogs were designed.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(fixed_), focusChain);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(focusChain);
    // Enter presses the default push button, or OK when no button is marked default.
    if (ButtonControl* button = defaultButton ? defaultButton : okButton) {
        gtk_widget_grab_default(button->widget());
        gtk_window_set_default(GTK_WINDOW(window_), button->widget());
    }

    g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);
    // This handler runs before the window's own one, so it sees a key before the focused widget
    // does.
    g_signal_connect(window_, "key-press-event", G_CALLBACK(onKeyPress), this);
    // shownFocus_ starts at -1, so a focus of 0 or a positive id counts as a move here and places
    // the first focus.
    refresh();

    // Template positions count from the owner's client area (or the outer dialog's).
    gtk_widget_realize(window_);
    GdkWindow* originWindow = origin ? gtk_widget_get_window(origin) : nullptr;
    // An origin that is not realized has no GdkWindow, so there is no corner to count from and the
    // dialog is centred as well.
    if (style & kCentreStyle || !originWindow) {
        gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gint originX = 0, originY = 0;
        gdk_window_get_origin(originWindow, &originX, &originY);
        gtk_window_move(GTK_WINDOW(window_), originX + units_->x(x), originY + units_->y(y));
    }
}

// The template font on every widget of this dialog, and controls that fit the small
// template sizes (the theme's paddings are meant for larger controls).
void DialogWindow::installCss() {
    const std::string scope = "#" + name_;
    // The provider applies to the whole screen; starting each selector with the window's name
    // keeps the rules inside this dialog.
    const std::string css = scope + ", " + scope + " * { " + units_->cssFont() + " }\n" + scope +
                            " button { min-height: 0; min-width: 0; padding: 0 4px; }\n" + scope +
                            " entry { min-height: 0; padding: 0 3px; }\n" + scope +
                            " combobox button { min-height: 0; padding: 0 4px; }\n" + scope +
                            " combobox arrow { min-height: 0; min-width: 8px; }\n";
    css_ = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css_, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css_),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void DialogWindow::run() {
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
    // The dialog may have ended before this point. A quit sent to a loop that is not running yet
    // is lost, so running it then would wait for an end that has already passed.
    if (!vellum_dialog_ended(dialog_)) g_main_loop_run(loop_);
    gtk_widget_hide(window_);
}

void DialogWindow::refresh() {
    // Read before the controls are shown: if the library changes during the refresh, the stored
    // number is the older one and the next action refreshes again.
    revision_ = vellum_dialog_revision(dialog_);
    const std::string caption = toUtf8(vellum_dialog_caption(dialog_));
    if (caption != (gtk_window_get_title(GTK_WINDOW(window_)) ? gtk_window_get_title(GTK_WINDOW(window_)) : ""))
        gtk_window_set_title(GTK_WINDOW(window_), caption.c_str());
    for (auto& control : controls_) control->refresh();
    showUnkept();
    // Focus follows the library only when the procedure moves it; the person's own
    // clicks and Tab presses are left alone.
    const int32_t focus = vellum_dialog_focus(dialog_);
    if (focus == shownFocus_) return;
    // Remembered even if no control takes the focus, so the search is repeated only when the
    // library names another id.
    shownFocus_ = focus;
    for (auto& control : controls_) {
        // A focus of 0 names no control, and the first tab stop takes it.
        if ((focus != 0 && control->id() == focus) || (focus == 0 && control->tabStop())) {
            gtk_widget_grab_focus(control->focusWidget());
            break;
        }
    }
}

// Every person method ends here. The end is tested first, since an ended dialog needs no refresh;
// quitting only lets run return and does not destroy this object.
void DialogWindow::afterPersonAction() {
    if (vellum_dialog_ended(dialog_)) {
        g_main_loop_quit(loop_);
        return;
    }
    if (vellum_dialog_revision(dialog_) != revision_) refresh();
}

void DialogWindow::noteUnkept(int32_t id, const std::string& characters) {
    // Only fields that hold such characters have an entry, which is why holdsUnkept can simply ask
    // whether the map is empty.
    if (characters.empty()) unkept_.erase(id);
    else unkept_[id] = characters;
    showUnkept();
}

void DialogWindow::showUnkept() {
    std::string all;
    // Joined in the order of the field ids; a character found in two fields appears twice.
    for (const auto& [id, characters] : unkept_) all += characters;
    unkeptBar_->show(all);
    for (auto& control : controls_)
        if (control->id() == VELLUM_IDOK)
            gtk_widget_set_sensitive(control->widget(), unkept_.empty());
}

void DialogWindow::removeUnkept() {
    // Loops over a copy, because removeCharacters changes the field's text, and the resulting
    // signal comes back through noteUnkept and can erase the entry being visited.
    const std::map<int32_t, std::string> fields = unkept_;
    for (const auto& [id, characters] : fields)
        for (auto& control : controls_)
            if (control->id() == id) control->removeCharacters(characters);
}

void DialogWindow::personPress(int32_t id) {
    if (id == VELLUM_IDOK && holdsUnkept()) return;  // the person decides first
    vellum_dialog_person_press(dialog_, id);
    afterPersonAction();
}

// The text must already be in the library's encoding; EditControl passes it through fromUtf8
// first.
void DialogWindow::personEnterText(int32_t id, const std::string& text) {
    vellum_dialog_person_enter_text(dialog_, id, text.c_str());
    afterPersonAction();
}

void DialogWindow::personSelect(int32_t id, int32_t position) {
    vellum_dialog_person_select(dialog_, id, position);
    afterPersonAction();
}

void DialogWindow::personDoubleClick(int32_t id, int32_t position) {
    vellum_dialog_person_double_click(dialog_, id, position);
    afterPersonAction();
}

void DialogWindow::personClose() {
    vellum_dialog_person_close(dialog_);
    afterPersonAction();
}

void DialogWindow::pressDefault() {
    // Holds Enter back for any default button, not only for OK.
    if (holdsUnkept()) return;
    if (GtkWidget* button = gtk_window_get_default_widget(GTK_WINDOW(window_))) {
        gtk_widget_activate(button);
        return;
    }
    // Reached when the window has no default widget, as with a template that has neither a default
    // button nor OK; the library is still told of an OK press.
    personPress(VELLUM_IDOK);
}

gboolean DialogWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<DialogWindow*>(self)->personClose();
    return TRUE;  // the window goes when the procedure ends the dialog
}

// Escape closes the dialog; Enter presses the default button wherever the focus is,
// except on a push button (which Enter presses) and in a multi-line field (which
// decides itself), as the dialogs were designed for.
gboolean DialogWindow::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* dialog = static_cast<DialogWindow*>(self);
    if (event->keyval == GDK_KEY_Escape) {
        dialog->personClose();
        return TRUE;
    }
    if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter) return FALSE;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog->window_));
    const bool inList = focus && gtk_widget_get_ancestor(focus, GTK_TYPE_COMBO_BOX);  // its button has the focus
    // The button inside a combo box is a GtkButton too; without inList, Enter there would go to
    // that button and not to the default one. Returning FALSE lets the focused widget handle the
    // key.
    if (focus && !inList && (GTK_IS_BUTTON(focus) || GTK_IS_TEXT_VIEW(focus))) return FALSE;
    dialog->pressDefault();
    return TRUE;
}

}  // namespace vellum::gtk
