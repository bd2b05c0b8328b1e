// The animation sheets of the effects: the burst of a shot ball and a twinkling star.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

// explo.bmp, 256 x 256, black key: 4 cells of 64 x 64 per row, 15 frames of a burst that
// flares and fades; the 16th cell stays black.
Image DrawBurst();

// estrella.bmp, 192 x 32, white key: 6 cells of 32 x 32, 5 frames of a twinkling star.
Image DrawStar();

}  // namespace artgen
