// The host API over a layer's annotations, through libvellum.so as a host calls it: the
// enumeration against the records saving writes, hit tests against real presses, record
// replacement and its refusals, selection, moves and the change counters.
#include "FrameAbiSupport.h"

#include <cstring>
#include <sstream>

namespace abi_test {
namespace {

constexpr int32_t key = 4;

struct Changes {
    int calls = 0;
    uint32_t bits = 0;
};

void noteChange(void* userData, int32_t changedKey, uint32_t bits)
{
    auto* changes = static_cast<Changes*>(userData);
    if (changedKey != key)
        return;
    ++changes->calls;
    changes->bits |= bits;
    // The layer reads whole from the callback.
    EXPECT_GE(vellum_layer_annotations(key, nullptr, 0), 0);
}

class HostApiAbiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.write(filledBlackRectangles);
        InitAnnotation(key, host.get(), 0, nullptr, 0, "");
    }
    void TearDown() override
    {
        DestroyAnnotation(key);
        window.reset();
        EXPECT_EQ(vellum_live_objects(), 0) << "graphics objects leaked";
    }

    // A page of overlapping kinds: filled and outlined boxes, a line, nodes, a label.
    void makePage()
    {
        const int32_t xs[] = {120, 180, 150}, ys[] = {20, 40, 90};
        CreateRectangle(key, 10, 10, 80, 60, 2, 0, 2, 100, 0x0000FF, 0xFFFFFF);  // filled
        CreateEllipse(key, 40, 30, 90, 70, 3, 0, 1, 100, 0x00FF00, 0xFFFFFF);    // outline only
        CreateLine(key, 5, 120, 150, 100, 4, 0, 0xFF0000);
        CreatePolygon(key, xs, ys, 3, 1, 0, 1, 100, 0, 0xFFFFFF);
        CreateLabel(key, "Label", 60, 110, 70, 30, 0xFFFF, 0xFFFFFF, 0, "Arial", 12);
        CreateHilite(key, 100, 60, 40, 40, 0x00FFFF);
    }

    std::string record(int32_t index)
    {
        char* text = vellum_layer_record(key, index);
        std::string copy = text ? text : "";
        vellum_free(text);
        return copy;
    }

    // The record lines of the layer saved as a page, in order.
    std::vector<std::string> savedRecords()
    {
        char* container = nullptr;
        StreamSaveAnnotation(key, 0, &container);
        std::istringstream lines(container ? container : "");
        vellum_free(container);
        std::vector<std::string> records;
        for (std::string line; std::getline(lines, line);)
            if (const size_t bracket = line.find('['); bracket != std::string::npos)
                records.push_back(line.substr(bracket));
        return records;
    }

    int32_t selected() { return vellum_layer_selection(key, nullptr); }

    void press(int32_t x, int32_t y, const View& view)
    {
        host.mouse(key, VELLUM_WM_LBUTTONDOWN, x, y, view);
        host.mouse(key, VELLUM_WM_LBUTTONUP, x, y, view);
    }

    TemporarySettings settings;
    std::unique_ptr<HostWindow> window = std::make_unique<HostWindow>(420, 320);
    HostWindow& host = *window;
};

