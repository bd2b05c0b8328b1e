/*
 * Carries a device from parameter check to shown frame. Create and Reset both go through
 * CheckParameters and then TakeWindow, which records the window by its SDL id. Drawing lands in
 * the back buffer in memory, and Present, allowed only outside a scene, hands that buffer to the
 * window's presenter. Loss is not announced: TestCooperativeLevel and Present work it out from the
 * window's state, and m_needsReset remembers it until Reset succeeds. The interface calls consult
 * ForcedResult before doing their work, and a result found there replaces their own.
 */
#include "platform/graphics/device.h"

#include <algorithm>

#include "platform/window/event_pump.h"
#include "platform/window/test_controls.h"
#include "platform/window/window.h"

using platform_testing::Call;
using platform_testing::detail::ForcedResult;

namespace {

constexpr UINT kLargestSide = 16384;

HWND DeviceWindow(HWND focusWindow, const D3DPRESENT_PARAMETERS& parameters)
{
    return parameters.hDeviceWindow ? parameters.hDeviceWindow : focusWindow;
}

}  // namespace

HRESULT Device::Create(HWND focusWindow, D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device)
{
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    HRESULT checked = CheckParameters(focusWindow, parameters);
    if (FAILED(checked)) return checked;
    // Taking the window can fail and a constructor cannot return a result, so it is a second step.
    // On failure Release drops the only reference, which deletes the device and its back buffer.
    Device* created = new Device(focusWindow, *parameters);
    HRESULT taken = created->TakeWindow();
    if (FAILED(taken)) {
        created->Release();
        return taken;
    }
    *device = created;
    return S_OK;
}

HRESULT Device::CheckParameters(HWND focusWindow, D3DPRESENT_PARAMETERS* parameters)
{
    if (!parameters) return D3DERR_INVALIDCALL;
    // The defaults are written into the caller's structure, so the caller sees them and the copy
    // the device keeps has them too. An early default may already be filled in when a later check
    // refuses the call.
    D3DPRESENT_PARAMETERS& p = *parameters;
    HWND window = DeviceWindow(focusWindow, p);
    if (window && !platform::LiveWindow(window)) return D3DERR_INVALIDCALL;
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0 || p.BackBufferWidth > kLargestSide ||
        p.BackBufferHeight > kLargestSide)
        return D3DERR_INVALIDCALL;
    // Only a windowed device may leave the format open; a full-screen one with D3DFMT_UNKNOWN is
    // turned down by the next test.
    if (p.BackBufferFormat == D3DFMT_UNKNOWN && p.Windowed) p.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (p.BackBufferFormat != D3DFMT_X8R8G8B8) return D3DERR_NOTAVAILABLE;
    if (p.BackBufferCount == 0) p.BackBufferCount = 1;
    if (p.BackBufferCount != 1) return D3DERR_INVALIDCALL;
    // Two samples are accepted but not made: the frames are drawn without multisampling.
    if (p.MultiSampleType != D3DMULTISAMPLE_NONE && p.MultiSampleType != D3DMULTISAMPLE_2_SAMPLES)
        return D3DERR_INVALIDCALL;
    if (p.PresentationInterval != D3DPRESENT_INTERVAL_DEFAULT && p.PresentationInterval != D3DPRESENT_INTERVAL_ONE &&
        p.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE)
        return D3DERR_INVALIDCALL;
    return S_OK;
}

Device::Device(HWND focusWindow, const D3DPRESENT_PARAMETERS& parameters)
    : m_focusWindow(focusWindow),
      m_parameters(parameters),
      m_backBuffer(new Surface(int(parameters.BackBufferWidth), int(parameters.BackBufferHeight), D3DFMT_X8R8G8B8))
{
}

Device::~Device()
{
    if (!m_parameters.Windowed)
        if (HWND window = Window()) platform::LeaveFullScreen(window);
    // Gives up the device's own reference only; a caller still holding the surface from
    // GetBackBuffer keeps it alive.
    m_backBuffer->Release();
}

HRESULT Device::TakeWindow()
{
    HWND window = platform::LiveWindow(DeviceWindow(m_focusWindow, m_parameters));
    // The id is kept instead of the handle, and Window() looks it up afresh for each use. Id 0
    // marks a device without a window, for which TakeWindow succeeds at once.
    m_windowId = window ? window->sdlId : 0;
    if (!window) return S_OK;
    if (!platform::WindowPresenter(window)) return D3DERR_NOTAVAILABLE;
    if (!platform::FitWindow(window, !m_parameters.Windowed, int(m_parameters.BackBufferWidth),
                             int(m_parameters.BackBufferHeight)))
        return D3DERR_NOTAVAILABLE;
    return S_OK;
}

