// SDL's scan codes (USB usage codes, by key position) to DirectInput's (set 1).
#pragma once

#include <SDL.h>

#include "platform/win32.h"

namespace platform {

// 0 for a key that has no DirectInput code.
BYTE DikFromScancode(SDL_Scancode scancode);

}  // namespace platform
