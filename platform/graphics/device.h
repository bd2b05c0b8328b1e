// The one kind of IDirect3DDevice9 in the program: its back buffer is a surface in memory,
// where everything is drawn, and Present puts it on the device window through SDL.
#pragma once

#include <cstdint>

#include "platform/d3d9.h"
#include "platform/common/refcounted.h"
#include "platform/graphics/surface.h"

class Device : public RefCounted<IDirect3DDevice9> {
public:
    // Checks the parameters, fills in what they leave open (a windowed back buffer of
    // unknown format takes the desktop's, a count of 0 becomes 1) and makes the device on
    // the window. With no window at all the frames stay in memory.
    static HRESULT Create(HWND focusWindow, D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device);

    // Lost while a full-screen device's window is minimised or hidden; then, once the window
    // is shown again, D3DERR_DEVICENOTRESET until Reset.
    HRESULT TestCooperativeLevel() override;
    // A new back buffer; textures are in memory and survive.
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    // The whole back buffer to the device window; overrides of the rectangles, the window
    // and the region are not supported.
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                    const RGNDATA* dirtyRegion) override;

    // Back buffer 0, where sprite draws go.
    Surface* RenderTarget();

private:
    Device(HWND focusWindow, const D3DPRESENT_PARAMETERS& parameters);
    ~Device() override;

    static HRESULT CheckParameters(HWND focusWindow, D3DPRESENT_PARAMETERS* parameters);
    // Full screen or windowed at the back buffer's size, with a renderer ready.
    HRESULT TakeWindow();
    HWND Window() const;
    bool WindowLost() const;
    HRESULT Loss();

    HWND m_focusWindow;
    uint32_t m_windowId = 0;  // SDL's id of the device window; 0 for none
    D3DPRESENT_PARAMETERS m_parameters;
    Surface* m_backBuffer;
    bool m_inScene = false;
    bool m_needsReset = false;
};
