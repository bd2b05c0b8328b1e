/*
 * Checks the player's rules without drawing: firing and ammunition, walking, climbing, falling,
 * being hit and picking things up. The fixture gives each test a player standing at (450, 51), 64
 * by 64, with a fire delay of 400 ms, and empty lists of walls, items and balls that the test
 * fills and passes to the player's methods. Fire puts shots into the player's own list and
 * UpdateShots moves them against those lists. In the game's tick Move comes first and ApplyGravity
 * second, an order the ladder tests reproduce.
 */
#include <gtest/gtest.h>

#include "tests/world/world_test_support.h"
#include "world/player_logic.h"

namespace {

// A player whose rule fields the tests can read, as the drawn player does.
class PlayerProbe : public CPlayerLogic {
public:
    using CPlayerLogic::m_ammoSpread;
    using CPlayerLogic::m_ammoSticky;
    using CPlayerLogic::m_facing;
    using CPlayerLogic::m_inAir;
    using CPlayerLogic::m_lastShotTime;
    using CPlayerLogic::m_onLadder;
    using CPlayerLogic::m_shots;
    using CPlayerLogic::m_state;
    using CPlayerLogic::m_x;
    using CPlayerLogic::m_y;
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { m_player.Init(450, 51, 64, 64, 400); }

    int ShotCount() { return m_player.m_shots.Count(); }
    CShot* Shot(int i) { return m_player.m_shots.Get(i); }

    // Compares only the lower-left corner and the kind. The null check ends this helper early, so
    // a missing shot is reported instead of dereferenced.
    void ExpectShotAt(int i, float x, float y, int kind)
    {
        CShot* shot = Shot(i);
        ASSERT_NE(shot, nullptr) << i;
        EXPECT_FLOAT_EQ(shot->m_x1, x) << i;
        EXPECT_FLOAT_EQ(shot->m_y1, y) << i;
        EXPECT_EQ(shot->m_kind, kind) << i;
    }

