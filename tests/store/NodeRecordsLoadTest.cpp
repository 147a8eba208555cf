// Loading a page whose node records are hostile: each refused record is passed over as
// an unknown one is, and the records around it load as they stand.
#include "StoreFixture.h"

#include "objects/node/List.h"

namespace vellum {
namespace {

using namespace vellum::test;

TEST_F(StoreTest, RefusedNodeRecordsArePassedOverAndTheOthersLoad)
{
    const std::string good[] = {
        "[POLYLINE] 2 1 0 0\a 10 10 \a 50 10 ",
        "[FREEHAND] 3 2 1 FF\a 1 1 \a 2 2 \a 3 3 ",
        "[POLYGON] 3 1 0 2 100 0 FFFFFF\a 0 0 \a 40 0 \a 20 30 ",
        "[POLYLINE] 0 1 0 0", // no points: kept, painted as nothing
    };
    const std::string block = framed({
        good[0],
        "[POLYLINE] 5 1",                   // header cut short
        good[1],
        "[FREEHAND] -3 1 0 0\a 1 1 ",       // a negative count
        "[POLYGON] 99999999 1 0 1 100 0 0\a 1 1 ", // more than any list holds
        good[2],
        "[POLYGON] 3 1 0 1 100 0",          // a colour missing
        good[3],
    });
    EXPECT_EQ(LayerPages::ReadRecords(*layer, block), 4);
    EXPECT_EQ(records(), framed({good[0], good[1], good[2], good[3]}));
}

TEST_F(StoreTest, ACountBeyondThePointsKeepsThePointsFound)
{
    const std::string block = framed({"[POLYLINE] 1000000 1 0 0\a 10 10 \a 50 10 ", rectangleRecordAt(5)});
    EXPECT_EQ(LayerPages::ReadRecords(*layer, block), 2);
    EXPECT_EQ(records(), framed({"[POLYLINE] 2 1 0 0\a 10 10 \a 50 10 ", rectangleRecordAt(5)}));
}

} // namespace
} // namespace vellum
