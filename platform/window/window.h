// A window of the game: an SDL window with the procedure of its class and the state that
// the message loop and the device look at.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/window/presenter.h"
#include "platform/win32.h"

struct HWND__ {
    SDL_Window* sdlWindow = nullptr;
    Uint32 sdlId = 0;  // never reused, so it tells a window from a later one at the same address
    WNDPROC procedure = nullptr;
    std::string className;
    bool visible = false;
    bool hidden = false;  // hidden after it was shown: a full-screen device is lost meanwhile
    bool minimised = false;
    bool needsPaint = false;  // WM_PAINT is due until BeginPaint validates the window
    bool destroying = false;
    SDL_Rect windowedPlace{};  // where the window was before a device made it full screen
    std::unique_ptr<Presenter> presenter;  // made by the first device on the window
};

namespace platform {

// Starts SDL's video and events on first use; false when SDL cannot run.
bool StartVideo();

// The window when it is open, else null.
HWND LiveWindow(HWND window);
HWND WindowFromSdlId(Uint32 id);
// The newest open window: the one a quit request or a test's window event goes to.
HWND MainWindow();
// Every open window, oldest first.
const std::vector<HWND>& OpenWindows();

// The window's presenter, made on first use; null when SDL cannot render to the window.
Presenter* WindowPresenter(HWND window);
// Full screen: SDL_WINDOW_FULLSCREEN_DESKTOP over the whole desktop. Windowed: a window of
// width x height.
bool FitWindow(HWND window, bool fullScreen, int width, int height);
// Back where and as large as it was before full screen.
void LeaveFullScreen(HWND window);

}  // namespace platform
