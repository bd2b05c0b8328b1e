// The shell: the game's window, start-up from it, and the message loop.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/win_main.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

// Serves as the name of the window class too, which is why the tests unregister the class by it.
const char kTitle[] = "Zelk Alfa: Build 0414";

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform_testing::ResetAll();
        platform_testing::CaptureDebugOutput();
        // The count starts at one full second and not at 0, because the fake counter answers a
        // reading of 0 as a failure.
        platform_testing::UseFakeCounter(kFrequency, kFrequency);
        m_oldFolder = std::filesystem::current_path().string();
        // Images are opened by bare file name, so the working directory decides which set of them
        // is found.
        ASSERT_EQ(chdir(ZELK_DATA_DIR), 0);
        m_game = std::make_unique<CGame>();
    }

    void TearDown() override
    {
        // The order matters: the game goes before the window it was started with, and the window
        // before its class, since a class cannot be unregistered while a window of it is open.
        m_game.reset();
        if (g_hWnd) DestroyWindow(g_hWnd);
        g_hWnd = nullptr;
        UnregisterClassA(kTitle, nullptr);
        platform_testing::ResetAll();
        EXPECT_EQ(chdir(m_oldFolder.c_str()), 0);
    }

    // A destroyed window takes no further calls.
    bool IsOpen() { return UpdateWindow(g_hWnd) != FALSE; }

    std::unique_ptr<CGame> m_game;
    std::string m_oldFolder;
};

TEST_F(ShellTest, GameWindowIsOfTheClassNamedByTheTitle)
{
    // Any address that is not null will do as the handle; it is only compared with g_hInstance and
    // passed back when unregistering.
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&m_oldFolder);
    HWND window = OpenGameWindow(instance, SW_SHOW);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(g_hWnd, window);
    EXPECT_EQ(g_hInstance, instance);
    // The class stays while its window is open.
    EXPECT_FALSE(UnregisterClassA(kTitle, instance));
    DestroyWindow(window);
    // Cleared by hand so that TearDown does not destroy the same window a second time.
    g_hWnd = nullptr;
    EXPECT_TRUE(UnregisterClassA(kTitle, instance));
}

TEST_F(ShellTest, WindowProcedurePaintsNothingAndQuitsWhenDestroyed)
{
    OpenGameWindow(nullptr, SW_SHOW);
    EXPECT_EQ(WndProc(g_hWnd, WM_PAINT, 0, 0), 0);
    MSG msg{};
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The message is handed straight to the procedure, so the quit message is posted while the
    // real window stays open.
    EXPECT_EQ(WndProc(g_hWnd, WM_DESTROY, 0, 0), 0);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_TRUE(IsOpen());
}

TEST_F(ShellTest, ClosingTheWindowEndsTheLoop)
{
    OpenGameWindow(nullptr, SW_SHOW);
    ASSERT_EQ(m_game->Init(g_hWnd, nullptr), S_OK);
    // Queued before the loop starts, because RunMessageLoop returns only once something inside it
    // ends it.
    platform_testing::PushCloseRequest();
    RunMessageLoop(*m_game);
    EXPECT_FALSE(IsOpen());
    g_hWnd = nullptr;
    EXPECT_TRUE(UnregisterClassA(kTitle, nullptr));
}

TEST_F(ShellTest, SalirEndsTheLoopWithTheWindowStillOpen)
{
    OpenGameWindow(nullptr, SW_SHOW);
    ASSERT_EQ(m_game->Init(g_hWnd, nullptr), S_OK);
    // The menu has four entries and starts on the first, so three steps down reach the last one,
    // which the held Return key then picks.
    for (int i = 0; i < 3; ++i) m_game->m_menu.MoveDown();
    platform_testing::SetKey(DIK_RETURN, true);
    RunMessageLoop(*m_game);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(m_game->m_state, GS_MENU);
}

// The pass that takes the quit message dispatches it and the loop ends without a frame.
TEST_F(ShellTest, ShellReturnsZeroAfterTheLoop)
{
    PostQuitMessage(0);
    platform_testing::RecordSpriteCalls();
    EXPECT_EQ(RunShell(*m_game, nullptr, SW_SHOW), 0);
    EXPECT_EQ(m_game->m_state, GS_MENU);
    EXPECT_TRUE(platform_testing::SpriteCalls().empty());
    EXPECT_EQ(m_game->m_timer.GetFps(), 0);
}

TEST_F(ShellTest, FailedStartUpReturnsMinusOne)
{
    ArtCopy art({"font2.bmp"});
    ASSERT_EQ(chdir(art.Path().c_str()), 0);
    EXPECT_EQ(RunShell(*m_game, nullptr, SW_SHOW), -1);
    // The window was opened and stays with the process.
    ASSERT_NE(g_hWnd, nullptr);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(platform_testing::CapturedDebugOutput(),
              "Could not create a texture surface from the following file:\nfont2.bmp\n");
    // The local art is destroyed before TearDown runs, so the game is released and the folder left
    // while the copy still exists.
    m_game.reset();
    ASSERT_EQ(chdir(ZELK_DATA_DIR), 0);
}

}  // namespace
}  // namespace game_test
