// A 32-bit surface in memory; the device's back buffer is one (X8R8G8B8).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d9.h"
#include "platform/pixel_buffer.h"
#include "platform/refcounted.h"
#include "platform/texture.h"

class Surface : public RefCounted<IDirect3DSurface9> {
public:
    Surface(int width, int height, D3DFORMAT format);

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    // A lock that may write forgets what the surface knew of its pixels.
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    // Sets every pixel to `color`. The fill waits until the pixels are next wanted, so
    // that a backdrop drawn over it can leave it out; while locked, it is made at once.
    void Clear(D3DCOLOR color);

    bool ClearWaiting() const { return m_clearWaiting; }

    // The pixels, with a waiting fill made.
    PixelBuffer& Pixels();
    // Notes that a draw may have changed the pixels of `area`.
    void Drew(const RECT& area);

    // Over a waiting clear, a backdrop that sets every pixel of `covered` to its texels,
    // `source` of the texture, as they are: the clear colour around it, its texels within
    // it. A frame that starts as the one before did, with the same clear and backdrop,
    // already holds them except where that frame drew since: only there are they set
    // again.
    void DrawBackdrop(const Texture& texture, const RECT& source, const RECT& covered);

private:
    // Sets the pixels of `area`, clipped to the surface, as the backdrop does.
    void PaintBackdrop(const Texture& texture, const RECT& area);

    // A frame's start: the clear colour, the texture's version and where its texels went.
    struct Backdrop {
        D3DCOLOR clear;
        uint64_t texels;
        RECT source;
        RECT covered;
    };

    D3DFORMAT m_format;
    PixelBuffer m_pixels;
    bool m_clearWaiting = false;
    D3DCOLOR m_clearColor = 0;
    // While m_backdropHeld, the pixels are those of m_backdrop except in the tiles marked
    // in m_drawnTiles, row by row.
    bool m_backdropHeld = false;
    Backdrop m_backdrop = {};
    std::vector<uint8_t> m_drawnTiles;
};
