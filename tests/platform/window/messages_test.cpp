/*
 * Drives a window through the platform's message calls and checks which messages come, in what
 * order and to whom. Two records are compared: RunLoop lists what was taken from the queue, while
 * g_received lists what reached the window procedure. They differ on purpose, since WM_DESTROY is
 * sent straight to the procedure and WM_QUIT belongs to no window. The fixture makes a new window
 * for each test, and most tests first call ShowAndPaint so that no start-up paint mixes with the
 * messages they cause.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/testing.h"
#include "platform/window/window.h"
#include "platform/win32.h"
#include "tests/support/test_window.h"

namespace platform_test {
namespace {

using test_support::TestWindow;

// What the window procedure was sent, in order.
std::vector<UINT> g_received;
HDC g_paintContext;
RECT g_paintRect;

// The game's procedure: the destruction of the window posts the quit message, a paint only
// validates, the rest goes to DefWindowProcA.
LRESULT CALLBACK GameLikeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before the switch, so messages that are left to DefWindowProcA are listed as well.
    g_received.push_back(message);
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // The context and the rectangle are kept for the tests to look at after the paint is over;
        // the context is only compared with null, not drawn to.
        g_paintContext = BeginPaint(window, &paint);
        g_paintRect = paint.rcPaint;
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Takes and dispatches every waiting message as the game's loop does; gives what it took.
// A message that never stops coming ends the loop after a while.
std::vector<UINT> RunLoop()
{
    std::vector<UINT> taken;
    MSG msg{};
    while (taken.size() < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        taken.push_back(msg.message);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // The test comes after the push, so WM_QUIT is the last entry of the list. Dispatching it
        // first does no harm, as it has no window to go to.
        if (msg.message == WM_QUIT) break;
    }
    return taken;
}

class MessagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform_testing::ResetAll();
        // Emptied before the window is made. PaintIsDueUntilTheWindowIsValidated compares the
        // whole list from this point, so creating and showing the window must send the procedure
        // nothing but the paint.
        g_received.clear();
        g_paintContext = nullptr;
        m_window = std::make_unique<TestWindow>(GameLikeProcedure);
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so the tests can use the
        // window without checking it again.
        ASSERT_NE(Window(), nullptr);
    }

    HWND Window() const { return m_window ? m_window->Handle() : nullptr; }

    // Shown and painted, as the game's start-up leaves it.
    void ShowAndPaint()
    {
        ShowWindow(Window(), SW_SHOWDEFAULT);
        UpdateWindow(Window());
        RunLoop();
        // Forgets the start-up paint, so that a test can compare the whole list with just the
        // messages it caused.
        g_received.clear();
    }

    std::unique_ptr<TestWindow> m_window;
};

TEST_F(MessagesTest, PostQuitMessageGivesWmQuitWithItsCode)
{
    ShowAndPaint();
    PostQuitMessage(3);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, WPARAM(3));
    EXPECT_EQ(msg.hwnd, nullptr);

    // Blanked, so that the second look must fill it again. The first left the message waiting,
    // this one takes it, and the one after finds nothing.
    msg = MSG{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(g_received.empty());
}

TEST_F(MessagesTest, EmptyQueueAnswersFalseAtOnce)
{
    ShowAndPaint();
    // The game calls it on every pass of its loop: it must never wait for a message.
    MSG msg{};
    for (int pass = 0; pass < 1000; ++pass) ASSERT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, ClosingTheWindowGoesThroughCloseAndDestroyToQuit)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> close;
    };
    const Case cases[] = {
        {"quit request", [](HWND) { platform_testing::PushCloseRequest(); }},
        {"close button",
         [](HWND window) {
             SDL_Event event{};
             event.type = SDL_WINDOWEVENT;
             event.window.event = SDL_WINDOWEVENT_CLOSE;
             event.window.windowID = SDL_GetWindowID(window->sdlWindow);
             SDL_PushEvent(&event);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the window from SetUp. Each pass lets go of its window at the end,
        // so the next one needs a new one.
        if (!m_window) m_window = std::make_unique<TestWindow>(GameLikeProcedure);
        ShowAndPaint();
        HWND window = Window();
        c.close(window);

        // WM_CLOSE goes from the procedure to DefWindowProcA, which destroys the window. That
        // sends WM_DESTROY directly, so it is missing here, and the procedure answers it by
        // posting WM_QUIT.
        EXPECT_EQ(RunLoop(), (std::vector<UINT>{WM_CLOSE, WM_QUIT}));
        EXPECT_EQ(g_received, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
        EXPECT_FALSE(DestroyWindow(window));  // already gone
        m_window.reset();
        g_received.clear();
    }
}

TEST_F(MessagesTest, PaintIsDueUntilTheWindowIsValidated)
{
    ShowWindow(Window(), SW_SHOWDEFAULT);
    UpdateWindow(Window());
    // No message has been taken from the queue yet: UpdateWindow calls the procedure itself.
    EXPECT_EQ(g_received, (std::vector<UINT>{WM_PAINT}));
    EXPECT_NE(g_paintContext, nullptr);
    EXPECT_EQ(g_paintRect.right, 800);
    EXPECT_EQ(g_paintRect.bottom, 600);
    MSG msg{};
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    platform_testing::PushExpose();
    // Taking the message does not validate the window; only painting does.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    EXPECT_EQ(msg.hwnd, Window());
    // The same paint again, since the one before was taken but never dispatched. Dispatching this
    // one runs BeginPaint and EndPaint, which ends it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    DispatchMessageA(&msg);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    // DefWindowProcA validates too.
    platform_testing::PushExpose();
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    DefWindowProcA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, PostedMessagesComeFirstAndFiltersApply)
{
    ShowAndPaint();
    platform_testing::PushCloseRequest();
    PostQuitMessage(0);
    platform_testing::PushExpose();
    MSG msg{};
    // Only the window's own messages, and only within the range.
    ASSERT_TRUE(PeekMessageA(&msg, Window(), WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    // With the range open the close request comes before the paint. The quit message was posted
    // too, but a filter on the window passes it over.
    ASSERT_TRUE(PeekMessageA(&msg, Window(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_CLOSE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_TRUE(g_received.empty());
}

TEST_F(MessagesTest, DestroyedWindowTakesItsMessagesAlong)
{
    ShowAndPaint();
    platform_testing::PushCloseRequest();
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_EQ(msg.message, UINT(WM_CLOSE));
    HWND window = Window();
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(g_received, (std::vector<UINT>{WM_DESTROY}));
    // The waiting WM_CLOSE went with the window. Only the quit message that the procedure posted
    // on WM_DESTROY is left, as it is tied to no window.
    EXPECT_EQ(RunLoop(), (std::vector<UINT>{WM_QUIT}));

    // A message kept from before reaches nobody.
    MSG stale{window, WM_CLOSE, 0, 0, 0, {}};
    EXPECT_EQ(DispatchMessageA(&stale), 0);
    EXPECT_EQ(g_received, (std::vector<UINT>{WM_DESTROY}));
}

TEST_F(MessagesTest, ClassesAreRegisteredOnceAndStayWhileTheirWindowsAreOpen)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = TestWindow::kClassName;
    // TestWindow has already registered this name, and a second registration answers 0.
    EXPECT_EQ(RegisterClassExA(&windowClass), 0);
    windowClass.lpszClassName = "another class";
    // A new name, but a wrong structure size. The same structure is accepted once the size is put
    // right, so the size alone was the reason.
    windowClass.cbSize = 0;
    EXPECT_EQ(RegisterClassExA(&windowClass), 0);
    windowClass.cbSize = sizeof windowClass;
    EXPECT_NE(RegisterClassExA(&windowClass), 0);
    EXPECT_TRUE(UnregisterClassA("another class", nullptr));
    EXPECT_FALSE(UnregisterClassA("another class", nullptr));

    EXPECT_EQ(CreateWindowExA(0, "no such class", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    // The fixture's window still uses the class, so it cannot be removed until that window is
    // destroyed.
    EXPECT_FALSE(UnregisterClassA(TestWindow::kClassName, nullptr));
    DestroyWindow(Window());
    EXPECT_TRUE(UnregisterClassA(TestWindow::kClassName, nullptr));
}

}  // namespace
}  // namespace platform_test