TEST_F(HostApiAbiTest, TheEnumerationIsWhatTheRecordsSay)
{
    EXPECT_EQ(vellum_layer_annotations(key + 1, nullptr, 0), 0);
    makePage();
    const int32_t count = IsAnnotation(key);
    std::vector<VellumAnnotationInfo> infos(static_cast<size_t>(count) + 2);
    ASSERT_EQ(vellum_layer_annotations(key, infos.data(), static_cast<int32_t>(infos.size())), count);
    infos.resize(static_cast<size_t>(count));

    const std::vector<std::string> records = savedRecords();
    ASSERT_EQ(records.size(), infos.size());
    const int32_t kinds[] = {VELLUM_KIND_RECTANGLE, VELLUM_KIND_ELLIPSE, VELLUM_KIND_LINE,
                             VELLUM_KIND_POLYGON, VELLUM_KIND_LABEL, VELLUM_KIND_HILITE};
    for (size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos[i].index, static_cast<int32_t>(i));
        EXPECT_EQ(infos[i].kind, kinds[i]);
        EXPECT_EQ(record(infos[i].index), records[i]);
        EXPECT_EQ(vellum_layer_position(key, infos[i].index), static_cast<int32_t>(i));
    }
    auto bounds = [&](size_t i) {
        const VellumRect& r = infos[i].bounds;
        return std::vector<int32_t>{r.left, r.top, r.right, r.bottom};
    };
    EXPECT_EQ(bounds(0), (std::vector<int32_t>{10, 10, 90, 70}));
    EXPECT_EQ(bounds(2), (std::vector<int32_t>{5, 100, 151, 121}));  // end points inside
    EXPECT_EQ(bounds(3), (std::vector<int32_t>{120, 20, 181, 91}));
    EXPECT_EQ(bounds(4), (std::vector<int32_t>{60, 110, 130, 140}));

    // Indexes stay with their annotations: the z-order moves, deletion leaves a gap.
    DeleteByIndex(key, 1);
    VellumAnnotationInfo info{};
    EXPECT_EQ(vellum_layer_annotation(key, 1, &info), 0);
    EXPECT_EQ(vellum_layer_position(key, 1), -1);
    EXPECT_EQ(vellum_layer_record(key, 1), nullptr);
    ASSERT_EQ(vellum_layer_annotation(key, 2, &info), 1);
    EXPECT_EQ(info.kind, VELLUM_KIND_LINE);
    EXPECT_EQ(vellum_layer_position(key, 2), 1);
}

// For every pixel of a grid, at a zoom and scroll of the host's, what the hit test says
// the next press takes is what a real press then selects: from nothing selected, and
// from a selection, whose handles, body and outside each keep or end it.
TEST_F(HostApiAbiTest, TheHitTestAgreesWithARealPress)
{
    makePage();
    const View view{1.5, 4, 2, 7, 3, 0};
    host.paintAll(key, view);
    const std::vector<std::string> before = savedRecords();
    std::vector<int> seen(7, 0);
    constexpr int32_t editingThePolygon = 103;
    for (int32_t from : {-1, 0, 1, 3, editingThePolygon}) {
        for (int32_t y = 1; y < 240; y += 6) {
            for (int32_t x = 1; x < 300; x += 5) {
                ASSERT_EQ(vellum_layer_select(key, from % 100), 1);
                if (from == editingThePolygon)
                    MenuMsg(key, VELLUM_CMD_EDIT_SHAPE);
                host.paint(key, view);
                VellumHit hit{};
                const int32_t predicted = vellum_layer_hit_test_window(key, x, y, &hit);
                ASSERT_EQ(hit.index, predicted);
                ++seen[static_cast<size_t>(hit.part)];
                if (from < 0) {
                    ASSERT_TRUE(hit.part == VELLUM_HIT_SELECTS || hit.part == VELLUM_HIT_NOTHING);
                }
                press(x, y, view);
                ASSERT_EQ(selected(), predicted) << "press at " << x << "," << y << " from " << from;
            }
        }
    }
    for (int part : {VELLUM_HIT_NOTHING, VELLUM_HIT_SELECTS, VELLUM_HIT_BODY, VELLUM_HIT_HANDLE, VELLUM_HIT_NODE})
        EXPECT_GT(seen[static_cast<size_t>(part)], 0) << "part " << part << " never met";
    EXPECT_EQ(savedRecords(), before); // presses without a drag moved nothing

    // A document point is tested at the pixel where the view shows it, and one far out
    // of view as if the view had scrolled to it.
    vellum_layer_select(key, -1);
    for (int32_t y = 0; y < 150; y += 3)
        for (int32_t x = 0; x < 200; x += 3) {
            const auto wx = static_cast<int32_t>((x - view.originX) * view.zoom + view.offsetX);
            const auto wy = static_cast<int32_t>((y - view.originY) * view.zoom + view.offsetY);
            ASSERT_EQ(vellum_layer_hit_test(key, x, y, nullptr), vellum_layer_hit_test_window(key, wx, wy, nullptr));
        }
    CreateRectangle(key, 60000, 60000, 50, 50, 1, 0, 2, 100, 0, 0);
    EXPECT_EQ(vellum_layer_hit_test(key, 60010, 60010, nullptr), IsAnnotation(key) - 1);
    EXPECT_EQ(vellum_layer_hit_test(key, 59990, 59990, nullptr), -1);

    // A creation under way: the press draws.
    MenuMsg(key, 1);
    VellumHit hit{};
    EXPECT_EQ(vellum_layer_hit_test_window(key, 30, 30, &hit), -1);
    EXPECT_EQ(hit.part, VELLUM_HIT_CREATES);
}

