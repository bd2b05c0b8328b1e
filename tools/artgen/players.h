// The two players' sprite sheets: one walk cycle each, facing right, frame 0 standing.
// Both are drawn in the 64 x 64 box the game shows them in and squeezed into the sheet's
// frame size, which the game stretches back.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

// lich.bmp, 320 x 288, key 0x40FF40: 5 frames of 64 x 48 per row, 28 frames. A robed lich
// with a glowing staff.
Image DrawLich();

// tinker.bmp, 192 x 144, key 0x40FF40: 4 frames of 48 x 48 per row, 10 frames. A gnome
// tinker with a wrench and a brass boiler on his back.
Image DrawTinker();

}  // namespace artgen