    PlayerProbe m_player;
    CLinkedList<CWall> m_walls;
    CLinkedList<CItem> m_items;
    CBallList m_balls;
};

TEST(PlayerStateTest, ConstructionAndInitGiveAFreshPlayer)
{
    PlayerProbe player;
    EXPECT_EQ(player.m_state, MOVE_NONE);
    EXPECT_EQ(player.m_facing, MOVE_LEFT);
    // A constructed player has state MOVE_NONE and fire delay 0; Init replaces them with MOVE_DOWN
    // and the delay passed to it, as the checks after the second Init show.
    EXPECT_TRUE(player.m_inAir);
    EXPECT_EQ(player.GetScore(), 0);
    EXPECT_EQ(player.GetWeapon(), SHOT_HARPOON);
    EXPECT_EQ(player.GetFireDelay(), 0);
    EXPECT_EQ(player.GetLives(), 3);
    EXPECT_EQ(player.m_shots.Count(), 0);

    // Play a little, then start again.
    player.Init(450, 320, 64, 64, 400);
    player.SetAmmo(SHOT_SPREAD, 2);
    player.SelectWeapon(SHOT_SPREAD);
    player.Fire(100);
    player.SetScore(900);
    player.SetLives(1);
    player.SetState(MOVE_RIGHT);
    // One spread Fire adds three shots, so there is something in flight for the second Init to
    // discard.
    ASSERT_EQ(player.m_shots.Count(), 3);

    player.Init(650, 320, 64, 64, 300);
    EXPECT_FLOAT_EQ(player.GetPosition().x, 650);
    EXPECT_FLOAT_EQ(player.GetPosition().y, 320);
    // The far corner is position plus size: 650 + 64 = 714 and 320 + 64 = 384.
    EXPECT_FLOAT_EQ(player.GetFarCorner().x, 714);
    EXPECT_FLOAT_EQ(player.GetFarCorner().y, 384);
    EXPECT_EQ(player.m_shots.Count(), 0);
    EXPECT_EQ(player.m_state, MOVE_DOWN);
    EXPECT_EQ(player.m_facing, MOVE_LEFT);
    EXPECT_EQ(player.GetScore(), 0);
    EXPECT_EQ(player.GetLives(), 3);
    EXPECT_EQ(player.GetWeapon(), SHOT_HARPOON);
    EXPECT_EQ(player.GetAmmo(SHOT_SPREAD), 0);
    EXPECT_EQ(player.GetAmmo(SHOT_STICKY), 0);
    EXPECT_EQ(player.m_lastShotTime, 0);
    EXPECT_EQ(player.GetFireDelay(), 300);
}

TEST(PlayerStateTest, AmmunitionAndFireDelayAccessors)
{
    CPlayerLogic player;
    player.SetAmmo(SHOT_SPREAD, 4);
    player.SetAmmo(SHOT_STICKY, 7);
    // Harpoon ammunition is not stored: setting it has no effect and reading it gives 0, as does
    // an unknown weapon number.
    player.SetAmmo(SHOT_HARPOON, 9);
    EXPECT_EQ(player.GetAmmo(SHOT_SPREAD), 4);
    EXPECT_EQ(player.GetAmmo(SHOT_STICKY), 7);
    EXPECT_EQ(player.GetAmmo(SHOT_HARPOON), 0);
    EXPECT_EQ(player.GetAmmo(4), 0);
    player.SetFireDelay(2); // seconds
    // The setter takes seconds and stores milliseconds, while Init takes milliseconds directly.
    EXPECT_EQ(player.GetFireDelay(), 2000);
}

// Fire limits: at most three harpoons in flight and the fire delay between two, except for
// the spread weapon and for the first shot in the first two seconds.

TEST_F(PlayerTest, FireDelayCountsFromTheLastShot)
{
    m_player.Fire(100);
    EXPECT_EQ(ShotCount(), 1);
    // Only 200 ms after the shot at 100, so it is refused and leaves m_lastShotTime alone; at 500
    // exactly 400 ms have passed, which is enough.
    m_player.Fire(300);
    EXPECT_EQ(ShotCount(), 1);
    EXPECT_EQ(m_player.m_lastShotTime, 100);
    m_player.Fire(500);
    EXPECT_EQ(ShotCount(), 2);
    EXPECT_EQ(m_player.m_lastShotTime, 500);
}

TEST_F(PlayerTest, ShotAtTimeZeroKeepsTheFirstShotWindowOpen)
{
    // A last shot time of 0 means no shot yet. A shot at time 0 stores 0 again, so each call
    // counts as a first shot and skips both the delay and the limit of three.
    for (int i = 0; i < 4; i++)
        m_player.Fire(0);
    EXPECT_EQ(ShotCount(), 4);
    EXPECT_EQ(m_player.m_lastShotTime, 0);

    // The window closes at 2000: the four in flight now hold the harpoon back.
    m_player.Fire(2000);
    EXPECT_EQ(ShotCount(), 4);
    EXPECT_EQ(m_player.m_lastShotTime, 0);
}

TEST_F(PlayerTest, ThreeHarpoonsInFlightStopOnlyWeaponsOneAndThree)
{
    // Starting at 2000 keeps the first-shot exception out of play, and steps of 400 just meet the
    // fire delay.
    m_player.Fire(2000);
    m_player.Fire(2400);
    m_player.Fire(2800);
    ASSERT_EQ(ShotCount(), 3);
    m_player.Fire(5000);
    EXPECT_EQ(ShotCount(), 3);
    EXPECT_EQ(m_player.m_lastShotTime, 2800);

    m_player.SetAmmo(SHOT_STICKY, 5);
    m_player.SelectWeapon(SHOT_STICKY);
    m_player.Fire(5000);
    EXPECT_EQ(ShotCount(), 3);
    // A refused shot costs no ammunition.
    EXPECT_EQ(m_player.GetAmmo(SHOT_STICKY), 5);

    m_player.SetAmmo(SHOT_SPREAD, 5);
    m_player.SelectWeapon(SHOT_SPREAD);
    m_player.Fire(5000);
    // One millisecond after the previous shot, yet it fires, since the spread weapon ignores both
    // limits. Two volleys of three bring 3 shots to 9 and use 2 of the 5 rounds.
    m_player.Fire(5001);
    EXPECT_EQ(ShotCount(), 9);
    EXPECT_EQ(m_player.m_lastShotTime, 5001);
    EXPECT_EQ(m_player.GetAmmo(SHOT_SPREAD), 3);
}

TEST_F(PlayerTest, ShotsStartFromThePlayersBox)
{
    m_player.Fire(100);
    // 471 is 450 plus a third of the width, 64 / 3 = 21 in whole numbers. The harpoon starts at
    // the player's feet and is 16 wide and 32 high.
    ExpectShotAt(1, 471, 51, SHOT_HARPOON);
    EXPECT_FLOAT_EQ(Shot(1)->m_x2, 487);
    EXPECT_FLOAT_EQ(Shot(1)->m_y2, 83);

    m_player.SetAmmo(SHOT_SPREAD, 3);
    m_player.SelectWeapon(SHOT_SPREAD);
    m_player.Fire(600);
    // The volley leaves from the top of the box at 51 + 64 = 115: first the middle at 450 + 32,
    // then the left edge, then the right edge at 514.
    ExpectShotAt(2, 482, 115, SHOT_SPREAD);
    ExpectShotAt(3, 450, 115, SHOT_SPREAD);
    ExpectShotAt(4, 514, 115, SHOT_SPREAD);
    // The outer two shots drift apart by 0.95 and rise a little slower than the middle one.
    const float velocities[][2] = {{0, 7.5f}, {-0.95f, 7.0f}, {0.95f, 7.0f}};
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(Shot(i + 2)->m_vx, velocities[i][0]) << i;
        EXPECT_FLOAT_EQ(Shot(i + 2)->m_vy, velocities[i][1]) << i;
    }

