/*
 * Reads one pixel of a surface under a short read-only lock.
 */
#include "tests/support/back_buffer.h"

#include <gtest/gtest.h>

namespace test_support {

uint32_t PixelAt(IDirect3DSurface9* surface, int x, int y)
{
    D3DLOCKED_RECT locked{};
    if (!surface || FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        ADD_FAILURE() << "surface not lockable";
        return 0;
    }
    // Pitch is in bytes and may exceed four per pixel, so the row is found in bytes before x
    // counts pixels.
    const uint8_t* row = static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch;
    uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    surface->UnlockRect();
    return pixel;
}

}  // namespace test_support
