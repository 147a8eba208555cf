#include "ui/PageProgress.h"

#include "Translation.h"

#include <memory>

namespace {

// How long a drawing runs before its dialog shows: a quick page never flashes one.
constexpr guint kShowAfterMilliseconds = 400;
constexpr guint kPulseMilliseconds = 100;

struct Waiting {
    PdfPageRender& render;
    GMainLoop* loop;
    GtkWidget* dialog;
    GtkWidget* bar;
    bool ended = false;
};

void ended(GObject*, GAsyncResult*, gpointer data) {
    auto* waiting = static_cast<Waiting*>(data);
    waiting->ended = true;
    g_main_loop_quit(waiting->loop);
}

gboolean show(gpointer data) {
    gtk_widget_show_all(static_cast<Waiting*>(data)->dialog);
    return G_SOURCE_REMOVE;
}

gboolean pulse(gpointer data) {
    gtk_progress_bar_pulse(GTK_PROGRESS_BAR(static_cast<Waiting*>(data)->bar));
    return G_SOURCE_CONTINUE;
}

class Timer {
public:
    Timer(guint milliseconds, GSourceFunc function, gpointer data) : id_(g_timeout_add(milliseconds, function, data)) {}
    ~Timer() {
        if (id_ && g_main_context_find_source_by_id(nullptr, id_)) g_source_remove(id_);
    }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    guint id_;
};

}  // namespace

void PageProgress::wait(PdfPageRender& render) {
    const std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> loop(g_main_loop_new(nullptr, FALSE), g_main_loop_unref);
    GtkWidget* dialog = gtk_message_dialog_new(parent_, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO, GTK_BUTTONS_CANCEL,
                                               "%s", Translation::format(_("Drawing page %d ..."), render.pageIndex() + 1).c_str());
    const std::unique_ptr<GtkWidget, decltype(&gtk_widget_destroy)> owned(dialog, gtk_widget_destroy);
    gtk_window_set_title(GTK_WINDOW(dialog), _("Drawing the PDF page"));
    GtkWidget* bar = gtk_progress_bar_new();
    gtk_box_pack_start(GTK_BOX(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))), bar, FALSE, FALSE, 0);
    Waiting waiting{render, loop.get(), dialog, bar};
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, gint, gpointer data) {
                         static_cast<Waiting*>(data)->render.cancel();
                     }),
                     &waiting);
    // Closing the dialog cancels (its response) but keeps it for its owner to destroy.
    g_signal_connect(dialog, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    // Input meant for the window goes to the dialog, shown or not: nothing else is done
    // while the page is drawn. Events reach only realized widgets.
    gtk_widget_show_all(bar);
    gtk_widget_realize(dialog);
    gtk_grab_add(dialog);
    g_subprocess_wait_async(render.process(), nullptr, ended, &waiting);
    {
        const Timer showing(kShowAfterMilliseconds, show, &waiting);
        const Timer pulsing(kPulseMilliseconds, pulse, &waiting);
        while (!waiting.ended) g_main_loop_run(loop.get());
    }
    gtk_grab_remove(dialog);
}
