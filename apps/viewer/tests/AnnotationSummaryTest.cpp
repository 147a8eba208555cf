/*
 * Turns annotation records into items with a kind, a box and text, and turns those items into the
 * sentences shown to a reader. Items come either from a snapshot's raw text or from a layer's
 * listing, and both routes end in the same description code. Raw text gives only what a record
 * spells out, so a stamp has no size there, while the listing adds an index and a measured box.
 * Two of the tests also check that no platform object stays alive.
 */
#include "access/AnnotationSummary.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

namespace {

TEST(AnnotationSummary, RecordsBecomeKindPositionAndText) {
    // The two header lines have no bracketed tag and yield no item, and a record with an unknown
    // tag is dropped, so two items remain. The literal is split after \x01 because a hex escape
    // would otherwise swallow the b, a and c of "back". That 0x01 byte comes out as a space in the
    // text.
    const std::string snapshot =
        "0000000000 0000000025\n 0         47        120\n"
        "44 [RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF\n"
        "30 [NOTES] 0 40 50 200 80 80FFFF FFFFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\aCall\x01" "back \xE9t\xE9\n"
        "12 [UNKNOWN] 1 2\n";
    const auto items = AnnotationSummary::items(snapshot);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, "rectangle");
    EXPECT_EQ(items[0].x, 10);
    EXPECT_EQ(items[0].y, 20);
    EXPECT_EQ(items[1].kind, "note");
    EXPECT_EQ(items[1].text, "Call back \xC3\xA9t\xC3\xA9");  // Windows-1252 to UTF-8
    EXPECT_EQ(AnnotationSummary::describe(snapshot),
              "2 annotations: rectangle at 10, 20, 100 by 60; note at 40, 50, 200 by 80: Call back \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(AnnotationSummary::describe(""), "No annotations");
    EXPECT_EQ(vellum_live_objects(), 0);
}

TEST(AnnotationSummary, EachKindsRecordGivesItsPlaceAndText) {
    struct Case {
        const char* record;
        long x, y, width, height;
        size_t points;
        bool filled;
        const char* description;
    };
    // A line's box is the upright hull of its ends: 110, 70 to 10, 20 gives left 10, top 20, width
    // 100, height 50, while the description keeps the drawn direction. The two polygons differ in
    // one number, 2 against 1, and that alone decides whether they count as filled.
    const Case cases[] = {
        {"[RECTANGLE] 10 20 100 60 2 0 2 100 0 FFFFFF", 10, 20, 100, 60, 0, true, "rectangle at 10, 20, 100 by 60"},
        {"[ELLIPSE] 5 6 7 8 1 0 1 100 0 FFFFFF", 5, 6, 7, 8, 0, false, "ellipse at 5, 6, 7 by 8"},
        {"[HILITE] 1 2 30 40 FFFF", 1, 2, 30, 40, 0, true, "highlight at 1, 2, 30 by 40"},
        {"[LINE] 110 70 10 20 2 0 0", 10, 20, 100, 50, 2, false, "line from 110, 70 to 10, 20"},
        // The nodes follow bytes 0x07 and are no text.
        {"[POLYLINE] 3 1 0 0\a 10 50 \a 40 20 \a 70 60 ", 10, 20, 60, 40, 3, false, "polyline at 10, 20, 60 by 40"},
        {"[POLYGON] 3 1 0 2 100 0 FFFFFF\a 0 0 \a 10 0 \a 0 10 ", 0, 0, 10, 10, 3, true, "polygon at 0, 0, 10 by 10"},
        {"[POLYGON] 3 1 0 1 100 0 FFFFFF\a 0 0 \a 10 0 \a 0 10 ", 0, 0, 10, 10, 3, false, "polygon at 0, 0, 10 by 10"},
        {"[IMAGE] 5 5 64 48 FF /home/me/pictures/logo.png", 5, 5, 64, 48, 0, true, "image at 5, 5, 64 by 48: logo.png"},
        // An iconic note shows (and is hit) as its 40 by 40 icon.
        {"[NOTES] 1 30 40 200 80 80FFFF FFFFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\aLater", 30, 40, 40, 40, 0, true,
         "note at 30, 40, 40 by 40: Later"},
        {"[LABEL] 0 30 40 90 20 FFFFFF FFFFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\aDraft", 30, 40, 90, 20, 0, true,
         "label at 30, 40, 90 by 20: Draft"},
        {"[STAMP] 300 400 \aAPPROVED\aApproved %D", 300, 400, 0, 0, 0, true, "stamp at 300, 400: APPROVED"},
    };
    for (const Case& c : cases) {
        // The leading number is 9 for all kinds here, so the kind has to come from the bracketed
        // tag.
        const auto items = AnnotationSummary::items(std::string("9 ") + c.record + "\n");
        ASSERT_EQ(items.size(), 1u) << c.record;
        const auto& item = items[0];
        // Comparing the box as one vector makes a failure print all four numbers together.
        EXPECT_EQ(std::vector<long>({item.x, item.y, item.width, item.height}),
                  std::vector<long>({c.x, c.y, c.width, c.height}))
            << c.record;
        EXPECT_EQ(item.points.size(), c.points) << c.record;
        EXPECT_EQ(item.filled, c.filled) << c.record;
        EXPECT_EQ(AnnotationSummary::describe(item), c.description);
    }
    // A record cut short reads as zeros rather than failing.
    const auto cut = AnnotationSummary::items("[NOTES] 1\n[LINE]\n");
    ASSERT_EQ(cut.size(), 2u);
    // A line keeps two points even without coordinates, so code that reads both ends needs no size
    // check.
    EXPECT_EQ(cut[1].points.size(), 2u);
    EXPECT_EQ(vellum_live_objects(), 0);
}

// The library's listing gives what records alone cannot: each annotation's index, the
// size a stamp measures, a box drawn right to left set upright.
TEST(AnnotationSummary, TheLibrarysListingGivesIndexAndMeasuredBox) {
    const std::vector<AnnotationLayer::Annotation> listed = {
        {7, 12, {10, 20, 110, 45}, "[STAMP] 10 20 \aPAID\aPaid"},
        {9, 1, {40, 50, 70, 90}, "[RECTANGLE] 70 50 -30 40 1 0 1 100 0 FFFFFF"},
        {3, 3, {1, 2, 11, 23}, "[LINE] 1 2 10 22 1 0 0"},
    };
    // Items keep the order of the listing and are not sorted by index: 7, 9, 3 stays as it is.
    const auto items = AnnotationSummary::items(listed);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].index, 7);
    EXPECT_EQ(items[0].text, "PAID");  // the stamp's name
    // The box holds edges, so the width is 110 - 10 = 100 and the height 45 - 20 = 25.
    EXPECT_EQ(std::vector<long>({items[0].x, items[0].y, items[0].width, items[0].height}), std::vector<long>({10, 20, 100, 25}));
    EXPECT_EQ(std::vector<long>({items[1].x, items[1].width}), std::vector<long>({40, 30}));
    // The ends come from the record, not from the listed box, whose right and bottom edges lie one
    // further at 11 and 23.
    EXPECT_EQ(AnnotationSummary::describe(items[2]), "line from 1, 2 to 10, 22");
    EXPECT_EQ(AnnotationSummary::describe(items), AnnotationSummary::describe(items[0]).insert(0, "3 annotations: ") + "; " +
                                                      AnnotationSummary::describe(items[1]) + "; " + AnnotationSummary::describe(items[2]));
}

}  // namespace
