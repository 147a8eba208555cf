#pragma once
// The drawing area the page is shown in. Its accessible object (a widget's, named and
// described as any) has the page's annotations as its children. It takes every pointer
// motion, uncompressed, for the strokes drawn on it.
#include "access/AnnotationAccessibles.h"

#include <gtk/gtk.h>

class PageCanvas {
public:
    static GtkWidget* create();
    // The children that the canvas's accessible object reports; null for none. Not
    // owned: the caller clears it before they go.
    static void setChildren(GtkWidget* canvas, const AnnotationAccessibles* children);
};
