/*
 * Holds the test settings and recordings of the platform layer in one shared state. Tests write it
 * through the outer functions; the platform's own code asks the detail functions at the point of
 * each call and gets a forced result, a fake counter or a place to record. Settings last until
 * they are changed or ResetAll puts the defaults back. Nothing here locks, so threads sharing the
 * state must take turns.
 */
#include "platform/testing.h"

#include <array>
#include <utility>

#include "platform/window/test_controls.h"

namespace platform_testing {
namespace {

// Sizes the arrays indexed by Call, so GetCapabilities has to stay the last enumerator.
constexpr size_t kCallKinds = size_t(Call::GetCapabilities) + 1;

struct Forced {
    HRESULT result = S_OK;
    int times = 0;  // negative: every call
};

struct State {
    bool fakeCounter = false;
    LONGLONG frequency = 0;
    LONGLONG counter = 0;
    bool capturing = false;
    std::string debugOutput;
    std::array<Forced, kCallKinds> forced{};
    std::array<int, kCallKinds> counts{};
    DWORD createDeviceFlags = 0;
    D3DPRESENT_PARAMETERS presentParameters{};
    bool generalDrawing = false;
    bool recording = false;
    std::vector<SpriteCall> spriteCalls;
    std::function<void(const std::string&)> musicChecked;
};

State& TheState()
{
    static State state;
    return state;
}

}  // namespace

// Also zeroes the call counts and turns capturing and recording off, then clears input and queued
// events.
void ResetAll()
{
    TheState() = State{};
    detail::ResetInputAndWindows();
}

void UseFakeCounter(LONGLONG frequency, LONGLONG value)
{
    TheState().fakeCounter = true;
    TheState().frequency = frequency;
    TheState().counter = value;
}

// Changes the value only; the fake counter must be switched on by UseFakeCounter to be seen.
void SetCounter(LONGLONG value)
{
    TheState().counter = value;
}

void AdvanceCounter(LONGLONG counts)
{
    TheState().counter += counts;
}

void UseRealCounter()
{
    TheState().fakeCounter = false;
}

void CaptureDebugOutput()
{
    TheState().capturing = true;
}

// A reference to the live text: later captures, clearing or ResetAll change what it shows.
const std::string& CapturedDebugOutput()
{
    return TheState().debugOutput;
}

void ClearDebugOutput()
{
    TheState().debugOutput.clear();
}

// Replaces an earlier setting for the same call. With times 2 the next two calls get the result
// and the third runs normally; 0 forces nothing.
void ForceResult(Call call, HRESULT result, int times)
{
    TheState().forced[size_t(call)] = Forced{result, times};
}

void ClearForcedResults()
{
    TheState().forced = {};
}

int CallCount(Call call)
{
    return TheState().counts[size_t(call)];
}

DWORD LastCreateDeviceFlags()
{
    return TheState().createDeviceFlags;
}

D3DPRESENT_PARAMETERS LastPresentParameters()
{
    return TheState().presentParameters;
}

void DrawTheGeneralWay(bool general)
{
    TheState().generalDrawing = general;
}

void OnMusicChecked(std::function<void(const std::string&)> call)
{
    TheState().musicChecked = std::move(call);
}

void RecordSpriteCalls()
{
    TheState().recording = true;
}

const std::vector<SpriteCall>& SpriteCalls()
{
    return TheState().spriteCalls;
}

void ClearSpriteCalls()
{
    TheState().spriteCalls.clear();
}

namespace detail {

std::optional<HRESULT> ForcedResult(Call call)
{
    State& state = TheState();
    // Counted before the forced result is looked up, so forced calls count too.
    ++state.counts[size_t(call)];
    Forced& forced = state.forced[size_t(call)];
    if (forced.times == 0) return std::nullopt;
    // A negative count is left alone and so never runs out.
    if (forced.times > 0) --forced.times;
    return forced.result;
}

void NoteCreateDevice(DWORD flags, const D3DPRESENT_PARAMETERS& parameters)
{
    TheState().createDeviceFlags = flags;
    TheState().presentParameters = parameters;
}

bool GeneralDrawing()
{
    return TheState().generalDrawing;
}

void MusicChecked(const std::string& path)
{
    if (TheState().musicChecked) TheState().musicChecked(path);
}

bool RecordingSpriteCalls()
{
    return TheState().recording;
}

void RecordSpriteCall(const SpriteCall& call)
{
    TheState().spriteCalls.push_back(call);
}

// Either pointer may be null; without a fake counter neither is written.
bool FakeCounter(LONGLONG* frequency, LONGLONG* value)
{
    const State& state = TheState();
    if (!state.fakeCounter) return false;
    if (frequency) *frequency = state.frequency;
    if (value) *value = state.counter;
    return true;
}

bool CaptureDebugText(const char* text)
{
    State& state = TheState();
    if (!state.capturing) return false;
    state.debugOutput += text;
    return true;
}

}  // namespace detail
}  // namespace platform_testing
