// The node list: order of additions, the cursor, removal at either end and in the middle,
// the walk's rule of staying on `first`, and its bound.
#include "objects/node/List.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellum::test {
namespace {

std::vector<gdi::Point> pointsOf(const List& list)
{
    return std::vector<gdi::Point>(list.begin(), list.end());
}

// Nodes numbered from `last`, checked through both links.
void expectChain(const List& list, const std::vector<gdi::Point>& expected)
{
    ASSERT_EQ(list.count(), int32_t(expected.size()));
    EXPECT_EQ(pointsOf(list), expected);
    std::vector<gdi::Point> backward;
    for (const ListNode* n = list.first(); n; n = n->next)
        backward.insert(backward.begin(), n->point);
    EXPECT_EQ(backward, expected);
    if (expected.empty()) {
        EXPECT_EQ(list.first(), nullptr);
        EXPECT_EQ(list.last(), nullptr);
    } else {
        EXPECT_EQ(list.last()->next, nullptr);
        EXPECT_EQ(list.first()->prev, nullptr);
    }
}

const gdi::Point A{1, 1}, B{2, 2}, C{3, 3}, D{4, 4};

TEST(NodeList, PrependPutsTheOldestPointAtNodeZeroAndKeepsTheCursor)
{
    List list;
    EXPECT_EQ(list.Prepend(A.x, A.y), 1);
    EXPECT_EQ(list.Prepend(B.x, B.y), 2);
    EXPECT_EQ(list.Prepend(C.x, C.y), 3);
    expectChain(list, {A, B, C});
    EXPECT_EQ(list.first()->point, C);
    EXPECT_EQ(list.current()->point, A); // the node that went into the empty list
}

TEST(NodeList, InsertAfterCurrentTakesThePlaceOfTheCursor)
{
    struct Case {
        int32_t seek;
        std::vector<gdi::Point> expected;
    };
    const Case cases[] = {
        {1, {A, D, B, C}},  // on B: D becomes node 1
        {0, {D, A, B, C}},  // on `last`: D becomes node 0
        {2, {A, B, D, C}},  // on `first`
        {-1, {D, A, B, C}}, // a negative walk stays on node 0
    };
    for (const Case& c : cases) {
        List list;
        for (gdi::Point p : {A, B, C})
            list.Prepend(p.x, p.y);
        list.SeekNode(c.seek);
        EXPECT_EQ(list.InsertAfterCurrent(D.x, D.y), 4);
        expectChain(list, c.expected);
        EXPECT_EQ(list.current()->point, D) << "seek " << c.seek;
    }
}

TEST(NodeList, InsertIntoAnEmptyListIsAPrepend)
{
    List list;
    EXPECT_EQ(list.InsertAfterCurrent(D.x, D.y), 1);
    expectChain(list, {D});
    EXPECT_EQ(list.current(), list.first());
}

TEST(NodeList, RemoveCurrentMovesTheCursorToTheNewEnd)
{
    struct Case {
        int32_t seek;
        std::vector<gdi::Point> expected;
        bool cursorOnLast, cursorOnFirst;
    };
    const Case cases[] = {
        {0, {B, C}, true, false},  // `last` removed: the cursor on the new `last`
        {2, {A, B}, false, true},  // `first` removed: the cursor on the new `first`
        {1, {A, C}, false, false}, // the middle: the cursor names no node
    };
    for (const Case& c : cases) {
        List list;
        for (gdi::Point p : {A, B, C})
            list.Prepend(p.x, p.y);
        list.SeekNode(c.seek);
        EXPECT_EQ(list.RemoveCurrent(), 2);
        expectChain(list, c.expected);
        if (c.cursorOnLast)
            EXPECT_EQ(list.current(), list.last());
        else if (c.cursorOnFirst)
            EXPECT_EQ(list.current(), list.first());
        else
            EXPECT_EQ(list.current(), nullptr);
    }
}

TEST(NodeList, RemovingTheOnlyNodeEmptiesAndAnEmptyListStaysEmpty)
{
    List list;
    EXPECT_EQ(list.RemoveCurrent(), 0);
    list.Prepend(A.x, A.y);
    EXPECT_EQ(list.RemoveCurrent(), 0);
    expectChain(list, {});
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_EQ(list.RemoveCurrent(), 0);
}

TEST(NodeList, AWalkNeverGoesPastFirst)
{
    List list;
    for (gdi::Point p : {A, B, C})
        list.Prepend(p.x, p.y);
    const std::pair<int32_t, gdi::Point> cases[] = {{5, C}, {2, C}, {1, B}, {0, A}, {-1, A}};
    for (const auto& [k, point] : cases) {
        list.SeekNode(k);
        EXPECT_EQ(list.current()->point, point) << "SeekNode(" << k << ")";
        EXPECT_EQ(list.NodeAt(k)->point, point);
    }
    List empty;
    empty.SeekNode(3);
    EXPECT_EQ(empty.current(), nullptr);
    EXPECT_EQ(empty.NodeAt(0), nullptr);
}

TEST(NodeList, ClearReleasesEveryNode)
{
    List list;
    for (gdi::Point p : {A, B, C})
        list.Prepend(p.x, p.y);
    list.SeekNode(1);
    list.RemoveCurrent(); // no cursor left: Clear must not depend on it
    list.Clear();
    expectChain(list, {});
    EXPECT_EQ(list.current(), nullptr);
    list.Prepend(D.x, D.y); // usable again
    expectChain(list, {D});
}

TEST(NodeList, AFullListAddsNothing)
{
    List list;
    for (int32_t i = 0; i < List::maxCount; ++i)
        ASSERT_EQ(list.Prepend(i, -i), i + 1);
    EXPECT_TRUE(list.full());
    EXPECT_EQ(list.Prepend(7, 7), List::maxCount);
    list.SeekNode(3);
    EXPECT_EQ(list.InsertAfterCurrent(7, 7), List::maxCount);
    EXPECT_EQ(list.first()->point, (gdi::Point{List::maxCount - 1, 1 - List::maxCount}));
    EXPECT_EQ(list.NodeAt(3)->point, (gdi::Point{3, -3}));
}

} // namespace
} // namespace vellum::test
