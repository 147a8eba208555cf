#pragma once
// Waiting for a PDF page drawn aside with the window live: input to the window waits
// meanwhile, and a drawing that takes a moment shows a dialog with its progress and a
// Cancel that stops it.
#include "PdfPageRender.h"

#include <gtk/gtk.h>

class PageProgress {
public:
    explicit PageProgress(GtkWindow* parent) : parent_(parent) {}
    void wait(PdfPageRender& render);

private:
    GtkWindow* parent_;
};
