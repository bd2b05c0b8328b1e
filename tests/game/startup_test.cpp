// Start-up, the loading step and the game start.
#include <cstring>
#include <new>

#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using platform_testing::CapturedDebugOutput;

struct SBallSeen {
    int size;
    float x;
    float y;
    bool gravity;
};

// The global game lies in zeroed storage; a game made anywhere else must start the same.
TEST(GameObjectTest, NewGameStartsClearedWhereverItLies)
{
    alignas(CGame) static unsigned char storage[sizeof(CGame)];
    // The fill makes a member that the constructor forgets read as nonzero, where fresh static
    // storage would hide it behind its zeros. Placement new builds the game there, so the
    // destructor has to be called by hand at the end.
    memset(storage, 0xAB, sizeof storage);
    CGame* game = new (storage) CGame;
    EXPECT_EQ(game->m_hr, S_OK);
    EXPECT_EQ(game->m_state, 0);
    EXPECT_EQ(game->m_stageNumber, 0);
    EXPECT_EQ(game->m_codeLength, 0);
    EXPECT_FALSE(game->m_twoPlayers);
    EXPECT_FALSE(game->m_invulnerable);
    EXPECT_FALSE(game->m_stageClear);
    EXPECT_FALSE(game->m_frozen);
    EXPECT_EQ(game->m_logicRate, 0);
    EXPECT_EQ(game->m_freezeMs, 0);
    EXPECT_EQ(game->m_freezeStart, 0);
    EXPECT_EQ(game->m_menu.m_pulse, 0);
    EXPECT_FALSE(game->m_menu.m_pulseUp);
    EXPECT_EQ(game->m_menu.m_selectedId, 0);
    EXPECT_EQ(game->m_menu.m_labels[4], nullptr);
    const CGame* zeros = game;
    for (char c : zeros->m_code) EXPECT_EQ(c, 0);
    // ASSERT stops at the first wrong byte instead of reporting one failure for each byte of the
    // key table.
    for (BYTE b : zeros->m_prevKeys) ASSERT_EQ(b, 0);
    for (BYTE b : zeros->m_keys) EXPECT_EQ(b, 0);
    // Nothing runs before start-up.
    EXPECT_EQ(game->RunFrame(), S_OK);
    game->~CGame();
}

TEST_F(GameTest, StartUpLeavesTheMenuWithFourDemoBallsOnStageOne)
{
    CGame& game = *m_game;
    EXPECT_EQ(game.m_state, GS_MENU);
    EXPECT_EQ(game.m_stageNumber, 1);
    // 40 ticks a second match the 25 ms by which a tick moves the clock.
    EXPECT_EQ(game.m_logicRate, 40);
    EXPECT_EQ(game.m_menu.GetSelectedId(), MENU_START);
    EXPECT_EQ(game.m_menu.m_count, 4);
    EXPECT_STREQ(game.m_code, "-----");
    EXPECT_EQ(game.m_codeLength, 0);
    EXPECT_FALSE(game.m_twoPlayers);
    EXPECT_FALSE(game.m_invulnerable);
    EXPECT_FALSE(game.m_frozen);
    // Stage 1's border walls stay; its balls make way for the demo balls.
    EXPECT_EQ(game.m_stage.m_wallSet.m_list.Count(), 4);

    const SBallSeen expected[] = {
        {3, 70, 450, false},
        {4, 30, 450, false},
        {4, 750, 550, true},
        {2, 500, 400, true},
    };
    ASSERT_EQ(game.m_balls.m_list.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        // The list counts from 1 and the expected array from 0, hence the shift by one. The trace
        // above uses the list's number too.
        CBall* ball = game.m_balls.m_list.Get(i + 1);
        EXPECT_EQ(ball->GetSize(), expected[i].size);
        EXPECT_FLOAT_EQ(ball->GetX(), expected[i].x);
        EXPECT_FLOAT_EQ(ball->GetY(), expected[i].y);
        EXPECT_EQ(ball->HasGravity(), expected[i].gravity);
        EXPECT_EQ(ball->GetCarriedItem(), ITEM_LADDER);
    }

    // The order of this table is the order of the KB_ indices. Entries left out would be 0 and are
    // compared as well, so a new binding has to be added here too.
    const BYTE keys[KB_COUNT] = {DIK_UP, DIK_DOWN, DIK_RIGHT, DIK_LEFT, DIK_SPACE, DIK_RETURN, DIK_W,
                                 DIK_S,  DIK_D,    DIK_A,     DIK_Q,    DIK_E,     DIK_ESCAPE, DIK_RETURN};
    EXPECT_EQ(memcmp(game.m_keys, keys, sizeof keys), 0);
    EXPECT_EQ(CapturedDebugOutput(), "");
}

