// What the keyboard and mouse devices read: the keys down, the mouse's motion and buttons,
// and whether the game's windows have the focus. Fed by SDL events and by the tests.
#pragma once

#include "platform/dinput.h"

namespace platform {

// 256 bytes indexed by scan code; 0x80 for a key that is down.
const BYTE* KeyStates();
void SetKeyState(BYTE dik, bool down);

// Another window took the focus: every key and button is released and foreground devices
// lose their acquisition.
void LoseFocus();
void GainFocus();
bool FocusElsewhere();
// Counts the losses, so that a device can tell whether one came since it was acquired.
unsigned FocusLosses();

void AddMouseMotion(int dx, int dy, int dz);
// button 0 to 7; others are ignored.
void SetMouseButton(int button, bool down);
// The motion since the last call, and the buttons down.
DIMOUSESTATE2 TakeMouseState();

// Keys and buttons up, no motion, the focus with the game's windows.
void ResetInput();

}  // namespace platform
