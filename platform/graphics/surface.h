// A 32-bit surface in memory; the device's back buffer is one (X8R8G8B8).
#pragma once

#include "platform/d3d9.h"
#include "platform/common/pixel_buffer.h"
#include "platform/common/refcounted.h"

class Surface : public RefCounted<IDirect3DSurface9> {
public:
    Surface(int width, int height, D3DFORMAT format);

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    // Sets every pixel to `color`. The fill waits until the pixels are next wanted, so
    // that a draw that sets them all can leave it out; while locked, it is made at once.
    void Clear(D3DCOLOR color);

    bool ClearWaiting() const { return m_clearWaiting; }

    // The pixels, with a waiting fill made.
    PixelBuffer& Pixels();
    // The pixels for a draw that sets those of `covered` without reading them: a waiting
    // fill is made only outside it.
    PixelBuffer& PixelsToCover(const RECT& covered);

private:
    D3DFORMAT m_format;
    PixelBuffer m_pixels;
    bool m_clearWaiting = false;
    D3DCOLOR m_clearColor = 0;
};
