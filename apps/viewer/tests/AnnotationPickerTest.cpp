/*
 * Checks the search for a point that selects a given annotation, and the reverse, what a press at
 * a point selects. A page is drawn on one layer and taken as a snapshot, and the picker tries the
 * snapshot out on a second layer, so the page itself is not disturbed. The answers are positions
 * in the snapshot's table, with an empty result where nothing is selected. Some tests also check
 * that the second layer is left without annotations.
 */
#include "view/AnnotationPicker.h"
#include "access/AnnotationSummary.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <functional>
#include <memory>

namespace {

constexpr uint32_t kPage = 0;
// A hollow shape lets the page show through and is taken by its outline, while an opaque one is
// taken by its inside as well. 100 stands for no pattern.
constexpr int32_t kHollow = 1, kOpaque = 2, kNoPattern = 100;

// A page made with the library's creation functions (at zoom 1 without scrolling, window
// positions are document units), and a layer out of sight to probe it on.
class AnnotationPickerTest : public testing::Test {
protected:
    void TearDown() override {
        // Both layers have to be gone before the count, which takes in the library's objects of
        // the whole process.
        page_.reset();
        scratch_.reset();
        EXPECT_EQ(vellum_live_objects(), 0);
    }
    std::string pageOf(const std::function<void(int32_t key)>& create) {
        page_.reset();  // one layer of the key at a time
        // The creation functions find their layer by its key, so the layer has to exist before
        // create() is called.
        page_ = std::make_unique<AnnotationLayer>(kPageKey, 400, 300, "");
        create(kPageKey);
        return page_->snapshot(kPage);
    }
    AnnotationPicker picker() { return AnnotationPicker(*scratch_); }

