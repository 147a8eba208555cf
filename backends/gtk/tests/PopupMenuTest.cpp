// The library's popup menu as the GTK backend shows it over a host's window (needs a
// display; skipped without): on the screen it is painted, not left an empty black box,
// and dismissed it chooses nothing.
#include "GtkLayerTest.h"

#include <memory>

namespace {

constexpr int32_t kKey = 4715;
using namespace vellum_gtk_test;

// The GtkMenu of the popup window on the screen; null while none is mapped.
GtkWidget* shownMenu() {
    const std::unique_ptr<GList, decltype(&g_list_free)> windows(gtk_window_list_toplevels(), g_list_free);
    for (GList* item = windows.get(); item; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP || !gtk_widget_get_mapped(window)) continue;
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
        if (child && GTK_IS_MENU(child)) return child;
    }
    return nullptr;
}

// The share of the popup window's pixels, as the X server holds them, that are not black.
double paintedShare(GtkWidget* menu) {
    GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(menu));
    const int width = window ? gdk_window_get_width(window) : 0, height = window ? gdk_window_get_height(window) : 0;
    if (width <= 0 || height <= 0) return 0;
    g_autoptr(GdkPixbuf) shot = gdk_pixbuf_get_from_window(window, 0, 0, width, height);
    if (!shot) return 0;
    const int channels = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* pixels = gdk_pixbuf_read_pixels(shot);
    long lit = 0;
    for (int y = 0; y < gdk_pixbuf_get_height(shot); ++y)
        for (int x = 0; x < gdk_pixbuf_get_width(shot); ++x) {
            const guchar* p = pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * channels;
            lit += p[0] + p[1] + p[2] > 48;
        }
    return static_cast<double>(lit) / (static_cast<double>(width) * height);
}

// Watches the screen while the menu is tracked: once the menu shows painted (or after
// 10 s), it is dismissed as Escape would.
class MenuWatch {
public:
    MenuWatch() : source_(g_timeout_add(50, tick, this)) {}
    ~MenuWatch() {
        if (source_) g_source_remove(source_);
    }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;
    double painted() const { return painted_; }

private:
    static gboolean tick(gpointer self) {
        auto* watch = static_cast<MenuWatch*>(self);
        GtkWidget* menu = shownMenu();
        if (menu) watch->painted_ = paintedShare(menu);
        if ((!menu || watch->painted_ < 0.9) && ++watch->ticks_ < 200) return G_SOURCE_CONTINUE;
        if (menu) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
        watch->source_ = 0;
        return G_SOURCE_REMOVE;
    }
    double painted_ = 0;
    int ticks_ = 0;
    guint source_;
};

class PopupMenu : public GtkLayerTest {
protected:
    PopupMenu() : GtkLayerTest(kKey) {}
    void SetUp() override {
        if (!openLayer()) GTEST_SKIP() << "no display";
        installBackend();
        // The view is on the screen, where the menu opens over it.
        while (!gtk_widget_get_mapped(view_) || gtk_events_pending()) gtk_main_iteration();
        gint x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(view_), &x, &y);
        vellum_window_set_screen_position(window_, x, y);
    }
};

TEST_F(PopupMenu, TheMainMenuIsPaintedWhereItOpens) {
    MenuWatch watch;
    MouseMon(kKey, VELLUM_WM_RBUTTONDOWN, 0, VELLUM_MAKE_POSITION(100, 80));
    EXPECT_GT(watch.painted(), 0.9) << "the menu's window shows black";
    uint32_t command = 0;
    EXPECT_FALSE(vellum_window_next_command(window_, &command)) << command;
}

}  // namespace
