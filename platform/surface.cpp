/*
 * Keeps a surface's pixels and puts off work on them. A clear is only noted until Pixels() is
 * asked for them, and DrawBackdrop repaints a backdrop it already holds only in the tiles drawn on
 * since. This rests on two habits of the code that draws: it reaches the pixels through Pixels(),
 * and it reports the area it changed to Drew(), or the next matching backdrop leaves old drawing
 * standing.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace {

// Squares of pixels in which the surface notes where frames drew.
constexpr int kTile = 16;

// Rounded up, so that a strip narrower than a tile at the right or bottom edge has one too: 640
// pixels make 40 tiles, 641 make 41.
int Tiles(int pixels)
{
    return (pixels + kTile - 1) / kTile;
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Intersection(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

}  // namespace

Surface::Surface(int width, int height, D3DFORMAT format)
    : m_format(format), m_pixels(width, height, {}), m_drawnTiles(size_t(Tiles(width)) * Tiles(height), 0)
{
}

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

HRESULT Surface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    // Writes through the locked pointer mark no tiles, so the held backdrop could no longer be
    // relied on.
    if (!(flags & D3DLOCK_READONLY)) m_backdropHeld = false;
    return Pixels().Lock(locked, rect);
}

HRESULT Surface::UnlockRect()
{
    return m_pixels.Unlock();
}

void Surface::Clear(D3DCOLOR color)
{
    // m_backdropHeld is left alone: the old pixels still stand, and DrawBackdrop may find that it
    // can keep them.
    m_clearWaiting = true;
    m_clearColor = color;
    if (m_pixels.Locked()) Pixels();
}

PixelBuffer& Surface::Pixels()
{
    if (m_clearWaiting) {
        m_clearWaiting = false;
        m_backdropHeld = false;
        m_pixels.Fill(RECT{0, 0, m_pixels.Width(), m_pixels.Height()}, m_clearColor);
    }
    return m_pixels;
}

void Surface::Drew(const RECT& area)
{
    if (!m_backdropHeld) return;
    const RECT a = Intersection(area, RECT{0, 0, m_pixels.Width(), m_pixels.Height()});
    if (a.left >= a.right || a.top >= a.bottom) return;
    const int columns = Tiles(m_pixels.Width());
    // An area from 10 to 33 across marks tiles 0 to 2, since Tiles(33) is 3.
    for (LONG ty = a.top / kTile; ty < Tiles(a.bottom); ++ty)
        for (LONG tx = a.left / kTile; tx < Tiles(a.right); ++tx) m_drawnTiles[size_t(ty) * columns + tx] = 1;
}

void Surface::DrawBackdrop(const Texture& texture, const RECT& source, const RECT& covered)
{
    const Backdrop backdrop = {m_clearColor, texture.Version(), source, covered};
    const bool held = m_backdropHeld && backdrop.clear == m_backdrop.clear && backdrop.texels == m_backdrop.texels &&
                      Same(backdrop.source, m_backdrop.source) && Same(backdrop.covered, m_backdrop.covered);
    // The waiting fill is dropped, not made: PaintBackdrop sets the clear colour itself.
    // m_backdrop must be stored before that call, which reads the areas from it.
    m_clearWaiting = false;
    m_backdrop = backdrop;
    m_backdropHeld = true;
    if (!held) {
        PaintBackdrop(texture, RECT{0, 0, m_pixels.Width(), m_pixels.Height()});
        std::fill(m_drawnTiles.begin(), m_drawnTiles.end(), 0);
        return;
    }
    // Each row of tiles, in runs of tiles drawn on.
    const int columns = Tiles(m_pixels.Width());
    for (int ty = 0; ty < Tiles(m_pixels.Height()); ++ty) {
        auto tile = m_drawnTiles.begin() + ptrdiff_t(ty) * columns;
        for (int tx = 0; tx < columns;) {
            if (!tile[tx]) {
                ++tx;
                continue;
            }
            const int first = tx;
            for (; tx < columns && tile[tx]; ++tx) tile[tx] = 0;
            // Tiles 2 and 3 of row 1 give the area 32, 16, 64, 32; a run at the edge may pass the
            // surface, and PaintBackdrop clips it.
            PaintBackdrop(texture, RECT{first * kTile, ty * kTile, tx * kTile, (ty + 1) * kTile});
        }
    }
}

void Surface::PaintBackdrop(const Texture& texture, const RECT& area)
{
    const RECT a = Intersection(area, RECT{0, 0, m_pixels.Width(), m_pixels.Height()});
    const RECT& c = m_backdrop.covered;
    const RECT inside = Intersection(a, c);
    if (inside.left >= inside.right || inside.top >= inside.bottom) {
        m_pixels.Fill(a, m_clearColor);
        return;
    }
    // The clear above, either side of and below the backdrop, then its texels.
    m_pixels.Fill(RECT{a.left, a.top, a.right, inside.top}, m_clearColor);
    m_pixels.Fill(RECT{a.left, inside.top, inside.left, inside.bottom}, m_clearColor);
    m_pixels.Fill(RECT{inside.right, inside.top, a.right, inside.bottom}, m_clearColor);
    m_pixels.Fill(RECT{a.left, inside.bottom, a.right, a.bottom}, m_clearColor);
    const PixelBuffer& texels = texture.Texels();
    const RECT& s = m_backdrop.source;
    for (LONG y = inside.top; y < inside.bottom; ++y) {
        // Texels go one to a pixel, so source must be as large as covered. With covered.left at -8
        // and source.left at 0, surface column 0 takes texel column 8.
        const uint32_t* from =
            texels.Pixels() + size_t(s.top + (y - c.top)) * texels.Width() + (s.left + (inside.left - c.left));
        std::memcpy(m_pixels.Pixels() + size_t(y) * m_pixels.Width() + inside.left, from,
                    sizeof(uint32_t) * size_t(inside.right - inside.left));
    }
}