TEST_F(HostApiAbiTest, SelectionByIndexShowsTheHandlesAPressWouldUse)
{
    makePage();
    host.paintAll(key);
    ASSERT_EQ(vellum_layer_select(key, 0), 1);
    host.paint(key);
    VellumSelection selection{};
    EXPECT_EQ(vellum_layer_selection(key, &selection), 0);
    EXPECT_EQ(selection.nodeEditing, 0);
    ASSERT_EQ(selection.handleCount, 4);
    for (int32_t i = 0; i < selection.handleCount; ++i) {
        const VellumRect& square = selection.handles[i];
        const int32_t cx = (square.left + square.right) / 2, cy = (square.top + square.bottom) / 2;
        VellumHit hit{};
        EXPECT_EQ(vellum_layer_hit_test_window(key, cx, cy, &hit), 0);
        EXPECT_EQ(hit.part, VELLUM_HIT_HANDLE);
        EXPECT_EQ(hit.handle, i + 1);
    }
    // The handles are on screen after the paint as a repaint after a press shows them.
    const std::vector<uint32_t> bySelect = host.surface();
    vellum_layer_select(key, -1);
    host.paint(key);
    EXPECT_EQ(selected(), -1);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 12, 12);
    host.mouse(key, VELLUM_WM_LBUTTONUP, 12, 12);
    EXPECT_EQ(selected(), 0);
    host.paintAll(key);
    EXPECT_EQ(host.surface(), bySelect);

    // Refused: an index that names nothing, any selection while a tool draws.
    const char* reason = nullptr;
    EXPECT_EQ(vellum_layer_select(key, 77), 0);
    EXPECT_EQ(vellum_last_error(&reason), VELLUM_ERROR_ARGUMENT);
    EXPECT_STRNE(reason, "");
    EXPECT_EQ(selected(), 0);
    MenuMsg(key, 1);
    EXPECT_EQ(vellum_layer_select(key, 2), 0);
    EXPECT_EQ(vellum_layer_select(key, -1), 0);
}

TEST_F(HostApiAbiTest, ARecordIsReplacedInPlaceOrRefusedWithAReason)
{
    makePage();
    const std::vector<std::string> before = savedRecords();
    const uint64_t changes = vellum_layer_changes(key, nullptr);
    const struct {
        int32_t index;
        const char* record;
    } refused[] = {
        {2, nullptr},
        {2, ""},
        {2, "LINE 1 2 3 4 1 0 0"},                      // no tag
        {2, "[CIRCLE] 1 2 3 4"},                        // no such kind
        {2, "[LINE] 1 2 3"},                            // a line needs both end points
        {2, "[LINE] 1 2 3 4 1 0 0\n[LINE] 5 6 7 8 1 0 0"}, // two records
        {2, "[LINE] 1 2 3 4 1 0 0\r"},
        {2, "[POLYLINE] -5 1 0 0"},                     // a negative point count
        {42, "[LINE] 1 2 3 4 1 0 0"},                   // no annotation 42
    };
    for (const auto& [index, text] : refused) {
        EXPECT_EQ(vellum_layer_replace_record(key, index, text), 0) << (text ? text : "null");
        const char* reason = nullptr;
        EXPECT_EQ(vellum_last_error(&reason), VELLUM_ERROR_ARGUMENT);
        EXPECT_STRNE(reason, "");
    }
    EXPECT_EQ(savedRecords(), before);
    EXPECT_EQ(vellum_layer_changes(key, nullptr), changes);

    // The line becomes a rectangle at its place in the z-order, with its index, and stays
    // selected with handles of the new shape.
    vellum_layer_select(key, 2);
    const std::string replacement = "[RECTANGLE] 300 200 40 30 1 0 2 100 FF 0";
    ASSERT_EQ(vellum_layer_replace_record(key, 2, replacement.c_str()), 1);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_NONE);
    EXPECT_EQ(vellum_layer_changes(key, nullptr), changes + 1);
    std::vector<std::string> after = before;
    after[2] = record(2);
    EXPECT_EQ(savedRecords(), after);
    VellumAnnotationInfo info{};
    ASSERT_EQ(vellum_layer_annotation(key, 2, &info), 1);
    EXPECT_EQ(info.kind, VELLUM_KIND_RECTANGLE);
    EXPECT_EQ(info.bounds.left, 300);
    EXPECT_EQ(info.bounds.bottom, 230);
    EXPECT_EQ(vellum_layer_position(key, 2), 2);
    host.paintAll(key);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(vellum_layer_hit_test_window(key, 320, 215, nullptr), 2);
    EXPECT_EQ(host.pixel(320, 215), 0xFFu); // red, painted at once

    // Not while the annotation is being dragged.
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 320, 215);
    host.mouse(key, VELLUM_WM_MOUSEMOVE, 330, 215);
    EXPECT_EQ(vellum_layer_replace_record(key, 2, replacement.c_str()), 0);
    host.mouse(key, VELLUM_WM_LBUTTONUP, 330, 215);
    EXPECT_EQ(vellum_layer_replace_record(key, 2, replacement.c_str()), 1);
}

