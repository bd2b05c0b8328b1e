// The test controls of the keyboard, the focus and the window events. Window events are
// pushed as SDL events, so PeekMessageA handles them on the real path.
#include <SDL.h>

#include "platform/window/input_state.h"
#include "platform/window/messages.h"
#include "platform/window/test_controls.h"
#include "platform/window/window.h"

namespace {

void PushWindowEvent(SDL_WindowEventID which)
{
    HWND window = platform::MainWindow();
    if (!window) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.timestamp = SDL_GetTicks();
    event.window.windowID = window->sdlId;
    event.window.event = Uint8(which);
    SDL_PushEvent(&event);
}

}  // namespace

namespace platform_testing {

void SetKey(BYTE dik, bool down)
{
    platform::SetKeyState(dik, down);
}

void TakeFocus()
{
    platform::LoseFocus();
}

void GiveFocus()
{
    platform::GainFocus();
}

void PushCloseRequest()
{
    if (!platform::MainWindow()) return;
    SDL_Event event{};
    event.type = SDL_QUIT;
    event.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

void PushExpose()
{
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
}

void PushMinimise()
{
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
}

void PushRestore()
{
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
}

namespace detail {

void ResetInputAndWindows()
{
    platform::ResetInput();
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    platform::ClearMessages();
}

}  // namespace detail
}  // namespace platform_testing
