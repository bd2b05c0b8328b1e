// The items of the field: the ladder piece and the pick-up pictures, which are also the
// icons of the screen's bottom row.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

// escalera.bmp, 64 x 64: two rails and four rungs; the rails alone fill the top and bottom
// rows, so pieces stack upward without a seam and the top rows end a ladder with a rung.
Image DrawLadder();

// objeto1.bmp, 32 x 32: ammunition of the spread weapon.
Image DrawSpreadAmmo();

// objeto2.bmp, 32 x 32: ammunition of the sticky harpoon.
Image DrawStickyAmmo();

// objeto3.bmp, 64 x 64: the ball splitter, a crate that stands on the floor.
Image DrawSplitter();

// objeto4.bmp, 32 x 32: one life.
Image DrawLife();

}  // namespace artgen
