// Wide names back to the 8-bit names SDL opens files by.
#pragma once

#include <string>

#include "platform/win32.h"

// The inverse of our MultiByteToWideChar: each wide character is one byte. False for a
// character that no byte gives.
bool NarrowText(const WCHAR* wide, std::string* narrow);
