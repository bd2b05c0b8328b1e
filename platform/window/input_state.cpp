/*
 * One shared InputState holds it all: the event pump writes to it and the devices read from it.
 * Keys and buttons are levels that stay until changed, while mouse motion is a sum that
 * TakeMouseState empties.
 */
#include "platform/window/input_state.h"

#include <cstring>

namespace {

constexpr BYTE kDown = 0x80;

struct InputState {
    BYTE keys[256] = {};
    DIMOUSESTATE2 mouse = {};
    bool focusElsewhere = false;
    unsigned focusLosses = 0;
};

InputState& State()
{
    static InputState state;
    return state;
}

}  // namespace

namespace platform {

const BYTE* KeyStates()
{
    return State().keys;
}

void SetKeyState(BYTE dik, bool down)
{
    State().keys[dik] = down ? kDown : 0;
}

void LoseFocus()
{
    InputState& state = State();
    memset(state.keys, 0, sizeof state.keys);
    state.mouse = DIMOUSESTATE2{};
    state.focusElsewhere = true;
    // Counted, since the focus may be back before a device looks, when the flag alone would show
    // nothing.
    ++state.focusLosses;
}

void GainFocus()
{
    State().focusElsewhere = false;
}

bool FocusElsewhere()
{
    return State().focusElsewhere;
}

unsigned FocusLosses()
{
    return State().focusLosses;
}

void AddMouseMotion(int dx, int dy, int dz)
{
    DIMOUSESTATE2& mouse = State().mouse;
    mouse.lX += dx;
    mouse.lY += dy;
    mouse.lZ += dz;
}

void SetMouseButton(int button, bool down)
{
    if (button < 0 || button >= 8) return;
    State().mouse.rgbButtons[button] = down ? kDown : 0;
}

DIMOUSESTATE2 TakeMouseState()
{
    DIMOUSESTATE2& mouse = State().mouse;
    DIMOUSESTATE2 taken = mouse;
    mouse.lX = mouse.lY = mouse.lZ = 0;
    return taken;
}

void ResetInput()
{
    // The count is kept, so that a number noted before the reset cannot come round again with a
    // later loss.
    unsigned losses = State().focusLosses;
    State() = InputState{};
    State().focusLosses = losses;
}

}  // namespace platform
