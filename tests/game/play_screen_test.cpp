// The play screen: the world drawn back to front, the heads-up texts and icons and the
// messages of the states; and frames that cannot be drawn or presented.
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using platform_testing::Call;
using platform_testing::ForceResult;
using platform_testing::SpriteCall;

// A text expected on the play screen; the one scale holds for both directions.
struct SExpectedText {
    std::string text;
    float x;
    float y;
    float scale;
};

// Compares place by place, so the order in which the texts are drawn counts too. The size check is
// fatal because the loop indexes both lists, but it leaves this helper alone and not the calling
// test.
void ExpectTexts(const std::vector<DrawnText>& texts, const std::vector<SExpectedText>& expected)
{
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(texts[i].text, Shown(expected[i].text));
        EXPECT_FLOAT_EQ(texts[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(texts[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(texts[i].sx, expected[i].scale);
        EXPECT_FLOAT_EQ(texts[i].sy, expected[i].scale);
    }
}

// Compares where the draws were placed, in drawing order, by the translation recorded with each
// call.
void ExpectPlaces(const std::vector<SpriteCall>& draws, const std::vector<D3DXVECTOR2>& places)
{
    ASSERT_EQ(draws.size(), places.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_FLOAT_EQ(draws[i].translation.x, places[i].x) << i;
        EXPECT_FLOAT_EQ(draws[i].translation.y, places[i].y) << i;
    }
}

// Starts a game and lifts the opening freeze by hand, so no countdown is among the texts and the
// balls move from the first tick on.
class PlayScreenTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        StartGame();
        m_game->m_frozen = false;
    }

    // The item kinds count from 1 while the sprites are stored from 0.
    CSprite& Icon(int kind) { return m_game->m_items.m_sprites[kind - 1]; }
    CPlayer& Player(int index) { return m_game->m_player[index]; }
};

TEST_F(PlayScreenTest, HeadsUpDisplayOfAFreshGame)
{
    // Read before the frame is drawn, because the play screen counts a frame after presenting it:
    // the text shows the value from before this frame.
    const std::string fps = "FPS: " + std::to_string(m_game->m_timer.GetFps());
    // The harpoon needs no ammunition, so "oo" stands where another weapon shows its count. The
    // life icons are 35 pixels apart.
    std::vector<DrawnText> texts = FrameTexts();
    ExpectTexts(texts, {
                           {"oo", 600, 560, 0.8f},
                           {"0", 118, 560, 0.8f},
                           {fps, 20, 40, 0.4f},
                           {"Tiempo: 0 s", 20, 80, 0.4f},
                       });
    ExpectPlaces(DrawsOf(Icon(ITEM_LIFE)), {{10, 560}, {45, 560}, {80, 560}});
    EXPECT_TRUE(DrawsOf(Icon(ITEM_AMMO_SPREAD)).empty());
}

// Back to front: background (bracketing its own draw), walls, balls, the player, then the
// texts inside one batch of the font.
TEST_F(PlayScreenTest, WorldIsDrawnBackToFrontBeneathTheTexts)
{
    FrameTexts();
    const std::vector<SpriteCall>& calls = platform_testing::SpriteCalls();
    // Finds the index of the first call of a kind in one batch. When there is none it answers
    // calls.size(), which compares as later than any recorded call.
    auto firstOf = [&](ID3DXSprite* batch, SpriteCall::Kind kind) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].batch == batch && calls[i].kind == kind) return i;
        return calls.size();
    };
    CGame& game = *m_game;
    size_t background = firstOf(game.m_background.m_sprite, SpriteCall::Draw);
    size_t walls = firstOf(game.m_stage.m_wallSet.m_brickSprite.m_sprite, SpriteCall::Draw);
    size_t balls = firstOf(game.m_balls.m_linearBallSprite.m_sprite, SpriteCall::Draw);
    size_t fontBegin = firstOf(game.m_font.m_sprite, SpriteCall::Begin);
    size_t fontEnd = firstOf(game.m_font.m_sprite, SpriteCall::End);
    ASSERT_LT(fontEnd, calls.size());
    EXPECT_EQ(background, 0u);
    // Equal to calls.size() means that no Begin was recorded for the background's sprite.
    EXPECT_EQ(firstOf(game.m_background.m_sprite, SpriteCall::Begin), calls.size());
    EXPECT_LT(background, walls);
    EXPECT_LT(walls, balls);
    EXPECT_LT(balls, fontBegin);
    // The font's first End is also the last call of the frame, so nothing is drawn over the texts.
    EXPECT_EQ(fontEnd, calls.size() - 1);
    int fontBatches = 0;
    for (const SpriteCall& call : calls)
        if (call.batch == game.m_font.m_sprite && call.kind == SpriteCall::Begin) ++fontBatches;
    EXPECT_EQ(fontBatches, 1);
    for (const SpriteCall& call : calls) EXPECT_EQ(call.result, S_OK);
}

