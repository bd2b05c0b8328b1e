// What the platform's own code asks of the test controls of platform/testing.h.
#pragma once

#include <optional>
#include <string>

#include "platform/testing.h"

namespace platform_testing::detail {

// Counts the call; gives the answer a test forced for it, if any.
std::optional<HRESULT> ForcedResult(Call call);

// Whether sprites are drawn without the shortcuts of common placements.
bool GeneralDrawing();

// Runs what OnMusicChecked was given, if anything.
void MusicChecked(const std::string& path);

bool RecordingSpriteCalls();
void RecordSpriteCall(const SpriteCall& call);

// Kept for LastCreateDeviceFlags and LastPresentParameters.
void NoteCreateDevice(DWORD flags, const D3DPRESENT_PARAMETERS& parameters);

// The fake counter, when a test set one.
bool FakeCounter(LONGLONG* frequency, LONGLONG* value);

// True when the text was captured rather than written out.
bool CaptureDebugText(const char* text);

// Keys up, focus with the game's window, no pending simulated events. Defined by the
// keyboard and window code.
void ResetInputAndWindows();

}  // namespace platform_testing::detail
