/* An interactive host of Vellum, in C with GTK 3: a window with a drawing area, a layer
   over it, the mouse handed to the layer, its paint drawn over a plain page, and the GTK
   backend installed so that the layer's menus and dialogs show (right-click the page).

     gtk-host [--check] [--stamps LIBRARY] [CONTAINER]

   CONTAINER (a .vlm file) is loaded at the start when it exists and saved when the window
   closes. With --check the host puts a rectangle on the page, quits once the first paint
   is done, and says whether the rectangle was painted and nothing leaked (exit status 0).

   Build against an installed Vellum:
     cc main.c $(pkg-config --cflags --libs vellum-gtk) -o gtk-host */
#include <vellum-gtk/gtk-backend.h>
#include <vellum/annotation.h>
#include <vellum/host.h>

#include <gtk/gtk.h>

#include <stdio.h>
#include <string.h>

#define KEY 1
#define PAGE_COLOUR 0xFFFFFFu /* 0x00RRGGBB, as the surface holds it */

typedef struct Host {
    GtkWidget* toplevel;
    GtkWidget* area;
    VellumWindow* window;
    const char* container;
    int check;
    int painted;  /* the first paint is done */
    int inLayer;  /* a call into the layer is running (its dialogs run a main loop of their own) */
} Host;

/* Commands that the layer's menus posted to the window go back to the layer. A command's
   dialog may post more; a bound keeps a faulty menu from looping forever. */
static void deliverCommands(Host* host)
{
    uint32_t command = 0;
    int delivered = 0;
    for (delivered = 0; delivered < 64 && vellum_window_next_command(host->window, &command); ++delivered)
        MenuMsg(KEY, command);
}

/* The layer draws during mouse messages and dialogs as well as in paints: the surface
   is shown again after each of them (a copy of its pixels, which is cheap). */
static void showSurface(Host* host)
{
    gtk_widget_queue_draw(host->area);
}

/* Menus open where the layer asks, in screen points: it learns where the area is. */
static void followScreenPosition(Host* host)
{
    GdkWindow* window = gtk_widget_get_window(host->area);
    gint x = 0, y = 0;
    if (!window)
        return;
    gdk_window_get_origin(window, &x, &y);
    vellum_window_set_screen_position(host->window, x, y);
}

static void mouse(Host* host, uint32_t message, double x, double y)
{
    if (host->inLayer)
        return;
    host->inLayer = 1;
    followScreenPosition(host);
    MouseMon(KEY, message, 0, VELLUM_MAKE_POSITION((int32_t)x, (int32_t)y));
    deliverCommands(host);
    host->inLayer = 0;
    showSurface(host);
}

static gboolean onPress(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    (void)widget;
    if (event->type != GDK_BUTTON_PRESS)
        return FALSE; /* the second press of a double click comes as a press too */
    if (event->button == 1)
        mouse(data, VELLUM_WM_LBUTTONDOWN, event->x, event->y);
    else if (event->button == 3)
        mouse(data, VELLUM_WM_RBUTTONDOWN, event->x, event->y);
    return TRUE;
}

static gboolean onRelease(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    (void)widget;
    if (event->button == 1)
        mouse(data, VELLUM_WM_LBUTTONUP, event->x, event->y);
    return TRUE;
}

static gboolean onMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data)
{
    (void)widget;
    mouse(data, VELLUM_WM_MOUSEMOVE, event->x, event->y);
    return TRUE;
}

static gboolean onKey(GtkWidget* widget, GdkEventKey* event, gpointer data)
{
    Host* host = data;
    (void)widget;
    if (event->keyval != GDK_KEY_Escape || host->inLayer)
        return FALSE;
    RubberBandOFF(KEY); /* Escape drops the selection */
    showSurface(host);
    return TRUE;
}

/* The surface follows the drawing area's size; a new size invalidates all of it. */
static void onSizeAllocate(GtkWidget* widget, GdkRectangle* allocation, gpointer data)
{
    Host* host = data;
    int32_t width = 0, height = 0;
    (void)widget;
    vellum_window_client_size(host->window, &width, &height);
    if (width != allocation->width || height != allocation->height)
        vellum_window_set_client_size(host->window, allocation->width, allocation->height);
}

/* The host's page where the layer asked for a repaint. */
static void paintPage(VellumWindow* window)
{
    VellumRect rects[64];
    int32_t width = 0, height = 0, stride = 0, count = 0, i = 0, x = 0, y = 0;
    uint32_t* pixels = vellum_window_pixels(window, &width, &height, &stride);
    count = vellum_window_update_rects(window, rects, 64);
    if (!pixels)
        return;
    if (count > 64) { /* more pieces than kept: the page is painted whole */
        rects[0].left = rects[0].top = 0;
        rects[0].right = width;
        rects[0].bottom = height;
        count = 1;
    }
    for (i = 0; i < count; ++i)
        for (y = rects[i].top; y < rects[i].bottom && y < height; ++y)
            for (x = rects[i].left; x < rects[i].right && x < width; ++x)
                ((uint32_t*)((unsigned char*)pixels + (size_t)y * stride))[x] = PAGE_COLOUR;
}

static gboolean quitOnce(gpointer data)
{
    (void)data;
    gtk_main_quit();
    return G_SOURCE_REMOVE;
}

