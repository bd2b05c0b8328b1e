// Window classes and windows on SDL, and the painting and default handling of messages.
#include "platform/window/window.h"

#include <strings.h>

#include <algorithm>

#include "platform/window/input_state.h"
#include "platform/window/messages.h"

// Stand-in handles: the game only stores them in its window class.
struct HICON__ {
};
struct HCURSOR__ {
};
struct HBRUSH__ {
};
struct HDC__ {
};

namespace {

struct WindowClass {
    std::string name;
    WNDPROC procedure;
    ATOM atom;
};

// Neither list is ever destroyed: the game's objects are released at process exit, after
// every static of ours may have gone, and may still ask for their window.
std::vector<WindowClass>& Classes()
{
    static auto* classes = new std::vector<WindowClass>;
    return *classes;
}

std::vector<HWND>& Windows()
{
    static auto* windows = new std::vector<HWND>;
    return *windows;
}

// Class names are compared without regard to case, as Windows does.
WindowClass* FindClass(LPCSTR name)
{
    if (!name) return nullptr;
    for (WindowClass& windowClass : Classes())
        if (strcasecmp(windowClass.name.c_str(), name) == 0) return &windowClass;
    return nullptr;
}

HICON__ g_icon;
HCURSOR__ g_cursor;
HBRUSH__ g_stockBrushes[BLACK_BRUSH + 1];
HDC__ g_paintContext;

}  // namespace

namespace platform {

bool StartVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Closing a window is a WM_CLOSE of its own; SDL's quit event then comes only from
    // signals (SIGINT, SIGTERM).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

HWND LiveWindow(HWND window)
{
    if (!window) return nullptr;
    const std::vector<HWND>& windows = Windows();
    return std::find(windows.begin(), windows.end(), window) != windows.end() ? window : nullptr;
}

HWND WindowFromSdlId(Uint32 id)
{
    for (HWND window : Windows())
        if (window->sdlId == id) return window;
    return nullptr;
}

HWND MainWindow()
{
    return Windows().empty() ? nullptr : Windows().back();
}

const std::vector<HWND>& OpenWindows()
{
    return Windows();
}

Presenter* WindowPresenter(HWND window)
{
    if (!window) return nullptr;
    if (!window->presenter) window->presenter = Presenter::Create(window->sdlWindow);
    return window->presenter.get();
}

bool FitWindow(HWND window, bool fullScreen, int width, int height)
{
    SDL_Window* sdlWindow = window->sdlWindow;
    if (!fullScreen) {
        LeaveFullScreen(window);
        SDL_SetWindowSize(sdlWindow, width, height);
        return true;
    }
    if (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) return true;
    // The window covers the desktop by itself first: on an X server without a window
    // manager the full-screen request alone changes nothing on screen.
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdlWindow), &desktop) != 0) return false;
    SDL_Rect& place = window->windowedPlace;
    SDL_GetWindowPosition(sdlWindow, &place.x, &place.y);
    SDL_GetWindowSize(sdlWindow, &place.w, &place.h);
    SDL_SetWindowPosition(sdlWindow, desktop.x, desktop.y);
    SDL_SetWindowSize(sdlWindow, desktop.w, desktop.h);
    return SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void LeaveFullScreen(HWND window)
{
    SDL_Window* sdlWindow = window->sdlWindow;
    if (!(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN)) return;
    SDL_SetWindowFullscreen(sdlWindow, 0);
    const SDL_Rect& place = window->windowedPlace;
    SDL_SetWindowPosition(sdlWindow, place.x, place.y);
    SDL_SetWindowSize(sdlWindow, place.w, place.h);
}

}  // namespace platform

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass)
{
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXA) || !windowClass->lpfnWndProc ||
        !windowClass->lpszClassName || FindClass(windowClass->lpszClassName))
        return 0;
    static ATOM nextAtom = 0xC000;
    Classes().push_back(WindowClass{windowClass->lpszClassName, windowClass->lpfnWndProc, nextAtom});
    return nextAtom++;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    WindowClass* windowClass = FindClass(className);
    if (!windowClass) return FALSE;
    // A class stays while windows of it are open.
    for (HWND window : Windows())
        if (strcasecmp(window->className.c_str(), windowClass->name.c_str()) == 0) return FALSE;
    Classes().erase(Classes().begin() + (windowClass - Classes().data()));
    return TRUE;
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int x, int y, int width, int height, HWND,
                     HMENU, HINSTANCE, LPVOID)
{
    const WindowClass* windowClass = FindClass(className);
    if (!windowClass || !platform::StartVideo()) return nullptr;
    // Hidden until ShowWindow, as a window without WS_VISIBLE is.
    SDL_Window* sdlWindow = SDL_CreateWindow(windowName ? windowName : "", x, y, std::max(width, 1),
                                             std::max(height, 1), SDL_WINDOW_HIDDEN);
    if (!sdlWindow) return nullptr;
    HWND window = new HWND__;
    window->sdlWindow = sdlWindow;
    window->sdlId = SDL_GetWindowID(sdlWindow);
    window->procedure = windowClass->procedure;
    window->className = windowClass->name;
    Windows().push_back(window);
    return window;
}

