/*
 * Follows annotations through copy and paste: records and their bounding box become text and are
 * read back, a shift is worked out that puts the box on the target page, and the records are added
 * to a layer or drawn alone into a picture. Decoding and adding both refuse bad input with a
 * reason, decoding for the whole text and adding for the single record. Placement is plain
 * arithmetic on boxes and needs no layer. The layer and picture tests share a fixture that checks
 * for leftover platform objects after the test body's own objects are gone.
 */
#include "document/AnnotationLayer.h"
#include "document/ClipboardPicture.h"
#include "document/ClipboardRecords.h"
#include "view/PastePlacement.h"

#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace {

TEST(ClipboardRecords, RoundTripKeepsRecordsBytesAndBox) {
    ClipboardRecords copied;
    // The second record carries the bytes 0x07, 0x01 and 0xE9, which must survive unchanged: the
    // text is not converted to UTF-8 on the way.
    copied.records = {"[RECTANGLE] 10 20 100 60 3 0 1 100 FF FFFFFF",
                      "[NOTES] 0 40 50 200 80 80FFFF FFFFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\aCall\x01" "back \xE9t\xE9"};
    copied.bounds = {10, 20, 240, 130};
    std::string error;
    const auto read = ClipboardRecords::decode(copied.encode(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->records, copied.records);
    EXPECT_EQ(read->bounds.left, 10);
    EXPECT_EQ(read->bounds.bottom, 130);
}

TEST(ClipboardRecords, WhatDoesNotReadIsRefusedWhole) {
    const std::string header = "vellum-records 1\n";
    const std::string box = "0 0 10 10\n";
    std::string many = header + box;
    // The loop runs to kMaxRecords inclusive, so it writes one record more than the limit.
    for (size_t i = 0; i <= ClipboardRecords::kMaxRecords; ++i) many += "[HILITE] 1 2 3 4 FFFF\n";
    // Most cases spoil a single detail of an otherwise readable text, so a refusal points at that
    // detail. 4294967296 is 2 to the power 32, which would become 0 if it were cut to 32 bits.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another program's text", "hello\n"},
        {"another version", "vellum-records 2\n0 0 1 1\n[HILITE] 1 2 3 4 FFFF\n"},
        {"no box", header},
        {"a box of three numbers", header + "0 0 1\n[HILITE] 1 2 3 4 FFFF\n"},
        {"a box turned inside out", header + "5 0 1 1\n[HILITE] 1 2 3 4 FFFF\n"},
        {"a box beyond 32 bits", header + "0 0 1 4294967296\n[HILITE] 1 2 3 4 FFFF\n"},
        {"no records", header + box},
        {"a line without a tag", header + box + "RECTANGLE 1 2 3 4\n"},
        {"a carriage return", header + box + "[HILITE] 1 2 3 4 FFFF\r\n"},
        {"an end-of-file byte", header + box + "[HILITE] 1 2\x1A 3 4 FFFF\n"},
        {"more than a layer holds", many},
    };
    for (const auto& c : cases) {
        // The string is new for each case, so a reason left by an earlier refusal cannot satisfy
        // the check.
        std::string error;
        EXPECT_FALSE(ClipboardRecords::decode(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PastePlacement, UnderThePointerElseOffsetAndKeptOnThePage) {
    using Point = std::optional<std::pair<int32_t, int32_t>>;
    const VellumRect box{100, 200, 150, 240};  // 50 by 40
    // The shift is the pointer less the box's top left corner: 400 - 100 and 500 - 200 give 300,
    // 300. It is then limited by the page: 990 - 100 = 890 would put the right edge at 1040, so 40
    // is taken off and 850 remains. A box too wide to fit is aligned to the left edge, with a
    // shift of -100.
    const struct {
        const char* what;
        VellumRect box;
        Point pointer;
        PastePlacement::Shift expected;
    } cases[] = {
        {"under the pointer", box, Point({400, 500}), {300, 300}},
        {"no pointer: offset", box, std::nullopt, {10, 10}},
        {"pointer off the page: offset", box, Point({-5, 20}), {10, 10}},
        {"under the pointer near the right edge: pulled back", box, Point({990, 10}), {850, -190}},
        {"offset past the bottom edge: pulled back", {100, 980, 150, 995}, std::nullopt, {10, 5}},
        {"a box from above the page: onto it", {-30, -30, 20, 20}, std::nullopt, {30, 30}},
        {"wider than the page: at its left edge", {100, 0, 1200, 40}, std::nullopt, {-100, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PastePlacement::place(c.box, 1000, 1000, c.pointer, {10, 10}), c.expected) << c.what;
    // A turned view: the corner the screen shows at its top left goes under the pointer.
    EXPECT_EQ(PastePlacement::place(box, 1000, 1000, Point({400, 500}), {10, -10}, {false, true}), (PastePlacement::Shift{300, 260}));
    // Both flags set picks the right and bottom edges: 400 - 150 = 250 and 500 - 240 = 260.
    EXPECT_EQ(PastePlacement::place(box, 1000, 1000, Point({400, 500}), {-10, -10}, {true, true}), (PastePlacement::Shift{250, 260}));
    // The right edge under the pointer gives 20 - 150 = -130, which would leave the left edge at
    // -30, so the shift becomes -100.
    EXPECT_EQ(PastePlacement::place(box, 1000, 1000, Point({20, 500}), {-10, 10}, {true, false}), (PastePlacement::Shift{-100, 300}))
        << "pulled back onto the page";
    // Without a pointer the flags change nothing and the offset is used as given.
    EXPECT_EQ(PastePlacement::place(box, 1000, 1000, std::nullopt, {10, -10}, {false, true}), (PastePlacement::Shift{10, -10}));
}

// Each test ends with every platform object released.
class ClipboardLayerTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(vellum_live_objects(), 0); }
};

TEST_F(ClipboardLayerTest, RecordsAddedOnTopOrRefusedWithAReason) {
    {
        AnnotationLayer layer(77, 400, 300, "");
        std::string reason;
        const int32_t first = layer.addRecord("[RECTANGLE] 10 20 100 60 3 0 1 100 FF FFFFFF", reason);
        const int32_t second = layer.addRecord("[LINE] 5 5 50 40 2 0 FF00", reason);
        ASSERT_GE(first, 0) << reason;
        ASSERT_GE(second, 0) << reason;
        const auto annotations = layer.annotations();
        ASSERT_EQ(annotations.size(), 2u);
        EXPECT_EQ(annotations[0].record, "[RECTANGLE] 10 20 100 60 3 0 1 100 FF FFFFFF");
        // The listing follows the order of adding, and the index returned by addRecord is the one
        // listed.
        EXPECT_EQ(annotations[1].index, second);
        EXPECT_EQ(annotations[1].kindCode, 3u);

        // Three ways to fail: no record at all, an unknown tag, and a known tag with too few
        // numbers.
        for (const char* refused : {"", "[NOTHING] 1 2 3", "[LINE] 5"}) {
            reason.clear();
            EXPECT_EQ(layer.addRecord(refused, reason), -1) << refused;
            EXPECT_FALSE(reason.empty()) << refused;
        }
        EXPECT_EQ(layer.count(), 2) << "a refused record leaves no placeholder behind";
    }
}

TEST_F(ClipboardLayerTest, PictureShowsTheAnnotationsAloneAtTheirPlaceInTheBox) {
    ClipboardRecords copied;
    copied.records = {"[RECTANGLE] 1000 2000 100 60 5 0 2 100 FF FFFFFF"};  // red, filled
    copied.bounds = {1000, 2000, 1100, 2060};
    const PageImage picture = ClipboardPicture::render(copied, "");
    // The box sets the picture's size, not the page position: with a margin of 16 on both sides,
    // 100 by 60 becomes 132 by 92, the size the SVG must state below.
    ASSERT_EQ(picture.width(), 100 + 2 * ClipboardPicture::kMargin);
    ASSERT_EQ(picture.height(), 60 + 2 * ClipboardPicture::kMargin);
    const int32_t m = ClipboardPicture::kMargin;
    // The record's colour FF has red in its lowest byte, while a pixel holds red in bits 16 to 23,
    // so the two orders must be swapped when drawing.
    EXPECT_EQ(picture.row(m + 30)[m + 50], 0x00FF0000u) << "inside the rectangle";
    EXPECT_EQ(picture.row(2)[2], 0x00FFFFFFu) << "the margin is white";

    const std::string png = ClipboardPicture::png(picture);
    g_autoptr(GdkPixbufLoader) loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    ASSERT_TRUE(gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr));
    ASSERT_TRUE(gdk_pixbuf_loader_close(loader, nullptr));
    // The loader owns this pixbuf, so it is not released here and is valid only while the loader
    // lives.
    GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(gdk_pixbuf_get_width(decoded), picture.width());
    // Rows may be padded and pixels may have three or four bytes, so the address uses the row
    // stride and the channel count.
    const guchar* inside = gdk_pixbuf_get_pixels(decoded) + (m + 30) * gdk_pixbuf_get_rowstride(decoded) +
                           (m + 50) * gdk_pixbuf_get_n_channels(decoded);
    EXPECT_EQ(inside[0], 0xFF);
    EXPECT_EQ(inside[1], 0x00);

    const std::string svg = ClipboardPicture::svg(png, picture.width(), picture.height());
    EXPECT_NE(svg.find("width=\"132\" height=\"92\""), std::string::npos) << svg.substr(0, 200);
    // iVBOR is how the PNG signature begins in base64.
    EXPECT_NE(svg.find("data:image/png;base64,iVBOR"), std::string::npos);
}

TEST_F(ClipboardLayerTest, APictureOfAHugeBoxIsBoundedInSize) {
    ClipboardRecords copied;
    copied.records = {"[HILITE] 0 0 20000 5000 FFFF"};
    copied.bounds = {0, 0, 20000, 5000};
    const PageImage picture = ClipboardPicture::render(copied, "");
    EXPECT_EQ(picture.width(), ClipboardPicture::kMaxSide);
    // The box is four times as wide as high, so a third of the limit leaves some room for margins
    // while still showing that the height shrank with the width.
    EXPECT_LE(picture.height(), ClipboardPicture::kMaxSide / 3);
    // A record that cannot be drawn gives an empty picture rather than a blank white one.
    EXPECT_TRUE(ClipboardPicture::render(ClipboardRecords{{"[NOTHING] 1"}, {0, 0, 1, 1}}, "").empty());
}

}  // namespace
