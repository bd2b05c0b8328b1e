// Reads of a locked surface, for tests that check what a frame shows.
#pragma once

#include <cstdint>

#include "platform/d3d9.h"

namespace test_support {

// The 32-bit pixel at (x, y); 0 and a test failure when the surface cannot be locked.
uint32_t PixelAt(IDirect3DSurface9* surface, int x, int y);

}  // namespace test_support
