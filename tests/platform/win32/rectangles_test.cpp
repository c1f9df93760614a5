// The rectangle helpers against cases worked out by hand, empty rectangles and null arguments
// included.
#include <windows.h>
#include <gtest/gtest.h>

#include <climits>

namespace {

bool same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(RectanglesTest, IntersectUnionAndSubtract) {
    struct Row {
        const char* name;
        RECT a, b;
        BOOL intersects;
        RECT intersection;
        RECT united;
        BOOL subtracted;
        RECT difference;
    };
    const Row rows[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}, TRUE, {0, 0, 10, 10}},
        {"touching edges do not overlap", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}, TRUE,
         {0, 0, 10, 10}},
        {"b covers the right half: trimmed", {0, 0, 10, 10}, {5, -5, 20, 20}, TRUE, {5, 0, 10, 10}, {0, -5, 20, 20},
         TRUE, {0, 0, 5, 10}},
        {"b covers the top band: trimmed", {0, 0, 10, 10}, {-1, -1, 11, 4}, TRUE, {0, 0, 10, 4}, {-1, -1, 11, 10}, TRUE,
         {0, 4, 10, 10}},
        {"b covers a all", {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}},
        {"b in the middle leaves a whole", {0, 0, 10, 10}, {4, 4, 6, 6}, TRUE, {4, 4, 6, 6}, {0, 0, 10, 10}, TRUE,
         {0, 0, 10, 10}},
        {"an empty b adds nothing to the union", {0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {0, 0, 0, 0},
         {0, 0, 10, 10}, TRUE, {0, 0, 10, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RECT out{9, 9, 9, 9};
        EXPECT_EQ(IntersectRect(&out, &row.a, &row.b), row.intersects);
        EXPECT_TRUE(same(out, row.intersection));
        EXPECT_EQ(UnionRect(&out, &row.a, &row.b), TRUE);
        EXPECT_TRUE(same(out, row.united));
        EXPECT_EQ(SubtractRect(&out, &row.a, &row.b), row.subtracted);
        EXPECT_TRUE(same(out, row.difference));
    }
    RECT out{1, 1, 1, 1};
    const RECT empty{3, 3, 3, 3};
    EXPECT_FALSE(UnionRect(&out, &empty, &empty));
    EXPECT_TRUE(same(out, RECT{0, 0, 0, 0}));
    EXPECT_FALSE(IntersectRect(nullptr, &empty, &empty));
}

TEST(RectanglesTest, PointsEmptinessAndMoves) {
    RECT rect;
    ASSERT_TRUE(SetRect(&rect, 10, 20, 30, 40));
    EXPECT_TRUE(PtInRect(&rect, POINT{10, 20})) << "left and top are inside";
    EXPECT_FALSE(PtInRect(&rect, POINT{30, 25})) << "right is outside";
    EXPECT_FALSE(PtInRect(&rect, POINT{15, 40})) << "bottom is outside";
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));

    ASSERT_TRUE(OffsetRect(&rect, -10, 5));
    EXPECT_TRUE(same(rect, RECT{0, 25, 20, 45}));
    ASSERT_TRUE(InflateRect(&rect, 2, -3));
    EXPECT_TRUE(same(rect, RECT{-2, 28, 22, 42}));
    RECT copy;
    ASSERT_TRUE(CopyRect(&copy, &rect));
    EXPECT_TRUE(EqualRect(&copy, &rect));
    EXPECT_FALSE(EqualRect(&copy, nullptr));

    EXPECT_FALSE(IsRectEmpty(&rect));
    const RECT inverted{10, 10, 5, 20};
    EXPECT_TRUE(IsRectEmpty(&inverted));
    EXPECT_TRUE(IsRectEmpty(nullptr));
    ASSERT_TRUE(SetRectEmpty(&rect));
    EXPECT_TRUE(same(rect, RECT{0, 0, 0, 0}));
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));

    // Coordinates at the ends of the range wrap instead of overflowing.
    RECT edge{INT_MAX - 1, 0, INT_MAX, 1};
    ASSERT_TRUE(OffsetRect(&edge, 2, 0));
    EXPECT_EQ(edge.left, INT_MIN);
}

}  // namespace
