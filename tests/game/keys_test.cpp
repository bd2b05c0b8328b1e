// The keys of play: pause and resume, back to the menu, firing, walking, weapons, the next
// stage and invulnerability.
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using platform_testing::Call;
using platform_testing::ForceResult;

// Starts each test in stage 1 with the players standing clear of the walls, so a step is not cut
// short. The opening freeze of 1500 ms, 60 ticks, is left running: players still walk, fire and
// change weapons during it.
class KeysTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // A fatal assertion inside the base SetUp returns from that function alone; without this
        // check the game would be driven although its start failed.
        if (HasFatalFailure()) return;
        StartGame();
        Tick();  // the confirm key seen released
        StandPlayers();
    }

    int Shots(int index) { return m_game->m_player[index].GetShots().Count(); }
    float X(int index) { return m_game->m_player[index].GetPosition().x; }
    CPlayer& Player(int index) { return m_game->m_player[index]; }
    void ClearStage()
    {
        // The list counts from 1, so taking out ball 1 repeatedly empties it. The tick that
        // follows notices the empty list and sets m_stageClear.
        CBallList& balls = m_game->m_balls.m_list;
        while (balls.Count() > 0) balls.Remove(1);
        Tick();
        ASSERT_TRUE(m_game->m_stageClear);
    }
};

TEST_F(KeysTest, PauseKeepsWhatIsLeftOfTheFreezeForAfterTheResume)
{
    // With the tick of SetUp and the tick that pauses, this makes 20 ticks or 500 ms, so 1000 of
    // the 1500 ms are left.
    Ticks(18);
    Hold(DIK_ESCAPE);
    Tick();
    Release(DIK_ESCAPE);
    ASSERT_EQ(m_game->m_state, GS_PAUSED);
    EXPECT_EQ(m_game->m_freezeMs, 1000);

    // 2500 ms, more than is left of the freeze: time spent in the pause must not use it up.
    Ticks(100);
    EXPECT_TRUE(m_game->m_frozen);
    Hold(DIK_SPACE);
    Tick();
    Release(DIK_SPACE);
    ASSERT_EQ(m_game->m_state, GS_PLAYING);
    EXPECT_EQ(m_game->m_freezeStart, Clock());
    EXPECT_EQ(Shots(0), 0);

    // The remaining 1000 ms count from the resume and last 40 ticks, so the game is still frozen
    // after 39.
    Ticks(39);
    EXPECT_TRUE(m_game->m_frozen);
    Tick();
    EXPECT_FALSE(m_game->m_frozen);
}

TEST_F(KeysTest, EscapeAndSpaceInOneTickPauseAndResumeWithoutFiring)
{
    Ticks(10);
    Hold(DIK_ESCAPE);
    Hold(DIK_SPACE);
    // Escape takes effect first and pauses, then Space finds the pause and resumes, which uses up
    // the press. This is tick 12 of the game, 300 ms in, so the freeze is restarted with 1200 ms.
    Tick();
    EXPECT_EQ(m_game->m_state, GS_PLAYING);
    EXPECT_EQ(Shots(0), 0);
    EXPECT_EQ(m_game->m_freezeMs, 1500 - Clock());
    EXPECT_EQ(m_game->m_freezeStart, Clock());
}

TEST_F(KeysTest, EscapeAndSpaceInOneTickOfThePauseGoToTheMenu)
{
    Tap(DIK_ESCAPE);
    ASSERT_EQ(m_game->m_state, GS_PAUSED);
    Hold(DIK_ESCAPE);
    Hold(DIK_SPACE);
    // In the pause Escape again takes effect first, and once the menu is reached Space no longer
    // resumes the game.
    Tick();
    EXPECT_EQ(m_game->m_state, GS_MENU);
    // The stage's balls stay and bounce in the menu.
    EXPECT_EQ(m_game->m_balls.m_list.Count(), 2);
    EXPECT_EQ(m_game->m_menu.GetSelectedId(), MENU_START);
}

TEST_F(KeysTest, EveryWayOutOfTheDeathScreenLeadsToTheMenu)
{
    for (BYTE key : {DIK_ESCAPE, DIK_SPACE, DIK_Q}) {
        m_game->m_state = GS_DEAD;
        Tap(key);
        EXPECT_EQ(m_game->m_state, GS_MENU) << int(key);
        m_game->m_state = GS_PAUSED;
        // Escape is left out here because in the pause it leads to the menu instead of back into
        // play.
        if (key != DIK_ESCAPE) {
            Tap(key);
            EXPECT_EQ(m_game->m_state, GS_PLAYING) << int(key);
        }
    }
    EXPECT_EQ(Shots(0), 0);
    EXPECT_EQ(Shots(1), 0);
}

TEST_F(KeysTest, HeldFireFiresOnceAndAPressInThePauseOnlyResumes)
{
    Hold(DIK_SPACE);
    Ticks(5);
    Release(DIK_SPACE);
    EXPECT_EQ(Shots(0), 1);
    Ticks(16);  // past the fire delay

    Tap(DIK_ESCAPE);
    // This press is spent on the resume, so a shot needs Space to be released and pressed once
    // more.
    Tap(DIK_SPACE);
    EXPECT_EQ(m_game->m_state, GS_PLAYING);
    EXPECT_EQ(Shots(0), 1);
    Tap(DIK_SPACE);
    EXPECT_EQ(Shots(0), 2);
}

