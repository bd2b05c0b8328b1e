// The thread's queue of posted messages.
#pragma once

#include "platform/win32.h"

namespace platform {

void PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A destroyed window's messages go with it.
void DropMessagesFor(HWND window);
void ClearMessages();

}  // namespace platform
