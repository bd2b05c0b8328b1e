// Takes every SDL event that waits, without waiting for more: window events become
// messages and window state, key, mouse and focus events feed the input state.
#pragma once

namespace platform {

// Both PeekMessageA and the input devices' state reads call it, so no event is lost.
void PumpEvents();

}  // namespace platform