static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    Host* host = data;
    int32_t width = 0, height = 0, stride = 0;
    uint32_t* pixels = NULL;
    cairo_surface_t* surface = NULL;
    (void)widget;
    /* While the layer runs a dialog the surface is shown as it stands. */
    if (!host->inLayer) {
        VellumDC* dc = NULL;
        host->inLayer = 1;
        paintPage(host->window);
        dc = vellum_window_begin_paint(host->window, NULL, NULL, NULL, NULL, NULL);
        DrawAnnotation(KEY, 1.0, 0, 0, 0, 0, 0, dc);
        vellum_window_end_paint(host->window, dc);
        host->inLayer = 0;
    }
    pixels = vellum_window_pixels(host->window, &width, &height, &stride);
    if (pixels) {
        surface = cairo_image_surface_create_for_data((unsigned char*)pixels, CAIRO_FORMAT_RGB24, width, height, stride);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(surface);
    }
    if (!host->painted && host->check)
        g_idle_add(quitOnce, NULL);
    host->painted = 1;
    return TRUE;
}

static gboolean onDelete(GtkWidget* widget, GdkEvent* event, gpointer data)
{
    (void)widget;
    (void)event;
    (void)data;
    gtk_main_quit();
    return TRUE; /* the window is destroyed after the layer lets go of it */
}

static int usage(void)
{
    fputs("usage: gtk-host [--check] [--stamps LIBRARY] [CONTAINER]\n", stderr);
    return 2;
}

int main(int argc, char** argv)
{
    Host host;
    const char* stamps = "stamps.txt";
    int status = 0, i = 0;
    memset(&host, 0, sizeof host);
    if (!gtk_init_check(&argc, &argv)) {
        fputs("gtk-host: no display: run under xvfb-run, or set DISPLAY\n", stderr);
        return 1;
    }
    for (i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--check"))
            host.check = 1;
        else if (!strcmp(argv[i], "--stamps") && i + 1 < argc)
            stamps = argv[++i];
        else if (argv[i][0] == '-' || host.container)
            return usage();
        else
            host.container = argv[i];
    }

    host.toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(host.toplevel), "Vellum GTK host");
    gtk_window_set_default_size(GTK_WINDOW(host.toplevel), 640, 480);
    host.area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(host.area, TRUE);
    gtk_widget_add_events(host.area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK
                                         | GDK_KEY_PRESS_MASK);
    gtk_container_add(GTK_CONTAINER(host.toplevel), host.area);

    host.window = vellum_window_create(640, 480, 0);
    if (!host.window) {
        gtk_widget_destroy(host.toplevel);
        fputs("gtk-host: no memory for the window\n", stderr);
        return 1;
    }
    InitAnnotation(KEY, host.window, 0, NULL, 0, stamps);
    vellum_gtk_install(host.window, host.area);
    vellum_gtk_install_default(host.toplevel);
    if (host.container && g_file_test(host.container, G_FILE_TEST_EXISTS) && LoadAnnotation(KEY, 0, host.container) < 0)
        fprintf(stderr, "gtk-host: %s could not be loaded\n", host.container);
    vellum_window_invalidate(host.window, NULL, 1); /* the first paint draws everything */
    if (host.check) /* a filled red rectangle, which the first paint must show */
        CreateRectangle(KEY, 40, 30, 120, 80, 2, 0, 2, 100, 0x0000FF, 0xFFFFFF);

    g_signal_connect(host.area, "draw", G_CALLBACK(onDraw), &host);
    g_signal_connect(host.area, "size-allocate", G_CALLBACK(onSizeAllocate), &host);
    g_signal_connect(host.area, "button-press-event", G_CALLBACK(onPress), &host);
    g_signal_connect(host.area, "button-release-event", G_CALLBACK(onRelease), &host);
    g_signal_connect(host.area, "motion-notify-event", G_CALLBACK(onMotion), &host);
    g_signal_connect(host.area, "key-press-event", G_CALLBACK(onKey), &host);
    g_signal_connect(host.toplevel, "delete-event", G_CALLBACK(onDelete), &host);
    gtk_widget_show_all(host.toplevel);
    gtk_widget_grab_focus(host.area);
    gtk_main();

    if (host.check && (!host.painted || vellum_window_pixel(host.window, 100, 70) != 0x0000FFu)) {
        fputs("gtk-host: the rectangle was not painted\n", stderr);
        status = 1;
    }
    if (host.container && !host.check && SaveAnnotation(KEY, 0, host.container) < 0) {
        const char* reason = "";
        vellum_last_error(&reason);
        fprintf(stderr, "gtk-host: %s could not be saved%s%s\n", host.container, *reason ? ": " : "", reason);
        status = 1;
    }
    /* The backend lets go of the window before its widget goes. */
    vellum_gtk_uninstall(host.window);
    vellum_gtk_install_default(NULL);
    gtk_widget_destroy(host.toplevel);
    DestroyAnnotation(KEY);
    vellum_window_destroy(host.window);
    if (vellum_live_objects() != 0) {
        fputs("gtk-host: platform objects leaked\n", stderr);
        status = 1;
    }
    if (host.check && !status)
        puts("gtk-host: painted, closed, nothing leaked");
    return status;
}
