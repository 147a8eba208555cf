/*
 * Creates a drawing area whose accessible object reports annotations as its children. Two GObject
 * types are registered on first use: the canvas class names the accessible class, whose overrides
 * look up the list that setChildren attached to the widget. Until a list is attached, the canvas
 * reports no children.
 */
#include "view/PageCanvas.h"

#include <gtk/gtk-a11y.h>

namespace {

constexpr const char* kChildrenKey = "vellum-annotation-accessibles";

// Null when the accessible has outlived its widget or no list is attached; both callers then
// answer with no child.
const AnnotationAccessibles* childrenOf(AtkObject* accessible) {
    GtkWidget* canvas = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
    return canvas ? static_cast<const AnnotationAccessibles*>(g_object_get_data(G_OBJECT(canvas), kChildrenKey)) : nullptr;
}

gint childCount(AtkObject* accessible) {
    const AnnotationAccessibles* children = childrenOf(accessible);
    return children ? children->count() : 0;
}

AtkObject* refChild(AtkObject* accessible, gint index) {
    const AnnotationAccessibles* children = childrenOf(accessible);
    AtkObject* child = children ? children->child(index) : nullptr;
    // ATK's caller owns the returned reference and releases it, so one is added here and the list
    // keeps its own.
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

void initAccessibleClass(gpointer klass, gpointer) {
    ATK_OBJECT_CLASS(klass)->get_n_children = childCount;
    ATK_OBJECT_CLASS(klass)->ref_child = refChild;
}

// A type name can be registered only once per process, hence the static. The parent's sizes are
// enough because the subclass adds no fields, only overrides.
GType accessibleType() {
    static GType type = 0;
    if (type == 0) {
        GTypeQuery parent;
        g_type_query(GTK_TYPE_WIDGET_ACCESSIBLE, &parent);
        type = g_type_register_static_simple(GTK_TYPE_WIDGET_ACCESSIBLE, "VellumPageAccessible", parent.class_size,
                                             initAccessibleClass, parent.instance_size, nullptr, GTypeFlags(0));
    }
    return type;
}

void initCanvasClass(gpointer klass, gpointer) { gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), accessibleType()); }

GType canvasType() {
    static GType type = 0;
    if (type == 0) {
        GTypeQuery parent;
        g_type_query(GTK_TYPE_DRAWING_AREA, &parent);
        type = g_type_register_static_simple(GTK_TYPE_DRAWING_AREA, "VellumPageCanvas", parent.class_size, initCanvasClass,
                                             parent.instance_size, nullptr, GTypeFlags(0));
    }
    return type;
}

// GDK merges the pointer motions that wait in its queue into the last one, for the
// window that receives them and for the native toplevel they come in through; a stroke
// drawn fast on a busy machine would lose most of its points.
void takeEveryMotion(GtkWidget* canvas, gpointer) {
    GdkWindow* window = gtk_widget_get_window(canvas);
    if (!window) return;
    gdk_window_set_event_compression(window, FALSE);
    gdk_window_set_event_compression(gdk_window_get_toplevel(window), FALSE);
}

}  // namespace

GtkWidget* PageCanvas::create() {
    GtkWidget* canvas = GTK_WIDGET(g_object_new(canvasType(), nullptr));
    // The widget's GDK window exists only after the default realize handler has run, so this one
    // is connected after it. It runs again for the new window if the canvas is realized anew.
    g_signal_connect_after(canvas, "realize", G_CALLBACK(takeEveryMotion), nullptr);
    return canvas;
}

void PageCanvas::setChildren(GtkWidget* canvas, const AnnotationAccessibles* children) {
    // The list is borrowed: no destroy function is attached, so the caller must replace it or pass
    // null before destroying it.
    g_object_set_data(G_OBJECT(canvas), kChildrenKey, const_cast<AnnotationAccessibles*>(children));
}
