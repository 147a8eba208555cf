// Records of the shape kinds through the store: each kind read back as written, and a
// record that its kind refuses passed over like an unknown one.
#include "StoreFixture.h"

namespace vellum::test {
namespace {

TEST_F(StoreTest, EveryBoxAndLineKindComesBackAsWritten)
{
    const std::string written = framed({
        "[RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF",
        "[HILITE] 5 6 70 8 FFFF",
        "[LINE] 10 20 110 70 2 0 0",
        "[POINTER] -5 7 40 -9 3 1 FF",
        "[ELLIPSE] 30 40 50 60 1 2 2 3 ABCDEF 123",
    });
    EXPECT_EQ(LayerPages::ReadRecords(*layer, written), 5);
    const AnnotationKind kinds[] = {AnnotationKind::Rectangle, AnnotationKind::Hilite, AnnotationKind::Line,
                                    AnnotationKind::Pointer, AnnotationKind::Ellipse};
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(layer->table.at(int32_t(i)).kind, kinds[i]) << i;
    EXPECT_EQ(records(), written);
}

TEST_F(StoreTest, ALineRecordWithoutItsSevenNumbersIsPassedOver)
{
    const std::string block = framed({"[LINE] 10 20 110 70 2 0", rectangleRecordAt(5), "[POINTER] 1 2 3",
                                      "[LINE]", "[POINTER] 1 2 3 4 5 6 zz", "[LINE] 1 2 3 4 5 6 7",
                                      rectangleRecordAt(6)});
    EXPECT_EQ(LayerPages::ReadRecords(*layer, block), 3);
    EXPECT_EQ(records(), framed({rectangleRecordAt(5), "[LINE] 1 2 3 4 5 6 7", rectangleRecordAt(6)}));
}

} // namespace
} // namespace vellum::test