    // Four shots are in flight by now, which would hold the sticky weapon back.
    m_player.ClearShots();
    m_player.SetAmmo(SHOT_STICKY, 3);
    m_player.SelectWeapon(SHOT_STICKY);
    m_player.Fire(1100);
    ExpectShotAt(1, 471, 51, SHOT_STICKY);
    EXPECT_FLOAT_EQ(Shot(1)->m_y2, 83);
    EXPECT_EQ(m_player.GetAmmo(SHOT_STICKY), 2);
    EXPECT_EQ(m_player.GetWeapon(), SHOT_STICKY);
}

TEST_F(PlayerTest, ShotPositionsUseWholeNumberDivisions)
{
    // An odd size shows the truncation: 65 / 3 gives 21 and 65 / 2 gives 32, so x stays at 471 and
    // 482, whereas fractions would give 471.67 and 482.5.
    m_player.Init(450, 51, 65, 65, 400);
    m_player.SetAmmo(SHOT_SPREAD, 1);
    m_player.Fire(100);
    m_player.SelectWeapon(SHOT_SPREAD);
    m_player.Fire(600);
    ExpectShotAt(1, 471, 51, SHOT_HARPOON);
    ExpectShotAt(2, 482, 116, SHOT_SPREAD);
}

TEST_F(PlayerTest, FiringTheLastAmmunitionFallsBackAtOnce)
{
    m_player.SetAmmo(SHOT_SPREAD, 1);
    m_player.SelectWeapon(SHOT_SPREAD);
    m_player.Fire(100);
    EXPECT_EQ(ShotCount(), 3);
    EXPECT_EQ(m_player.GetAmmo(SHOT_SPREAD), 0);
    // The weapon changes within the same Fire that used the last round, so the next call already
    // shoots a harpoon.
    EXPECT_EQ(m_player.GetWeapon(), SHOT_HARPOON);

    m_player.ClearShots();
    m_player.SetAmmo(SHOT_STICKY, 1);
    m_player.SelectWeapon(SHOT_STICKY);
    m_player.Fire(600);
    EXPECT_EQ(ShotCount(), 1);
    EXPECT_EQ(m_player.GetAmmo(SHOT_STICKY), 0);
    EXPECT_EQ(m_player.GetWeapon(), SHOT_HARPOON);
}

TEST_F(PlayerTest, SelectWeaponSkipsWeaponsWithoutAmmunition)
{
    struct Case {
        int spread, sticky, requested, selected;
    };
    // The search goes forward only: spread falls back to sticky and then to the harpoon, but
    // sticky without ammunition goes straight to the harpoon even when 5 spread rounds are left.
    const Case cases[] = {
        {0, 5, SHOT_SPREAD, SHOT_STICKY},  {0, 0, SHOT_SPREAD, SHOT_HARPOON}, {5, 0, SHOT_STICKY, SHOT_HARPOON},
        {5, 0, SHOT_SPREAD, SHOT_SPREAD},  {0, 5, SHOT_STICKY, SHOT_STICKY},  {0, 0, SHOT_HARPOON, SHOT_HARPOON},
    };
    for (const Case& c : cases) {
        m_player.SetAmmo(SHOT_SPREAD, c.spread);
        m_player.SetAmmo(SHOT_STICKY, c.sticky);
        m_player.SelectWeapon(c.requested);
        EXPECT_EQ(m_player.GetWeapon(), c.selected) << c.spread << " " << c.sticky << " " << c.requested;
    }
}

