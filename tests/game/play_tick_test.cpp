// The play tick: the freeze, lost lives and the end of the game, the stage clear, and what
// stands still while the game is paused.
#include <vector>

#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

struct SBallPlace {
    float x;
    float y;
};

// The ball list counts from 1, so the loop runs from 1 up to and including Count(). The
// coordinates are copied out, so a snapshot taken before a tick keeps its values while the balls
// move on.
std::vector<SBallPlace> Places(CBallList& balls)
{
    std::vector<SBallPlace> places;
    for (int i = 1; i <= balls.Count(); ++i) places.push_back({balls.Get(i)->GetX(), balls.Get(i)->GetY()});
    return places;
}

bool SamePlaces(const std::vector<SBallPlace>& a, const std::vector<SBallPlace>& b)
{
    if (a.size() != b.size()) return false;
    // The floats are compared exactly on purpose: a ball that stood still keeps the same values,
    // so the smallest step counts as movement. Balls are matched by their place in the list.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

class PlayTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check
        // StartGame would run on a game that never started up.
        if (HasFatalFailure()) return;
        StartGame();
    }

    // A second small ball on player `index`, beside those already there.
    void AddBallOnPlayer(int index)
    {
        D3DXVECTOR2 corner = m_game->m_player[index].GetPosition();
        CBall* ball = new CBall;
        ball->Init(1, +1, 0, corner.x + 32, corner.y + 32, 0, false, 0);
        m_game->m_balls.m_list.Append(ball);
    }

    // Clears the flag directly, so that the next tick can hit a player without first waiting out
    // the 1500 ms freeze.
    void EndFreeze() { m_game->m_frozen = false; }

    CBallList& Balls() { return m_game->m_balls.m_list; }
    CPlayer& Player(int index) { return m_game->m_player[index]; }
};

TEST_F(PlayTest, FreezeHoldsTheBallsUntilTheFirstTickAtFifteenHundredMs)
{
    const std::vector<SBallPlace> start = Places(Balls());
    // A tick is 25 ms: 59 ticks bring the clock to 1475 ms with the freeze still on, and the 60th
    // reaches 1500 ms and ends it.
    for (int tick = 1; tick < 60; ++tick) {
        Tick();
        ASSERT_TRUE(m_game->m_frozen) << tick;
        ASSERT_TRUE(SamePlaces(Places(Balls()), start)) << tick;
    }
    ASSERT_EQ(Clock(), 1475);
    Tick();
    EXPECT_EQ(Clock(), 1500);
    EXPECT_FALSE(m_game->m_frozen);
    EXPECT_FALSE(SamePlaces(Places(Balls()), start));
}

TEST_F(PlayTest, FreezeStartedThisVeryMomentLetsTheBallsMove)
{
    // The coming tick moves the clock on by 25 ms, so inside it the freeze is 0 ms old. That age
    // does not hold the balls, although the flag stays set.
    m_game->m_freezeStart = Clock() + 25;
    const std::vector<SBallPlace> start = Places(Balls());
    Tick();
    EXPECT_TRUE(m_game->m_frozen);
    EXPECT_FALSE(SamePlaces(Places(Balls()), start));
}

TEST_F(PlayTest, FreezeProtectsBothPlayers)
{
    m_game->m_twoPlayers = true;
    StandPlayers();
    PutBallOnPlayer(0);
    AddBallOnPlayer(1);
    // Ten ticks end at 250 ms, well inside the freeze of the stage start, so balls lying on both
    // players cost nothing.
    Ticks(10);
    EXPECT_EQ(Player(0).GetLives(), 3);
    EXPECT_EQ(Player(1).GetLives(), 3);
    EXPECT_EQ(m_game->m_state, GS_PLAYING);
}

TEST_F(PlayTest, InvulnerablePlayersLoseNothing)
{
    EndFreeze();
    m_game->m_invulnerable = true;
    StandPlayers();
    PutBallOnPlayer(0);
    Tick();
    EXPECT_EQ(Player(0).GetLives(), 3);
    EXPECT_FALSE(m_game->m_frozen);
}

