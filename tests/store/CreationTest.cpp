// The creation functions, called as a host calls them, on the fixture's layer.
#include "StoreFixture.h"

#include "frame/AnnotationFactory.h"
#include "objects/AObject.h"

#include <climits>
#include <fstream>
#include <functional>

namespace vellum {
namespace {

using namespace vellum::test;

class CreationTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Origin (100, 50), window offset (10, 20), zoom 2: positions become
        // value - offset + origin, the zoom is not applied.
        layer->context.view = ViewMapping{2.0, 100, 50, 10, 20};
    }

    std::string recordAt(int32_t position) { return layer->table.at(position).object->ToRecord(); }
    std::string topRecord() { return recordAt(layer->table.count() - 1); }
};

#define SKIP_UNLESS_AVAILABLE(kind)                                                                                    \
    do {                                                                                                               \
        if (!kindAvailable(kind))                                                                                      \
            GTEST_SKIP() << "the factory does not make this kind yet";                                                 \
    } while (0)

const int32_t twoXs[] = {30, 50};
const int32_t twoYs[] = {40, 60};
const int32_t threeXs[] = {30, 50, 10};
const int32_t threeYs[] = {40, 60, 80};

// One creation per kind, at window (30, 40) on the fixture's view, and the beginning of
// the record it must give: the tag and the position in document units (120, 70).
struct KindCase {
    const char* name;
    AnnotationKind kind;
    std::function<int32_t(int32_t key)> create;
    std::string recordStart;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

const KindCase kindCases[] = {
    {"Rectangle", AnnotationKind::Rectangle,
     [](int32_t key) { return CreateRectangle(key, 30, 40, 100, 60, 2, 0, 1, 100, 0, 0xFFFFFF); },
     "[RECTANGLE] 120 70 100 60 2 0 1 100 0 FFFFFF"},
    {"Ellipse", AnnotationKind::Ellipse,
     [](int32_t key) { return CreateEllipse(key, 30, 40, 100, 60, 3, 2, 0, 5, 0xFF, 0xABCDEF); },
     "[ELLIPSE] 120 70 100 60 3 2 0 5 FF ABCDEF"},
    {"Hilite", AnnotationKind::Hilite, [](int32_t key) { return CreateHilite(key, 30, 40, 200, 20, 0xFFFF); },
     "[HILITE] 120 70 200 20 FFFF"},
    {"Line", AnnotationKind::Line, [](int32_t key) { return CreateLine(key, 30, 40, 130, 90, 2, 0, 0xFF); },
     "[LINE] 120 70 220 120 2 0 FF"},
    {"Pointer", AnnotationKind::Pointer, [](int32_t key) { return CreatePointer(key, 30, 40, 130, 90, 4, 1, 0xFF00); },
     "[POINTER] 120 70 220 120 4 1 FF00"},
    {"Polyline", AnnotationKind::Polyline, [](int32_t key) { return CreatePolyline(key, twoXs, twoYs, 2, 1, 0, 0xFF); },
     "[POLYLINE] 2 1 0 FF\a 120 70 \a 140 90 "},
    {"Freehand", AnnotationKind::Freehand, [](int32_t key) { return CreateFreehand(key, twoXs, twoYs, 2, 3, 0, 0xFF); },
     "[FREEHAND] 2 3 0 FF\a 120 70 \a 140 90 "},
    {"Polygon", AnnotationKind::Polygon,
     [](int32_t key) { return CreatePolygon(key, threeXs, threeYs, 3, 1, 0, 1, 100, 0, 0xFFFFFF); },
     "[POLYGON] 3 1 0 1 100 0 FFFFFF\a 120 70 \a 140 90 \a 100 110 "},
    {"Image", AnnotationKind::Image,
     [](int32_t key) { return CreateImage(key, 30, 40, 100, 60, 0xFFFFFF, "/nowhere/My Scans/page 1.png"); },
     "[IMAGE] 120 70 100 60 FFFFFF /nowhere/My Scans/page 1.png"},
    {"Label", AnnotationKind::Label,
     [](int32_t key) { return CreateLabel(key, "two\nlines", 30, 40, 100, 60, 0xFFFF, 0xFFFFFF, 0, "Arial", -13); },
     "[LABEL] 0 120 70 100 60 FFFF FFFFFF 0 -13 "},
    {"Notes", AnnotationKind::Notes,
     [](int32_t key) { return CreateNotes(key, "two\nlines", 30, 40, 100, 60, 0xFFFF, 0xFFFFFF, 0, "Arial", -13); },
     "[NOTES] 0 120 70 100 60 FFFF FFFFFF 0 -13 "},
    {"Stamp", AnnotationKind::Stamp, [](int32_t key) { return CreateStamp(key, 30, 40, "APPROVED"); },
     "[STAMP] 120 70 \aAPPROVED\a"},
};

class CreationKindTest : public CreationTest, public ::testing::WithParamInterface<KindCase> {};

// Each kind: the record holds the host's values with the positions converted, the new
// annotation is on top with index 0, is not selected, and the whole window is to be
// repainted without erasing; and it is the annotation that loading its record gives.
TEST_P(CreationKindTest, BuildsTheAnnotationThatItsRecordLoads)
{
    const KindCase& c = GetParam();
    SKIP_UNLESS_AVAILABLE(c.kind);
    window->validate();
    EXPECT_EQ(c.create(key), 0);
    ASSERT_EQ(layer->table.count(), 1);
    EXPECT_EQ(layer->table.at(0).kind, c.kind);
    EXPECT_EQ(layer->selectedKind, AnnotationKind::None);
    EXPECT_EQ(layer->creatingKind, AnnotationKind::None);
    EXPECT_TRUE(window->updateContains(0, 0) && window->updateContains(299, 199));
    EXPECT_FALSE(window->eraseRequested());

    const std::string record = topRecord();
    EXPECT_EQ(record.substr(0, c.recordStart.size()), c.recordStart);

    const std::string file = path("created.vlm");
    ASSERT_GT(SaveAnnotation(key, 0, file.c_str()), 0);
    ASSERT_EQ(LoadAnnotation(key, 0, file.c_str()), 1);
    EXPECT_EQ(topRecord(), record);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CreationKindTest, ::testing::ValuesIn(kindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(CreationTest, RectangleConvertsOnlyItsCorner)
{
    EXPECT_EQ(CreateRectangle(key, 30, 40, 100, 60, 2, 0, 1, 100, 0, 0xFFFFFF), 0);
    auto& rectangle = static_cast<ARectangle&>(*layer->table.at(0).object);
    EXPECT_EQ(rectangle.left, 120);
    EXPECT_EQ(rectangle.top, 70);
    EXPECT_EQ(rectangle.width, 100);
    EXPECT_EQ(rectangle.height, 60);
}

// Window offsets are the low 16 bits of what the host passed, used unsigned.
TEST_F(CreationTest, NegativeWindowOffsetActsUnsigned)
{
    layer->context.view.setOffsets(-10, 0);
    EXPECT_EQ(CreateRectangle(key, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(static_cast<ARectangle&>(*layer->table.at(0).object).left, 0 - 65526 + 100);
}

// Numbers of any width reach the record whole; a position beyond 32 bits saturates
// rather than wrapping to the other side of the page.
TEST_F(CreationTest, ExtremeNumbersKeepTheirValue)
{
    EXPECT_EQ(CreateRectangle(key, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, -1, INT32_MAX, -7,
                              0xFFFFFFFFu, 0),
              0);
    EXPECT_EQ(topRecord(), "[RECTANGLE] 2147483647 -2147483618 -2147483648 2147483647 -2147483648 -1 2147483647 -7 "
                           "FFFFFFFF 0");
}

TEST_F(CreationTest, IndexesFollowTheLargestLiveIndex)
{
    EXPECT_EQ(CreateRectangle(key, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(CreateRectangle(key, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0), 1);
    DeleteByIndex(key, 1);
    EXPECT_EQ(CreateRectangle(key, 3, 3, 1, 1, 1, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(CreateRectangle(key, 4, 4, 1, 1, 1, 0, 0, 0, 0, 0), 2);
    DeleteByIndex(key, 0);
    EXPECT_EQ(CreateRectangle(key, 5, 5, 1, 1, 1, 0, 0, 0, 0, 0), 3);
    EXPECT_EQ(indexes(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(CreationTest, FullTableCreatesNothingAndSaysSo)
{
    for (int32_t i = 0; i < AnnotationTable::capacity; ++i)
        ASSERT_EQ(CreateRectangle(key, i, 0, 1, 1, 1, 0, 0, 0, 0, 0), i);
    EXPECT_EQ(CreateRectangle(key, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(CreateStamp(key, 0, 0, "APPROVED"), -1);
    EXPECT_EQ(CreateImage(key, 0, 0, 1, 1, 0, "/nowhere.png"), -1);
    EXPECT_EQ(layer->table.count(), AnnotationTable::capacity);
    EXPECT_TRUE(backend->record().empty()) << "no constructor ran for an annotation that is not added";
}

TEST_F(CreationTest, KeyWithoutLayerCreatesNothing)
{
    const int32_t xs[] = {1};
    EXPECT_EQ(CreateRectangle(key + 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(CreatePolygon(key + 1, xs, xs, 1, 1, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(CreateLabel(key + 1, nullptr, 0, 0, 1, 1, 0, 0, 0, nullptr, 0), 0);
    EXPECT_TRUE(layer->table.empty());
}

// The three node kinds' creation functions by their points.
using NodeCreate = int32_t (*)(int32_t, const int32_t*, const int32_t*, int32_t);
const NodeCreate nodeCreates[] = {
    [](int32_t k, const int32_t* x, const int32_t* y, int32_t n) { return CreatePolyline(k, x, y, n, 1, 0, 0); },
    [](int32_t k, const int32_t* x, const int32_t* y, int32_t n) { return CreateFreehand(k, x, y, n, 1, 0, 0); },
    [](int32_t k, const int32_t* x, const int32_t* y, int32_t n) { return CreatePolygon(k, x, y, n, 1, 0, 0, 0, 0, 0); },
};

// Point arrays: refused with -1 for a negative count or a null array with points to read,
// whatever the kind; null arrays with no points make an annotation without points.
TEST_F(CreationTest, PointArraysAreChecked)
{
    const int32_t xs[] = {1, 2};
    for (NodeCreate create : nodeCreates) {
        EXPECT_EQ(create(key, xs, xs, -1), -1);
        EXPECT_EQ(create(key, nullptr, xs, 2), -1);
        EXPECT_EQ(create(key, xs, nullptr, 1), -1);
    }
    EXPECT_TRUE(layer->table.empty());
}

// More points than a node list holds: -1 with a reason, never an index that names nothing.
TEST_F(CreationTest, TooManyPointsAreRefusedWithAReason)
{
    const int32_t most = 1 << 20;
    const std::vector<int32_t> xs(most + 1, 5);
    for (NodeCreate create : nodeCreates) {
        EXPECT_EQ(create(key, xs.data(), xs.data(), most + 1), -1);
        const char* message = nullptr;
        EXPECT_EQ(vellum_last_error(&message), VELLUM_ERROR_ARGUMENT);
        EXPECT_TRUE(layer->table.empty());
        EXPECT_EQ(create(key, xs.data(), xs.data(), most), 0) << "the most a list holds is taken";
        layer->table.destroyAll();
    }
}

TEST_F(CreationTest, AStampNameTheLibraryDoesNotHoldPlacesTheDefaultAndSaysWhichItHolds)
{
    const std::string library = path("stamps.txt");
    {
        std::ofstream file(library, std::ios::binary);
        file << "2\r\n1 APPROVED\aApproved\aArial\aFF\a-20\a0\a0\a0\a400\a0\a0\a0\a0\a0\a0\a0\a0\r\n"
                "1 PAID\aPaid\aArial\aFF\a-20\a0\a0\a0\a400\a0\a0\a0\a0\a0\a0\a0\a0\r\n";
    }
    layer->context.stampLibraryPath = library;
    EXPECT_EQ(CreateStamp(key, 0, 0, "PAID"), 0);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_NONE);
    const char* reason = nullptr;
    EXPECT_EQ(CreateStamp(key, 0, 0, "PIAD"), 1);
    EXPECT_EQ(vellum_last_error(&reason), VELLUM_ERROR_ARGUMENT);
    EXPECT_NE(std::string(reason).find("no stamp \"PIAD\""), std::string::npos) << reason;
    EXPECT_NE(std::string(reason).find("APPROVED, PAID"), std::string::npos) << reason;
    EXPECT_EQ(layer->table.count(), 2);
}

TEST_F(CreationTest, PolylineWithoutPoints)
{
    SKIP_UNLESS_AVAILABLE(AnnotationKind::Polyline);
    EXPECT_EQ(CreatePolyline(key, nullptr, nullptr, 0, 1, 0, 0xFF), 0);
    EXPECT_EQ(topRecord(), "[POLYLINE] 0 1 0 FF");
}

// No fixed size: a thousand points reach the polygon, the last one too.
TEST_F(CreationTest, ManyPointsReachTheRecord)
{
    SKIP_UNLESS_AVAILABLE(AnnotationKind::Polygon);
    std::vector<int32_t> xs, ys;
    for (int32_t i = 0; i < 1000; ++i) {
        xs.push_back(10 + i);
        ys.push_back(INT32_MIN + 20 + i % 7);
    }
    EXPECT_EQ(CreatePolygon(key, xs.data(), ys.data(), 1000, 1, 0, 1, 100, 0, 0xFFFFFF), 0);
    const std::string record = topRecord();
    EXPECT_EQ(record.rfind("[POLYGON] 1000 ", 0), 0u);
    // The last point: x 1009 and y INT32_MIN + 25 in the window, plus origin less offset.
    const std::string last = "\a 1099 -2147483593 ";
    EXPECT_EQ(record.substr(record.size() - last.size()), last);
}

// A null text and face name count as empty.
TEST_F(CreationTest, NullTextsCountAsEmpty)
{
    SKIP_UNLESS_AVAILABLE(AnnotationKind::Label);
    EXPECT_EQ(CreateLabel(key, nullptr, 30, 40, 100, 60, 0xFFFF, 0xFFFFFF, 0, nullptr, -13), 0);
    const std::string record = topRecord();
    EXPECT_EQ(record.substr(record.size() - 2), "\a\a");
}

// Line feeds of a label's and a note's text are kept (records hold them as 0x01).
TEST_F(CreationTest, TextLinesAreKept)
{
    for (AnnotationKind kind : {AnnotationKind::Label, AnnotationKind::Notes}) {
        SKIP_UNLESS_AVAILABLE(kind);
        layer->table.destroyAll();
        const auto create = kind == AnnotationKind::Label ? CreateLabel : CreateNotes;
        EXPECT_EQ(create(key, "first\nsecond", 30, 40, 100, 60, 0xFFFF, 0xFFFFFF, 0, "Arial", -13), 0);
        const std::string record = topRecord();
        EXPECT_EQ(record.substr(record.size() - 13), "\afirst\x01second");
    }
}

} // namespace
} // namespace vellum