// Walking, ladders and falling.

TEST_F(PlayerTest, WalkingStopsShortOfTheBorderWalls)
{
    AddBorderWalls(m_walls);
    // Steps are 5 wide, so 55 of the 60 calls bring the player from 450 to 725 and the rest are
    // refused. The way back to 15 takes 142 of the 150.
    for (int i = 0; i < 60; i++)
        m_player.Move(MOVE_RIGHT, &m_walls, &m_items);
    EXPECT_FLOAT_EQ(m_player.m_x, 725);
    EXPECT_FLOAT_EQ(m_player.m_y, 51);
    for (int i = 0; i < 150; i++)
        m_player.Move(MOVE_LEFT, &m_walls, &m_items);
    EXPECT_FLOAT_EQ(m_player.m_x, 15);
}

TEST_F(PlayerTest, RefusedStepsStillSetStateAndFacing)
{
    AddBorderWalls(m_walls);
    m_player.SetPosition(725, 51);
    // Move returns true even though the step is refused, so its result does not tell whether the
    // position changed.
    EXPECT_TRUE(m_player.Move(MOVE_RIGHT, &m_walls, &m_items));
    EXPECT_FLOAT_EQ(m_player.m_x, 725);
    EXPECT_EQ(m_player.m_state, MOVE_RIGHT);
    EXPECT_EQ(m_player.m_facing, MOVE_RIGHT);

    m_player.SetPosition(15, 51);
    m_player.Move(MOVE_LEFT, &m_walls, &m_items);
    EXPECT_FLOAT_EQ(m_player.m_x, 15);
    EXPECT_EQ(m_player.m_state, MOVE_LEFT);
    EXPECT_EQ(m_player.m_facing, MOVE_LEFT);
}

TEST_F(PlayerTest, ClimbingCodesOffALadderChangeNothing)
{
    AddBorderWalls(m_walls);
    m_player.SetState(MOVE_RIGHT);
    // Off a ladder the climbing codes leave even the state alone, whereas MOVE_NONE is accepted
    // anywhere and clears it.
    m_player.Move(MOVE_UP, &m_walls, &m_items);
    m_player.Move(MOVE_DOWN, &m_walls, &m_items);
    EXPECT_FLOAT_EQ(m_player.m_y, 51);
    EXPECT_EQ(m_player.m_state, MOVE_RIGHT);
    m_player.Move(MOVE_NONE, &m_walls, &m_items);
    EXPECT_EQ(m_player.m_state, MOVE_NONE);
}

class StageFiveTest : public PlayerTest {
protected:
    // Replaces the base SetUp without calling it, so the player has to be initialised here. The
    // left ladder spans (50, 50) to (114, 200) and crosses the wall at 180 to 200; the right one
    // spans (700, 200) to (764, 400).
    void SetUp() override
    {
        AddBorderWalls(m_walls);
        AppendWall(m_walls, 10, 180, 790, 200);
        AppendWall(m_walls, 10, 380, 790, 400);
        AddItem(m_items, 50, 50, 64, 150, ITEM_LADDER);
        AddItem(m_items, 700, 200, 64, 200, ITEM_LADDER);
        m_player.Init(55, 51, 64, 64, 400);
    }

    // One tick of the player's movement, as the game runs it.
    void Tick(int code)
    {
        m_player.Move(code, &m_walls, &m_items);
        m_player.ApplyGravity(&m_walls, &m_items);
    }
};

TEST_F(StageFiveTest, ClimbsTheLeftLadderThroughTheWallOntoItsTop)
{
    // Each tick climbs 5 and gravity does not pull the player back. 29 ticks lead from 51 to 196,
    // with the body passing through the wall on the way.
    for (float y = 56; y <= 196; y += 5) {
        Tick(MOVE_UP);
        ASSERT_FLOAT_EQ(m_player.m_y, y);
        EXPECT_TRUE(m_player.m_onLadder);
    }
    EXPECT_TRUE(m_player.m_inAir);
    EXPECT_EQ(m_player.m_state, MOVE_UP);

    Tick(MOVE_UP);
    EXPECT_FLOAT_EQ(m_player.m_y, 201);
    // At 201 the feet are one above the ladder's top and the wall's top at 200. A further tick
    // ends at the same height, now standing instead of in the air.
    Tick(MOVE_UP);
    EXPECT_FLOAT_EQ(m_player.m_y, 201);
    EXPECT_FALSE(m_player.m_inAir);
    EXPECT_FLOAT_EQ(m_player.m_x, 55);
}

