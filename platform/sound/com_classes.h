// The classes CoCreateInstance can make. Each gives a new object with one reference, or a
// failure and null.
#pragma once

#include "platform/win32.h"

HRESULT CreateDirectMusicPerformance(IUnknown** object);
HRESULT CreateDirectMusicLoader(IUnknown** object);
// Opens the audio output, and fails when it cannot.
HRESULT CreateFilterGraph(IUnknown** object);
