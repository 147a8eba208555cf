// The creation functions through libvellum.so, as a host calls them between paints.
#include "FrameAbiSupport.h"

namespace abi_test {
namespace {

// A host that scrolled (origin 100, 50) and shows the page at window offset (10, 20):
// a rectangle created at window (30, 40) stands at document (120, 70) and, painted at
// zoom 1 with that view, covers window pixels from (30, 40).
TEST(CreationAbiTest, CreatedRectangleIsPaintedWhereTheHostPutIt)
{
    TemporarySettings settings;
    {
        HostWindow host(200, 150);
        InitAnnotation(9, host.get(), 0, nullptr, 0, "");
        const View view{1.0, 100, 50, 10, 20, 0};
        host.paintAll(9, view);
        EXPECT_EQ(CreateRectangle(9, 30, 40, 50, 30, 1, 0, 2, 100, 0x0000FF, 0x0000FF), 0);
        host.paint(9, view);
        EXPECT_EQ(host.pixel(40, 50), 0x0000FFu) << "red inside the box";
        EXPECT_EQ(host.pixel(29, 50), 0xFFFFFFu);
        EXPECT_EQ(host.pixel(40, 39), 0xFFFFFFu);

        char* container = nullptr;
        ASSERT_GT(StreamSaveAnnotation(9, 0, &container), 0);
        EXPECT_NE(std::string(container).find("[RECTANGLE] 120 70 50 30 1 0 2 100 FF FF\n"), std::string::npos);
        vellum_free(container);
        DestroyAnnotation(9);
    }
    EXPECT_EQ(vellum_live_objects(), 0) << "graphics objects leaked";
}

} // namespace
} // namespace abi_test