TEST_F(StageFiveTest, ClimbsDownToOneAboveTheLaddersBottom)
{
    m_player.SetPosition(55, 201);
    for (float y = 196; y >= 56; y -= 5) {
        Tick(MOVE_DOWN);
        ASSERT_FLOAT_EQ(m_player.m_y, y);
    }
    Tick(MOVE_DOWN);
    EXPECT_FLOAT_EQ(m_player.m_y, 51);
    // A step from 51 would put the feet at 46, below the ladder's bottom at 50, so it is refused,
    // although the state still becomes MOVE_DOWN.
    Tick(MOVE_DOWN);
    EXPECT_FLOAT_EQ(m_player.m_y, 51);
    EXPECT_EQ(m_player.m_state, MOVE_DOWN);
    EXPECT_FALSE(m_player.m_inAir);
}

TEST_F(StageFiveTest, OnALadderThePlayerHangsInTheAirAndMayWalk)
{
    m_player.SetPosition(55, 120);
    m_player.ApplyGravity(&m_walls, &m_items);
    EXPECT_FLOAT_EQ(m_player.m_y, 120);
    EXPECT_TRUE(m_player.m_inAir);

    // Sideways inside the wall that the ladder crosses.
    m_player.SetPosition(55, 150);
    m_player.Move(MOVE_LEFT, &m_walls, &m_items);
    EXPECT_FLOAT_EQ(m_player.m_x, 50);
}

TEST_F(StageFiveTest, LadderSpanIsWidenedByTenStrictly)
{
    // The ladder's span of 50 to 114 widens to 40 to 124, and the whole player must fit strictly
    // inside. At 60 the right edge is exactly 124 and fails; at 59 it is 123 and passes.
    m_player.SetPosition(60, 51);
    m_player.Move(MOVE_UP, &m_walls, &m_items);
    EXPECT_FALSE(m_player.m_onLadder);
    EXPECT_FLOAT_EQ(m_player.m_y, 51);

    m_player.SetPosition(59, 51);
    m_player.Move(MOVE_UP, &m_walls, &m_items);
    EXPECT_TRUE(m_player.m_onLadder);
    EXPECT_FLOAT_EQ(m_player.m_y, 56);
}

TEST_F(StageFiveTest, FeetBelowALaddersBottomAreOffIt)
{
    // Overlapping the lower end of the right ladder (700, 200)-(764, 400).
    m_player.SetPosition(700, 150);
    m_player.Move(MOVE_UP, &m_walls, &m_items);
    EXPECT_FALSE(m_player.m_onLadder);
    EXPECT_FLOAT_EQ(m_player.m_y, 150);
}

TEST_F(StageFiveTest, FeetUpToTwoAboveTheLadderAreOnIt)
{
    // The ladder's top is at 200, so 202 is the last height that counts and the step down leads to
    // 197; half a unit higher the player is off it.
    m_player.SetPosition(55, 202);
    m_player.Move(MOVE_DOWN, &m_walls, &m_items);
    EXPECT_TRUE(m_player.m_onLadder);
    EXPECT_FLOAT_EQ(m_player.m_y, 197);

    m_player.SetPosition(55, 202.5f);
    m_player.Move(MOVE_DOWN, &m_walls, &m_items);
    EXPECT_FALSE(m_player.m_onLadder);
    EXPECT_FLOAT_EQ(m_player.m_y, 202.5f);
}

TEST_F(PlayerTest, FallsFromHeightAndEasesOntoTheFloor)
{
    AppendWall(m_walls, 0, 0, 800, 50);
    m_player.SetPosition(450, 320);
    // Free fall is 20 per tick while the point 20 below is clear of the floor, here from 320 down
    // to 60.
    for (float y = 300; y >= 60; y -= 20) {
        m_player.ApplyGravity(&m_walls, &m_items);
        ASSERT_FLOAT_EQ(m_player.m_y, y);
        EXPECT_TRUE(m_player.m_inAir);
    }
    m_player.ApplyGravity(&m_walls, &m_items);
    // From 60 a full step would end inside the floor. The gap of 10 is shortened by nine tenths
    // instead, 60 - 9 = 51.
    EXPECT_FLOAT_EQ(m_player.m_y, 51);
    for (int i = 0; i < 3; i++) {
        m_player.ApplyGravity(&m_walls, &m_items);
        EXPECT_FLOAT_EQ(m_player.m_y, 51);
        EXPECT_FALSE(m_player.m_inAir);
    }
}

