// The menu's pages and entries, the menu keys and the stage code, and the menu screen.
#include <string>
#include <vector>

#include "game/menu.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

// What one page must show: the id of its top entry and its labels from top to bottom. The number
// of labels is also the expected entry count.
struct SPageCase {
    int page;
    int firstId;
    std::vector<std::string> labels;
};

// Every page except the main one ends with "Volver", the way back.
const SPageCase kPageCases[] = {
    {PAGE_MAIN, MENU_START, {"Iniciar Juego", "PassWord", "Opciones", "Salir"}},
    {PAGE_PASSWORD, MENU_GO, {"GO!", "Volver"}},
    {PAGE_OPTIONS, MENU_CONTROLS, {"Control", "Sonido", "Juego", "Puntuaciones", "Volver"}},
    {PAGE_GAME, MENU_PLAYERS, {"Jugadores", "Volver"}},
    {PAGE_PLAYERS, MENU_ONE_PLAYER, {"1 Jugador", "2 Jugadores", "Volver"}},
};

CMenu ResetMenu()
{
    // Reset does not touch m_pulseUp, so this initialization, not Reset, has to give that field
    // its starting value.
    CMenu menu{};
    menu.Reset();
    return menu;
}

// Walks the page from its top entry down to the given row.
CMenu MenuAt(int page, int row)
{
    CMenu menu = ResetMenu();
    menu.SetPage(page);
    // The highlight is walked down because MoveDown keeps m_cursor and the selected id in step;
    // setting m_cursor alone would leave the id of the top entry. Row 0 makes no move.
    for (int i = 0; i < row; ++i) menu.MoveDown();
    return menu;
}

TEST(MenuTest, EveryPageShowsItsEntriesWithTheTopOneHighlighted)
{
    for (const SPageCase& c : kPageCases) {
        SCOPED_TRACE(c.page);
        // A lower row and a running pulse beforehand show that SetPage resets both. For
        // PAGE_OPTIONS this also covers setting the page that is already shown.
        CMenu menu = MenuAt(PAGE_OPTIONS, 3);  // coming from elsewhere
        menu.m_pulse = 42;
        menu.SetPage(c.page);
        // Fatal, because the loop below indexes the expected labels by the menu's own count.
        ASSERT_EQ(menu.m_count, int(c.labels.size()));
        for (int i = 0; i < menu.m_count; ++i) EXPECT_EQ(menu.m_labels[i], c.labels[size_t(i)]);
        EXPECT_EQ(menu.GetSelectedId(), c.firstId);
        EXPECT_EQ(menu.m_cursor, 0);
        EXPECT_EQ(menu.m_pulse, 0);
    }
}

// Reset puts back the page, the highlight and the pulse value but keeps the direction, so a pulse
// that was rising goes on rising from 0.
TEST(MenuTest, ResetShowsTheMainPageAndLeavesThePulseDirection)
{
    CMenu menu = MenuAt(PAGE_PLAYERS, 2);
    menu.m_pulse = 30;
    menu.m_pulseUp = true;
    menu.Reset();
    EXPECT_EQ(menu.GetSelectedId(), MENU_START);
    EXPECT_EQ(menu.m_count, 4);
    EXPECT_EQ(menu.m_pulse, 0);
    EXPECT_TRUE(menu.m_pulseUp);
}

