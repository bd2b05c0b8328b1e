/*
 * Drives a CShot one Update at a time against lists of walls, balls and items held by the fixture.
 * Update returns either a SHOT_RESULT code or the points for a ball it hit, and reports the kind
 * of a taken item through m_taken. Harpoons and spread bullets end on a wall before balls are
 * considered, while a sticky harpoon is cut short and stays for a while. Spread ammunition is
 * taken ahead of a ball hit, and a hit changes the ball list, records an effect and may drop an
 * item.
 */
#include <gtest/gtest.h>

#include "tests/world/world_test_support.h"
#include "world/shot.h"

namespace {

class ShotTest : public ::testing::Test {
protected:
    // Passes the fixture's lists by pointer, so what one update removes or adds is still there for
    // the next shot in the same test.
    int Update(CShot& shot) { return shot.Update(&m_walls, &m_balls, &m_items, &m_taken); }

    CLinkedList<CWall> m_walls;
    CBallList m_balls;
    CLinkedList<CItem> m_items;
    int m_taken = 0;
};

// A new harpoon is 16 wide and 32 high, so (471, 51) gives a top right of (487, 83). An update
// adds the speed to the top edge alone: 83 + 7.5 = 90.5.
TEST_F(ShotTest, HarpoonGrowsUpwardFromWhereItWasFired)
{
    CShot shot;
    shot.Init(471, 51, SHOT_HARPOON);
    EXPECT_FLOAT_EQ(shot.m_x1, 471);
    EXPECT_FLOAT_EQ(shot.m_y1, 51);
    EXPECT_FLOAT_EQ(shot.m_x2, 487);
    EXPECT_FLOAT_EQ(shot.m_y2, 83);
    EXPECT_FLOAT_EQ(shot.m_speed, 7.5f);
    EXPECT_EQ(shot.m_stuckTicks, 0);

    EXPECT_EQ(Update(shot), SHOT_RESULT_FLYING);
    EXPECT_FLOAT_EQ(shot.m_y2, 90.5f);
    EXPECT_FLOAT_EQ(shot.m_y1, 51);
    EXPECT_FLOAT_EQ(shot.m_x1, 471);
    EXPECT_FLOAT_EQ(shot.m_x2, 487);
}

// Unlike the harpoon, this shot is 16 by 16 and both corners move by the velocity: x goes from 100
// to 99.05 and y from 115 to 122, keeping the size.
TEST_F(ShotTest, SpreadBulletFliesAsOneSquare)
{
    CShot shot;
    shot.Init(100, 115, SHOT_SPREAD);
    shot.SetVelocity(-0.95f, 7.0f);
    EXPECT_FLOAT_EQ(shot.m_x2, 116);
    EXPECT_FLOAT_EQ(shot.m_y2, 131);
    EXPECT_EQ(Update(shot), SHOT_RESULT_FLYING);
    EXPECT_FLOAT_EQ(shot.GetBottomLeft().x, 99.05f);
    EXPECT_FLOAT_EQ(shot.GetBottomLeft().y, 122);
    EXPECT_FLOAT_EQ(shot.GetTopRight().x, 115.05f);
    EXPECT_FLOAT_EQ(shot.GetTopRight().y, 138);
}

// From y = 90 the harpoon reaches 122 and the bullet 106, so both overlap the wall that begins at
// 100. The ball is close enough to be hit as well, and its untouched size, effects and item show
// that the wall was settled first.
TEST_F(ShotTest, HarpoonAndSpreadEndOnAWallBeforeLookingAtBalls)
{
    AppendWall(m_walls, 0, 100, 800, 120);
    AddBall(m_balls, 2, 1, ITEM_AMMO_SPREAD, 480, 80, 0, true, 0);
    for (int kind : {SHOT_HARPOON, SHOT_SPREAD}) {
        CShot shot;
        shot.Init(471, 90, kind);
        EXPECT_EQ(Update(shot), SHOT_RESULT_GONE) << kind;
    }
    EXPECT_EQ(m_balls.Count(), 1);
    EXPECT_EQ(m_balls.Get(1)->GetSize(), 2);
    EXPECT_EQ(m_balls.m_effects.Count(), 0);
    EXPECT_EQ(m_items.Count(), 0);
}

// The top is put at 185 by hand, inside the wall, to skip the flight. The update that first
// touches already counts as tick 1, so 199 updates report flying and the 200th ends the shot.
TEST_F(ShotTest, StickyHarpoonWaitsUnderTheWallForTwoHundredTicks)
{
    AppendWall(m_walls, 10, 180, 790, 200);
    CShot shot;
    shot.Init(471, 51, SHOT_STICKY);
    shot.m_y2 = 185;
    EXPECT_EQ(Update(shot), SHOT_RESULT_FLYING);
    EXPECT_FLOAT_EQ(shot.m_y2, 180);
    EXPECT_EQ(shot.m_stuckTicks, 1);
    for (int tick = 2; tick <= 199; tick++)
        ASSERT_EQ(Update(shot), SHOT_RESULT_FLYING) << tick;
    EXPECT_FLOAT_EQ(shot.m_y2, 180);
    EXPECT_EQ(Update(shot), SHOT_RESULT_GONE);
    EXPECT_EQ(shot.m_stuckTicks, 200);
}

TEST_F(ShotTest, StickyHarpoonStopsUnderTheLowestOfTheWallsItTouches)
{
    // The walk goes on after the first wall, with the shortened harpoon.
    AppendWall(m_walls, 10, 190, 790, 200);
    // Cutting the top from 195 to 190 still leaves it above this wall's bottom at 180, so a second
    // cut follows. Stopping after the first wall would leave the harpoon poking through this one.
    AppendWall(m_walls, 10, 180, 790, 185);
    CShot shot;
    shot.Init(471, 51, SHOT_STICKY);
    shot.m_y2 = 195;
    EXPECT_EQ(Update(shot), SHOT_RESULT_FLYING);
    EXPECT_FLOAT_EQ(shot.m_y2, 180);
}

TEST_F(ShotTest, StickyHarpoonGrowsUntilItTouchesAWall)
{
    AppendWall(m_walls, 10, 180, 790, 200);
    CShot shot;
    shot.Init(471, 51, SHOT_STICKY);
    EXPECT_EQ(Update(shot), SHOT_RESULT_FLYING);
    EXPECT_FLOAT_EQ(shot.m_y2, 90.5f);
    EXPECT_EQ(shot.m_stuckTicks, 0);
}

// A top of exactly 180 counts as touching the wall. The item spans x 440 to 472 and overlaps the
// shot by 1, at a height that only the lengthened harpoon reaches. The item ends the first update,
// so a second shot is needed to show that the ball can be hit too.
TEST_F(ShotTest, StuckStickyHarpoonStillTakesItemsAndHitsBalls)
{
    AppendWall(m_walls, 10, 180, 790, 200);
    CShot shot;
    shot.Init(471, 51, SHOT_STICKY);
    shot.m_y2 = 180;
    AddItem(m_items, 440, 120, 32, 32, ITEM_AMMO_SPREAD);
    AddBall(m_balls, 1, 1, 0, 495, 150, 0, true, 0);
    EXPECT_EQ(Update(shot), SHOT_RESULT_TOOK_ITEM);
    EXPECT_EQ(m_taken, ITEM_AMMO_SPREAD);
    EXPECT_EQ(m_items.Count(), 0);

    CShot again;
    again.Init(471, 51, SHOT_STICKY);
    again.m_y2 = 180;
    EXPECT_EQ(Update(again), 100);
    EXPECT_EQ(m_balls.Count(), 0);
}

// The dropped kind depends on the shot as well as on what the ball carried, so both are columns.
struct DropCase {
    int shotKind;
    int carried;
    int dropped;
};

// Sticky ammunition is dropped as such only for a harpoon; the other two shots turn it into spread
// ammunition. The score is 100 per size step, 300 for size 3, and the effect's text starts 70
// above the ball, at 85 + 70 = 155.
TEST_F(ShotTest, HitBallBurstsDropsItsItemAndSplits)
{
    const DropCase cases[] = {
        {SHOT_HARPOON, ITEM_AMMO_STICKY, ITEM_AMMO_STICKY},
        {SHOT_HARPOON, ITEM_AMMO_SPREAD, ITEM_AMMO_SPREAD},
        {SHOT_SPREAD, ITEM_AMMO_STICKY, ITEM_AMMO_SPREAD},
        {SHOT_STICKY, ITEM_AMMO_STICKY, ITEM_AMMO_SPREAD},
    };
    for (const DropCase& c : cases) {
        // This has to clear the effects along with the balls, because each round expects exactly
        // one effect afterwards.
        m_balls.Reset();
        m_items.Reset();
        AddBall(m_balls, 1, 1, 0, 700, 300, 0, true, 0);
        AddBall(m_balls, 3, 1, c.carried, 480, 85, 0, true, 0);
        CShot shot;
        shot.Init(471, 51, c.shotKind);
        m_taken = 0;

        EXPECT_EQ(Update(shot), 300) << c.shotKind;
        EXPECT_EQ(m_taken, 0);
        ASSERT_EQ(m_balls.m_effects.Count(), 1);
        const SEffect* record = m_balls.m_effects.Get(1);
        EXPECT_EQ(record->m_size, 3);
        EXPECT_EQ(record->m_points, 300);
        EXPECT_FLOAT_EQ(record->m_x, 480);
        EXPECT_FLOAT_EQ(record->m_y, 85);
        EXPECT_FLOAT_EQ(record->m_textY, 155);
        EXPECT_EQ(record->m_age, 0);
        EXPECT_EQ(record->m_kind, EFFECT_BURST);

        ASSERT_EQ(m_items.Count(), 1);
        CItem* item = m_items.Get(1);
        EXPECT_EQ(item->GetKind(), c.dropped) << c.shotKind << " " << c.carried;
        EXPECT_FLOAT_EQ(item->GetPosition().x, 480);
        EXPECT_FLOAT_EQ(item->GetPosition().y, 85);
        EXPECT_EQ(item->GetWidth(), 32);
        EXPECT_EQ(item->GetHeight(), 32);

        ASSERT_EQ(m_balls.Count(), 3);
        EXPECT_EQ(m_balls.Get(1)->GetSize(), 1);
        EXPECT_EQ(m_balls.Get(2)->GetSize(), 2);
        EXPECT_EQ(m_balls.Get(3)->GetSize(), 2);
        // Neither half inherits the item, so one carried item can't be dropped twice.
        EXPECT_EQ(m_balls.Get(2)->GetCarriedItem(), 0);
        EXPECT_EQ(m_balls.Get(3)->GetCarriedItem(), 0);
    }
}

TEST_F(ShotTest, BallCarryingNothingDropsNothing)
{
    AddBall(m_balls, 2, 1, 0, 480, 95, 0, true, 0);
    CShot shot;
    shot.Init(471, 51, SHOT_HARPOON);
    EXPECT_EQ(Update(shot), 200);
    EXPECT_EQ(m_items.Count(), 0);
    EXPECT_EQ(m_balls.Count(), 2);
}

// The bullet covers y 51 to 67 and the ball's bottom is at 62. A ball of size 1 has no smaller
// size to split into, so it leaves the list and still scores.
TEST_F(ShotTest, SmallestBallIsRemoved)
{
    AddBall(m_balls, 1, 1, 0, 480, 70, 0, true, 0);
    CShot shot;
    shot.Init(471, 51, SHOT_SPREAD);
    EXPECT_EQ(Update(shot), 100);
    EXPECT_EQ(m_balls.Count(), 0);
    ASSERT_EQ(m_balls.m_effects.Count(), 1);
    EXPECT_EQ(m_balls.m_effects.Get(1)->m_points, 100);
}

// The second and third balls both touch the harpoon, but the score is that of the second alone.
// Slot 3 still holds the ball at height 70, so the two halves are in slots 2 and 4.
TEST_F(ShotTest, OnlyTheFirstBallTouchedInListOrderIsHit)
{
    AddBall(m_balls, 1, 1, 0, 700, 300, 0, true, 0);
    AddBall(m_balls, 2, 1, 0, 480, 95, 0, true, 0);
    AddBall(m_balls, 1, 1, 0, 480, 70, 0, true, 0);
    CShot shot;
    shot.Init(471, 51, SHOT_HARPOON);
    EXPECT_EQ(Update(shot), 200);
    ASSERT_EQ(m_balls.Count(), 4);
    EXPECT_EQ(m_balls.Get(2)->GetSize(), 1);
    EXPECT_EQ(m_balls.Get(3)->GetSize(), 1);
    EXPECT_FLOAT_EQ(m_balls.Get(3)->GetY(), 70);
    EXPECT_EQ(m_balls.Get(4)->GetSize(), 1);
    EXPECT_EQ(m_balls.m_effects.Count(), 1);
}

TEST_F(ShotTest, BallAtZeroGapIsHitAndOneJustClearIsNot)
{
    // The shot's right edge is 487; a radius-8 ball centred at 495 just touches it.
    AddBall(m_balls, 1, 1, 0, 495, 60, 0, true, 0);
    CShot shot;
    shot.Init(471, 51, SHOT_HARPOON);
    EXPECT_EQ(Update(shot), 100);

    m_balls.Reset();
    AddBall(m_balls, 1, 1, 0, 495.01f, 60, 0, true, 0);
    CShot clear;
    clear.Init(471, 51, SHOT_HARPOON);
    EXPECT_EQ(Update(clear), SHOT_RESULT_FLYING);
    EXPECT_EQ(m_balls.Count(), 1);
}

// Balls are tested before the shot grows. The first update compares a top of 83 with 88 and
// misses, then grows to 90.5, and the second finds the overlap.
TEST_F(ShotTest, GrowingIntoABallHitsItOnTheNextTick)
{
    // The top edge grows from 83 to 90.5; the ball's bottom is at 88.
    AddBall(m_balls, 1, 1, 0, 480, 96, 0, true, 0);
    CShot shot;
    shot.Init(471, 51, SHOT_HARPOON);
    EXPECT_EQ(Update(shot), SHOT_RESULT_FLYING);
    EXPECT_EQ(Update(shot), 100);
}

TEST_F(ShotTest, SpreadAmmunitionIsTakenBeforeABallIsHit)
{
    AddItem(m_items, 440, 60, 32, 32, ITEM_AMMO_SPREAD);
    AddBall(m_balls, 2, 1, 0, 480, 95, 0, true, 0);
    CShot shot;
    shot.Init(471, 51, SHOT_HARPOON);
    EXPECT_EQ(Update(shot), SHOT_RESULT_TOOK_ITEM);
    EXPECT_EQ(m_taken, ITEM_AMMO_SPREAD);
    EXPECT_EQ(m_items.Count(), 0);
    EXPECT_EQ(m_balls.Count(), 1);
    EXPECT_EQ(m_balls.m_effects.Count(), 0);
}

// The sticky ammunition is touched first but passed over. Comparing the pointer, not just the
// kind, proves that the earlier of the two spread items was the one removed.
TEST_F(ShotTest, OnlyTheFirstSpreadAmmunitionIsTaken)
{
    AddItem(m_items, 475, 60, 32, 32, ITEM_AMMO_STICKY);
    AddItem(m_items, 440, 60, 32, 32, ITEM_AMMO_SPREAD);
    CItem* second = AddItem(m_items, 475, 70, 32, 32, ITEM_AMMO_SPREAD);
    CShot shot;
    shot.Init(471, 51, SHOT_SPREAD);
    EXPECT_EQ(Update(shot), SHOT_RESULT_TOOK_ITEM);
    ASSERT_EQ(m_items.Count(), 2);
    EXPECT_EQ(m_items.Get(1)->GetKind(), ITEM_AMMO_STICKY);
    EXPECT_EQ(m_items.Get(2), second);
}

// All three items overlap the harpoon, yet none is removed and the top still grows by 7.5.
TEST_F(ShotTest, OtherItemsLetTheShotThrough)
{
    AddItem(m_items, 440, 40, 64, 150, ITEM_LADDER);
    AddItem(m_items, 475, 60, 32, 32, ITEM_AMMO_STICKY);
    AddItem(m_items, 460, 60, 64, 64, ITEM_SPLITTER);
    CShot shot;
    shot.Init(471, 51, SHOT_HARPOON);
    EXPECT_EQ(Update(shot), SHOT_RESULT_FLYING);
    EXPECT_EQ(m_taken, 0);
    EXPECT_EQ(m_items.Count(), 3);
    EXPECT_FLOAT_EQ(shot.m_y2, 90.5f);
}

} // namespace
