// The Direct3D object and the game's one device: creation, lost-device handling and the
// bracket of every drawn frame.
#pragma once

#include "platform/d3d9.h"

class CGraphics {
public:
    CGraphics();
    virtual ~CGraphics();

    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;

    HRESULT Init(HWND hWnd);
    HRESULT CheckDevice();
    HRESULT BeginFrame();
    HRESULT EndFrame();

    // Filled in by the owner before Init.
    int m_height;
    int m_width;
    BOOL m_windowed;
    BOOL m_multisample;
    D3DFORMAT m_fullScreenFormat;

private:
    D3DPRESENT_PARAMETERS m_presentParams;
    IDirect3D9* m_d3d;

public:
    // Loaders and renderers are given the addresses of these two; only this class writes them.
    IDirect3DDevice9* m_device;
    // Holds a reference from a successful BeginFrame to EndFrame; null between frames.
    IDirect3DSurface9* m_backBuffer;

private:
    void ReleaseBackBuffer();
    HRESULT FetchBackBuffer();
};
