#include "AnnotationSummary.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

namespace {

TEST(AnnotationSummary, RecordsBecomeKindPositionAndText) {
    const std::string snapshot =
        "0000000000 0000000025\n 0         47        120\n"
        "44 [RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF\n"
        "30 [NOTES] 40 50 1 \aCall\x01" "back \xE9t\xE9\a\n"
        "12 [UNKNOWN] 1 2\n";
    const auto items = AnnotationSummary::items(snapshot);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, "rectangle");
    EXPECT_EQ(items[0].x, 10);
    EXPECT_EQ(items[0].y, 20);
    EXPECT_EQ(items[1].kind, "note");
    EXPECT_EQ(items[1].text, "Call back \xC3\xA9t\xC3\xA9");  // Windows-1252 to UTF-8
    EXPECT_EQ(AnnotationSummary::describe(snapshot),
              "2 annotations: rectangle at 10, 20; note at 40, 50: Call back \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(AnnotationSummary::describe(""), "No annotations");
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