TEST_F(PlayerTest, EasesByNineTenthsOfTheWholeUnitsOfTheGap)
{
    AppendWall(m_walls, 0, 0, 800, 50);
    // For 70.9 the gap of 20.9 counts as 20, so the step is 18 and the fraction stays: 52.9. From
    // 71 a full step of 20 ends at 51, clear of the floor, so no easing takes place. At 52 the
    // player is close enough to stay put.
    const float cases[][2] = {{60.7f, 51.7f}, {70, 52}, {70.9f, 52.9f}, {71, 51}, {52, 52}};
    for (const auto& c : cases) {
        m_player.SetPosition(450, c[0]);
        m_player.ApplyGravity(&m_walls, &m_items);
        EXPECT_FLOAT_EQ(m_player.m_y, c[1]) << c[0];
    }
}

TEST_F(PlayerTest, OnlyAWallUnderALowerCornerIsBelowThePlayer)
{
    struct Case {
        const char* name;
        float x1, x2; // the wall's span; the wall reaches from y 0 to 50
        float playerX;
        float expectY;
    };
    // With the feet at 60, a wall that is noticed eases the player to 51, and one that is missed
    // lets it drop 20 to 40. In the last case the corners at 100 and 164 lie on either side of a
    // wall from 120 to 140, so it does not count.
    const Case cases[] = {
        {"under the lower-left corner", 0, 800, 450, 51},
        {"under the lower-right corner only", 100, 200, 90, 51},
        {"narrower than the player", 120, 140, 100, 40},
    };
    for (const Case& c : cases) {
        CLinkedList<CWall> walls;
        AppendWall(walls, c.x1, 0, c.x2, 50);
        m_player.SetPosition(c.playerX, 60);
        m_player.ApplyGravity(&walls, &m_items);
        EXPECT_FLOAT_EQ(m_player.m_y, c.expectY) << c.name;
    }
}

// Hits, pick-ups and shots.

TEST_F(PlayerTest, BallTouchesTheLowerHalfOrComesWithinReachOfTheCentre)
{
    m_player.SetPosition(100, 51);
    struct Case {
        const char* name;
        int size;
        float x, y;
        bool hit;
    };
    // The centre is (132, 83), the hit box (100, 51)-(164, 83).
    const Case cases[] = {
        {"above, exactly at reach", 1, 132, 123, true},
        {"above, just beyond reach", 1, 132, 123.5f, false},
        {"touching the hit box's corner side", 1, 92, 51, true},
        {"just clear of the hit box", 1, 91.9f, 51, false},
        {"beside the upper half", 1, 92, 110, false},
        {"large ball at reach", 4, 132, 147, true},
        {"large ball beyond reach", 4, 132, 147.5f, false},
    };
    for (const Case& c : cases) {
        m_balls.Reset();
        AddBall(m_balls, c.size, 1, 0, c.x, c.y, 0, true, 0);
        EXPECT_EQ(m_player.HitByBall(&m_balls), c.hit) << c.name;
    }
    // The list still holds the last case's ball, which misses, so the hit must come from the
    // second one.
    AddBall(m_balls, 1, 1, 0, 132, 123, 0, true, 0);
    EXPECT_TRUE(m_player.HitByBall(&m_balls)); // one touching ball of several is enough
    m_balls.Reset();
    EXPECT_FALSE(m_player.HitByBall(&m_balls));
}

