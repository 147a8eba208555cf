#pragma once
// The status bar: a message on the left; page, zoom and the pointer's position in
// document units on the right.
#include <gtk/gtk.h>

#include <optional>
#include <string>

class StatusBar {
public:
    StatusBar();
    GtkWidget* widget() const { return box_; }

    void setMessage(const std::string& text);
    // index 0-based; count 0: no document. A page that cannot hold annotations is marked.
    void setPage(int index, int count, bool storable = true);
    void setZoom(double zoom);  // 0: no document
    void setPointer(std::optional<std::pair<double, double>> documentPoint);

private:
    GtkWidget* box_;
    GtkWidget* message_;
    GtkWidget* page_;
    GtkWidget* zoom_;
    GtkWidget* pointer_;
};
