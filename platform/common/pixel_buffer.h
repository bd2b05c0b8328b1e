// 32-bit pixels in rows from top to bottom, lockable the way surfaces and textures are.
#pragma once

#include <cstdint>

#include "platform/d3d9.h"
#include "platform/common/heap_array.h"

class PixelBuffer {
public:
    // Black pixels.
    PixelBuffer(int width, int height);
    // Takes over `pixels`, width x height of them. Without them (memory was short) the
    // buffer is 0 x 0.
    PixelBuffer(int width, int height, HeapArray<uint32_t> pixels);

    // D3DERR_INVALIDCALL when already locked or when the rectangle leaves the buffer.
    HRESULT Lock(D3DLOCKED_RECT* locked, const RECT* rect);
    HRESULT Unlock();
    bool Locked() const { return m_locked; }

    // Sets every pixel of the rectangle, clipped to the buffer, to `value`.
    void Fill(const RECT& area, uint32_t value);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t* Pixels() { return m_pixels.Data(); }
    const uint32_t* Pixels() const { return m_pixels.Data(); }

private:
    int m_width;
    int m_height;
    bool m_locked = false;
    HeapArray<uint32_t> m_pixels;
};