TEST_F(KeysTest, KeyHeldAcrossAFailedReadCountsAsPressedAgain)
{
    Hold(DIK_SPACE);
    Tick();
    ASSERT_EQ(Shots(0), 1);
    Ticks(16);
    // One read of the keyboard fails. That tick sees no key down, so the next good read takes the
    // held Space for a new press. The 16 ticks before it keep the fire delay from hiding the
    // second shot.
    ForceResult(Call::GetDeviceState, DIERR_NOTACQUIRED, 1);
    Tick();
    EXPECT_EQ(Shots(0), 1);
    Tick();
    EXPECT_EQ(Shots(0), 2);
}

TEST_F(KeysTest, PlayerTwoPlaysOnlyInATwoPlayerGame)
{
    const float x = X(1);
    Hold(DIK_D);
    Hold(DIK_Q);
    Tick();
    Release(DIK_D);
    Release(DIK_Q);
    // A tick with both keys up, so that Q counts as a fresh press below.
    Tick();
    EXPECT_FLOAT_EQ(X(1), x);
    EXPECT_EQ(Shots(1), 0);

    m_game->m_twoPlayers = true;
    Hold(DIK_D);
    Hold(DIK_Q);
    Tick();
    EXPECT_FLOAT_EQ(X(1), x + 5);
    EXPECT_EQ(Shots(1), 1);
    EXPECT_EQ(Shots(0), 0);
}

TEST_F(KeysTest, HeldDirectionsMoveOncePerTickInTheirOrder)
{
    const float x = X(0);
    Hold(DIK_RIGHT);
    Ticks(3);
    EXPECT_FLOAT_EQ(X(0), x + 15);
    // Right adds 5 and left takes 5 away within the same tick, so x stays put; the state shows
    // that left is handled last.
    Hold(DIK_LEFT);
    Tick();
    EXPECT_FLOAT_EQ(X(0), x + 15);
    EXPECT_EQ(Player(0).GetState(), MOVE_LEFT);
}

TEST_F(KeysTest, ReturnChangesTheWeaponInPlayAndStartsTheNextStageAfterAClear)
{
    Player(0).SetAmmo(SHOT_SPREAD, 5);
    Player(0).SetScore(700);
    Tap(DIK_RETURN);
    EXPECT_EQ(Player(0).GetWeapon(), SHOT_SPREAD);
    EXPECT_EQ(m_game->m_stageNumber, 1);
    // Without sticky ammunition the next change goes back to the harpoon.
    Tap(DIK_RETURN);
    EXPECT_EQ(Player(0).GetWeapon(), SHOT_HARPOON);
    Tap(DIK_RETURN);
    ASSERT_EQ(Player(0).GetWeapon(), SHOT_SPREAD);

    Tap(DIK_SPACE);
    ASSERT_EQ(Shots(0), 3);
    ClearStage();
    // While the stage is clear, nothing moves, fires or changes weapon.
    const float x = X(0);
    Hold(DIK_LEFT);
    Tap(DIK_SPACE);
    Release(DIK_LEFT);
    EXPECT_FLOAT_EQ(X(0), x);

    // One tick instead of a Tap: the second tick of a Tap would move Clock() 25 ms past the start
    // of the freeze.
    Hold(DIK_RETURN);
    Tick();
    Release(DIK_RETURN);
    EXPECT_EQ(m_game->m_stageNumber, 2);
    EXPECT_FALSE(m_game->m_stageClear);
    EXPECT_EQ(m_game->m_balls.m_list.Count(), 3);
    EXPECT_EQ(Player(0).GetWeapon(), SHOT_SPREAD);
    EXPECT_EQ(Shots(0), 0);
    EXPECT_EQ(Player(0).GetScore(), 700);
    EXPECT_EQ(Player(0).GetLives(), 3);
    EXPECT_TRUE(m_game->m_frozen);
    EXPECT_EQ(m_game->m_freezeMs, 1500);
    EXPECT_EQ(m_game->m_freezeStart, Clock());
}

TEST_F(KeysTest, InvulnerabilityTogglesOnlyInPlayAndOutlivesTheGame)
{
    Hold(DIK_I);
    Ticks(3);
    Release(DIK_I);
    Tick();
    EXPECT_TRUE(m_game->m_invulnerable);

    Tap(DIK_ESCAPE);
    Tap(DIK_I);
    EXPECT_TRUE(m_game->m_invulnerable);
    Tap(DIK_ESCAPE);
    ASSERT_EQ(m_game->m_state, GS_MENU);
    Tap(DIK_I);
    EXPECT_TRUE(m_game->m_invulnerable);

    StartGame();
    EXPECT_TRUE(m_game->m_invulnerable);
    Tick();
    Tap(DIK_I);
    EXPECT_FALSE(m_game->m_invulnerable);
}

}  // namespace
}  // namespace game_test
