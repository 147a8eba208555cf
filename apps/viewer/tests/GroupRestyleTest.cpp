/*
 * Checks restyling at two levels: RecordStyle rewrites the text of a single record, and
 * GroupRestyle::apply does so for a list of annotations on a live layer. The first test needs only
 * strings; the fixture's tests add five records to an open session and address them by the indices
 * the layer returned. Applying a style changes the layer but makes no step of the history, so
 * recordChange has to follow before undo can take the restyle back. A refused group must leave the
 * records as they were.
 */
#include "AnnotatedLetter.h"
#include "document/GroupRestyle.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordStyle, EachKindTakesTheFieldsItHasAndKeepsTheRest) {
    RecordStyle style;
    style.penColor = 0xFF0000;
    style.penWidth = 6;
    style.fill = 1;
    style.fillColor = 0x00FF00;
    // Numbers are hexadecimal without leading zeros in the colour fields, so 0x00FF00 is written
    // FF00. The fill colour reaches only the highlight and the note, where it replaces both
    // colours; closed shapes keep their last field, FFFFFF. Polygons and polylines start with
    // their point count, which moves the pen width to the second number: "3 1 0" becomes "3 6 0".
    // The image and the stamp have no field to take and come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"[RECTANGLE] 10 20 30 40 1 0 1 100 FF FFFFFF", "[RECTANGLE] 10 20 30 40 6 0 2 100 FF0000 FFFFFF"},
        {"[ELLIPSE] 10 20 30 40 2 1 1 3 0 FFFFFF", "[ELLIPSE] 10 20 30 40 6 1 2 100 FF0000 FFFFFF"},
        {"[POLYGON] 3 1 0 1 100 FF FFFFFF\a1 1 \a5 1 \a3 4 ", "[POLYGON] 3 6 0 2 100 FF0000 FFFFFF\a1 1 \a5 1 \a3 4 "},
        {"[LINE] 1 2 3 4 1 0 FF", "[LINE] 1 2 3 4 6 0 FF0000"},
        {"[POINTER] 1 2 3 4 1 2 FF", "[POINTER] 1 2 3 4 6 2 FF0000"},
        {"[POLYLINE] 2 1 0 FF\a1 1 \a9 9 ", "[POLYLINE] 2 6 0 FF0000\a1 1 \a9 9 "},
        {"[FREEHAND] 2 1 0 FF\a1 1 \a9 9 ", "[FREEHAND] 2 6 0 FF0000\a1 1 \a9 9 "},
        {"[HILITE] 1 2 3 4 FFFF", "[HILITE] 1 2 3 4 FF00"},
        {"[NOTES] 0 1 2 3 4 FFFF FFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\a1 2 3",
         "[NOTES] 0 1 2 3 4 FF00 FF00 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\a1 2 3"},
        {"[IMAGE] 1 2 3 4 FFFFFF /tmp/a b.png", "[IMAGE] 1 2 3 4 FFFFFF /tmp/a b.png"},
        {"[STAMP] 1 2 \aPaid\aPaid", "[STAMP] 1 2 \aPaid\aPaid"},
    };
    for (const auto& [record, styled] : cases) EXPECT_EQ(style.applyTo(record), styled) << record;

    RecordStyle hatch;
    // A hatch is stored as the fill number less two, so 6 is written as 4. The number before it
    // depends on what was there: an earlier hatch keeps its 2, while a solid fill, "2 100", turns
    // into "1 4".
    hatch.fill = 6;
    EXPECT_EQ(hatch.applyTo("[RECTANGLE] 10 20 30 40 1 0 2 2 FF 0"), "[RECTANGLE] 10 20 30 40 1 0 2 4 FF 0")
        << "an opaque hatch stays opaque";
    EXPECT_EQ(hatch.applyTo("[RECTANGLE] 10 20 30 40 1 0 2 100 FF 0"), "[RECTANGLE] 10 20 30 40 1 0 1 4 FF 0")
        << "a hatch in place of a fill shows the page between its lines";
    EXPECT_FALSE(style.applyTo("[LINE] 1 2 3")) << "too few numbers";
    // What a record holds, read back as a style: the fields of its kind only.
    const RecordStyle polygon = RecordStyle::of("[POLYGON] 3 4 0 2 3 FF00 FFFFFF\a1 1 \a5 1 \a3 4 ");
    // Reading back reverses the mapping: the stored hatch 3 becomes fill 5. The polygon's last
    // colour is not reported as a fill colour.
    EXPECT_EQ(polygon.penWidth, 4);
    EXPECT_EQ(polygon.penColor, 0xFF00u);
    EXPECT_EQ(polygon.fill, 5);
    EXPECT_FALSE(polygon.fillColor);
    const RecordStyle note = RecordStyle::of("[NOTES] 0 1 2 3 4 FFFF FFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\a1 2 3");
    EXPECT_EQ(note.fillColor, 0xFFFFu);
    EXPECT_FALSE(note.penColor || note.penWidth || note.fill);
    // Without a bracketed tag there is no kind to choose fields by, so the result is empty.
    EXPECT_FALSE(style.applyTo("RECTANGLE 1 2"));
}

