// The play field's backdrop and the brick that every wall is built of.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

// fondo.jpg, 800 x 600: a calm, light daytime landscape, no magenta anywhere.
Image DrawBackdrop();

// muro.bmp, 27 x 10: one brick, its mortar along the top row and the left column, so
// that rows cut to fewer rows and pieces cut to fewer columns still show a joint.
Image DrawBrick();

}  // namespace artgen
