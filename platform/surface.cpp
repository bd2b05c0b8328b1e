#include "platform/surface.h"

Surface::Surface(int width, int height, D3DFORMAT format) : m_format(format), m_pixels(width, height) {}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = {};
    desc->Format = m_format;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Pool = D3DPOOL_DEFAULT;
    desc->Width = UINT(m_pixels.Width());
    desc->Height = UINT(m_pixels.Height());
    return S_OK;
}

HRESULT Surface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD)
{
    return m_pixels.Lock(locked, rect);
}

HRESULT Surface::UnlockRect()
{
    return m_pixels.Unlock();
}