TEST_F(PlayTest, LostLifeSendsThePlayerBackAndStartsAFreeze)
{
    // These ticks take the clock to 100 ms, so the hit comes at 125 ms. The freeze start expected
    // below then differs from the 0 that the game start left.
    Ticks(4);
    EndFreeze();
    StandPlayers();
    PutBallOnPlayer(0);
    Tick();
    EXPECT_EQ(Player(0).GetLives(), 2);
    EXPECT_FLOAT_EQ(Player(0).GetPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(Player(0).GetPosition().y, 240.0f);
    EXPECT_TRUE(m_game->m_frozen);
    EXPECT_EQ(m_game->m_freezeMs, 1500);
    EXPECT_EQ(m_game->m_freezeStart, Clock());
    EXPECT_EQ(m_game->m_state, GS_PLAYING);
}

TEST_F(PlayTest, LastLifeEndsTheGameWhereThePlayerStands)
{
    EndFreeze();
    StandPlayers();
    Player(0).SetLives(1);
    PutBallOnPlayer(0);
    Tick();
    EXPECT_EQ(m_game->m_state, GS_DEAD);
    EXPECT_EQ(Player(0).GetLives(), 0);
    // The player keeps the place given by StandPlayers instead of going back to x 300, and the
    // lost last life starts no freeze.
    EXPECT_FLOAT_EQ(Player(0).GetPosition().x, 200.0f);
    EXPECT_FALSE(m_game->m_frozen);

    // On the death screen nothing of the world moves.
    const std::vector<SBallPlace> dead = Places(Balls());
    Ticks(5);
    EXPECT_TRUE(SamePlaces(Places(Balls()), dead));
    EXPECT_EQ(Player(0).GetLives(), 0);
}

// Player one's lost life starts a freeze, and player two, though touched as well, keeps all three
// lives in that tick. The next test is the counterpart: a last life starts no freeze, and there
// player two is hit too.
TEST_F(PlayTest, BothPlayersTouchedOnlyPlayerOneLosesALife)
{
    m_game->m_twoPlayers = true;
    EndFreeze();
    StandPlayers();
    PutBallOnPlayer(0);
    AddBallOnPlayer(1);
    Tick();
    EXPECT_EQ(Player(0).GetLives(), 2);
    EXPECT_EQ(Player(1).GetLives(), 3);
}

TEST_F(PlayTest, PlayerOnesLastLifeLetsPlayerTwoBeHitInTheSameTick)
{
    m_game->m_twoPlayers = true;
    EndFreeze();
    StandPlayers();
    Player(0).SetLives(1);
    PutBallOnPlayer(0);
    AddBallOnPlayer(1);
    Tick();
    EXPECT_EQ(m_game->m_state, GS_DEAD);
    EXPECT_EQ(Player(0).GetLives(), 0);
    EXPECT_EQ(Player(1).GetLives(), 2);
    EXPECT_FLOAT_EQ(Player(1).GetPosition().x, 300.0f);
    // The freeze comes from player two's hit, so the flag can be set while the state is already
    // GS_DEAD.
    EXPECT_TRUE(m_game->m_frozen);
}

TEST_F(PlayTest, PlayerTwosLastLifeEndsTheGameForBoth)
{
    m_game->m_twoPlayers = true;
    EndFreeze();
    StandPlayers();
    Player(1).SetLives(1);
    PutBallOnPlayer(1);
    Tick();
    EXPECT_EQ(m_game->m_state, GS_DEAD);
    // One player without lives is enough to end the game; player one's three lives do not keep it
    // going.
    EXPECT_EQ(Player(0).GetLives(), 3);
}

TEST_F(PlayTest, OnePlayerGameNeverHitsPlayerTwo)
{
    EndFreeze();
    StandPlayers();
    PutBallOnPlayer(1);
    Tick();
    EXPECT_EQ(Player(1).GetLives(), 3);
    EXPECT_FALSE(m_game->m_frozen);
}

TEST_F(PlayTest, HitInTheTickOfThePauseStillCounts)
{
    EndFreeze();
    StandPlayers();
    PutBallOnPlayer(0);
    // The key goes down before the tick, so the pause and the hit fall into the same tick. Both
    // must show afterwards.
    Hold(DIK_ESCAPE);
    Tick();
    EXPECT_EQ(m_game->m_state, GS_PAUSED);
    EXPECT_EQ(Player(0).GetLives(), 2);
}

TEST_F(PlayTest, EmptyBallListClearsTheStageInTheNextTick)
{
    while (Balls().Count() > 0) Balls().Remove(1);
    // Emptying the list sets nothing by itself; the flag is set by the tick. The stage start
    // freeze still runs here, so it does not put off the stage clear.
    EXPECT_FALSE(m_game->m_stageClear);
    Tick();
    EXPECT_TRUE(m_game->m_stageClear);
    EXPECT_EQ(m_game->m_state, GS_PLAYING);
}

TEST_F(PlayTest, StagesBeyondEightAreClearAtOnce)
{
    m_game->m_stageNumber = 8;
    while (Balls().Count() > 0) Balls().Remove(1);
    Tick();
    ASSERT_TRUE(m_game->m_stageClear);
    // Return moves on from the cleared stage 8 to 9, which has four walls and no balls to play.
    // The flag is therefore set again by the end of the tap.
    Tap(DIK_RETURN);
    EXPECT_EQ(m_game->m_stageNumber, 9);
    EXPECT_EQ(m_game->m_stage.m_wallSet.m_list.Count(), 4);
    EXPECT_TRUE(m_game->m_stageClear);
}

TEST_F(PlayTest, PointsTextsRiseAndBurstsAgeOnlyInPlay)
{
    EndFreeze();
    StandPlayers();
    SEffect* record = new SEffect{400, 300, 0, 3, 300, 170, EFFECT_BURST};
    Balls().m_effects.Append(record);
    Tick();
    // One play tick adds 0.8 to the text's y, from 170 to 170.8, and 1 to the burst's age.
    EXPECT_FLOAT_EQ(record->m_textY, 170.8f);
    EXPECT_EQ(record->m_age, 1);

    Hold(DIK_ESCAPE);
    Tick();  // this play tick still runs to its end
    Release(DIK_ESCAPE);
    ASSERT_EQ(m_game->m_state, GS_PAUSED);
    const float paused = record->m_textY;
    const std::vector<SBallPlace> places = Places(Balls());
    Ticks(10);
    EXPECT_FLOAT_EQ(record->m_textY, paused);
    EXPECT_EQ(record->m_age, 2);
    EXPECT_TRUE(SamePlaces(Places(Balls()), places));

    Tap(DIK_SPACE);
    EXPECT_EQ(m_game->m_state, GS_PLAYING);
    // The age counts play ticks: one before the pause, one in the tick that pauses, none in the
    // ten paused ticks, and one in the second tick of the tap.
    EXPECT_EQ(record->m_age, 3);  // the resume tick is a keys-only tick, the next one plays
}

}  // namespace
}  // namespace game_test
