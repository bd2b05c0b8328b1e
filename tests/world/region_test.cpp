/*
 * Checks how a point, a rectangle or a circle is placed in one of nine regions around a fixed
 * rectangle, with y growing upward. Tables of cases run through PointRegion, RectRegion and
 * CircleRegion, which share one rule: contact, even at a single edge or corner, is REGION_INSIDE.
 * Without contact, one reference point picks the region: the point itself, B's lower-left corner
 * or the circle's centre. PointInRect is held to a strict rule on edges instead. Two arithmetic
 * helpers and the starting state of CWall are checked last.
 */
#include <gtest/gtest.h>

#include "world/region.h"
#include "world/wall.h"

namespace {

// Every case is placed against the rectangle (100, 100)-(200, 200).
const float X1 = 100, Y1 = 100, X2 = 200, Y2 = 200;

struct PointCase {
    const char* name;
    float px, py;
    int expected;
};

// Columns and rows are split at the edges, and a point lying on an edge belongs to the inside. So
// x = 100 is inside while 99.999 is already left, and y = 200 is inside while 200.001 is above.
TEST(PointRegionTest, PlacesPointsByColumnAndRow)
{
    const PointCase cases[] = {
        {"above left", 50, 250, REGION_UPPER_LEFT},
        {"above", 150, 250, REGION_ABOVE},
        {"above right", 250, 250, REGION_UPPER_RIGHT},
        {"left", 50, 150, REGION_LEFT},
        {"inside", 150, 150, REGION_INSIDE},
        {"right", 250, 150, REGION_RIGHT},
        {"below left", 50, 50, REGION_LOWER_LEFT},
        {"below", 150, 50, REGION_BELOW},
        {"below right", 250, 50, REGION_LOWER_RIGHT},
        {"on left edge", 100, 150, REGION_INSIDE},
        {"on top edge", 150, 200, REGION_INSIDE},
        {"on lower left corner", 100, 100, REGION_INSIDE},
        {"on upper right corner", 200, 200, REGION_INSIDE},
        {"just left of left edge", 99.999f, 150, REGION_LEFT},
        {"just above top edge", 150, 200.001f, REGION_ABOVE},
    };
    // The case name is streamed into the failure message, since the loop would otherwise not tell
    // which row failed.
    for (const PointCase& c : cases)
        EXPECT_EQ(PointRegion(X1, Y1, X2, Y2, c.px, c.py), c.expected) << c.name;
}

struct RectCase {
    const char* name;
    float bx1, by1, bx2, by2;
    int expected;
};

// A is passed first and B second. When they don't meet, only (bx1, by1) matters: B from (50, 201)
// to (300, 300) spans A's whole width but is upper left, because its corner is left of 100 and
// above 200.
TEST(RectRegionTest, IsInsideExactlyWhenClosedRectanglesMeetElseCornerRegion)
{
    const RectCase cases[] = {
        {"inside", 120, 120, 130, 130, REGION_INSIDE},
        {"covering A", 50, 50, 300, 300, REGION_INSIDE},
        {"sharing A's left edge", 50, 150, 100, 170, REGION_INSIDE},
        {"sharing only A's lower-left corner", 50, 50, 100, 100, REGION_INSIDE},
        {"sharing A's top edge from above", 150, 200, 160, 210, REGION_INSIDE},
        {"corner on A's right edge", 200, 150, 300, 160, REGION_INSIDE},
        {"reaching up to A's bottom", 150, 50, 160, 100, REGION_INSIDE},
        {"just below A", 150, 50, 160, 99.9f, REGION_BELOW},
        {"just above A", 150, 200.1f, 160, 300, REGION_ABOVE},
        {"left, bottom level", 50, 120, 99, 130, REGION_LEFT},
        {"left, bottom level, spanning past A's top", 50, 120, 99, 250, REGION_LEFT},
        {"left, bottom below, spanning past A's top", 50, 50, 99, 250, REGION_LOWER_LEFT},
        {"left and below, reaching across A's left", 50, 50, 150, 99, REGION_LOWER_LEFT},
        {"above left, however far it reaches", 50, 201, 300, 300, REGION_UPPER_LEFT},
        {"corner right and below", 201, 50, 300, 300, REGION_LOWER_RIGHT},
        {"corner right and level", 201, 150, 300, 300, REGION_RIGHT},
        {"corner right and above", 201, 250, 300, 300, REGION_UPPER_RIGHT},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(RectRegion(X1, Y1, X2, Y2, c.bx1, c.by1, c.bx2, c.by2), c.expected) << c.name;
}

TEST(RectRegionTest, DescribesBFromA)
{
    // B left of A touching it is inside; A seen from B is placed by A's corner, right of B.
    EXPECT_EQ(RectRegion(X1, Y1, X2, Y2, 50, 150, 100, 170), REGION_INSIDE);
    // The roles are swapped here: the corner (100, 100) lies right of 99 and below 150, hence
    // lower right.
    EXPECT_EQ(RectRegion(50, 150, 99, 170, X1, Y1, X2, Y2), REGION_LOWER_RIGHT);
}

struct CircleCase {
    const char* name;
    float cx, cy, r;
    int expected;
};

// Near a corner the true distance to that corner decides, not the distance to each edge. The
// centre (97, 96) is 3 left of and 4 below (100, 100), so radius 5 touches and 4.99 misses,
// although 4.99 exceeds both 3 and 4.
TEST(CircleRegionTest, IsInsideExactlyWhenDiscAndRectangleMeetElseCentreRegion)
{
    // 3-4-5 triangles put centres exactly 5 from a corner.
    const CircleCase cases[] = {
        {"centre inside", 150, 150, 1, REGION_INSIDE},
        {"centre on an edge, no radius", 100, 150, 0, REGION_INSIDE},
        {"left, reaching the edge", 90, 150, 10, REGION_INSIDE},
        {"left, short of the edge", 90, 150, 9.99f, REGION_LEFT},
        {"right, reaching the edge", 210, 150, 10, REGION_INSIDE},
        {"right, short of the edge", 210, 150, 9.99f, REGION_RIGHT},
        {"below, reaching the edge", 150, 90, 10, REGION_INSIDE},
        {"below, short of the edge", 150, 90, 9.99f, REGION_BELOW},
        {"above, reaching the edge", 150, 210, 10, REGION_INSIDE},
        {"above, short of the edge", 150, 210, 9.99f, REGION_ABOVE},
        {"lower left, exactly r from the corner", 97, 96, 5, REGION_INSIDE},
        {"lower left, within r of both edges extended", 97, 96, 4.99f, REGION_LOWER_LEFT},
        {"upper left, exactly r from the corner", 97, 204, 5, REGION_INSIDE},
        {"upper left, short", 97, 204, 4.99f, REGION_UPPER_LEFT},
        {"upper right, exactly r from the corner", 203, 204, 5, REGION_INSIDE},
        {"upper right, short", 203, 204, 4.99f, REGION_UPPER_RIGHT},
        {"lower right, exactly r from the corner", 203, 96, 5, REGION_INSIDE},
        {"lower right, short", 203, 96, 4.99f, REGION_LOWER_RIGHT},
    };
    for (const CircleCase& c : cases)
        EXPECT_EQ(CircleRegion(X1, Y1, X2, Y2, c.cx, c.cy, c.r), c.expected) << c.name;
}

// The point comes first in this call and the rectangle after it, the reverse of PointRegion. The
// last check uses (100, 150) again to pin the difference: outside here, inside there.
TEST(PointInRectTest, IsStrictOnEveryEdge)
{
    EXPECT_TRUE(PointInRect(150, 150, X1, Y1, X2, Y2));
    EXPECT_FALSE(PointInRect(100, 150, X1, Y1, X2, Y2));
    EXPECT_FALSE(PointInRect(150, 200, X1, Y1, X2, Y2));
    EXPECT_FALSE(PointInRect(200, 200, X1, Y1, X2, Y2));
    EXPECT_EQ(PointRegion(X1, Y1, X2, Y2, 100, 150), REGION_INSIDE);
}

TEST(GeometryTest, DistanceAndScaleRatio)
{
    // The offsets are 3 and 4, giving 5, and swapping the ends must not change the sign.
    EXPECT_FLOAT_EQ(Distance(1, 2, 4, 6), 5.0f);
    EXPECT_FLOAT_EQ(Distance(4, 6, 1, 2), 5.0f);
    // The result is c * b / a, so 64 * 1 / 128 is 0.5.
    EXPECT_FLOAT_EQ(ScaleRatio(128, 1, 64), 0.5f);
    EXPECT_FLOAT_EQ(ScaleRatio(10, 1, 10), 1.0f);
    EXPECT_FLOAT_EQ(ScaleRatio(4, 2, 6), 3.0f); // c scaled by b / a
}

TEST(WallTest, NewWallHasAllEdgesZero)
{
    CWall wall;
    EXPECT_EQ(wall.m_x1, 0.0f);
    EXPECT_EQ(wall.m_y1, 0.0f);
    EXPECT_EQ(wall.m_x2, 0.0f);
    EXPECT_EQ(wall.m_y2, 0.0f);
}

} // namespace
