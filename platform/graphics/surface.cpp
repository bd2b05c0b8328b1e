/*
 * Puts off the fill of a clear until the pixels are next wanted. Clear notes the colour; LockRect
 * and Pixels go through PixelsToCover, which makes the fill. Code that touches m_pixels directly
 * while a clear waits would meet the old contents.
 */
#include "platform/graphics/surface.h"

#include <algorithm>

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
    return Pixels().Lock(locked, rect);
}

HRESULT Surface::UnlockRect()
{
    return m_pixels.Unlock();
}

void Surface::Clear(D3DCOLOR color)
{
    m_clearWaiting = true;
    m_clearColor = color;
    // Whoever holds the lock already has the pointer and need not pass through Pixels again, so
    // this fill cannot wait.
    if (m_pixels.Locked()) Pixels();
}

PixelBuffer& Surface::Pixels()
{
    return PixelsToCover(RECT{0, 0, 0, 0});
}

PixelBuffer& Surface::PixelsToCover(const RECT& covered)
{
    if (!m_clearWaiting) return m_pixels;
    m_clearWaiting = false;
    const LONG width = m_pixels.Width(), height = m_pixels.Height();
    const RECT c = {std::clamp<LONG>(covered.left, 0, width), std::clamp<LONG>(covered.top, 0, height),
                    std::clamp<LONG>(covered.right, 0, width), std::clamp<LONG>(covered.bottom, 0, height)};
    // Tested after clamping, so a rectangle wholly outside counts as empty: on a surface 800 wide,
    // left 900 and right 950 both become 800, and everything is filled.
    if (c.left >= c.right || c.top >= c.bottom) {
        m_pixels.Fill(RECT{0, 0, width, height}, m_clearColor);
        return m_pixels;
    }
    // Above, either side of and below the covered rectangle.
    m_pixels.Fill(RECT{0, 0, width, c.top}, m_clearColor);
    m_pixels.Fill(RECT{0, c.top, c.left, c.bottom}, m_clearColor);
    m_pixels.Fill(RECT{c.right, c.top, width, c.bottom}, m_clearColor);
    m_pixels.Fill(RECT{0, c.bottom, width, height}, m_clearColor);
    return m_pixels;
}