// The tints are made from the tick rate before the first loading step has set it.
TEST_F(GameTest, FirstMenuFrameDrawsTheDemoBallsWithTheTintsOfRateZero)
{
    // Called for the frame it draws; the returned texts are not needed. DrawsOf then picks the
    // draws of one sprite out of that frame.
    FrameTexts();
    std::vector<platform_testing::SpriteCall> gravity = DrawsOf(m_game->m_balls.m_gravityBallSprite);
    std::vector<platform_testing::SpriteCall> linear = DrawsOf(m_game->m_balls.m_linearBallSprite);
    // Of the four demo balls, the last two have gravity and the first two are linear, so each
    // sprite is drawn twice.
    ASSERT_EQ(gravity.size(), 2u);
    ASSERT_EQ(linear.size(), 2u);
    for (const auto& draw : gravity) EXPECT_EQ(draw.color, D3DCOLOR_ARGB(255, 255, 0, 128));
    for (const auto& draw : linear) EXPECT_EQ(draw.color, D3DCOLOR_ARGB(255, 255, 128, 0));
}

TEST_F(GameTest, DemoBallWithAVerticalSpeedMovesLikeTheOtherLinearBall)
{
    CBallList& balls = m_game->m_balls.m_list;
    float y1 = balls.Get(1)->GetY();
    float y2 = balls.Get(2)->GetY();
    Tick();
    // 4 units in a tick are 160 units a second at 40 ticks a second. Both linear balls must climb
    // by the same amount.
    EXPECT_FLOAT_EQ(balls.Get(1)->GetY() - y1, 4.0f);
    EXPECT_FLOAT_EQ(balls.Get(2)->GetY() - y2, 4.0f);
}

struct SMissingFile {
    const char* file;
    bool startsUp;
};

// Built on GameFixture and not on GameTest, because the test calls StartUp itself, after it has
// switched to the folder that lacks the file.
class MissingFileTest : public GameFixture, public ::testing::WithParamInterface<SMissingFile> {};