TEST(MenuTest, HighlightStopsAtBothEndsAndRestartsThePulse)
{
    CMenu menu = ResetMenu();
    // A pulse other than 0 shows that a move restarts it even when the highlight is already at the
    // end and cannot go further.
    menu.m_pulse = 17;
    menu.MoveUp();
    EXPECT_EQ(menu.GetSelectedId(), MENU_START);
    EXPECT_EQ(menu.m_cursor, 0);
    EXPECT_EQ(menu.m_pulse, 0);

    menu = MenuAt(PAGE_MAIN, 3);
    menu.m_pulse = 17;
    menu.MoveDown();
    EXPECT_EQ(menu.GetSelectedId(), MENU_QUIT);
    EXPECT_EQ(menu.m_cursor, 3);
    EXPECT_EQ(menu.m_pulse, 0);

    menu = MenuAt(PAGE_PLAYERS, 0);
    // The ids that three moves down from "1 Jugador" must reach: 14 is "2 Jugadores" and 15 is
    // "Volver", where the third move stays. The plain numbers pin the values of the ids as well.
    const int ids[] = {14, 15, 15};
    const int rows[] = {1, 2, 2};
    for (int i = 0; i < 3; ++i) {
        menu.MoveDown();
        EXPECT_EQ(menu.GetSelectedId(), ids[i]);
        EXPECT_EQ(menu.m_cursor, rows[i]);
    }
    menu.MoveUp();
    EXPECT_EQ(menu.GetSelectedId(), MENU_TWO_PLAYERS);
    EXPECT_EQ(menu.m_cursor, 1);
}

TEST(MenuTest, SetPageIgnoresAValueThatNamesNoPage)
{
    // Row 2 is chosen so that a page set by mistake would show: it would move the highlight back
    // to the top.
    CMenu menu = MenuAt(PAGE_OPTIONS, 2);
    menu.SetPage(5);
    menu.SetPage(-1);
    EXPECT_EQ(menu.GetSelectedId(), MENU_GAME);
    EXPECT_EQ(menu.m_count, 5);
}

constexpr int kStays = -99;  // the menu is left exactly as it was

// One entry activated and what must come of it. The result is the stage to start when positive, 0
// to stay in the menu and -1 to quit.
struct SActivateCase {
    int page;
    int row;
    int result;
    int nextPage;  // kStays or the page shown afterwards
    int players;   // -1 untouched, else the flag as 0 or 1
};

// "Volver" goes up one level, from the players to the game page for instance, while choosing the
// number of players jumps straight to the main page. "Control", "Sonido" and "Puntuaciones" answer
// 0 and change nothing.
const SActivateCase kActivateCases[] = {
    {PAGE_MAIN, 0, 1, kStays, -1},             // "Iniciar Juego"
    {PAGE_MAIN, 1, 0, PAGE_PASSWORD, -1},      // "PassWord"
    {PAGE_MAIN, 2, 0, PAGE_OPTIONS, -1},       // "Opciones"
    {PAGE_MAIN, 3, -1, kStays, -1},            // "Salir"
    {PAGE_PASSWORD, 0, 1, kStays, -1},         // "GO!" with "-----"
    {PAGE_PASSWORD, 1, 0, PAGE_MAIN, -1},      // "Volver"
    {PAGE_OPTIONS, 0, 0, kStays, -1},          // "Control"
    {PAGE_OPTIONS, 1, 0, kStays, -1},          // "Sonido"
    {PAGE_OPTIONS, 2, 0, PAGE_GAME, -1},       // "Juego"
    {PAGE_OPTIONS, 3, 0, kStays, -1},          // "Puntuaciones"
    {PAGE_OPTIONS, 4, 0, PAGE_MAIN, -1},       // "Volver"
    {PAGE_GAME, 0, 0, PAGE_PLAYERS, -1},       // "Jugadores"
    {PAGE_GAME, 1, 0, PAGE_OPTIONS, -1},       // "Volver"
    {PAGE_PLAYERS, 0, 0, PAGE_MAIN, 0},        // "1 Jugador"
    {PAGE_PLAYERS, 1, 0, PAGE_MAIN, 1},        // "2 Jugadores"
    {PAGE_PLAYERS, 2, 0, PAGE_GAME, -1},       // "Volver"
};

