/*
 * Reads keyboard and mouse through DirectInput. Create must succeed before CreateKeyboard or
 * CreateMouse, and each device must exist before it is read. UpdateMouse takes one snapshot into
 * m_mouseState and moves the pointer by it; the delta and button getters answer from that same
 * snapshot until the next update. Lost input reads as nothing pressed or moved while the device is
 * acquired again.
 */
#include "present/input.h"

#include <cstring>

namespace {

// Our input layer may answer lost input to Acquire too; the retry stops after this many.
constexpr int kMaxAcquireAttempts = 3;

// One byte per key in the c_dfDIKeyboard format; the buffer given to ReadKeyboard must be this
// large.
constexpr DWORD kKeyboardStateSize = 256;

// Any answer but lost input ends the loop, even another failure, and the result is not reported.
// The next read shows whether it worked.
void Reacquire(IDirectInputDevice8A* device)
{
    for (int attempt = 0; attempt < kMaxAcquireAttempts; ++attempt)
        if (device->Acquire() != DIERR_INPUTLOST) return;
}

}  // namespace

CInput::CInput()
    : m_mouseState{},
      m_invertY(false),
      m_sensitivity(0.0f),
      m_mouseX(0.0f),
      m_mouseY(0.0f),
      m_maxX(0),
      m_maxY(0),
      m_di(nullptr),
      m_keyboard(nullptr),
      m_mouse(nullptr)
{
}

CInput::~CInput()
{
    // Both devices are created through m_di, so without it there is nothing to release.
    if (!m_di) return;
    if (m_keyboard) {
        m_keyboard->Unacquire();
        m_keyboard->Release();
        m_keyboard = nullptr;
    }
    if (m_mouse) {
        m_mouse->Unacquire();
        m_mouse->Release();
        m_mouse = nullptr;
    }
    m_di->Release();
    m_di = nullptr;
}

HRESULT CInput::Create(HINSTANCE instance)
{
    HRESULT hr = DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                    reinterpret_cast<void**>(&m_di), nullptr);
    if (FAILED(hr)) {
        m_di = nullptr;
        return E_FAIL;
    }
    return hr;
}

HRESULT CInput::CreateKeyboard(HWND hWnd)
{
    if (!m_di) return E_FAIL;
    if (FAILED(m_di->CreateDevice(GUID_SysKeyboard, &m_keyboard, nullptr))) {
        m_keyboard = nullptr;
        return E_FAIL;
    }
    // If a step from here on fails, m_keyboard stays set and the destructor releases it.
    if (FAILED(m_keyboard->SetDataFormat(&c_dfDIKeyboard))) return E_FAIL;
    if (FAILED(m_keyboard->SetCooperativeLevel(hWnd, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND))) return E_FAIL;
    if (FAILED(m_keyboard->Acquire())) return E_FAIL;
    return S_OK;
}

HRESULT CInput::ReadKeyboard(BYTE* keys)
{
    BYTE state[kKeyboardStateSize];
    memset(state, 0, sizeof state);
    HRESULT hr = m_keyboard->GetDeviceState(sizeof state, state);
    if (FAILED(hr)) {
        // Whatever a failed read left behind, it reports no key down.
        memset(state, 0, sizeof state);
        memcpy(keys, state, sizeof state);
        // Lost input counts as a good read with no keys down; other failures are reported, with
        // the keys cleared as well.
        if (hr != DIERR_INPUTLOST) return E_FAIL;
        Reacquire(m_keyboard);
        return S_OK;
    }
    memcpy(keys, state, sizeof state);
    return S_OK;
}

HRESULT CInput::CreateMouse(HWND hWnd, DWORD maxX, DWORD maxY)
{
    if (!m_di) return E_FAIL;
    HRESULT hr = m_di->CreateDevice(GUID_SysMouse, &m_mouse, nullptr);
    if (FAILED(hr)) {
        m_mouse = nullptr;
        return hr;
    }
    hr = m_mouse->SetDataFormat(&c_dfDIMouse2);
    if (FAILED(hr)) return hr;
    hr = m_mouse->SetCooperativeLevel(hWnd, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
    if (FAILED(hr)) return hr;
    hr = m_mouse->Acquire();
    if (FAILED(hr)) return hr;

    DIDEVCAPS caps{};
    caps.dwSize = sizeof caps;
    hr = m_mouse->GetCapabilities(&caps);
    if (FAILED(hr)) return hr;
    // The limits stay 0 without an attached mouse, which makes UpdateMouse hold the pointer at (0,
    // 0).
    if (caps.dwFlags & DIDC_ATTACHED) {
        m_maxX = maxX;
        m_maxY = maxY;
    }
    return S_OK;
}

HRESULT CInput::UpdateMouse()
{
    HRESULT hr = m_mouse->GetDeviceState(sizeof m_mouseState, &m_mouseState);
    if (FAILED(hr)) {
        // A cleared state keeps the pointer where it is and lets the buttons up, instead of
        // repeating the last movement.
        m_mouseState = DIMOUSESTATE2{};
        if (hr == DIERR_INPUTLOST) Reacquire(m_mouse);
    }

    // With a sensitivity of 0.5, a movement of 10 adds 5; the result is then held between 0 and
    // m_maxX.
    m_mouseX += float(m_mouseState.lX) * m_sensitivity;
    if (m_mouseX < 0.0f) m_mouseX = 0.0f;
    if (m_mouseX > float(m_maxX)) m_mouseX = float(m_maxX);

    float dy = float(m_mouseState.lY) * m_sensitivity;
    m_mouseY += m_invertY ? -dy : dy;
    if (m_mouseY < 0.0f) m_mouseY = 0.0f;
    if (m_mouseY > float(m_maxY)) m_mouseY = float(m_maxY);
    return S_OK;
}

// Stored as given; the next UpdateMouse brings it within the limits.
void CInput::SetMousePosition(float x, float y)
{
    m_mouseX = x;
    m_mouseY = y;
}

void CInput::SetMouseParams(bool invertY, float sensitivity)
{
    m_invertY = invertY;
    m_sensitivity = sensitivity;
}

float CInput::GetMouseDeltaX() const
{
    return float(m_mouseState.lX) * m_sensitivity;
}

// Scaled but not inverted: m_invertY acts only on the pointer position.
float CInput::GetMouseDeltaY() const
{
    return float(m_mouseState.lY) * m_sensitivity;
}

float CInput::GetMouseDeltaZ() const
{
    return float(m_mouseState.lZ) * m_sensitivity;
}

bool CInput::IsMouseButtonDown(int button) const
{
    if (button < 0 || button > 7) return false;
    // DirectInput marks a pressed button with the high bit of its byte.
    return (m_mouseState.rgbButtons[button] & 0x80) != 0;
}
