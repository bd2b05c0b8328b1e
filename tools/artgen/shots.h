// The shot pictures. A harpoon is a chain of 16 x 16 pieces: the shaft square (0, 0, 16, 16)
// repeats downward under the tip square (16, 0, 32, 16).
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

// bala1.bmp, 32 x 16: a steel harpoon head on a twisted rope.
Image DrawHarpoon();

// bala2.bmp, 16 x 16: one bullet of the spread weapon.
Image DrawSpreadBullet();

// bala3.bmp, 32 x 16: the sticky harpoon, a barbed grapple on a glowing chain.
Image DrawStickyHarpoon();

}  // namespace artgen
