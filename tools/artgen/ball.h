// The ball, drawn in greys only: the game tints it by multiplying with each ball's colour.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

// pelota5.bmp, 128 x 128: a shaded sphere touching all four sides, magenta around it.
Image DrawBall();

}  // namespace artgen