TEST_F(PlayScreenTest, CountdownShowsWhatIsLeftOfTheFreeze)
{
    const struct {
        int elapsed;
        const char* text;  // null: no countdown
    } cases[] = {
        {0, nullptr},    {1, "1,49 s"},     {450, "1,05 s"},   {1000, "0,50 s"},
        {1410, "0,09 s"}, {1499, "0,00 s"}, {1500, nullptr},   {1600, nullptr},
    };
    // 80 ticks are 2000 ms, so even the case of 1600 ms elapsed gives a freeze start that is not
    // negative.
    Ticks(80);  // the clock well past every case
    // The rest is cut, not rounded, to hundredths: 1 ms elapsed leaves 1499 and shows "1,49 s",
    // and 1499 elapsed leaves 1 and shows "0,00 s". With the whole freeze left, or none of it, no
    // countdown appears.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        m_game->m_frozen = true;
        m_game->m_freezeMs = 1500;
        m_game->m_freezeStart = Clock() - c.elapsed;
        std::vector<DrawnText> texts = FrameTexts();
        const DrawnText* countdown = nullptr;
        // Looked up by its place, since its text differs from case to case and is missing in some.
        for (const DrawnText& text : texts)
            if (text.x == 340 && text.y == 100) countdown = &text;
        if (!c.text) {
            EXPECT_EQ(countdown, nullptr);
            continue;
        }
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(countdown->text, Shown(c.text));
        EXPECT_FLOAT_EQ(countdown->sx, 0.5f);
    }
}

TEST_F(PlayScreenTest, PointsFloatAboveTheBurst)
{
    // A burst at x 400 worth 300 points. Its text starts 30 pixels further left and is the first
    // of the frame, ahead of the heads-up texts.
    m_game->m_balls.m_list.m_effects.Append(new SEffect{400, 200, 3, 3, 300, 170, EFFECT_BURST});
    std::vector<DrawnText> texts = FrameTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "300");
    EXPECT_FLOAT_EQ(texts[0].x, 370);
    EXPECT_FLOAT_EQ(texts[0].y, 430);
    EXPECT_FLOAT_EQ(texts[0].sx, 0.4f);
}

