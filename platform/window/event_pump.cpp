/*
 * Moves what SDL has queued into the program's own state. PumpEvents takes the events one by one
 * in order; HandleEvent sends key, button, motion and wheel events to the input state, and
 * HandleWindowEvent turns window events into flags on the window, a posted WM_CLOSE or a change of
 * focus.
 */
#include "platform/window/event_pump.h"

#include <SDL.h>

#include "platform/window/input_state.h"
#include "platform/window/keymap.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

constexpr int kWheelStep = 120;  // one notch of the wheel, as DirectInput counts it

void HandleWindowEvent(const SDL_WindowEvent& event)
{
    HWND window = platform::WindowFromSdlId(event.windowID);
    if (!window) return;  // a window destroyed meanwhile
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        // Only posted: nothing is closed here, and the window procedure gets the message once it
        // is dispatched.
        platform::PostWindowMessage(window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // A flag, not a message: PeekMessageA makes WM_PAINT from it while it is set, so many
        // exposures leave one mark.
        window->needsPaint = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
        window->visible = true;
        window->hidden = false;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        window->visible = false;
        window->hidden = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        window->minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        window->minimised = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        platform::GainFocus();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        platform::LoseFocus();
        break;
    default:
        break;
    }
}

// DirectInput's buttons: left, right, middle, then the extra ones.
int MouseButton(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    // SetMouseButton ignores -1, so a button without a place here does nothing.
    default: return -1;
    }
}

void HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        // A signal or the desktop asks the program to end: the main window is asked to close.
        if (HWND window = platform::MainWindow()) platform::PostWindowMessage(window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Repeats are skipped: a held key stays down from its first event until its release or a
        // loss of focus.
        if (event.key.repeat) break;
        if (BYTE dik = platform::DikFromScancode(event.key.keysym.scancode))
            platform::SetKeyState(dik, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        platform::AddMouseMotion(event.motion.xrel, event.motion.yrel, 0);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its steps negated, so they are turned back: a y of -1 becomes
        // one notch, added as 120.
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        platform::AddMouseMotion(0, 0, notches * kWheelStep);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        platform::SetMouseButton(MouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    default:
        break;
    }
}

}  // namespace

namespace platform {

void PumpEvents()
{
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;  // no window yet: nothing can have happened
    // Gathers once; SDL_PeepEvents then only takes from the queue and gathers nothing more, so the
    // loop ends when the queue is empty.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(event);
}

}  // namespace platform
