/*
 * Feeds simulated keys, mouse input and focus changes to the DirectInput layer and checks what it
 * reports. Events enter through SDL's queue or the platform_testing controls and come back through
 * GetDeviceState, as one byte per key code or as a mouse state. A device must have a data format
 * and be acquired before a read succeeds, and a foreground device also needs the window to hold
 * the focus. That focus is shared state, so tests that take it away must give it back before they
 * acquire again. The keymap test stands apart: it calls the scancode conversion directly, with no
 * window or device.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>

#include "platform/dinput.h"
#include "platform/window/keymap.h"
#include "platform/testing.h"
#include "platform/window/window.h"
#include "tests/support/test_window.h"

namespace platform_test {
namespace {

using test_support::TestWindow;

using platform_testing::Call;
using platform_testing::CallCount;
using platform_testing::ForceResult;

using Keys = std::array<BYTE, 256>;

// Counts every nonzero byte, not only 0x80, so a stray value shows up as a pressed key. A buffer
// still full of Read's 0xFF gives 256.
int KeysDown(const Keys& keys)
{
    return int(std::count_if(keys.begin(), keys.end(), [](BYTE b) { return b != 0; }));
}

// Only queues the event; the change shows at a later device read. The keycode stays zero, so the
// scancode alone identifies the key.
void PushKey(SDL_Scancode scancode, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

// Dereferences the handle, so the window must still exist. The window ID ties the event to that
// window.
void PushWindowEvent(HWND window, SDL_WindowEventID which)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // SDL keeps the kind of window event in a single byte, hence the cast.
    event.window.event = Uint8(which);
    event.window.windowID = SDL_GetWindowID(window->sdlWindow);
    SDL_PushEvent(&event);
}

// Owns the window, the DirectInput object and at most one keyboard. A test that creates a further
// device must release it itself.
class InputTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform_testing::ResetAll();
        m_window = std::make_unique<TestWindow>();
        // A failed ASSERT here skips the test body but still runs TearDown, which therefore has to
        // cope with members that were never set.
        ASSERT_NE(Window(), nullptr);
        // Showing the window gives it the focus, without which a foreground device can't be
        // acquired.
        ShowWindow(Window(), SW_SHOWDEFAULT);
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                     reinterpret_cast<void**>(&m_input), nullptr),
                  S_OK);
        ASSERT_NE(m_input, nullptr);
    }

    // Releases the device before the object that created it, and both before the window whose
    // handle the device was given. The null checks cover a failed setup and tests that make no
    // keyboard.
    void TearDown() override
    {
        if (m_keyboard) m_keyboard->Release();
        if (m_input) m_input->Release();
        m_window.reset();
    }

    HWND Window() const { return m_window->Handle(); }

    // The game's keyboard: shared, in the foreground, acquired.
    void CreateKeyboard()
    {
        ASSERT_EQ(m_input->CreateDevice(GUID_SysKeyboard, &m_keyboard, nullptr), S_OK);
        // The format has to come before Acquire: without one Acquire answers DIERR_INVALIDPARAM,
        // and once the device is acquired a format is refused with DIERR_ACQUIRED.
        ASSERT_EQ(m_keyboard->SetDataFormat(&c_dfDIKeyboard), S_OK);
        ASSERT_EQ(m_keyboard->SetCooperativeLevel(Window(), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), S_OK);
        ASSERT_EQ(m_keyboard->Acquire(), S_OK);
    }

    // Every byte set first, so a read that writes nothing shows.
    HRESULT Read(Keys& keys)
    {
        keys.fill(0xFF);
        // Passes the result on unchecked, because many tests expect a failure here. m_keyboard
        // must already exist.
        return m_keyboard->GetDeviceState(DWORD(keys.size()), keys.data());
    }

    std::unique_ptr<TestWindow> m_window;
    IDirectInput8A* m_input = nullptr;
    IDirectInputDevice8A* m_keyboard = nullptr;
};

TEST_F(InputTest, GameKeysReadAtTheirScanCodes)
{
    struct Case {
        SDL_Scancode sdl;
        BYTE dik;
    };
    const Case cases[] = {
        {SDL_SCANCODE_UP, DIK_UP},         {SDL_SCANCODE_DOWN, DIK_DOWN},   {SDL_SCANCODE_LEFT, DIK_LEFT},
        {SDL_SCANCODE_RIGHT, DIK_RIGHT},   {SDL_SCANCODE_SPACE, DIK_SPACE}, {SDL_SCANCODE_RETURN, DIK_RETURN},
        {SDL_SCANCODE_W, DIK_W},           {SDL_SCANCODE_S, DIK_S},         {SDL_SCANCODE_D, DIK_D},
        {SDL_SCANCODE_A, DIK_A},           {SDL_SCANCODE_Q, DIK_Q},         {SDL_SCANCODE_E, DIK_E},
        {SDL_SCANCODE_ESCAPE, DIK_ESCAPE}, {SDL_SCANCODE_I, DIK_I},         {SDL_SCANCODE_1, DIK_1},
        {SDL_SCANCODE_2, DIK_2},           {SDL_SCANCODE_3, DIK_3},         {SDL_SCANCODE_4, DIK_4},
        {SDL_SCANCODE_5, DIK_5},           {SDL_SCANCODE_6, DIK_6},         {SDL_SCANCODE_7, DIK_7},
        {SDL_SCANCODE_8, DIK_8},           {SDL_SCANCODE_9, DIK_9},         {SDL_SCANCODE_0, DIK_0},
    };
    CreateKeyboard();
    Keys keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.sdl));
        PushKey(c.sdl, true);
        ASSERT_EQ(Read(keys), S_OK);
        EXPECT_EQ(keys[c.dik], 0x80);
        // Exactly one key down shows both that no neighbouring code was set and that the previous
        // key's release arrived.
        EXPECT_EQ(KeysDown(keys), 1);
        PushKey(c.sdl, false);
        ASSERT_EQ(Read(keys), S_OK);
        // Zero is possible only if the read wrote all 256 bytes, since Read set each of them to
        // 0xFF beforehand.
        EXPECT_EQ(KeysDown(keys), 0);
    }
}

TEST(KeymapTest, EveryKeyOfAPcKeyboardHasACodeOfItsOwn)
{
    // Both ends belong to the range. The order is SDL's own numbering, where 0 follows 9, so A to
    // 0 takes in all letters and digits.
    struct Range {
        SDL_Scancode first;
        SDL_Scancode last;
    };
    // Letters and digits, the rest of the main block, function keys, navigation, keypad,
    // modifiers. (Within the main block the ISO key beside Return shares the backslash's code.)
    const Range ranges[] = {
        {SDL_SCANCODE_A, SDL_SCANCODE_0},
        {SDL_SCANCODE_RETURN, SDL_SCANCODE_BACKSLASH},
        {SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_F12},
        {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_UP},
        {SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_KP_PERIOD},
        {SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_APPLICATION},
        {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RGUI},
    };
    // Kept across all ranges, so a code repeated in two different ranges fails as well. The ranges
    // cover scancodes 4 to 49, 51 to 101 and 224 to 231, so 105 different codes are expected; 50
    // is the ISO key, checked separately below.
    std::set<BYTE> seen;
    for (const Range& range : ranges) {
        // Counts with an int because an unscoped enum has no ++ in C++.
        for (int sdl = range.first; sdl <= range.last; ++sdl) {
            SCOPED_TRACE(SDL_GetScancodeName(SDL_Scancode(sdl)));
            BYTE dik = platform::DikFromScancode(SDL_Scancode(sdl));
            EXPECT_NE(dik, 0);
            // insert reports false in second when the code is already in the set. The cast prints
            // the code as a number rather than a character.
            EXPECT_TRUE(seen.insert(dik).second) << "code shared: " << int(dik);
        }
    }
    EXPECT_EQ(platform::DikFromScancode(SDL_SCANCODE_NONUSHASH), DIK_BACKSLASH);
    EXPECT_EQ(platform::DikFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    // SDL_NUM_SCANCODES lies one past the last valid scancode, so this checks the upper bound;
    // like an unknown key, it gives 0.
    EXPECT_EQ(platform::DikFromScancode(SDL_NUM_SCANCODES), 0);
}

// Runs the same sequence for two ways of losing the focus. Both rounds use one keyboard, so each
// must end with it acquired and all keys up for the next to start correctly.
TEST_F(InputTest, LostFocusReleasesEveryKeyAndLosesTheInputUntilAcquiredAgain)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> lose;
        std::function<void(HWND)> regain;
    };
    const Case cases[] = {
        {"test controls", [](HWND) { platform_testing::TakeFocus(); }, [](HWND) { platform_testing::GiveFocus(); }},
        {"SDL focus events", [](HWND w) { PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST); },
         [](HWND w) { PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED); }},
    };
    CreateKeyboard();
    Keys keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Space is never released in this test, so the count of zero at the end of the round can
        // come only from the loss of focus.
        platform_testing::SetKey(DIK_SPACE, true);
        ASSERT_EQ(Read(keys), S_OK);
        ASSERT_EQ(keys[DIK_SPACE], 0x80);

        c.lose(Window());
        EXPECT_EQ(Read(keys), DIERR_INPUTLOST);
        EXPECT_EQ(m_keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
        // Still lost, not merely unacquired, so the reader keeps trying to acquire.
        EXPECT_EQ(Read(keys), DIERR_INPUTLOST);

        c.regain(Window());
        // Getting the focus back is not enough: reads keep failing until Acquire succeeds.
        EXPECT_EQ(Read(keys), DIERR_INPUTLOST);
        EXPECT_EQ(m_keyboard->Acquire(), S_OK);
        ASSERT_EQ(Read(keys), S_OK);
        EXPECT_EQ(KeysDown(keys), 0);
    }
}

TEST_F(InputTest, AcquireFailsWhileAnotherWindowHasTheFocus)
{
    platform_testing::TakeFocus();
    IDirectInputDevice8A* background = nullptr;
    ASSERT_EQ(m_input->CreateDevice(GUID_SysKeyboard, &m_keyboard, nullptr), S_OK);
    ASSERT_EQ(m_input->CreateDevice(GUID_SysKeyboard, &background, nullptr), S_OK);
    // The two devices differ only in their cooperative level, so any difference in what Acquire
    // answers comes from foreground against background.
    for (IDirectInputDevice8A* device : {m_keyboard, background}) device->SetDataFormat(&c_dfDIKeyboard);
    m_keyboard->SetCooperativeLevel(Window(), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    background->SetCooperativeLevel(Window(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);

    EXPECT_EQ(m_keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
    Keys keys;
    // This device was never acquired, so the answer is DIERR_NOTACQUIRED; DIERR_INPUTLOST is for a
    // device that had the input and lost it.
    EXPECT_EQ(Read(keys), DIERR_NOTACQUIRED);
    EXPECT_EQ(background->Acquire(), S_OK);

    // Showing the game's window takes the focus back, before any window manager says so.
    ShowWindow(Window(), SW_SHOW);
    EXPECT_EQ(m_keyboard->Acquire(), S_OK);
    EXPECT_EQ(Read(keys), S_OK);
    // TearDown knows only m_keyboard, so the second device has to be released here.
    background->Release();
}

TEST_F(InputTest, ReadsNeedTheRightFormatAndAnAcquiredDevice)
{
    ASSERT_EQ(m_input->CreateDevice(GUID_SysKeyboard, &m_keyboard, nullptr), S_OK);
    Keys keys;
    // No data format is set yet, and both Acquire and a read report that as a bad parameter.
    EXPECT_EQ(m_keyboard->Acquire(), DIERR_INVALIDPARAM);
    EXPECT_EQ(Read(keys), DIERR_INVALIDPARAM);
    EXPECT_EQ(m_keyboard->SetDataFormat(&c_dfDIMouse2), DIERR_INVALIDPARAM);
    EXPECT_EQ(m_keyboard->SetDataFormat(&c_dfDIKeyboard), S_OK);
    // A level needs one flag from each pair. This call names both exclusive and nonexclusive, and
    // the next names neither foreground nor background.
    EXPECT_EQ(m_keyboard->SetCooperativeLevel(Window(), DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(m_keyboard->SetCooperativeLevel(Window(), DISCL_NONEXCLUSIVE), DIERR_INVALIDPARAM);
    EXPECT_EQ(Read(keys), DIERR_NOTACQUIRED);
    EXPECT_EQ(KeysDown(keys), 256);  // nothing written

    // No cooperative level has been accepted by now, and Acquire succeeds all the same.
    EXPECT_EQ(m_keyboard->Acquire(), S_OK);
    EXPECT_EQ(m_keyboard->Acquire(), DI_NOEFFECT);
    EXPECT_EQ(m_keyboard->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
    // The size must match the format's 256 bytes exactly; one byte less is refused.
    EXPECT_EQ(m_keyboard->GetDeviceState(255, keys.data()), DIERR_INVALIDPARAM);
    EXPECT_EQ(m_keyboard->GetDeviceState(256, nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(Read(keys), S_OK);

    EXPECT_EQ(m_keyboard->Unacquire(), S_OK);
    EXPECT_EQ(m_keyboard->Unacquire(), DI_NOEFFECT);
    // Giving the device up on purpose leads to DIERR_NOTACQUIRED, not to the lost state that a
    // change of focus causes.
    EXPECT_EQ(Read(keys), DIERR_NOTACQUIRED);
}

TEST_F(InputTest, CreateCallsRefuseWhatTheyDoNotKnow)
{
    // Starts as a copy of a live pointer so that clearing it shows. m_input still holds the
    // reference, so nothing leaks when the copy is overwritten.
    IDirectInput8A* input = m_input;
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, reinterpret_cast<void**>(&input), nullptr),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, GUID_SysMouse, reinterpret_cast<void**>(&input),
                                 nullptr),
              E_NOINTERFACE);
    EXPECT_EQ(input, nullptr);

    const GUID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    m_keyboard = reinterpret_cast<IDirectInputDevice8A*>(input);
    EXPECT_EQ(m_input->CreateDevice(unknown, &m_keyboard, nullptr), DIERR_DEVICENOTREG);
    // A null pointer also keeps TearDown from calling Release on it.
    EXPECT_EQ(m_keyboard, nullptr);
}

TEST_F(InputTest, ForcedAnswersComeFirstAndAreCounted)
{
    CreateKeyboard();
    Keys keys;
    DIDEVCAPS caps{};
    caps.dwSize = sizeof caps;
    // One entry point: the result to force, how to call it, and what it answers by itself on a
    // keyboard that is already acquired. That state is why SetDataFormat really gives
    // DIERR_ACQUIRED and Acquire DI_NOEFFECT.
    struct Case {
        Call call;
        HRESULT forced;
        std::function<HRESULT()> invoke;
        HRESULT real;
    };
    const Case cases[] = {
        {Call::DirectInput8Create, E_OUTOFMEMORY,
         [] {
             IDirectInput8A* input = nullptr;
             HRESULT hr = DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                             reinterpret_cast<void**>(&input), nullptr);
             if (input) input->Release();
             return hr;
         },
         S_OK},
        {Call::CreateInputDevice, DIERR_DEVICENOTREG,
         [this] {
             IDirectInputDevice8A* device = nullptr;
             HRESULT hr = m_input->CreateDevice(GUID_SysMouse, &device, nullptr);
             if (device) device->Release();
             return hr;
         },
         S_OK},
        {Call::SetDataFormat, E_FAIL, [this] { return m_keyboard->SetDataFormat(&c_dfDIKeyboard); }, DIERR_ACQUIRED},
        {Call::SetCooperativeLevel, E_FAIL,
         [this] { return m_keyboard->SetCooperativeLevel(Window(), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND); }, S_OK},
        {Call::Acquire, DIERR_OTHERAPPHASPRIO, [this] { return m_keyboard->Acquire(); }, DI_NOEFFECT},
        {Call::GetDeviceState, DIERR_INPUTLOST, [&] { return Read(keys); }, S_OK},
        {Call::GetCapabilities, E_FAIL, [&] { return m_keyboard->GetCapabilities(&caps); }, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.call));
        // Compared as a difference, because the fixture and CreateKeyboard have already made some
        // of these calls.
        const int before = CallCount(c.call);
        // Forces a single call: the first invoke gets the forced result and the second the real
        // one. Both count, hence before + 2.
        ForceResult(c.call, c.forced, 1);
        EXPECT_EQ(c.invoke(), c.forced);
        EXPECT_EQ(c.invoke(), c.real);
        EXPECT_EQ(CallCount(c.call), before + 2);
    }
}

TEST_F(InputTest, MouseGivesItsMotionSinceTheLastReadAndItsButtons)
{
    IDirectInputDevice8A* mouse = nullptr;
    ASSERT_EQ(m_input->CreateDevice(GUID_SysMouse, &mouse, nullptr), S_OK);
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), S_OK);
    ASSERT_EQ(mouse->SetCooperativeLevel(Window(), DISCL_EXCLUSIVE | DISCL_FOREGROUND), S_OK);
    ASSERT_EQ(mouse->Acquire(), S_OK);
    DIDEVCAPS caps{};
    // DIDEVCAPS holds eleven DWORDs, 44 bytes, so 43 is just too small and must be refused.
    caps.dwSize = 43;
    EXPECT_EQ(mouse->GetCapabilities(&caps), DIERR_INVALIDPARAM);
    caps.dwSize = 44;
    ASSERT_EQ(mouse->GetCapabilities(&caps), S_OK);
    EXPECT_NE(caps.dwFlags & DIDC_ATTACHED, 0u);

    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = 5;
    event.motion.yrel = -3;
    SDL_PushEvent(&event);
    event.motion.xrel = 2;
    event.motion.yrel = 1;
    SDL_PushEvent(&event);
    // SDL_Event is a union, so leftover motion fields would otherwise be read as part of the wheel
    // event.
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = 1;
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&event);

    DIMOUSESTATE2 state{};
    ASSERT_EQ(sizeof state, 20u);
    // A refused read must not use up the motion: the next one still reports 5 + 2 = 7 and -3 + 1 =
    // -2.
    EXPECT_EQ(mouse->GetDeviceState(sizeof(Keys), &state), DIERR_INVALIDPARAM);
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), S_OK);
    EXPECT_EQ(state.lX, 7);
    EXPECT_EQ(state.lY, -2);
    // One wheel step is reported as 120, the Windows unit for a notch.
    EXPECT_EQ(state.lZ, 120);
    EXPECT_EQ(state.rgbButtons[0], 0x80);
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), S_OK);
    // Motion starts again from zero after each read, while a button keeps its state until it
    // changes.
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 0);
    EXPECT_EQ(state.lZ, 0);
    EXPECT_EQ(state.rgbButtons[0], 0x80);

    platform_testing::TakeFocus();
    EXPECT_EQ(mouse->GetDeviceState(sizeof state, &state), DIERR_INPUTLOST);
    platform_testing::GiveFocus();
    ASSERT_EQ(mouse->Acquire(), S_OK);
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), S_OK);
    // No button-up event was sent, so losing the focus must have released the button.
    EXPECT_EQ(state.rgbButtons[0], 0);
    mouse->Release();
}

}  // namespace
}  // namespace platform_test