TEST_F(PlayScreenTest, WeaponWithAmmunitionShowsItsIconAndCount)
{
    const struct {
        int weapon;
        int ammo;
        int kind;
    } cases[] = {{SHOT_SPREAD, 12, ITEM_AMMO_SPREAD}, {SHOT_STICKY, 4, ITEM_AMMO_STICKY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        // The ammunition is given before the weapon is selected, and the fatal check below makes
        // sure the selection took effect before the screen is judged by it.
        Player(0).SetAmmo(c.weapon, c.ammo);
        Player(0).SelectWeapon(c.weapon);
        ASSERT_EQ(Player(0).GetWeapon(), c.weapon);
        std::vector<DrawnText> texts = FrameTexts();
        EXPECT_EQ(FindText(texts, "oo"), nullptr);
        const DrawnText* count = FindText(texts, std::to_string(c.ammo));
        ASSERT_NE(count, nullptr);
        EXPECT_FLOAT_EQ(count->x, 600);
        EXPECT_FLOAT_EQ(count->y, 560);
        ExpectPlaces(DrawsOf(Icon(c.kind)), {{550, 560}});
    }
}

TEST_F(PlayScreenTest, OneLifeIconPerLifeAndNoneWithout)
{
    Player(0).SetLives(0);
    // Called for the sprite calls it records; DrawsOf then reads those of this frame.
    FrameTexts();
    EXPECT_TRUE(DrawsOf(Icon(ITEM_LIFE)).empty());
    Player(0).SetLives(5);
    FrameTexts();
    // Icon i, counted from 0, stands at x 10 + 35 * i, so the fifth is at 150.
    ExpectPlaces(DrawsOf(Icon(ITEM_LIFE)), {{10, 560}, {45, 560}, {80, 560}, {115, 560}, {150, 560}});
}

TEST_F(PlayScreenTest, PauseTextsReplaceTheCountdown)
{
    // A freeze that has just begun would show its countdown in play, so its absence from the list
    // below is due to the pause.
    m_game->m_frozen = true;
    m_game->m_freezeStart = Clock();
    Tick();
    Tap(DIK_ESCAPE);
    ASSERT_EQ(m_game->m_state, GS_PAUSED);
    const std::string fps = "FPS: " + std::to_string(m_game->m_timer.GetFps());
    // The pause texts come after the score and before the frame rate, and the list is compared in
    // that order.
    ExpectTexts(FrameTexts(), {
                                  {"oo", 600, 560, 0.8f},
                                  {"0", 118, 560, 0.8f},
                                  {"-- PAUSA --", 170, 240, 1.5f},
                                  {"ESC para salir al menu.", 250, 290, 0.5f},
                                  {"ESPACIO para continuar.", 250, 310, 0.5f},
                                  {fps, 20, 40, 0.4f},
                                  {"Tiempo: 0 s", 20, 80, 0.4f},
                              });
}

TEST_F(PlayScreenTest, DeathTexts)
{
    // Setting the state is enough, since the screen picks its messages by the state alone and no
    // player has to be hit.
    m_game->m_state = GS_DEAD;
    std::vector<DrawnText> texts = FrameTexts();
    const DrawnText* dead = FindText(texts, "ESTAS MUERTO,");
    const DrawnText* noob = FindText(texts, "NOOB DE MIERDA");
    ASSERT_NE(dead, nullptr);
    ASSERT_NE(noob, nullptr);
    EXPECT_FLOAT_EQ(dead->x, 100);
    EXPECT_FLOAT_EQ(dead->y, 200);
    EXPECT_FLOAT_EQ(dead->sx, 1.5f);
    EXPECT_FLOAT_EQ(noob->x, 70);
    EXPECT_FLOAT_EQ(noob->y, 250);
}

TEST_F(PlayScreenTest, StageClearShowsInPlayAndInThePause)
{
    m_game->m_stageClear = true;
    m_game->m_invulnerable = true;
    // The clear message and the mark of invulnerability appear in both states, and the pause adds
    // its own texts to them instead of replacing them.
    for (int state : {GS_PLAYING, GS_PAUSED}) {
        m_game->m_state = state;
        std::vector<DrawnText> texts = FrameTexts();
        const DrawnText* clear = FindText(texts, "STAGE CLEAR!");
        ASSERT_NE(clear, nullptr);
        EXPECT_FLOAT_EQ(clear->x, 150);
        EXPECT_FLOAT_EQ(clear->y, 350);
        EXPECT_FLOAT_EQ(clear->sx, 1.5f);
        EXPECT_EQ(FindText(texts, "-- PAUSA --") != nullptr, state == GS_PAUSED);
        const DrawnText* mark = FindText(texts, "I");
        ASSERT_NE(mark, nullptr);
        EXPECT_FLOAT_EQ(mark->x, 780);
        EXPECT_FLOAT_EQ(mark->y, 20);
        EXPECT_FLOAT_EQ(mark->sx, 0.4f);
    }
}

TEST_F(PlayScreenTest, TimeCountsWholeSecondsThroughThePause)
{
    // 39 ticks are 975 ms and still count as 0 s.
    Ticks(39);
    // FindText answers a pointer into the list it is given. The list here is a temporary, so the
    // pointer is compared with null and not read; tests that read a text keep the list in a
    // variable.
    EXPECT_NE(FindText(FrameTexts(), "Tiempo: 0 s"), nullptr);
    Tick();
    Tap(DIK_ESCAPE);
    // The clock runs on in the pause: 40 ticks, 2 for the Tap and 40 more make 2050 ms, shown as 2
    // s.
    Ticks(40);
    EXPECT_NE(FindText(FrameTexts(), "Tiempo: 2 s"), nullptr);
}

TEST_F(PlayScreenTest, TwoPlayersAreDrawnButOnlyPlayerOnesScoreIsShown)
{
    m_game->m_twoPlayers = true;
    Player(0).SetScore(1200);
    Player(1).SetScore(900);
    std::vector<DrawnText> texts = FrameTexts();
    EXPECT_NE(FindText(texts, "1200"), nullptr);
    EXPECT_EQ(FindText(texts, "900"), nullptr);
    int sheets = 0;
    // The players are recognised by the part of the sheet they are drawn from: 48 pixels high and
    // at least 47 wide. Two such draws mean that both are on the screen.
    for (const SpriteCall& call : platform_testing::SpriteCalls())
        if (call.kind == SpriteCall::Draw && call.sourceRect.right - call.sourceRect.left >= 47 &&
            call.sourceRect.bottom - call.sourceRect.top == 48)
            ++sheets;
    EXPECT_EQ(sheets, 2);
}

// The pass keeps the screen of the state it started in.
TEST_F(PlayScreenTest, PassThatReturnsToTheMenuStillDrawsThePlayScreen)
{
    // The tick lets the release of the confirm key be seen before the pause begins.
    Tick();
    Tap(DIK_ESCAPE);
    Hold(DIK_ESCAPE);
    // The second Escape leaves the pause for the menu in this pass. The play screen is still
    // drawn, but without the pause texts, since the state has already changed by then.
    std::vector<DrawnText> texts = TickTexts();
    ASSERT_EQ(m_game->m_state, GS_MENU);
    EXPECT_EQ(FindText(texts, "-- PAUSA --"), nullptr);
    EXPECT_NE(FindText(texts, "oo"), nullptr);
    EXPECT_EQ(FindText(texts, "Iniciar Juego"), nullptr);
    Release(DIK_ESCAPE);
    // The next pass starts in the menu and so draws the menu screen.
    EXPECT_NE(FindText(TickTexts(), "Iniciar Juego"), nullptr);
}

TEST_F(GameTest, PassThatStartsTheGameStillDrawsTheMenuWithTheNewBalls)
{
    Tick();
    Hold(DIK_RETURN);
    // The stage is set up during the tick, before the drawing, so its two balls already appear
    // behind the old menu screen.
    std::vector<DrawnText> texts = TickTexts();
    ASSERT_EQ(m_game->m_state, GS_PLAYING);
    EXPECT_NE(FindText(texts, "Iniciar Juego"), nullptr);
    EXPECT_EQ(FindText(texts, "oo"), nullptr);
    EXPECT_EQ(DrawsOf(m_game->m_balls.m_linearBallSprite).size(), 2u);
}

// ---- Frames that cannot be drawn ----

TEST_F(PlayScreenTest, LostDeviceDrawsNothingWhilePlayGoesOn)
{
    // No count is given, so the call goes on failing until ClearForcedResults.
    ForceResult(Call::TestCooperativeLevel, D3DERR_DEVICELOST);
    CBall* ball = m_game->m_balls.m_list.Get(1);
    const float x = ball->GetX();
    // Drops the calls recorded so far; otherwise earlier draws would make the check for an empty
    // record fail.
    Record();
    Tick();
    EXPECT_TRUE(platform_testing::SpriteCalls().empty());
    EXPECT_NE(ball->GetX(), x);
    // RenderPlay answers the general E_FAIL, and the failure is also kept in m_hr.
    EXPECT_EQ(m_game->RenderPlay(), E_FAIL);
    EXPECT_TRUE(FAILED(m_game->m_hr));

    platform_testing::ClearForcedResults();
    // Once the device answers normally again, the next frame is drawn without the game being
    // started anew.
    EXPECT_EQ(m_game->RenderPlay(), S_OK);
}

TEST_F(GameTest, LostDeviceKeepsTheMenuTickRunning)
{
    ForceResult(Call::TestCooperativeLevel, D3DERR_DEVICELOST);
    Record();
    // Two ticks take the pulse to -1 and back to 0, where it began.
    Ticks(2);
    EXPECT_TRUE(platform_testing::SpriteCalls().empty());
    EXPECT_EQ(m_game->m_menu.m_pulse, 0);
    // Unlike RenderPlay, RenderMenu answers the very code that it keeps in m_hr.
    HRESULT hr = m_game->RenderMenu();
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(m_game->m_hr, hr);
}

// The menu counts its frame before presenting it, the play screen after: the first frame
// counted makes the frames per second 1.
TEST_F(GameTest, MenuCountsAFrameWhosePresentationFailed)
{
    ForceResult(Call::Present, D3DERR_DEVICELOST);
    EXPECT_EQ(m_game->RenderMenu(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_game->m_hr, D3DERR_DEVICELOST);
    EXPECT_EQ(m_game->m_timer.GetFps(), 1);
}

TEST_F(GameTest, PlayScreenDoesNotCountAFrameWhosePresentationFailed)
{
    ForceResult(Call::Present, D3DERR_DEVICELOST);
    // Set by hand without starting a game, so no play frame has been counted before this one and
    // the rate must still be 0.
    m_game->m_state = GS_PLAYING;
    // The answer is E_FAIL while m_hr holds the actual result of Present, so a caller that needs
    // the cause has to look there.
    EXPECT_EQ(m_game->RenderPlay(), E_FAIL);
    EXPECT_EQ(m_game->m_hr, D3DERR_DEVICELOST);
    EXPECT_EQ(m_game->m_timer.GetFps(), 0);
}

}  // namespace
}  // namespace game_test
