#pragma once
// A layer over a 400 by 300 drawing area in a shown GTK window, for the tests of the
// library's dialogs as the GTK backend shows them (skipped without a display).
#include <vellum-gtk/gtk-backend.h>
#include <vellum/annotation.h>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

namespace vellum_gtk_test {

class GtkLayerTest : public testing::Test {
protected:
    explicit GtkLayerTest(int32_t key) : key_(key) {}

    // The window and the layer (InitAnnotation with the stamp library file); false
    // without a display, the test then skipped.
    bool openLayer(const char* stampLibrary = "") {
        if (!gtk_init_check(nullptr, nullptr)) return false;
        toplevel_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        view_ = gtk_drawing_area_new();
        gtk_widget_set_size_request(view_, 400, 300);
        gtk_container_add(GTK_CONTAINER(toplevel_), view_);
        gtk_widget_show_all(toplevel_);
        window_ = vellum_window_create(400, 300, 0);
        InitAnnotation(key_, window_, 0, nullptr, 0, stampLibrary);
        return true;
    }
    // From here on the GTK backend shows what the library shows.
    void installBackend() { vellum_gtk_install(window_, view_); }

    void TearDown() override {
        if (!window_) return;
        DestroyAnnotation(key_);
        vellum_window_destroy(window_);
        gtk_widget_destroy(toplevel_);
        EXPECT_EQ(vellum_live_objects(), 0);
    }

    // The page's container text (StreamSaveAnnotation), empty when there is none.
    std::string container() {
        char* saved = nullptr;
        StreamSaveAnnotation(key_, 0, &saved);
        const std::string text = saved ? saved : "";
        vellum_free(saved);
        return text;
    }

    const int32_t key_;
    GtkWidget* toplevel_ = nullptr;
    GtkWidget* view_ = nullptr;
    VellumWindow* window_ = nullptr;
};

}  // namespace vellum_gtk_test
