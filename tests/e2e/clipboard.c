// The desktop's clipboard as another program reads it, for the end-to-end test: the
// targets offered, one per line, or the bytes of one target written to a file.
//   clipboard targets
//   clipboard get <target> <file>
// Exit status 1 when the clipboard holds nothing of the kind.
#include <gtk/gtk.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (argc == 2 && strcmp(argv[1], "targets") == 0) {
        GdkAtom* targets = NULL;
        gint count = 0;
        if (!gtk_clipboard_wait_for_targets(clipboard, &targets, &count)) return 1;
        for (gint i = 0; i < count; ++i) {
            gchar* name = gdk_atom_name(targets[i]);
            printf("%s\n", name);
            g_free(name);
        }
        g_free(targets);
        return 0;
    }
    if (argc != 4 || strcmp(argv[1], "get") != 0) {
        fprintf(stderr, "usage: clipboard targets | clipboard get <target> <file>\n");
        return 2;
    }
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern(argv[2], FALSE));
    gint length = data ? gtk_selection_data_get_length(data) : -1;
    int status = 1;
    if (length > 0) {
        FILE* out = fopen(argv[3], "wb");
        if (out && fwrite(gtk_selection_data_get_data(data), 1, (size_t)length, out) == (size_t)length) status = 0;
        if (out) fclose(out);
    }
    if (data) gtk_selection_data_free(data);
    return status;
}
