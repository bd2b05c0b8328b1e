/*
 * Checks how a CItem falls: a test places it with Set, calls Fall with a list of walls and reads
 * the position back. y grows upward, a free item drops 2 per call, and a wall holds it when the
 * point 2 below its lower edge would land in that wall. The fixture supplies a floor from y 0 to
 * 50, to which a test may append further walls.
 */
#include <gtest/gtest.h>

#include "tests/world/world_test_support.h"
#include "world/item.h"

namespace {

class ItemFallTest : public ::testing::Test {
protected:
    void SetUp() override { AppendWall(m_walls, 0, 0, 800, 50); }

    CLinkedList<CWall> m_walls;
};

TEST_F(ItemFallTest, FallsTwoPerTickOntoTheFloorAndStays)
{
    CItem item;
    item.Set(300, 60, 32, 32, ITEM_AMMO_SPREAD);
    // At 52 the next step would reach 50, the floor's top edge, which counts as inside, so the
    // item comes to rest 2 above the floor.
    const float expected[] = {58, 56, 54, 52, 52, 52};
    for (float y : expected) {
        item.Fall(&m_walls);
        EXPECT_FLOAT_EQ(item.GetPosition().y, y);
        EXPECT_FLOAT_EQ(item.GetPosition().x, 300);
    }
}

TEST_F(ItemFallTest, ProbeInsideAWallHoldsTheItem)
{
    CItem item;
    item.Set(300, 51.5f, 32, 32, ITEM_AMMO_STICKY);
    item.Fall(&m_walls);
    EXPECT_FLOAT_EQ(item.GetPosition().y, 51.5f);
}

TEST_F(ItemFallTest, LaddersAndEmptyItemsNeverFall)
{
    CItem ladder;
    ladder.Set(300, 400, 64, 150, ITEM_LADDER);
    CItem empty;
    // Kind 0 marks an empty item; the life item is the control that shows the same spot is free to
    // fall through.
    empty.Set(300, 400, 32, 32, 0);
    CItem life;
    life.Set(300, 400, 32, 32, ITEM_LIFE);
    ladder.Fall(&m_walls);
    empty.Fall(&m_walls);
    life.Fall(&m_walls);
    EXPECT_FLOAT_EQ(ladder.GetPosition().y, 400);
    EXPECT_FLOAT_EQ(empty.GetPosition().y, 400);
    EXPECT_FLOAT_EQ(life.GetPosition().y, 398);
}

struct WallCase {
    const char* name;
    float x, y;
    float expectY;
};

TEST_F(ItemFallTest, AWallHoldsOnlyAnItemWhoseCornerIsNotBelowIt)
{
    AppendWall(m_walls, 350, 170, 450, 200);
    // What matters is where the lower edge goes: from 201 the probe at 199 is in the wall (170 to
    // 200), while from 160 it is at 158, below it, although the item's body reaches up to 192.
    const WallCase cases[] = {
        {"grazing the wall from below", 380, 160, 158},
        {"grazing the wall's lower-left corner from below", 330, 160, 158},
        {"bottom inside the wall", 380, 190, 190},
        {"resting on the wall", 380, 201, 201},
        {"overhanging the wall's left end", 340, 201, 201},
        {"left edge past the wall's right end", 451, 201, 199},
        {"corner exactly on the right edge", 450, 201, 201},
    };
    for (const WallCase& c : cases) {
        CItem item;
        item.Set(c.x, c.y, 32, 32, ITEM_AMMO_SPREAD);
        item.Fall(&m_walls);
        EXPECT_FLOAT_EQ(item.GetPosition().y, c.expectY) << c.name;
    }
}

TEST_F(ItemFallTest, EveryWallIsLookedAt)
{
    // The wall that holds the item comes after one it passes through.
    CLinkedList<CWall> walls;
    AppendWall(walls, 350, 170, 450, 200);
    AppendWall(walls, 0, 140, 800, 160);
    CItem item;
    // The probe at 159 misses the first wall and hits the second, so a search that stopped at the
    // first overlapping wall would let the item drop to 159.
    item.Set(380, 161, 32, 32, ITEM_AMMO_SPREAD);
    item.Fall(&walls);
    EXPECT_FLOAT_EQ(item.GetPosition().y, 161);
}

TEST(ItemTest, SetAndAccessors)
{
    CItem item;
    EXPECT_EQ(item.GetKind(), 0);
    item.Set(12.5f, 40, 64, 150, ITEM_LADDER);
    EXPECT_FLOAT_EQ(item.GetPosition().x, 12.5f);
    EXPECT_FLOAT_EQ(item.GetPosition().y, 40);
    EXPECT_EQ(item.GetWidth(), 64);
    EXPECT_EQ(item.GetHeight(), 150);
    EXPECT_EQ(item.GetKind(), ITEM_LADDER);
}

} // namespace
