// A whole session of gestures through the exported functions, as a host drives them, and
// what is left of it afterwards: no graphics object and no menu.
#include "abi/FrameAbiSupport.h"

#include "frame/LayerRegistry.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/ui/PopupMenu.h"

namespace vellum::test {
namespace {

using abi_test::HostWindow;
using abi_test::View;

TEST(SessionTest, AWholeSessionOfGesturesLeavesNothingBehind)
{
    abi_test::TemporarySettings settings;
    settings.write(abi_test::filledBlackRectangles);
    {
        HostWindow host(400, 300, 2);
        const View zoomed{1.5, 10, 10, 5, 5, 4};
        InitAnnotation(3, host.get(), 0, nullptr, 0, "stamps.lib");
        host.paintAll(3, zoomed);
        host.dragRectangle(3, 20, 20, 120, 120, zoomed);
        host.dragRectangle(3, 60, 60, 200, 160, zoomed);
        host.dragRectangle(3, 250, 30, 300, 280, zoomed);

        host.mouse(3, VELLUM_WM_LBUTTONDOWN, 100, 100, zoomed); // select the second
        host.mouse(3, VELLUM_WM_LBUTTONDOWN, 100, 100, zoomed); // move it
        host.mouse(3, VELLUM_WM_MOUSEMOVE, 140, 130, zoomed);
        host.mouse(3, VELLUM_WM_LBUTTONUP, 140, 130, zoomed);
        host.mouse(3, VELLUM_WM_RBUTTONDOWN, 140, 130, zoomed); // context menu, dismissed
        for (uint32_t command : {510u, 511u, 512u, 513u, 514u, 515u})
            MenuMsg(3, command); // dialogs and choosers cancelled by the empty script
        host.paint(3, zoomed);
        vellum_script_choose_command(host.get(), 228);
        host.mouse(3, VELLUM_WM_RBUTTONDOWN, 140, 130, zoomed);
        host.deliverCommands(3, zoomed);
        EXPECT_EQ(IsAnnotation(3), 2);

        host.mouse(3, VELLUM_WM_RBUTTONDOWN, 390, 290, zoomed); // main menu, dismissed
        MenuMsg(3, 1);
        host.mouse(3, VELLUM_WM_LBUTTONDOWN, 10, 10, zoomed); // a creation left unfinished
        VellumBitmap* page = vellum_bitmap_create(300, 300, 32);
        HardDrawAnnotation(3, page);
        vellum_bitmap_destroy(page);
        ClearAnnotation(3);
        host.dragRectangle(3, 20, 20, 30, 30, zoomed);
        DestroyAnnotation(3);
        EXPECT_EQ(IsAnnotation(3), 0);
    }
    EXPECT_EQ(LayerRegistry::instance().liveCount(), 0);
    EXPECT_EQ(ui::PopupMenu::liveCount(), 0);
    EXPECT_EQ(gdi::liveObjects().total(), 0);
}

} // namespace
} // namespace vellum::test
