/*
 * Builds a modal GTK message dialog from the library's flags, runs it and returns the answer. Bits
 * 0 to 3 of the flags select the buttons, the default button and the cancelling answer; bits 4 to
 * 7 select the icon. The library's button ids serve directly as GTK response ids, so a pressed
 * button needs no translation.
 */
#include "MessageBoxDialog.h"

#include "TextConversion.h"

#include <vellum/host.h>

namespace vellum::gtk {

namespace {

GtkMessageType messageType(uint32_t flags) {
    switch (flags & 0xF0) {
    case VELLUM_MB_ICONERROR: return GTK_MESSAGE_ERROR;
    case VELLUM_MB_ICONQUESTION: return GTK_MESSAGE_QUESTION;
    case VELLUM_MB_ICONWARNING: return GTK_MESSAGE_WARNING;
    case VELLUM_MB_ICONINFORMATION: return GTK_MESSAGE_INFO;
    default: return GTK_MESSAGE_OTHER;
    }
}

const char* iconName(uint32_t flags) {
    switch (flags & 0xF0) {
    case VELLUM_MB_ICONERROR: return "dialog-error";
    case VELLUM_MB_ICONQUESTION: return "dialog-question";
    case VELLUM_MB_ICONWARNING: return "dialog-warning";
    case VELLUM_MB_ICONINFORMATION: return "dialog-information";
    // Null makes run leave the image out.
    default: return nullptr;
    }
}

}  // namespace

int32_t MessageBoxDialog::run(GtkWindow* parent, const char* text, const char* caption, uint32_t flags) {
    // The text is passed through "%s" because this argument is a printf format: a text such as
    // "100% done" must not be read as one.
    GtkWidget* box = gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                            messageType(flags), GTK_BUTTONS_NONE, "%s", toUtf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(box), toUtf8(caption).c_str());
    // GTK 3 message dialogs show no icon of their own; the box's icon is part of its message.
    if (const char* icon = iconName(flags)) {
        // The image call is deprecated in GTK 3 but still works; the warning is silenced for these
        // lines alone.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(box), image);
        // Running the dialog does not show a widget added to it, so the image is shown here.
        gtk_widget_show(image);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    int32_t cancelAnswer = VELLUM_IDOK;
    switch (flags & 0xF) {
    case VELLUM_MB_OKCANCEL:
        gtk_dialog_add_buttons(GTK_DIALOG(box), "_OK", VELLUM_IDOK, "_Cancel", VELLUM_IDCANCEL, nullptr);
        gtk_dialog_set_default_response(GTK_DIALOG(box), VELLUM_IDOK);
        cancelAnswer = VELLUM_IDCANCEL;
        break;
    case VELLUM_MB_YESNOCANCEL:
        gtk_dialog_add_buttons(GTK_DIALOG(box), "_Yes", VELLUM_IDYES, "_No", VELLUM_IDNO, "_Cancel", VELLUM_IDCANCEL, nullptr);
        gtk_dialog_set_default_response(GTK_DIALOG(box), VELLUM_IDYES);
        cancelAnswer = VELLUM_IDCANCEL;
        break;
    case VELLUM_MB_YESNO:
        gtk_dialog_add_buttons(GTK_DIALOG(box), "_Yes", VELLUM_IDYES, "_No", VELLUM_IDNO, nullptr);
        gtk_dialog_set_default_response(GTK_DIALOG(box), VELLUM_IDYES);
        cancelAnswer = VELLUM_IDNO;
        break;
    default:
        gtk_dialog_add_button(GTK_DIALOG(box), "_OK", VELLUM_IDOK);
        gtk_dialog_set_default_response(GTK_DIALOG(box), VELLUM_IDOK);
        break;
    }
    const gint response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    // GTK's own responses are negative: closing the window or pressing Escape gives
    // GTK_RESPONSE_DELETE_EVENT (-4), which a Yes/No box turns into VELLUM_IDNO.
    return response > 0 ? response : cancelAnswer;
}

}  // namespace vellum::gtk