HWND Device::Window() const
{
    return m_windowId ? platform::WindowFromSdlId(m_windowId) : nullptr;
}

bool Device::WindowLost() const
{
    if (m_parameters.Windowed) return false;
    HWND window = Window();
    return window && (window->minimised || window->hidden);
}

HRESULT Device::Loss()
{
    if (WindowLost()) {
        // The window's state alone would forget the loss: once the window is restored, WindowLost
        // is false again, and this flag is what turns the answer into D3DERR_DEVICENOTRESET.
        m_needsReset = true;
        return D3DERR_DEVICELOST;
    }
    return m_needsReset ? D3DERR_DEVICENOTRESET : S_OK;
}

HRESULT Device::TestCooperativeLevel()
{
    if (auto forced = ForcedResult(Call::TestCooperativeLevel)) return *forced;
    platform::PumpEvents();  // so that the answer follows the window's latest state
    return Loss();
}

HRESULT Device::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    if (auto forced = ForcedResult(Call::Reset)) return *forced;
    if (WindowLost()) return D3DERR_DEVICELOST;
    // The checks come before anything is replaced, so refused parameters leave the old back buffer
    // and settings in use.
    HRESULT checked = CheckParameters(m_focusWindow, parameters);
    if (FAILED(checked)) return checked;
    m_parameters = *parameters;
    // Someone who still holds the old surface can go on using it, but Present now shows the new
    // one. A scene left open ends here as well.
    m_backBuffer->Release();
    m_backBuffer = new Surface(int(m_parameters.BackBufferWidth), int(m_parameters.BackBufferHeight), D3DFMT_X8R8G8B8);
    m_inScene = false;
    HRESULT taken = TakeWindow();
    if (FAILED(taken)) return taken;
    m_needsReset = false;
    return S_OK;
}

HRESULT Device::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface)
{
    // Cleared ahead of the forced result, so a failure of either kind leaves the caller a null
    // surface. On success the caller owns one reference and must release it.
    if (surface) *surface = nullptr;
    if (auto forced = ForcedResult(Call::GetBackBuffer)) return *forced;
    if (!surface || swapChain != 0 || index != 0 || type != D3DBACKBUFFER_TYPE_MONO) return D3DERR_INVALIDCALL;
    m_backBuffer->AddRef();
    *surface = m_backBuffer;
    return S_OK;
}

HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float, DWORD)
{
    if (auto forced = ForcedResult(Call::Clear)) return *forced;
    if (count > 0 && !rects) return D3DERR_INVALIDCALL;
    // There is no depth or stencil buffer to clear: the sprites never test depth.
    if (!(flags & D3DCLEAR_TARGET)) return S_OK;
    // No rectangles means the whole buffer; otherwise Fill clips each one to the buffer's edges.
    if (count == 0) {
        m_backBuffer->Clear(color);
        return S_OK;
    }
    for (DWORD i = 0; i < count; ++i)
        m_backBuffer->Pixels().Fill(RECT{rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2}, color);
    return S_OK;
}

HRESULT Device::BeginScene()
{
    if (auto forced = ForcedResult(Call::BeginScene)) return *forced;
    if (m_inScene) return D3DERR_INVALIDCALL;
    m_inScene = true;
    return S_OK;
}

HRESULT Device::EndScene()
{
    if (auto forced = ForcedResult(Call::EndScene)) return *forced;
    if (!m_inScene) return D3DERR_INVALIDCALL;
    m_inScene = false;
    return S_OK;
}

HRESULT Device::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const RGNDATA* dirtyRegion)
{
    if (auto forced = ForcedResult(Call::Present)) return *forced;
    if (m_inScene || sourceRect || destRect || destWindow || dirtyRegion) return D3DERR_INVALIDCALL;
    // Both loss states are reported as D3DERR_DEVICELOST; TestCooperativeLevel is the call that
    // tells whether a Reset can be tried yet.
    if (FAILED(Loss())) return D3DERR_DEVICELOST;
    HWND window = Window();
    if (!window) return S_OK;
    Presenter* presenter = platform::WindowPresenter(window);
    // D3DPRESENT_INTERVAL_DEFAULT counts as waiting for the display, just like
    // D3DPRESENT_INTERVAL_ONE.
    const bool vsync = m_parameters.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
    if (!presenter || !presenter->Show(m_backBuffer->Pixels(), vsync)) return D3DERR_DRIVERINTERNALERROR;
    return S_OK;
}

// The pointer is lent without a reference and goes stale when Reset replaces the back buffer, so
// fetch it again instead of storing it.
Surface* Device::RenderTarget()
{
    return m_backBuffer;
}