    static constexpr int32_t kPageKey = 71;
    std::unique_ptr<AnnotationLayer> page_;
    // Its key differs from the page's, so that the two layers can exist at the same time; one
    // pixel by one is enough, as it is not shown.
    std::unique_ptr<AnnotationLayer> scratch_ = std::make_unique<AnnotationLayer>(72, 1, 1, "");
};

TEST_F(AnnotationPickerTest, EveryKindIsSelectedAtItsPoint) {
    const std::string snapshot = pageOf([](int32_t key) {
        CreateRectangle(key, 10, 10, 80, 60, 1, 0, kHollow, kNoPattern, 0, 0xFFFFFF);
        CreateEllipse(key, 120, 10, 80, 60, 1, 0, kHollow, kNoPattern, 0, 0xFFFFFF);
        CreateHilite(key, 220, 10, 80, 20, 0x00FFFF);
        CreateLine(key, 10, 100, 90, 160, 1, 0, 0);
        CreatePointer(key, 120, 160, 200, 100, 2, 0, 0);
        const int32_t xs[] = {220, 260, 300}, ys[] = {100, 160, 100};
        CreatePolyline(key, xs, ys, 3, 1, 0, 0);
        const int32_t pxs[] = {10, 90, 50}, pys[] = {200, 200, 280};
        CreatePolygon(key, pxs, pys, 3, 1, 0, kHollow, kNoPattern, 0, 0xFFFFFF);
        CreateNotes(key, "Call back", 120, 200, 80, 60, 0x80FFFF, 0xFFFFFF, 0, "Arial", 12);
        CreateLabel(key, "Draft", 220, 200, 80, 40, 0xFFFFFF, 0xFFFFFF, 0, "Arial", 12);
    });
    const auto items = AnnotationSummary::items(snapshot);
    ASSERT_EQ(items.size(), 9u);
    AnnotationPicker probe = picker();
    for (size_t i = 0; i < items.size(); ++i) {
        // The two directions check each other: the point found for an annotation is pressed again
        // and has to select that same annotation, not a neighbour.
        const auto point = probe.pointFor(snapshot, kPage, i);
        ASSERT_TRUE(point) << items[i].kind;
        EXPECT_EQ(probe.selectedAt(snapshot, kPage, point->first, point->second), i) << items[i].kind;
    }
    // Empty space selects nothing; the probe leaves its layer empty.
    EXPECT_EQ(probe.selectedAt(snapshot, kPage, 380, 290), std::nullopt);
    EXPECT_EQ(scratch_->count(), 0);
}

TEST_F(AnnotationPickerTest, CoveredAnnotationsAreTakenWhereTheyShow) {
    struct Case {
        const char* name;
        int32_t upperFill;
        bool lowerReachable;
        // The upper box covers the lower one's left part, or the whole of it.
        int32_t upperLeft, upperWidth;
    };
    // The lower box spans x 20 to 120. An upper box 60 wide leaves 60 to 120 free, while one 200
    // wide covers it whole. If the upper one is hollow, the lower can still be taken through its
    // inside.
    const Case cases[] = {
        {"half under an opaque box", kOpaque, true, 0, 60},
        {"wholly under an opaque box", kOpaque, false, 0, 200},
        {"wholly under a hollow box", kHollow, true, 0, 200},
    };
    for (const Case& c : cases) {
        const std::string snapshot = pageOf([&](int32_t key) {
            CreateRectangle(key, 20, 20, 100, 60, 1, 0, kOpaque, kNoPattern, 0, 0xFFFFFF);
            CreateRectangle(key, c.upperLeft, 0, c.upperWidth, 120, 1, 0, c.upperFill, kNoPattern, 0, 0xFFFFFF);
        });
        AnnotationPicker probe = picker();
        const auto point = probe.pointFor(snapshot, kPage, 0);
        EXPECT_EQ(point.has_value(), c.lowerReachable) << c.name;
        if (point && c.upperFill == kOpaque) {
            // The 3 is the tolerance around the upper box: at x 63 or less a press could still
            // take that box by its edge.
            EXPECT_GT(point->first, c.upperLeft + c.upperWidth + 3) << c.name;
        }
        // The upper box was drawn last and lies on top, so a point for it must exist in each of
        // the cases.
        EXPECT_TRUE(probe.pointFor(snapshot, kPage, 1)) << c.name;
    }
}

TEST_F(AnnotationPickerTest, APressUnderTheViewsMappingUsesItsZoom) {
    const std::string snapshot = pageOf([](int32_t key) {
        CreateRectangle(key, 100, 100, 100, 60, 1, 0, kHollow, kNoPattern, 0, 0xFFFFFF);
        CreateLine(key, 300, 100, 400, 100, 1, 0, 0);
    });
    ViewMapping zoomed;
    zoomed.zoom = 4.0;
    zoomed.originX = 50, zoomed.originY = 50, zoomed.offsetX = 10, zoomed.offsetY = 20;
    AnnotationPicker probe = picker();
    struct Case {
        const char* what;
        int32_t x, y;
        std::optional<size_t> expected;
    };
    // Window pixel of document point (x, y): (x - 50) * 4 + 10, (y - 50) * 4 + 20.
    const Case cases[] = {
        {"on the box's top edge", 410, 220, 0},
        // Two document units above the edge are 8 pixels at zoom 4: beyond the tolerance
        // of 5 pixels there (3 plus half the zoomed pen), though within the 3 of zoom 1.
        {"two units above the edge", 410, 212, std::nullopt},
        {"on the line", 1210, 222, 1},
        {"inside the hollow box", 410, 300, std::nullopt},
        {"left of the window", -5, 220, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(probe.selectedAt(snapshot, kPage, zoomed, c.x, c.y), c.expected) << c.what;
    // Two units above the edge, as in the second case, but here they are 2 pixels and so within 3.
    EXPECT_EQ(probe.selectedAt(snapshot, kPage, 150, 98), 0u);  // at zoom 1 they still select
}

TEST_F(AnnotationPickerTest, AClickLeavesSelectedWhatTheLibraryWould) {
    const std::string snapshot = pageOf([](int32_t key) {
        CreateRectangle(key, 100, 100, 100, 60, 1, 0, kHollow, kNoPattern, 0, 0xFFFFFF);
        CreateRectangle(key, 300, 100, 100, 60, 1, 0, kOpaque, kNoPattern, 0, 0xFFFFFF);
    });
    ViewMapping zoomed;
    zoomed.zoom = 2.0;
    struct Case {
        const char* what;
        std::optional<size_t> before;
        int32_t x, y;
        std::optional<size_t> after;
    };
    // At zoom 2: the hollow box's top edge is at window y 200, its top left handle's
    // square around (186, 186); the opaque box spans x 600 to 800.
    const Case cases[] = {
        {"nothing selected, its edge", std::nullopt, 300, 200, 0},
        {"nothing selected, inside the hollow box", std::nullopt, 300, 260, std::nullopt},
        {"selected, inside it (a move)", 0, 300, 260, 0},
        {"selected, on its handle (a resize)", 0, 186, 186, 0},
        {"selected, on the other box (deselects only)", 0, 700, 260, std::nullopt},
        {"the other selected, beside both", 1, 100, 600, std::nullopt},
    };
    AnnotationPicker probe = picker();
    for (const Case& c : cases)
        EXPECT_EQ(probe.selectedAfterPress(snapshot, kPage, c.before, zoomed, c.x, c.y), c.after) << c.what;
    EXPECT_EQ(scratch_->count(), 0);
}

TEST_F(AnnotationPickerTest, BadPositionsAndEmptyPagesSelectNothing) {
    const std::string snapshot = pageOf([](int32_t key) { CreateRectangle(key, 20, 20, 100, 60, 1, 0, kOpaque, 100, 0, 0); });
    AnnotationPicker probe = picker();
    // The page has one annotation, so position 1 is the first one past the end.
    EXPECT_EQ(probe.pointFor(snapshot, kPage, 1), std::nullopt);
    EXPECT_EQ(probe.pointFor("", kPage, 0), std::nullopt);
    // 30, 30 lies inside the box of the real snapshot; with unreadable text in its place the same
    // press finds nothing, and no error is raised.
    EXPECT_EQ(probe.selectedAt("garbage", kPage, 30, 30), std::nullopt);
}

}  // namespace