// The font is loaded last: it stands only when nothing before it ended the loading step.
TEST_P(MissingFileTest, OnlyBackgroundAndEffectsMayBeMissing)
{
    const SMissingFile& param = GetParam();
    ArtCopy art({param.file});
    ASSERT_FALSE(art.Path().empty());
    EnterFolder(art.Path());

    HRESULT hr = StartUp();
    std::string line = std::string("Could not create a texture surface from the following file:\n") + param.file + "\n";
    // Exactly one complaint is expected. A required file ends the loading at once, and an optional
    // one must not cause further messages.
    EXPECT_EQ(CapturedDebugOutput(), line);
    if (param.startsUp) {
        EXPECT_EQ(hr, S_OK);
        EXPECT_NE(m_game->m_font.m_sprite, nullptr);
        // The key bindings are set after the loading step, so a bound key shows that start-up went
        // past it.
        EXPECT_EQ(m_game->m_keys[KB_BACK], DIK_ESCAPE);
        // The play screen draws on without what is missing.
        m_game->m_state = GS_PLAYING;
        EXPECT_EQ(m_game->RenderPlay(), S_OK);
    } else {
        EXPECT_EQ(hr, E_FAIL);
        EXPECT_EQ(m_game->m_hr, E_FAIL);
        // For font2.bmp the font itself is what failed, so its sprite pointer tells nothing about
        // where loading stopped and is left out.
        if (strcmp(param.file, "font2.bmp") != 0) {
            EXPECT_EQ(m_game->m_font.m_sprite, nullptr);
        }
        // Start-up ended before the key bindings.
        EXPECT_EQ(m_game->m_keys[KB_BACK], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, MissingFileTest,
                         ::testing::Values(SMissingFile{"fondo.jpg", true}, SMissingFile{"explo.bmp", true},
                                           SMissingFile{"estrella.bmp", true}, SMissingFile{"muro.bmp", false},
                                           SMissingFile{"pelota5.bmp", false}, SMissingFile{"escalera.bmp", false},
                                           SMissingFile{"objeto1.bmp", false}, SMissingFile{"objeto2.bmp", false},
                                           SMissingFile{"objeto3.bmp", false}, SMissingFile{"objeto4.bmp", false},
                                           SMissingFile{"lich.bmp", false}, SMissingFile{"tinker.bmp", false},
                                           SMissingFile{"bala1.bmp", false}, SMissingFile{"bala2.bmp", false},
                                           SMissingFile{"bala3.bmp", false}, SMissingFile{"font2.bmp", false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name is cut at the dot: "pelota5.bmp" becomes "pelota5".
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(GameTest, GameStartRestartsTheClockAndFreezesStageOne)
{
    // 40 ticks of 25 ms bring the menu's clock to 1000 ms, so the 0 expected after the game start
    // can only come from a restart.
    Ticks(40);
    ASSERT_GE(Clock(), 1000);
    StartGame();
    CGame& game = *m_game;
    EXPECT_EQ(Clock(), 0);
    EXPECT_EQ(game.m_stageNumber, 1);
    // Stage 1's own two balls have taken the place of the four demo balls.
    EXPECT_EQ(game.m_balls.m_list.Count(), 2);
    EXPECT_TRUE(game.m_frozen);
    EXPECT_EQ(game.m_freezeMs, 1500);
    EXPECT_EQ(game.m_freezeStart, 0);
    EXPECT_FALSE(game.m_stageClear);
    // Four clock readings of 0 ms.
    EXPECT_EQ(game.m_balls.m_gravityBallSprite.GetColor(), D3DCOLOR_ARGB(255, 205, 100, 0));
    EXPECT_EQ(game.m_balls.m_linearBallSprite.GetColor(), D3DCOLOR_ARGB(255, 50, 0, 100));
    for (CPlayer& player : game.m_player) {
        EXPECT_EQ(player.GetLives(), 3);
        EXPECT_EQ(player.GetScore(), 0);
        EXPECT_EQ(player.GetWeapon(), SHOT_HARPOON);
    }
    EXPECT_EQ(CapturedDebugOutput(), "");
}

// The tints come from four clock readings; with a fake clock standing still they are equal.
TEST_F(GameTest, StageStartTintsTheBallsFromTheClock)
{
    // The row for 0 ms holds the same two tints that a game start gives, where the clock has just
    // been restarted.
    const struct {
        LONGLONG ms;
        D3DCOLOR gravity;
        D3DCOLOR linear;
    } cases[] = {
        {0, D3DCOLOR_ARGB(255, 205, 100, 0), D3DCOLOR_ARGB(255, 50, 0, 100)},
        {250, D3DCOLOR_ARGB(255, 205, 150, 26), D3DCOLOR_ARGB(255, 50, 194, 150)},
        {1999, D3DCOLOR_ARGB(255, 205, 131, 127), D3DCOLOR_ARGB(255, 50, 219, 141)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        ASSERT_EQ(m_game->LoadResources(), S_OK);
        // Converts milliseconds to counts of the fake counter. The product comes first, because
        // dividing first would drop the fraction of a second: 250 / 1000 is 0 in integers.
        platform_testing::AdvanceCounter(c.ms * kFrequency / 1000);
        m_game->m_stageNumber = 4;
        ASSERT_EQ(m_game->StartStage(), S_OK);
        EXPECT_EQ(m_game->m_balls.m_gravityBallSprite.GetColor(), c.gravity);
        EXPECT_EQ(m_game->m_balls.m_linearBallSprite.GetColor(), c.linear);
        EXPECT_EQ(m_game->m_balls.m_list.Count(), 2);
        EXPECT_EQ(m_game->m_stage.m_wallSet.m_list.Count(), 6);
    }
}

// With the ball image gone after start-up, the game starts all the same, on the world the
// loading step left, and draws without the balls.
TEST_F(GameTest, GameStartsWithoutTheBallImage)
{
    // Start-up has already succeeded with the full set of images. The folder is changed
    // afterwards, so the failure falls on the reload at the game start.
    ArtCopy art({"pelota5.bmp"});
    EnterFolder(art.Path());
    StartGameWithCode({DIK_5});
    // Stage 5 was not built: stage 1's walls and the demo balls remain.
    EXPECT_EQ(m_game->m_stageNumber, 5);
    // A stage 5 that was built would have 6 walls, 2 items and 3 balls; here the counts are 4, 0
    // and 4.
    EXPECT_EQ(m_game->m_stage.m_wallSet.m_list.Count(), 4);
    EXPECT_EQ(m_game->m_items.m_list.Count(), 0);
    EXPECT_EQ(m_game->m_balls.m_list.Count(), 4);
    EXPECT_EQ(m_game->m_balls.m_gravityBallSprite.m_sprite, nullptr);
    Ticks(3);
    EXPECT_EQ(m_game->RenderPlay(), S_OK);
    EXPECT_TRUE(DrawsOf(m_game->m_balls.m_gravityBallSprite).empty());
    // Leaves the copied folder while art still exists, as art is destroyed at the end of this
    // test.
    EnterFolder(ZELK_DATA_DIR);
}

struct SCodeCase {
    std::vector<BYTE> digits;
    int stage;
};

class StageCodeTest : public GameTest, public ::testing::WithParamInterface<SCodeCase> {};

// The first digit alone chooses the stage: 2 then 8 starts stage 2. No digit, 0 and 9 all start
// stage 1. The code has five places, and the case with six digits still starts stage 7. After the
// start the code is back to dashes, so an old code does not carry over to the next game.
TEST_P(StageCodeTest, GoStartsTheStageOfTheFirstDigit)
{
    StartGameWithCode(GetParam().digits);
    EXPECT_EQ(m_game->m_stageNumber, GetParam().stage);
    EXPECT_STREQ(m_game->m_code, "-----");
    EXPECT_EQ(m_game->m_menu.GetSelectedId(), MENU_START);
}

// Balls of the stages: 2, 3, 3, 2, 3, 4, 5, 5.
INSTANTIATE_TEST_SUITE_P(Codes, StageCodeTest,
                         ::testing::Values(SCodeCase{{}, 1}, SCodeCase{{DIK_1}, 1}, SCodeCase{{DIK_9}, 1},
                                           SCodeCase{{DIK_0}, 1}, SCodeCase{{DIK_2}, 2}, SCodeCase{{DIK_5}, 5},
                                           SCodeCase{{DIK_8}, 8}, SCodeCase{{DIK_2, DIK_8}, 2},
                                           SCodeCase{{DIK_7, DIK_1, DIK_1, DIK_1, DIK_1, DIK_3}, 7}));

TEST_F(GameTest, StageFiveFromTheCodeHasItsBallsAndLadders)
{
    StartGameWithCode({DIK_5});
    EXPECT_EQ(m_game->m_balls.m_list.Count(), 3);
    EXPECT_EQ(m_game->m_items.m_list.Count(), 2);
    EXPECT_EQ(m_game->m_stage.m_wallSet.m_list.Count(), 6);
}

// Every game start loads every image again; under the sanitizers this shows the reloads
// neither leak nor touch released textures.
TEST_F(GameTest, SecondGameStartsAfreshButKeepsPlayersAndInvulnerability)
{
    StartGame();
    CGame& game = *m_game;
    game.m_twoPlayers = true;
    Tick();
    Tap(DIK_I);
    ASSERT_TRUE(game.m_invulnerable);
    // 70 ticks are 1750 ms, which is past the 1500 ms freeze and leaves a clock reading that the
    // second start has to clear.
    Ticks(70);
    // Score and lives are moved off their starting values, so that the reset to 0 and 3 can be
    // seen.
    game.m_player[0].SetScore(1200);
    game.m_player[0].SetLives(1);
    // The first Escape pauses the game and the second leaves the pause for the menu. StartGame
    // needs the menu to start again.
    Tap(DIK_ESCAPE);
    Tap(DIK_ESCAPE);
    ASSERT_EQ(game.m_state, GS_MENU);

    StartGame();
    EXPECT_EQ(Clock(), 0);
    EXPECT_EQ(game.m_player[0].GetScore(), 0);
    EXPECT_EQ(game.m_player[0].GetLives(), 3);
    EXPECT_TRUE(game.m_twoPlayers);
    EXPECT_TRUE(game.m_invulnerable);
    // A few ticks on the reloaded images, so that a use of a released texture has a chance to
    // show.
    Ticks(3);
    EXPECT_EQ(CapturedDebugOutput(), "");
}

}  // namespace
}  // namespace game_test
