// A 32-bit surface in memory; the device's back buffer is one (X8R8G8B8).
#pragma once

#include "platform/d3d9.h"
#include "platform/pixel_buffer.h"
#include "platform/refcounted.h"

class Surface : public RefCounted<IDirect3DSurface9> {
public:
    Surface(int width, int height, D3DFORMAT format);

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    PixelBuffer& Pixels() { return m_pixels; }

private:
    D3DFORMAT m_format;
    PixelBuffer m_pixels;
};
