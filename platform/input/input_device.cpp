/*
 * Keeps a device's acquisition as a small state machine on top of the window layer's events and
 * input state. A caller sets the data format, acquires, then polls with GetDeviceState, which
 * pumps events before it looks for a focus loss. A foreground device that lost the focus is marked
 * lost and stays so until Acquire succeeds or Unacquire clears it. Apart from Unacquire, the
 * HRESULT methods here first ask ForcedResult, whose answer replaces the whole call.
 */
#include "platform/input/input_device.h"

#include <cstring>

#include "platform/window/event_pump.h"
#include "platform/window/input_state.h"
#include "platform/window/test_controls.h"

using platform_testing::Call;
using platform_testing::detail::ForcedResult;

namespace {

// Our own device type codes, as DIDEVCAPS reports them.
constexpr DWORD kMouseType = 0x12;
constexpr DWORD kKeyboardType = 0x13;

}  // namespace

InputDevice::InputDevice(Kind kind) : m_kind(kind) {}

const DIDATAFORMAT& InputDevice::Format() const
{
    return m_kind == Kind::Keyboard ? c_dfDIKeyboard : c_dfDIMouse2;
}

HRESULT InputDevice::GetCapabilities(DIDEVCAPS* caps)
{
    if (auto forced = ForcedResult(Call::GetCapabilities)) return *forced;
    if (!caps || caps->dwSize != sizeof(DIDEVCAPS)) return DIERR_INVALIDPARAM;
    *caps = DIDEVCAPS{};
    caps->dwSize = sizeof(DIDEVCAPS);
    caps->dwFlags = DIDC_ATTACHED;
    if (m_kind == Kind::Keyboard) {
        caps->dwDevType = kKeyboardType;
        caps->dwButtons = 256;
    } else {
        caps->dwDevType = kMouseType;
        caps->dwAxes = 3;
        caps->dwButtons = 8;
    }
    return S_OK;
}

HRESULT InputDevice::SetDataFormat(const DIDATAFORMAT* format)
{
    if (auto forced = ForcedResult(Call::SetDataFormat)) return *forced;
    if (format != &Format()) return DIERR_INVALIDPARAM;
    if (m_acquired) return DIERR_ACQUIRED;
    m_formatSet = true;
    return S_OK;
}

HRESULT InputDevice::SetCooperativeLevel(HWND, DWORD flags)
{
    if (auto forced = ForcedResult(Call::SetCooperativeLevel)) return *forced;
    // Exactly one flag of each pair must be given: with both, the masked value equals neither
    // constant, and with none it is 0, so either way the call fails and the old level stays.
    const DWORD sharing = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const DWORD ground = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    if ((sharing != DISCL_EXCLUSIVE && sharing != DISCL_NONEXCLUSIVE) ||
        (ground != DISCL_FOREGROUND && ground != DISCL_BACKGROUND))
        return DIERR_INVALIDPARAM;
    m_cooperation = flags;
    return S_OK;
}

void InputDevice::NoticeFocusLoss()
{
    // Comparing counts catches a loss that is already over: with 3 noted at Acquire and 4 now, the
    // device is lost even if the focus has come back.
    if (m_acquired && (m_cooperation & DISCL_FOREGROUND) && platform::FocusLosses() != m_focusLossesAtAcquire) {
        m_acquired = false;
        m_lost = true;
    }
}

HRESULT InputDevice::Acquire()
{
    if (auto forced = ForcedResult(Call::Acquire)) return *forced;
    if (!m_formatSet) return DIERR_INVALIDPARAM;
    // Must precede the m_acquired test, or a device whose focus had gone would answer DI_NOEFFECT
    // and keep its outdated loss count.
    NoticeFocusLoss();
    if (m_acquired) return DI_NOEFFECT;
    if ((m_cooperation & DISCL_FOREGROUND) && platform::FocusElsewhere()) return DIERR_OTHERAPPHASPRIO;
    m_acquired = true;
    m_lost = false;
    m_focusLossesAtAcquire = platform::FocusLosses();
    if (m_kind == Kind::Mouse) platform::TakeMouseState();  // motion counts from now on
    return S_OK;
}

HRESULT InputDevice::Unacquire()
{
    NoticeFocusLoss();
    const bool wasAcquired = m_acquired;
    m_acquired = false;
    m_lost = false;
    return wasAcquired ? S_OK : DI_NOEFFECT;
}

HRESULT InputDevice::GetDeviceState(DWORD size, LPVOID data)
{
    if (auto forced = ForcedResult(Call::GetDeviceState)) return *forced;
    if (!data || !m_formatSet || size != Format().dwDataSize) return DIERR_INVALIDPARAM;
    platform::PumpEvents();  // the keys as they are now
    NoticeFocusLoss();
    // Tested before m_acquired, because a lost device is also unacquired and would otherwise
    // answer DIERR_NOTACQUIRED.
    if (m_lost) return DIERR_INPUTLOST;
    if (!m_acquired) return DIERR_NOTACQUIRED;
    if (m_kind == Kind::Keyboard) {
        memcpy(data, platform::KeyStates(), 256);
    } else {
        DIMOUSESTATE2 mouse = platform::TakeMouseState();
        memcpy(data, &mouse, sizeof mouse);
    }
    return S_OK;
}
