// Controls for tests: a fake performance counter, captured debugger output, keys and
// focus set by hand, chosen answers for device and input calls, and a recorder of sprite
// batch calls. The game never includes this header; without these controls every call
// takes its real path.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/d3d9.h"
#include "platform/d3dx9.h"
#include "platform/dinput.h"

namespace platform_testing {

// Everything back to the real paths: real counter, output to standard error, no forced
// answers, no recording, every key up, the focus with the game's window, counts at zero.
void ResetAll();

// ---- Performance counter ----

// From now on QueryPerformanceFrequency and QueryPerformanceCounter answer these values
// (either may be 0, which the calls report as they would a missing counter).
void UseFakeCounter(LONGLONG frequency, LONGLONG value);
void SetCounter(LONGLONG value);
void AdvanceCounter(LONGLONG counts);
void UseRealCounter();

// ---- Debugger output ----

// While captured, OutputDebugStringA appends its text here instead of writing it out.
void CaptureDebugOutput();
const std::string& CapturedDebugOutput();
void ClearDebugOutput();

// ---- Keyboard and focus ----

// Acts as the SDL key event of that scan code would.
void SetKey(BYTE dik, bool down);
// Another window takes the input focus: every key is released and the keyboard reports
// lost input; Acquire fails until GiveFocus.
void TakeFocus();
void GiveFocus();

// ---- Window events (pushed as real SDL events, handled by PeekMessageA) ----

void PushCloseRequest();  // the user closes the window (also SIGINT, SIGTERM)
void PushExpose();        // the window needs repainting
void PushMinimise();      // a full-screen device is lost while minimised
void PushRestore();       // shown again: the device can be reset

// ---- Chosen answers ----

enum class Call {
    Direct3DCreate9,
    GetAdapterDisplayMode,
    CheckDeviceMultiSampleType,
    CreateDevice,
    TestCooperativeLevel,
    Reset,
    GetBackBuffer,
    Clear,
    BeginScene,
    EndScene,
    Present,
    CreateTexture,  // D3DXCreateTextureFromFileExA
    CreateSprite,   // D3DXCreateSprite
    DirectInput8Create,
    CreateInputDevice,
    SetDataFormat,
    SetCooperativeLevel,
    Acquire,
    GetDeviceState,
    GetCapabilities,
};

// The next `times` calls (every call while times is negative) answer `result` without
// doing their work. A forced Direct3DCreate9 answers null.
void ForceResult(Call call, HRESULT result, int times = -1);
void ClearForcedResults();
// How many times the call was made since ResetAll, forced or not.
int CallCount(Call call);

// What the last IDirect3D9::CreateDevice was given.
DWORD LastCreateDeviceFlags();
D3DPRESENT_PARAMETERS LastPresentParameters();

// ---- Sprite drawing ----

// While set, every sprite is drawn the general way, without the shortcuts taken for
// common placements, so that tests can compare the two.
void DrawTheGeneralWay(bool general);

// ---- Music files ----

// Called with the file's name each time a music file has been read and checked, before the
// mixer decodes it; a test may change the file there. Empty: nothing is called.
void OnMusicChecked(std::function<void(const std::string&)> call);

// ---- Sprite batch recorder ----

struct SpriteCall {
    enum Kind { Begin, Draw, End } kind;
    ID3DXSprite* batch;
    // The rest is filled for draws only.
    IDirect3DTexture9* texture;
    bool hasSourceRect;
    RECT sourceRect;
    D3DXVECTOR2 scaling;
    D3DXVECTOR2 rotationCentre;
    FLOAT rotation;
    D3DXVECTOR2 translation;
    D3DCOLOR color;
    HRESULT result;
};

// While recording, every Begin, Draw and End of every batch is appended here; the calls
// still draw.
void RecordSpriteCalls();
const std::vector<SpriteCall>& SpriteCalls();
void ClearSpriteCalls();

}  // namespace platform_testing
