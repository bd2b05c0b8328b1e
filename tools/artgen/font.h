// The game's bitmap font.
#pragma once

#include <string>

#include "tools/artgen/image.h"

namespace artgen {

// font2.bmp, 320 x 320, black key: 10 cells of 32 x 32 per row holding the characters from
// the space (32) to 127 in reading order. Each glyph stays inside the part of its cell that
// the game draws: clear of the cell's top pixel row and its rightmost column.
Image DrawFont(const std::string& boldFontFile);

}  // namespace artgen
