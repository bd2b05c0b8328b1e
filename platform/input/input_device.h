// The system keyboard or mouse, read as DirectInput's immediate state.
#pragma once

#include "platform/dinput.h"
#include "platform/common/refcounted.h"

class InputDevice : public RefCounted<IDirectInputDevice8A> {
public:
    enum class Kind { Keyboard, Mouse };
    explicit InputDevice(Kind kind);

    HRESULT GetCapabilities(DIDEVCAPS* caps) override;
    // c_dfDIKeyboard for the keyboard, c_dfDIMouse2 for the mouse.
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    // A foreground device cannot be acquired while another window has the focus.
    HRESULT Acquire() override;
    HRESULT Unacquire() override;
    // A foreground device whose focus went elsewhere answers DIERR_INPUTLOST until it is
    // acquired again (or unacquired by hand); one never acquired answers DIERR_NOTACQUIRED.
    HRESULT GetDeviceState(DWORD size, LPVOID data) override;

private:
    const DIDATAFORMAT& Format() const;
    // A foreground device loses its acquisition when the focus went elsewhere since.
    void NoticeFocusLoss();

    Kind m_kind;
    bool m_formatSet = false;
    DWORD m_cooperation = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    bool m_acquired = false;
    bool m_lost = false;
    unsigned m_focusLossesAtAcquire = 0;
};