TEST(MenuTest, EveryEntryDoesWhatItSays)
{
    for (const SActivateCase& c : kActivateCases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " row " << c.row);
        // Both starting values are needed: with one alone, an entry that leaves the flag untouched
        // could not be told from one that sets it to that same value.
        for (bool before : {false, true}) {
            CMenu menu = MenuAt(c.page, c.row);
            menu.m_pulse = 23;
            // Taken after the pulse is set and before Activate, as the state that an entry marked
            // kStays must leave behind.
            const CMenu was = menu;
            bool twoPlayers = before;
            EXPECT_EQ(menu.Activate("-----", &twoPlayers), c.result);
            if (c.players < 0)
                EXPECT_EQ(twoPlayers, before);
            else
                EXPECT_EQ(twoPlayers, c.players == 1);
            if (c.nextPage == kStays) {
                EXPECT_EQ(menu.GetSelectedId(), was.m_selectedId);
                EXPECT_EQ(menu.m_cursor, was.m_cursor);
                EXPECT_EQ(menu.m_count, was.m_count);
                EXPECT_EQ(menu.m_pulse, 23);
            } else {
                // The expected page is built by SetPage itself, so the target needs no second
                // table of ids and counts; that SetPage fills them correctly is checked by the
                // page test above.
                CMenu expected = ResetMenu();
                expected.SetPage(c.nextPage);
                EXPECT_EQ(menu.GetSelectedId(), expected.m_selectedId);
                EXPECT_EQ(menu.m_cursor, 0);
                EXPECT_EQ(menu.m_count, expected.m_count);
                EXPECT_EQ(menu.m_pulse, 0);
            }
        }
    }
}

// The first character alone decides: 2 to 8 name that stage, anything else means stage 1. So
// "28---" gives 2, since the second digit is not read, and "-8888" gives 1.
TEST(MenuTest, GoAnswersTheStageOfTheCodesFirstCharacter)
{
    const struct {
        const char* code;
        int stage;
    } cases[] = {
        {"-----", 1}, {"1----", 1}, {"9----", 1}, {"0----", 1}, {"2----", 2}, {"3----", 3},
        {"7----", 7}, {"8----", 8}, {"28---", 2}, {"12345", 1}, {"-8888", 1},
    };
    for (const auto& c : cases) {
        CMenu menu = MenuAt(PAGE_PASSWORD, 0);
        bool twoPlayers = false;
        EXPECT_EQ(menu.Activate(c.code, &twoPlayers), c.stage) << c.code;
        EXPECT_EQ(menu.GetSelectedId(), MENU_GO);
    }
}

// ---- The menu keys ----

TEST_F(GameTest, DigitsTypeTheCodeOnlyWhileGoIsHighlighted)
{
    CGame& game = *m_game;
    Tick();
    // The highlight is still on "Iniciar Juego", so this digit must not reach the code.
    Tap(DIK_4);
    EXPECT_STREQ(game.m_code, "-----");

    Tap(DIK_DOWN);
    Tap(DIK_RETURN);
    ASSERT_EQ(game.m_menu.GetSelectedId(), MENU_GO);
    Tap(DIK_4);
    EXPECT_STREQ(game.m_code, "4----");
    Tap(DIK_2);
    EXPECT_STREQ(game.m_code, "42---");
    EXPECT_EQ(game.m_codeLength, 2);
    // Two of the five places are taken, so 0, 9 and 1 fill the rest and the 7 is dropped.
    for (BYTE digit : {DIK_0, DIK_9, DIK_1, DIK_7}) Tap(digit);
    EXPECT_STREQ(game.m_code, "42091");
    EXPECT_EQ(game.m_codeLength, 5);

    Tap(DIK_DOWN);
    Tap(DIK_3);
    EXPECT_STREQ(game.m_code, "42091");
}