BOOL DestroyWindow(HWND window)
{
    window = platform::LiveWindow(window);
    if (!window || window->destroying) return FALSE;
    window->destroying = true;
    window->procedure(window, WM_DESTROY, 0, 0);
    platform::DropMessagesFor(window);
    std::vector<HWND>& windows = Windows();
    windows.erase(std::find(windows.begin(), windows.end(), window));
    window->presenter.reset();
    SDL_DestroyWindow(window->sdlWindow);
    delete window;
    return TRUE;
}

BOOL ShowWindow(HWND window, int showCommand)
{
    window = platform::LiveWindow(window);
    if (!window) return FALSE;
    BOOL wasVisible = window->visible;
    switch (showCommand) {
    case SW_HIDE:
        SDL_HideWindow(window->sdlWindow);
        window->visible = false;
        window->hidden = true;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        SDL_ShowWindow(window->sdlWindow);
        SDL_MinimizeWindow(window->sdlWindow);
        window->visible = true;
        window->hidden = false;
        window->minimised = true;
        break;
    default:
        SDL_ShowWindow(window->sdlWindow);
        if (window->minimised) SDL_RestoreWindow(window->sdlWindow);
        // Raised and asking for the focus. A window manager may hand the focus over a little
        // later (SDL's dummy driver never does), so the window is the foreground from now on
        // until another window takes the focus.
        SDL_RaiseWindow(window->sdlWindow);
        SDL_SetWindowInputFocus(window->sdlWindow);
        window->visible = true;
        window->hidden = false;
        window->minimised = false;
        window->needsPaint = true;
        platform::GainFocus();
        break;
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND window)
{
    window = platform::LiveWindow(window);
    if (!window) return FALSE;
    if (window->needsPaint) window->procedure(window, WM_PAINT, 0, 0);
    return TRUE;
}

HICON LoadIconA(HINSTANCE, LPCSTR)
{
    return &g_icon;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR)
{
    return &g_cursor;
}

HGDIOBJ GetStockObject(int object)
{
    if (object < WHITE_BRUSH || object > BLACK_BRUSH) return nullptr;
    return &g_stockBrushes[object];
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return 0;
    }
}

// Validates the window; nothing is ever drawn through the context.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    window = platform::LiveWindow(window);
    if (!window || !paint) return nullptr;
    window->needsPaint = false;
    int width = 0, height = 0;
    SDL_GetWindowSize(window->sdlWindow, &width, &height);
    *paint = PAINTSTRUCT{};
    paint->hdc = &g_paintContext;
    paint->rcPaint = RECT{0, 0, width, height};
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    return paint != nullptr;
}
