/*
 * Opens the game's window and drives the game from it on a single thread. Control runs from
 * WinMain through RunShell to OpenGameWindow, then the game's Init, then RunMessageLoop, which
 * alternates between window messages and frames. WndProc closes the circle: destroying the window
 * posts the quit message that ends the loop.
 */
#include "app/win_main.h"

#include <cstring>

#include "game/game.h"

HINSTANCE g_hInstance;
HWND g_hWnd;

namespace {

// Also the name of the window class.
const char kTitle[] = "Zelk Alfa: Build 0414";

}  // namespace

LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_PAINT: {
        // The picture comes from the device; this only validates the window.
        PAINTSTRUCT paint;
        // Without this pair the window would stay invalid and WM_PAINT would keep coming back,
        // leaving the loop few or no idle passes for frames.
        BeginPaint(hWnd, &paint);
        EndPaint(hWnd, &paint);
        return 0;
    }
    default:
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

HWND OpenGameWindow(HINSTANCE hInstance, int showCommand)
{
    WNDCLASSEXA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = WndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = hInstance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kTitle;
    windowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    // Set before the window is created, since the call below reads it.
    g_hInstance = hInstance;

    RegisterClassExA(&windowClass);
    g_hWnd = CreateWindowExA(0, kTitle, kTitle, WS_OVERLAPPEDWINDOW, 10, 10, 800, 600, nullptr, nullptr,
                             g_hInstance, nullptr);
    ShowWindow(g_hWnd, showCommand);
    UpdateWindow(g_hWnd);
    return g_hWnd;
}

void RunMessageLoop(CGame& game)
{
    MSG msg;
    // The loop tests msg.message before any message has been fetched, so it must not start out
    // indeterminate.
    memset(&msg, 0, sizeof msg);
    // The pass that takes the quit message still dispatches it; the next test ends the loop.
    while (msg.message != WM_QUIT) {
        // Does not wait on an empty queue. With three messages waiting, three passes handle them
        // before the next frame runs.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            game.RunFrame();
        }
    }
}

int RunShell(CGame& game, HINSTANCE hInstance, int showCommand)
{
    OpenGameWindow(hInstance, showCommand);
    // Must follow OpenGameWindow, which fills both globals passed here.
    if (FAILED(game.Init(g_hWnd, g_hInstance))) {
        UnregisterClassA(kTitle, g_hInstance);
        return -1;
    }
    RunMessageLoop(game);
    UnregisterClassA(kTitle, g_hInstance);
    return 0;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    return RunShell(g_game, hInstance, nCmdShow);
}
