// The keyboard (and an unused mouse half) through DirectInput 8.
#pragma once

#include "platform/dinput.h"

class CInput {
public:
    CInput();
    virtual ~CInput();

    CInput(const CInput&) = delete;
    CInput& operator=(const CInput&) = delete;

    HRESULT Create(HINSTANCE instance);
    HRESULT CreateKeyboard(HWND hWnd);
    // Always writes all 256 bytes: after a failed read none of them has a key down.
    HRESULT ReadKeyboard(BYTE* keys);

    HRESULT CreateMouse(HWND hWnd, DWORD maxX, DWORD maxY);
    HRESULT UpdateMouse();
    void SetMousePosition(float x, float y);
    void SetMouseParams(bool invertY, float sensitivity);
    float GetMouseDeltaX() const;
    float GetMouseDeltaY() const;
    float GetMouseDeltaZ() const;
    float GetMouseX() const { return m_mouseX; }
    float GetMouseY() const { return m_mouseY; }
    bool IsMouseButtonDown(int button) const;

private:
    DIMOUSESTATE2 m_mouseState;
    bool m_invertY;
    float m_sensitivity;
    float m_mouseX;
    float m_mouseY;
    DWORD m_maxX;
    DWORD m_maxY;
    IDirectInput8A* m_di;
    IDirectInputDevice8A* m_keyboard;
    IDirectInputDevice8A* m_mouse;
};