TEST_F(PlayerTest, PicksUpEveryOverlappedItemButLadders)
{
    m_player.SetPosition(480, 51);
    AddItem(m_items, 500, 51, 32, 32, ITEM_AMMO_STICKY);
    AddItem(m_items, 460, 40, 64, 150, ITEM_LADDER);
    AddItem(m_items, 530, 90, 32, 32, ITEM_AMMO_SPREAD);
    AddItem(m_items, 600, 51, 32, 32, ITEM_AMMO_SPREAD); // out of reach
    AddItem(m_items, 490, 60, 64, 64, ITEM_SPLITTER);
    AddItem(m_items, 470, 51, 32, 32, ITEM_LIFE);

    // The player covers (480, 51) to (544, 115). The splitter and the life item are neighbours in
    // the list and both must go, so removing one must not skip the next.
    m_player.PickUpItems(&m_items, &m_balls);
    EXPECT_EQ(m_player.GetAmmo(SHOT_STICKY), 14);
    EXPECT_EQ(m_player.GetAmmo(SHOT_SPREAD), 12);
    EXPECT_TRUE(m_balls.m_splitting);
    EXPECT_EQ(m_balls.m_splitInterval, 500);
    // Picking up ammunition does not select its weapon.
    EXPECT_EQ(m_player.GetWeapon(), SHOT_HARPOON);
    ASSERT_EQ(m_items.Count(), 2);
    EXPECT_EQ(m_items.Get(1)->GetKind(), ITEM_LADDER);
    EXPECT_FLOAT_EQ(m_items.Get(2)->GetPosition().x, 600);
}

TEST_F(PlayerTest, UpdateShotsUpdatesTheShotBehindOneThatEnded)
{
    AddBorderWalls(m_walls);
    CShot* ending = new CShot;
    ending->Init(100, 560, SHOT_HARPOON); // reaches the ceiling band
    CShot* flying = new CShot;
    flying->Init(300, 51, SHOT_HARPOON);
    m_player.GetShots().Append(ending);
    m_player.GetShots().Append(flying);

    m_player.UpdateShots(&m_walls, &m_balls, &m_items);
    ASSERT_EQ(ShotCount(), 1);
    EXPECT_EQ(Shot(1), flying);
    // The harpoon's top grows from 83 by 7.5, which shows that the shot was updated exactly once
    // after its predecessor left the list.
    EXPECT_FLOAT_EQ(flying->m_y2, 90.5f);
    EXPECT_EQ(m_player.GetScore(), 0);
}

TEST_F(PlayerTest, UpdateShotsScoresHitsAndAppliesTakenAmmunition)
{
    AddBall(m_balls, 2, 1, 0, 300, 90, 0, true, 0);
    AddItem(m_items, 100, 60, 32, 32, ITEM_AMMO_SPREAD);
    CShot* atBall = new CShot;
    atBall->Init(295, 51, SHOT_HARPOON);
    CShot* atItem = new CShot;
    // The player stands at x 450, far from this item at 100, so the 12 rounds can only come from
    // the shot that took it.
    atItem->Init(105, 51, SHOT_HARPOON);
    m_player.GetShots().Append(atBall);
    m_player.GetShots().Append(atItem);

    m_player.UpdateShots(&m_walls, &m_balls, &m_items);
    EXPECT_EQ(ShotCount(), 0);
    EXPECT_EQ(m_player.GetScore(), 200);
    EXPECT_EQ(m_player.GetAmmo(SHOT_SPREAD), 12);
    EXPECT_EQ(m_player.GetWeapon(), SHOT_HARPOON);
    EXPECT_EQ(m_items.Count(), 0);
    // The ball of size 2 is gone and two others have taken its place.
    EXPECT_EQ(m_balls.Count(), 2);
}

TEST_F(PlayerTest, ClearShotsAndSetShots)
{
    // Both shots at time 0 get through, so SetShots has two old shots to replace.
    m_player.Fire(0);
    m_player.Fire(0);
    CLinkedList<CShot> others;
    CShot* shot = new CShot;
    shot->Init(10, 20, SHOT_SPREAD);
    shot->SetVelocity(1, 2);
    others.Append(shot);

    m_player.SetShots(&others);
    ASSERT_EQ(ShotCount(), 1);
    // SetShots stores copies with the same values. Both lists delete what they hold, so sharing a
    // shot between them would free it twice.
    EXPECT_NE(Shot(1), shot);
    EXPECT_FLOAT_EQ(Shot(1)->m_x1, 10);
    EXPECT_FLOAT_EQ(Shot(1)->m_y2, 36);
    EXPECT_FLOAT_EQ(Shot(1)->m_vy, 2);
    EXPECT_EQ(others.Count(), 1);

    // Passing the player's own list must not empty it, as clearing before copying would do.
    m_player.SetShots(&m_player.GetShots());
    EXPECT_EQ(ShotCount(), 1);

    m_player.ClearShots();
    EXPECT_EQ(ShotCount(), 0);
}

} // namespace