// The sample letter's first page holding annotations of several kinds.
class GroupRestyleTest : public AnnotatedLetter {
protected:
    void SetUp() override {
        AnnotatedLetter::SetUp();
        for (const char* record : {"[RECTANGLE] 10 10 50 40 1 0 1 100 0 FFFFFF", "[LINE] 100 100 200 150 2 0 FF",
                                   "[HILITE] 300 10 80 20 FFFF",
                                   "[NOTES] 0 10 200 120 60 FFFF FFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\aMemo",
                                   "[RECTANGLE] 400 300 50 40 3 0 2 100 FF0000 FFFFFF"}) {
            std::string reason;
            const int32_t index = session_->layer().addRecord(record, reason);
            ASSERT_GE(index, 0) << reason;
            indices_.push_back(index);
        }
        // Closes the five additions as a step of their own; otherwise the undo in the test below
        // would take them back together with the restyle.
        session_->recordChange();
    }
    std::vector<std::string> records() const {
        std::vector<std::string> found;
        for (const AnnotationLayer::Annotation& annotation : session_->layer().annotations()) found.push_back(annotation.record);
        return found;
    }

    std::vector<int32_t> indices_;
};

TEST_F(GroupRestyleTest, AMixedGroupTakesTheStyleInPlaceAsOneStepOfUndo) {
    const std::vector<std::string> before = records();
    RecordStyle style;
    style.penColor = 0x0000FF;
    style.penWidth = 5;
    std::string reason;
    const std::vector<int32_t> group = {indices_[0], indices_[1], indices_[2], indices_[3]};
    // The result counts the annotations changed, not the size of the group: two of four here. The
    // line already has the colour FF, so only its width moves, from 2 to 5.
    EXPECT_EQ(GroupRestyle::apply(session_->layer(), group, style, reason), 2) << "the highlight and the note have no pen";
    const std::vector<std::string> after = records();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], "[RECTANGLE] 10 10 50 40 5 0 1 100 FF FFFFFF");
    EXPECT_EQ(after[1], "[LINE] 100 100 200 150 5 0 FF");
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(after[4], before[4]) << "not in the group";
    // Replacing a record must keep both its index and its place in the stacking order, or a
    // selection held by index would point elsewhere.
    for (size_t i = 0; i < indices_.size(); ++i) EXPECT_EQ(vellum_layer_position(session_->layerKey(), indices_[i]), int32_t(i));

    ASSERT_TRUE(session_->recordChange());
    ASSERT_TRUE(session_->undo());
    EXPECT_EQ(records(), before) << "one undo puts every record back";
}

TEST_F(GroupRestyleTest, ARefusalLeavesEveryAnnotationAsItWas) {
    const std::vector<std::string> before = records();
    const uint64_t changes = session_->layer().annotationChanges();
    RecordStyle style;
    style.fillColor = 0x00FF00;
    std::string reason;
    // The last member is gone (deleted meanwhile): none of the others changes.
    EXPECT_EQ(GroupRestyle::apply(session_->layer(), {indices_[2], indices_[3], 999}, style, reason), -1);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(records(), before);
    // Equal records alone could also mean changed and put back; the unmoved change counter shows
    // that the missing index 999 was found before the first replacement.
    EXPECT_EQ(session_->layer().annotationChanges(), changes) << "refused before anything was replaced";

    // Refused by the library half way (a gesture under way on the second): the first goes back.
    AnnotationLayer& layer = session_->layer();
    // The drag starts inside the opaque rectangle at 400,300 and stays open, because the button is
    // released only after apply has returned.
    layer.paint(session_->levels(), ViewMapping{});
    ASSERT_TRUE(layer.select(indices_[4]));
    layer.paint(session_->levels(), ViewMapping{});
    layer.mouse(VELLUM_WM_LBUTTONDOWN, 420, 320);
    layer.mouse(VELLUM_WM_MOUSEMOVE, 425, 325);
    // The fill colour set above gives rectangles nothing to change; the pen width makes both
    // members candidates, so the first is replaced before the second is refused.
    style.penWidth = 9;
    EXPECT_EQ(GroupRestyle::apply(layer, {indices_[0], indices_[4]}, style, reason), -1);
    layer.mouse(VELLUM_WM_LBUTTONUP, 420, 320);
    EXPECT_EQ(records()[0], before[0]) << reason;
}

}  // namespace