// Escape acts for as long as it is down, unlike the digits, which need a fresh press.
TEST_F(GameTest, EscapeHeldOnGoClearsTheCodeOnEveryTick)
{
    CGame& game = *m_game;
    Tick();
    Tap(DIK_DOWN);
    Tap(DIK_RETURN);
    Tap(DIK_5);
    Tap(DIK_6);
    // Elsewhere on the page Escape leaves the code alone.
    Tap(DIK_DOWN);
    Hold(DIK_ESCAPE);
    Ticks(2);
    Release(DIK_ESCAPE);
    Tick();
    EXPECT_STREQ(game.m_code, "56---");

    Tap(DIK_UP);
    Hold(DIK_ESCAPE);
    Tick();
    EXPECT_STREQ(game.m_code, "-----");
    EXPECT_EQ(game.m_codeLength, 0);
    // Typing while it is held gives one digit that the next tick clears again.
    Hold(DIK_3);
    // The code is cleared before the digit is typed, so the new 3 survives this tick. In the next
    // one the 3 is merely held and types nothing, and the clearing empties the code again.
    Tick();
    EXPECT_STREQ(game.m_code, "3----");
    Tick();
    EXPECT_STREQ(game.m_code, "-----");
    Release(DIK_ESCAPE);
    Release(DIK_3);
    // Lets the game see both keys up, so that Escape does not clear the 8 typed next.
    Tick();
    Tap(DIK_8);
    EXPECT_STREQ(game.m_code, "8----");
}

TEST_F(GameTest, HeldArrowMovesTheHighlightOnce)
{
    Tick();
    Hold(DIK_DOWN);
    Ticks(5);
    EXPECT_EQ(m_game->m_menu.GetSelectedId(), MENU_PASSWORD);
    Release(DIK_DOWN);
    Tick();
    // From "PassWord" the first two taps reach "Salir" and the third has nowhere to go, so one tap
    // up is enough to land on "Opciones".
    Tap(DIK_DOWN);
    Tap(DIK_DOWN);
    Tap(DIK_DOWN);
    EXPECT_EQ(m_game->m_menu.GetSelectedId(), MENU_QUIT);
    Tap(DIK_UP);
    EXPECT_EQ(m_game->m_menu.GetSelectedId(), MENU_OPTIONS);
}

TEST_F(GameTest, ReturnWithADigitOnGoStartsTheGameWithoutTypingIt)
{
    Tick();
    Tap(DIK_DOWN);
    Tap(DIK_RETURN);
    Tap(DIK_6);
    Hold(DIK_RETURN);
    Hold(DIK_3);
    // Return takes the code as it stood, "6----", and starts stage 6. Starting a game resets the
    // code, and the 3 of the same tick is typed neither before that nor after it.
    Tick();
    EXPECT_EQ(m_game->m_state, GS_PLAYING);
    EXPECT_EQ(m_game->m_stageNumber, 6);
    EXPECT_STREQ(m_game->m_code, "-----");
}

TEST_F(GameTest, PlayersPageSetsTwoPlayersForTheNextGame)
{
    Tick();
    Tap(DIK_DOWN);
    Tap(DIK_DOWN);
    Tap(DIK_RETURN);  // "Opciones"
    Tap(DIK_DOWN);
    Tap(DIK_DOWN);
    Tap(DIK_RETURN);  // "Juego"
    Tap(DIK_RETURN);  // "Jugadores"
    Tap(DIK_DOWN);
    Tap(DIK_RETURN);  // "2 Jugadores"
    // Choosing the number of players sets the flag at once and returns to the main page; starting
    // the game must not reset it.
    EXPECT_TRUE(m_game->m_twoPlayers);
    EXPECT_EQ(m_game->m_menu.GetSelectedId(), MENU_START);
    StartGame();
    EXPECT_TRUE(m_game->m_twoPlayers);
}

TEST_F(GameTest, SalirPostsTheQuitMessage)
{
    Tick();
    for (int i = 0; i < 3; ++i) Tap(DIK_DOWN);
    MSG msg{};
    // Makes sure that no quit message is waiting yet, so the one found later comes from "Salir".
    // WM_QUIT belongs to the thread and not to a window, hence the null handle.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    Tap(DIK_RETURN);
    // PM_REMOVE takes the message off the queue of the thread, where it could otherwise reach a
    // later test.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(m_game->m_state, GS_MENU);
}

