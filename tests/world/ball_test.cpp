/*
 * Drives single balls and the list splitter step by step and compares positions and speeds with
 * worked numbers. An update tries a candidate centre, 4 sideways and one vertical speed on. If no
 * wall touches it the ball goes there; otherwise the first wall touched sets the direction, and
 * the vertical move uses the corrected speed. A gravity ball then loses 0.4 of its speed, while
 * m_lastVy normally keeps the speed just used. The splitter tests pass their own clock values, so
 * nothing waits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/world_test_support.h"
#include "world/ball.h"
#include "world/ball_list.h"

namespace {

class BallTest : public ::testing::Test {
protected:
    BallProbe m_ball;
    CLinkedList<CWall> m_walls;
};

TEST_F(BallTest, FallingBallBouncesOffTheFloorWithItsLastSpeed)
{
    // The candidate centre is at 59 - 2 = 57, and 57 - 8 = 49 is under the floor's top at 50. The
    // bounce reverses the last speed, -1.6, not the current -2, so the ball rises to 60.6 and
    // gravity leaves 1.2. X stays put in this tick.
    AppendWall(m_walls, 0, 0, 800, 50);
    m_ball.Init(1, 1, 0, 400, 59, -2, true, -1.6f);
    m_ball.Update(&m_walls);
    EXPECT_FLOAT_EQ(m_ball.GetX(), 400);
    EXPECT_FLOAT_EQ(m_ball.GetY(), 60.6f);
    EXPECT_FLOAT_EQ(m_ball.m_lastVy, 1.6f);
    EXPECT_FLOAT_EQ(m_ball.m_vy, 1.2f);
    EXPECT_EQ(m_ball.m_dx, 1);
}

TEST_F(BallTest, FreeBallMovesAndGravityTakesOffItsSpeed)
{
    m_ball.Init(1, 1, 0, 400, 59, -2, true, -1.6f);
    m_ball.Update(&m_walls);
    EXPECT_FLOAT_EQ(m_ball.GetX(), 404);
    EXPECT_FLOAT_EQ(m_ball.GetY(), 57);
    EXPECT_FLOAT_EQ(m_ball.m_vy, -2.4f);
    EXPECT_FLOAT_EQ(m_ball.m_lastVy, -2);
}

struct BounceCase {
    const char* name;
    float x, y;
    int dx;
    float vy, lastVy;
    // After the wall's response, before the vertical move.
    float expectX;
    int expectDx;
    float expectVy;
    float expectBaseY;
};

// A size-1 ball (radius 8) whose candidate centre lands in each region of the wall
// (100, 100)-(200, 200).
TEST_F(BallTest, RespondsToTheRegionOfItsCandidateCentre)
{
    AppendWall(m_walls, 100, 100, 200, 200);
    // A side or corner hit puts the centre one past touching: 100 - 8 - 1 = 91 on the left, 200 +
    // 8 + 1 = 209 on the right. At a corner the vertical speed is reversed just when the last
    // speed was heading for the wall; with a last speed of 0.5 at the upper left it stays -2. A
    // centre inside, 202 - 3 = 199, is first lifted to the top edge at 200, then moves by 2.6.
    const BounceCase cases[] = {
        {"upper left, falling", 92, 206, 1, -2, -1.6f, 91, -1, 1.6f, 206},
        {"upper left, rising last tick", 100, 206, -1, -2, 0.5f, 91, -1, -2, 206},
        {"above", 150, 207, 1, -2, -1.6f, 150, 1, 1.6f, 207},
        {"upper right", 208, 206, -1, -2, -1.6f, 209, 1, 1.6f, 206},
        {"left", 90, 150, 1, 0, 0.4f, 91, -1, 0, 150},
        {"inside", 150, 202, 1, -3, -2.6f, 150, 1, 2.6f, 200},
        {"right", 210, 150, -1, 0, 0.4f, 209, 1, 0, 150},
        {"lower left, rising", 92, 94, 1, 2, 1.6f, 91, -1, -1.6f, 94},
        {"lower left, falling last tick", 92, 94, 1, 2, -0.5f, 91, -1, 2, 94},
        {"below", 150, 93, 1, 2, 1.6f, 150, 1, -1.6f, 93},
        {"lower right", 208, 94, -1, 2, 1.6f, 209, 1, -1.6f, 94},
    };
    for (const BounceCase& c : cases) {
        BallProbe ball;
        ball.Init(1, c.dx, 0, c.x, c.y, c.vy, true, c.lastVy);
        ball.Update(&m_walls);
        EXPECT_FLOAT_EQ(ball.GetX(), c.expectX) << c.name;
        EXPECT_EQ(ball.m_dx, c.expectDx) << c.name;
        EXPECT_FLOAT_EQ(ball.m_lastVy, c.expectVy) << c.name;
        EXPECT_FLOAT_EQ(ball.GetY(), c.expectBaseY + c.expectVy) << c.name;
        EXPECT_FLOAT_EQ(ball.m_vy, c.expectVy - 0.4f) << c.name;
    }
}

TEST_F(BallTest, OnlyTheFirstWallTouchedInListOrderCounts)
{
    // The candidate centre (404, 57) touches the floor from above and a side wall from the left.
    CLinkedList<CWall> floorFirst;
    AppendWall(floorFirst, 0, 0, 800, 50);
    AppendWall(floorFirst, 410, 0, 420, 600);
    m_ball.Init(1, 1, 0, 400, 59, -2, true, -1.6f);
    m_ball.Update(&floorFirst);
    EXPECT_FLOAT_EQ(m_ball.GetX(), 400);
    EXPECT_EQ(m_ball.m_dx, 1);
    EXPECT_FLOAT_EQ(m_ball.GetY(), 60.6f);

    // With the side wall first the ball is set to 410 - 8 - 1 = 401 and turned, and the floor has
    // no say: y goes on to 59 - 2 = 57.
    AppendWall(m_walls, 410, 0, 420, 600);
    AppendWall(m_walls, 0, 0, 800, 50);
    BallProbe other;
    other.Init(1, 1, 0, 400, 59, -2, true, -1.6f);
    other.Update(&m_walls);
    EXPECT_FLOAT_EQ(other.GetX(), 401);
    EXPECT_EQ(other.m_dx, -1);
    EXPECT_FLOAT_EQ(other.GetY(), 57);
}

TEST_F(BallTest, GravityBallTurnsBackAtItsHeightCap)
{
    // At the cap a rising ball keeps its height for one tick and leaves it with -0.4, a single
    // step of gravity, as both its speed and its last speed. Sideways motion goes on.
    m_ball.Init(2, 1, 0, 300, 400, 0.8f, true, 0.8f);
    m_ball.Update(&m_walls);
    EXPECT_FLOAT_EQ(m_ball.GetY(), 400);
    EXPECT_FLOAT_EQ(m_ball.m_vy, -0.4f);
    EXPECT_FLOAT_EQ(m_ball.m_lastVy, -0.4f);
    EXPECT_FLOAT_EQ(m_ball.GetX(), 304);

    BallProbe below;
    // The cap is tested on the height before the move, so a ball at 399.9 still climbs past it to
    // 400.7.
    below.Init(2, 1, 0, 300, 399.9f, 0.8f, true, 0.8f);
    below.Update(&m_walls);
    EXPECT_FLOAT_EQ(below.GetY(), 400.7f);
    EXPECT_FLOAT_EQ(below.m_vy, 0.4f);

    // A falling ball above its cap is not held.
    BallProbe falling;
    falling.Init(2, 1, 0, 300, 450, -1, true, -1);
    falling.Update(&m_walls);
    EXPECT_FLOAT_EQ(falling.GetY(), 449);
}

TEST_F(BallTest, LinearBallStartsUpwardAndKeepsItsSpeed)
{
    m_ball.Init(3, -1, 0, 400, 90, 0, false, 1.2f);
    EXPECT_FLOAT_EQ(m_ball.m_vy, 4);
    EXPECT_FLOAT_EQ(m_ball.m_lastVy, 1.2f);
    EXPECT_FLOAT_EQ(m_ball.GetRadius(), 24);
    EXPECT_FALSE(m_ball.HasGravity());

    // Up into a ceiling: it comes back down at the same speed, without gravity.
    AppendWall(m_walls, 0, 122, 800, 130);
    // First step: 94 + 24 = 118 clears the ceiling at 122. Second step: the candidate 98 + 24 =
    // 122 just meets it, which already counts as a touch, so the ball turns from 94 back to 90.
    m_ball.Update(&m_walls);
    EXPECT_FLOAT_EQ(m_ball.GetY(), 94);
    m_ball.Update(&m_walls);
    EXPECT_FLOAT_EQ(m_ball.GetY(), 90);
    EXPECT_FLOAT_EQ(m_ball.m_vy, -4);
    EXPECT_FLOAT_EQ(m_ball.m_lastVy, -4);
}

TEST_F(BallTest, SplitOfTheSmallestSizeLeavesNothing)
{
    // At size 1 Split still shrinks the ball, to size 0, and returns null in place of a twin.
    m_ball.Init(1, 1, 0, 400, 300, 0, true, 0);
    EXPECT_EQ(m_ball.Split(), nullptr);
    EXPECT_EQ(m_ball.GetSize(), 0);
    EXPECT_FLOAT_EQ(m_ball.GetRadius(), 0);
}

TEST_F(BallTest, SplitGivesATwinGoingTheOtherWayUpward)
{
    m_ball.Init(3, 1, ITEM_AMMO_STICKY, 400, 72, -3, true, -2.6f);
    CBall* twin = m_ball.Split();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(m_ball.GetSize(), 2);
    EXPECT_FLOAT_EQ(m_ball.GetRadius(), 16);
    EXPECT_FLOAT_EQ(m_ball.m_vy, 3);
    EXPECT_FLOAT_EQ(m_ball.m_lastVy, -2.6f);
    EXPECT_EQ(m_ball.m_dx, 1);
    EXPECT_EQ(m_ball.GetCarriedItem(), ITEM_AMMO_STICKY);

    EXPECT_EQ(twin->GetSize(), 2);
    EXPECT_FLOAT_EQ(twin->GetRadius(), 16);
    EXPECT_FLOAT_EQ(twin->GetX(), 400);
    EXPECT_FLOAT_EQ(twin->GetY(), 72);
    EXPECT_TRUE(twin->HasGravity());
    EXPECT_EQ(twin->GetCarriedItem(), ITEM_AMMO_STICKY);

    // Its last step is its new speed: a ceiling it reaches at once sends it down at 3.
    AppendWall(m_walls, 0, 91, 800, 120);
    // The candidate centre 72 + 3 = 75 plus radius 16 meets the ceiling at 91. Coming down by 3 to
    // 69 shows that the twin's last speed is 3, where the first half kept -2.6.
    twin->Update(&m_walls);
    EXPECT_FLOAT_EQ(twin->GetX(), 400);
    EXPECT_FLOAT_EQ(twin->GetY(), 69);
    // Free again, it travels left.
    CLinkedList<CWall> none;
    twin->Update(&none);
    EXPECT_FLOAT_EQ(twin->GetX(), 396);
    // Split leaves the twin to its caller, here the test.
    delete twin;
}

class SplitterTest : public ::testing::Test {
protected:
    std::vector<int> Sizes()
    {
        std::vector<int> sizes;
        for (int i = 1; i <= m_balls.Count(); i++)
            sizes.push_back(m_balls.Get(i)->GetSize());
        return sizes;
    }
    std::vector<int> RecordSizesFrom(int first)
    {
        std::vector<int> sizes;
        for (int i = first; i <= m_balls.m_effects.Count(); i++)
            sizes.push_back(m_balls.m_effects.Get(i)->m_size);
        return sizes;
    }

    CBallList m_balls;
};

TEST_F(SplitterTest, PassesSplitOneLargeBallDownToTheSmallestSize)
{
    AddBall(m_balls, 4, 1, ITEM_AMMO_SPREAD, 400, 300, 0, true, 0);
    m_balls.StartSplitting(500);
    EXPECT_TRUE(m_balls.m_splitting);
    EXPECT_EQ(m_balls.m_splitInterval, 500);

    m_balls.SplitStep(499);
    EXPECT_EQ(m_balls.Count(), 1);

    m_balls.SplitStep(500);
    // Twins go to the end of the list and the same pass reaches them: 4 becomes 3 with a twin 3,
    // that twin becomes 2 with a twin 2, and that one 1 with a twin 1. Size 1 is left alone. A
    // record holds the size before the split.
    EXPECT_EQ(Sizes(), (std::vector<int>{3, 2, 1, 1}));
    ASSERT_EQ(RecordSizesFrom(1), (std::vector<int>{4, 3, 2}));
    for (int i = 1; i <= 3; i++) {
        const SEffect* record = m_balls.m_effects.Get(i);
        EXPECT_EQ(record->m_points, 100 * record->m_size);
        EXPECT_FLOAT_EQ(record->m_x, 400);
        EXPECT_FLOAT_EQ(record->m_y, 300);
        EXPECT_FLOAT_EQ(record->m_textY, 370);
        EXPECT_EQ(record->m_age, 0);
        EXPECT_EQ(record->m_kind, EFFECT_BURST);
    }
    EXPECT_EQ(m_balls.m_lastSplit, 500);

    // A second start keeps the running interval.
    m_balls.StartSplitting(100);
    EXPECT_EQ(m_balls.m_splitInterval, 500);

    m_balls.SplitStep(999);
    EXPECT_EQ(m_balls.Count(), 4);

    m_balls.SplitStep(1000);
    EXPECT_EQ(Sizes(), (std::vector<int>{2, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(RecordSizesFrom(4), (std::vector<int>{3, 2, 2}));

    m_balls.SplitStep(1500);
    EXPECT_EQ(Sizes(), std::vector<int>(8, 1));
    // The pass that makes the last split leaves the flag on; the splitter turns itself off in the
    // next pass, which finds nothing to split.
    EXPECT_TRUE(m_balls.m_splitting);

    m_balls.SplitStep(2000);
    EXPECT_EQ(m_balls.Count(), 8);
    EXPECT_EQ(m_balls.m_effects.Count(), 7);
    EXPECT_FALSE(m_balls.m_splitting);

    // The splitter leaves the carried item on both halves.
    for (int i = 1; i <= m_balls.Count(); i++)
        EXPECT_EQ(m_balls.Get(i)->GetCarriedItem(), ITEM_AMMO_SPREAD);
}

TEST_F(SplitterTest, DoesNothingWhileOff)
{
    AddBall(m_balls, 4, 1, 0, 400, 300, 0, true, 0);
    m_balls.SplitStep(10000);
    EXPECT_EQ(m_balls.Count(), 1);
    EXPECT_EQ(m_balls.m_effects.Count(), 0);
}

} // namespace