TEST_F(HostApiAbiTest, MovesAreInDocumentUnitsAtAnyZoom)
{
    const int32_t xs[] = {10, 30, 20}, ys[] = {10, 10, 40};
    CreateRectangle(key, 50, 60, 20, 10, 1, 0, 2, 100, 0, 0);
    CreatePolyline(key, xs, ys, 3, 1, 0, 0);
    host.paintAll(key, View{3.0, 0, 0, 0, 0, 0});
    ASSERT_EQ(vellum_layer_move_by(key, 0, 5, -3), 1);
    ASSERT_EQ(vellum_layer_move_by(key, 1, 40000, 7), 1);
    VellumAnnotationInfo info{};
    vellum_layer_annotation(key, 0, &info);
    EXPECT_EQ(std::vector<int32_t>({info.bounds.left, info.bounds.top, info.bounds.right, info.bounds.bottom}),
              std::vector<int32_t>({55, 57, 75, 67}));
    vellum_layer_annotation(key, 1, &info);
    EXPECT_EQ(info.bounds.left, 40010);
    EXPECT_EQ(info.bounds.top, 17);
    EXPECT_EQ(vellum_layer_move_by(key, 9, 1, 1), 0);
}

TEST_F(HostApiAbiTest, TheCountersAndTheCallbackSayWhatChanged)
{
    Changes heard;
    vellum_layer_set_change_callback(key, noteChange, &heard);
    auto counts = [] {
        uint64_t selection = 0;
        const uint64_t annotations = vellum_layer_changes(key, &selection);
        return std::pair(annotations, selection);
    };
    host.dragRectangle(key, 20, 20, 80, 80); // tool, press, moves, release
    const auto drawn = counts();
    EXPECT_GE(drawn.first, 2u);
    EXPECT_EQ(drawn.second, 0u);
    EXPECT_EQ(heard.bits, VELLUM_CHANGED_ANNOTATIONS);

    heard = {};
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 50, 50); // selects
    host.mouse(key, VELLUM_WM_LBUTTONUP, 50, 50);
    EXPECT_EQ(counts(), std::pair(drawn.first, drawn.second + 1));
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(heard.bits, VELLUM_CHANGED_SELECTION);

    heard = {};
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 50, 50); // a drag: the move counts at its release
    host.mouse(key, VELLUM_WM_MOUSEMOVE, 60, 55);
    EXPECT_EQ(counts().first, drawn.first);
    host.mouse(key, VELLUM_WM_LBUTTONUP, 60, 55);
    EXPECT_EQ(counts().first, drawn.first + 1);
    EXPECT_EQ(heard.calls, 1);

    heard = {};
    vellum_script_cancel(host.get());
    MenuMsg(key, 510); // the line style dialog, cancelled: nothing changed
    EXPECT_EQ(counts().first, drawn.first + 1);
    EXPECT_EQ(heard.calls, 0);

    MenuMsg(key, VELLUM_CMD_DELETE);
    EXPECT_EQ(counts(), std::pair(drawn.first + 2, drawn.second + 2));
    EXPECT_EQ(heard.bits, VELLUM_CHANGED_ANNOTATIONS | VELLUM_CHANGED_SELECTION);

    vellum_layer_set_change_callback(key, nullptr, nullptr);
    heard = {};
    CreateHilite(key, 1, 1, 5, 5, 0);
    EXPECT_EQ(heard.calls, 0);
    EXPECT_EQ(counts().first, drawn.first + 3);
}

} // namespace
} // namespace abi_test