// ---- The menu tick and the menu screen ----

TEST_F(GameTest, PulseRunsDownFirstThenUpToOneHundredAndOneAndBack)
{
    // The pulse starts at 0 going down and turns round once it has left the range 0 to 100. It
    // therefore runs through -1, 0 and on to 101, then back to 100, one step per tick.
    CMenu& menu = m_game->m_menu;
    Tick();
    EXPECT_EQ(menu.m_pulse, -1);
    Tick();
    EXPECT_EQ(menu.m_pulse, 0);
    Ticks(101);
    EXPECT_EQ(menu.m_pulse, 101);
    Tick();
    EXPECT_EQ(menu.m_pulse, 100);
}

TEST_F(GameTest, MainPageLayoutAtPulseZero)
{
    // Each entry is centred on x 400 and a glyph is 32 pixels wide at scale 1. "Iniciar Juego" has
    // 13 glyphs at 0.65, half of which is 135.2, so it starts at 264.8. Its centre line is y 320
    // and half its height is 16 * 0.8 = 12.8, which gives 307.2.
    std::vector<DrawnText> texts = FrameTexts();
    const struct {
        const char* text;
        float x, y, sx, sy;
    } expected[] = {
        {"Iniciar Juego", 264.8f, 307.2f, 0.65f, 0.8f},
        {"PassWord", 323.2f, 380.4f, 0.6f, 0.6f},
        {"Opciones", 323.2f, 450.4f, 0.6f, 0.6f},
        {"Salir", 352.0f, 520.4f, 0.6f, 0.6f},
        {"FPS: 0", 20.0f, 40.0f, 0.4f, 0.4f},
    };
    ASSERT_EQ(texts.size(), 5u);
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(texts[i].text, Shown(expected[i].text));
        EXPECT_NEAR(texts[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(texts[i].y, expected[i].y, 1e-3);
        EXPECT_FLOAT_EQ(texts[i].sx, expected[i].sx);
        EXPECT_FLOAT_EQ(texts[i].sy, expected[i].sy);
    }

    // All texts in one batch of the font, then the balls over them on a black screen.
    const auto& calls = platform_testing::SpriteCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, platform_testing::SpriteCall::Begin);
    EXPECT_EQ(calls.front().batch, m_game->m_font.m_sprite);
    // Ends up as the index of the last End of the font, as later matches overwrite earlier ones.
    // Every call before it must then belong to the font.
    size_t fontEnd = 0;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == platform_testing::SpriteCall::End && calls[i].batch == m_game->m_font.m_sprite)
            fontEnd = i;
    EXPECT_EQ(DrawsOf(m_game->m_balls.m_gravityBallSprite).size() + DrawsOf(m_game->m_balls.m_linearBallSprite).size(),
              4u);
    for (size_t i = 0; i < fontEnd; ++i) EXPECT_EQ(calls[i].batch, m_game->m_font.m_sprite);

    // The highlighted entry covers x 264.8 to 535.2 and y 307.2 to 332.8, so the first rectangle
    // lies inside it. The other two lie above it and to its right, where the frame stays black.
    EXPECT_GT(LitPixels(265, 308, 535, 332), 0);
    EXPECT_EQ(LitPixels(265, 250, 535, 306), 0);
    EXPECT_EQ(LitPixels(560, 300, 790, 500), 0);
}

TEST_F(GameTest, HighlightedEntryGrowsWithThePulse)
{
    // At pulse 100 the horizontal scale has grown from 0.65 to 1.15 and the vertical one from 0.8
    // to 1.9. The text stays centred: 400 - 13 * 16 * 1.15 = 160.8.
    m_game->m_menu.m_pulse = 100;
    std::vector<DrawnText> texts = FrameTexts();
    const DrawnText* start = FindText(texts, "Iniciar Juego");
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(start->sx, 1.15f, 1e-5);
    EXPECT_NEAR(start->sy, 1.9f, 1e-5);
    EXPECT_NEAR(start->x, 160.8f, 1e-3);
}

