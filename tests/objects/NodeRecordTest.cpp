// Records of the node kinds: the exact text written, round trips, and hostile payloads
// (missing values, made-up counts, points cut short) read without harm.
#include "ObjectFixture.h"

#include "objects/node/AFreehand.h"
#include "objects/node/APolygon.h"
#include "objects/node/APolyline.h"

#include <memory>
#include <string>
#include <vector>

namespace vellum::test {
namespace {

using NodeRecords = ObjectFixture;

std::vector<gdi::Point> pointsOf(const APolyline& p)
{
    return std::vector<gdi::Point>(p.nodes.begin(), p.nodes.end());
}

// The record tag and payload of a record line.
std::string payloadOf(const std::string& record)
{
    // Skips the bracket and the blank after it: in "[POLYLINE] 3" the bracket is at 9 and the
    // payload starts at 11. The record must carry a tag.
    return record.substr(record.find(']') + 2);
}

std::unique_ptr<AObject> fromRecord(const std::string& record)
{
    const std::string payload = payloadOf(record);
    if (record.starts_with("[POLYLINE]"))
        return APolyline::FromRecord(payload);
    if (record.starts_with("[FREEHAND]"))
        return AFreehand::FromRecord(payload);
    // Whatever has neither of the two tags above is read as a polygon, so a further kind needs its
    // own branch here.
    return APolygon::FromRecord(payload);
}

TEST_F(NodeRecords, APolylineOfThreeClicksWritesItsPointsInOrder)
{
    APolyline p;
    for (gdi::Point at : {gdi::Point{10, 10}, gdi::Point{50, 10}, gdi::Point{50, 50}})
        p.BeginCreate(at.x, at.y);
    // Each BeginCreate adds a point, while EndCreate only completes the line: (200, 200) shows up
    // neither in the bounds nor in the record.
    p.EndCreate(200, 200);
    EXPECT_EQ(p.complete, 1);
    EXPECT_EQ((std::vector<int32_t>{p.minX, p.minY, p.maxX, p.maxY}), (std::vector<int32_t>{10, 10, 50, 50}));
    EXPECT_EQ(p.ToRecord(), "[POLYLINE] 3 1 0 0\a 10 10 \a 50 10 \a 50 50 ");
}

TEST_F(NodeRecords, RecordsReadBackWriteTheSameText)
{
    // The texts are already in the form the writer gives them: upper-case hexadecimal colours
    // without leading zeros, a blank after each point. Among them are both ends of the 32-bit
    // range, a repeated point and objects with no points.
    const std::string records[] = {
        "[POLYLINE] 3 1 0 0\a 10 10 \a 50 10 \a 50 50 ",
        "[POLYLINE] 2 7 3 FF00AB\a -5 2147483647 \a -2147483648 0 ",
        "[FREEHAND] 4 2 1 FF\a 1 1 \a 2 2 \a 2 2 \a 3 1 ",
        "[POLYGON] 3 4 2 2 5 FF FFFF\a 0 0 \a 100 0 \a 50 80 ",
        "[POLYGON] 0 1 0 1 100 0 FFFFFF",
        "[POLYLINE] 0 1 4 0", // pen style 4 from a record is kept
    };
    for (const std::string& record : records) {
        std::unique_ptr<AObject> object = fromRecord(record);
        ASSERT_NE(object, nullptr) << record;
        EXPECT_EQ(object->ToRecord(), record);
        EXPECT_EQ(object->complete, 1);
    }
}

TEST_F(NodeRecords, APolygonRecordKeepsItsFillAndBothColours)
{
    APolygon p("3 4 2 2 5 FF FFFF\a 0 0 \a 100 0 \a 50 80 ");
    EXPECT_EQ(p.penWidth, 4);
    EXPECT_EQ(p.penStyle, 2);
    EXPECT_EQ(p.fillMode, 2);
    EXPECT_EQ(p.pattern, 5);
    EXPECT_EQ(p.foreColor, 0xFFu);
    EXPECT_EQ(p.backColor, 0xFFFFu);
    EXPECT_EQ(pointsOf(p), (std::vector<gdi::Point>{{0, 0}, {100, 0}, {50, 80}}));
    // Handles laid out around the bounds widened by half the pen.
    EXPECT_EQ(p.handles[0], (gdi::Rect{-14, -14, -4, -4}));
    // Half the pen of 4 widens the bounds to (-2, -2) and (102, 82). Handle centres lie 7 further
    // out, here at (109, 89), and each box reaches 5 to either side.
    EXPECT_EQ(p.handles[2], (gdi::Rect{104, 84, 114, 94}));
}

TEST_F(NodeRecords, AFreehandStrokeOfAPressAnd200MovesKeepsEveryPoint)
{
    AFreehand f;
    f.BeginCreate(10, 10);
    for (int i = 1; i <= 200; ++i)
        f.DragCreate(10 + i % 50, 10 + i / 50); // repeated points are kept too
    f.EndCreate(60, 14);
    // The press and the 200 moves make 201; the release position is not stored.
    ASSERT_EQ(f.nodes.count(), 201);
    std::unique_ptr<AObject> back = AFreehand::FromRecord(payloadOf(f.ToRecord()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pointsOf(static_cast<APolyline&>(*back)), pointsOf(f));
    EXPECT_TRUE(f.ToRecord().starts_with("[FREEHAND] 201 1 0 0\a 10 10 \a 11 10 "));
}

// A record's payload and what reading it must give: refused (null), or the points kept.
struct HostileCase {
    const char* what;
    std::string payload;
    bool refused;
    std::vector<gdi::Point> points;
};

TEST_F(NodeRecords, HostileRecordsAreRefusedOrKeepWhatTheyHold)
{
    // The claimed count is an upper limit, and reading ends at the first incomplete point, so (3,
    // 3) after the point without its y is lost too. Numbers keep their low 32 bits: 4294967298 is
    // 2^32 + 2 and counts as 2, -4294967297 becomes -1. 2000000000 fits into 32 bits and is
    // refused for its size.
    const HostileCase cases[] = {
        {"empty payload", "", true, {}},
        {"header cut short", "3 1 0", true, {}},
        {"header not a number", "three 1 0 0\a 1 1 ", true, {}},
        {"negative count", "-1 1 0 0\a 1 1 ", true, {}},
        {"count beyond any list", "2000000000 1 0 0\a 1 1 ", true, {}},
        {"count beyond 32 bits keeps its low bits", "4294967298 1 0 0\a 1 1 \a 2 2 \a 3 3 ", false, {{1, 1}, {2, 2}}},
        {"more claimed than written", "1000 1 0 0\a 1 1 \a 2 2 ", false, {{1, 1}, {2, 2}}},
        {"fewer claimed than written", "1 1 0 0\a 1 1 \a 2 2 ", false, {{1, 1}}},
        {"a point without its y", "3 1 0 0\a 1 1 \a 2 \a 3 3 ", false, {{1, 1}}},
        {"marks without numbers", "3 1 0 0\a\a\a", false, {}},
        {"huge coordinates wrap to 32 bits", "1 1 0 0\a 4294967296 -4294967297 ", false, {{0, -1}}},
        {"no points at all", "0 1 0 0", false, {}},
    };
    for (const HostileCase& c : cases) {
        std::unique_ptr<AObject> object = APolyline::FromRecord(c.payload);
        EXPECT_EQ(object == nullptr, c.refused) << c.what;
        // An EXPECT lets the loop go on after a failure, so a null result has to be kept away from
        // the cast.
        if (object) {
            EXPECT_EQ(pointsOf(static_cast<APolyline&>(*object)), c.points) << c.what;
        }
    }
    // The polygon's header is seven values long.
    EXPECT_EQ(APolygon::FromRecord("3 1 0 1 100 0\a 1 1 "), nullptr);
    // Six header values are refused, seven are enough, even with fewer points than claimed.
    EXPECT_NE(APolygon::FromRecord("3 1 0 1 100 0 0\a 1 1 "), nullptr);
    EXPECT_EQ(AFreehand::FromRecord("3 1"), nullptr);
}

TEST_F(NodeRecords, EachKindIsReadAsItself)
{
    // A freehand record is not a polyline, though the freehand takes its reading from one.
    std::unique_ptr<AObject> freehand = AFreehand::FromRecord("1 1 0 0\a 1 1 ");
    ASSERT_NE(freehand, nullptr);
    // The pointer's static type is AObject for either kind, so only the dynamic type and the tag
    // written tell them apart.
    EXPECT_NE(dynamic_cast<AFreehand*>(freehand.get()), nullptr);
    EXPECT_TRUE(freehand->ToRecord().starts_with("[FREEHAND]"));
}

TEST_F(NodeRecords, KindsWithoutPointsPaintNothingAndAreNeverHit)
{
    // The pens are 9 wide and the polygon has fill mode 2, so a stroke or fill at a made-up point
    // would be easy to see.
    std::unique_ptr<AObject> kinds[] = {std::make_unique<APolyline>("0 9 0 0"), std::make_unique<APolygon>("0 9 0 2 100 0 0"),
                                        std::make_unique<AFreehand>("0 9 0 0"), std::make_unique<APolyline>()};
    const auto blank = snapshot();
    for (auto& kind : kinds) {
        kind->Paint(nullptr);
        kind->DrawNodes();
        gdi::Bitmap bitmap(50, 50, 32);
        bitmap.fill(0xFFFFFF);
        kind->PaintToBitmap(bitmap);
        for (int32_t y = 0; y < 50; ++y)
            for (int32_t x = 0; x < 50; ++x)
                ASSERT_EQ(bitmap.pixel(x, y), 0xFFFFFFu);
        // (0, 0) and (5, 5) would lie within the tolerance if a missing point were taken for the
        // origin.
        for (gdi::Point at : {gdi::Point{0, 0}, gdi::Point{5, 5}, gdi::Point{100, 100}}) {
            EXPECT_EQ(kind->HitTest(at.x, at.y), 0);
            EXPECT_EQ(kind->HitBody(at.x, at.y), 0);
            EXPECT_EQ(kind->HitNode(at.x, at.y), 0);
            EXPECT_EQ(kind->HitSegment(at.x, at.y), 0);
        }
        // These calls have no expectation of their own; the surface and the backend's record are
        // judged once, after the loop.
        kind->OnCommand(522);
        kind->OnCommand(523);
        kind->BeginMove(5, 5);
        kind->DragMove(9, 9);
        kind->EndMove(9, 9);
        kind->BeginResize(5, 5, 3);
        kind->EndResize(9, 9);
    }
    EXPECT_EQ(snapshot(), blank);
    EXPECT_TRUE(backend_->record().empty()); // no message either
}

} // namespace
} // namespace vellum::test
