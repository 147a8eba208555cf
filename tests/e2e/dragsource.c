// A drag source for the end-to-end test: a small window at the screen's top left corner
// that drags the URIs of the files named on its command line, as a file manager does
// (text/uri-list). It ends when a drag from it has ended.
//   dragsource <file>...
#include <gtk/gtk.h>

static gchar** uris;

static void give(GtkWidget* widget, GdkDragContext* context, GtkSelectionData* data, guint info, guint time, gpointer unused) {
    (void)widget, (void)context, (void)info, (void)time, (void)unused;
    gtk_selection_data_set_uris(data, uris);
}

static void ended(GtkWidget* widget, GdkDragContext* context, gpointer unused) {
    (void)widget, (void)context, (void)unused;
    gtk_main_quit();
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    uris = g_new0(gchar*, argc);
    for (int i = 1; i < argc; ++i) {
        GFile* file = g_file_new_for_commandline_arg(argv[i]);
        uris[i - 1] = g_file_get_uri(file);
        g_object_unref(file);
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "vellum-e2e-drag-source");
    gtk_window_set_default_size(GTK_WINDOW(window), 120, 80);
    gtk_window_move(GTK_WINDOW(window), 0, 0);
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, NULL, 0, GDK_ACTION_COPY);
    gtk_drag_source_add_uri_targets(box);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(give), NULL);
    g_signal_connect(box, "drag-end", G_CALLBACK(ended), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    gtk_main();
    g_strfreev(uris);
    return 0;
}