TEST_F(GameTest, HighlightedGoShowsTheCodeInItsPlace)
{
    // SetPage highlights "GO!", so the code stands in its place at the highlighted scale: five
    // glyphs, 400 - 5 * 16 * 0.65 = 348.
    m_game->m_menu.SetPage(PAGE_PASSWORD);
    std::vector<DrawnText> texts = FrameTexts();
    EXPECT_EQ(FindText(texts, "GO!"), nullptr);
    const DrawnText* code = FindText(texts, "-----");
    ASSERT_NE(code, nullptr);
    EXPECT_NEAR(code->x, 348.0f, 1e-3);
    EXPECT_NEAR(code->y, 447.2f, 1e-3);
    const DrawnText* back = FindText(texts, "Volver");
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->x, 342.4f, 1e-3);
    EXPECT_NEAR(back->y, 520.4f, 1e-3);

    // Not highlighted, "GO!" is shown as itself.
    m_game->m_menu.MoveDown();
    texts = FrameTexts();
    const DrawnText* go = FindText(texts, "GO!");
    ASSERT_NE(go, nullptr);
    EXPECT_NEAR(go->x, 400.0f - 28.8f, 1e-3);
}

TEST_F(GameTest, FiveEntriesStandSeventyPixelsApartAboveLine530)
{
    // The lowest entry stands at 530 whatever the number of entries, and the others are stacked
    // above it: with two the top one is at 460, with five at 250.
    m_game->m_menu.SetPage(PAGE_OPTIONS);
    std::vector<DrawnText> texts = FrameTexts();
    ASSERT_EQ(texts.size(), 6u);
    const float centres[] = {250, 320, 390, 460, 530};
    for (int i = 0; i < 5; ++i) {
        // Half the height of the text. Adding it to the top edge gives the centre line, which is
        // the same for the taller highlighted entry and the others.
        float h = 16.0f * texts[size_t(i)].sy;
        EXPECT_NEAR(texts[size_t(i)].y + h, centres[i], 1e-3) << i;
    }
}

// The balls bounce off the code that is shown, which is wider than the label "GO!".
TEST_F(GameTest, BallsBounceOffTheShownCode)
{
    m_game->m_menu.SetPage(PAGE_PASSWORD);
    // World y runs upwards, so 140 is the line at screen y 460 where the code stands. A wall as
    // wide as "GO!" would begin at 400 - 3 * 16 * 0.65 = 368.8, out of reach of this ball.
    PutBallAt(336, 140);
    m_game->UpdateMenu();
    // Pushed out left of the code's box (x from 348) with one unit of clearance.
    EXPECT_FLOAT_EQ(m_game->m_balls.m_list.Get(1)->GetX(), 339.0f);

    // The unhighlighted "Volver" (x from 342.4, world y 60.4 to 79.6) is a wall as well.
    PutBallAt(331, 70);
    m_game->UpdateMenu();
    EXPECT_FLOAT_EQ(m_game->m_balls.m_list.Get(1)->GetX(), 342.4f - 9.0f);
}

TEST_F(GameTest, MenuWithoutBallsOnlyStepsThePulse)
{
    CBallList& balls = m_game->m_balls.m_list;
    while (balls.Count() > 0) balls.Remove(1);
    // Three steps from 0 go through -1 and 0 to 1, so the pulse runs as usual with an empty ball
    // list.
    Ticks(3);
    EXPECT_EQ(m_game->m_menu.m_pulse, 1);
    EXPECT_EQ(m_game->RenderMenu(), S_OK);
}

}  // namespace
}  // namespace game_test
