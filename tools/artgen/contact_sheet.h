// Contact sheets: PNG pictures for people, never read by the game. They show the finished
// files as the game draws them (key removed, tinted, scaled, cut into frames and glyphs)
// in a few made-up screens, and every file enlarged.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/image.h"

namespace artgen {

struct Picture {
    std::string file;
    ColourKey key;
    Image image;
};

// Writes art_play.png, art_pause.png, art_menu.png (made-up screens), art_items.png,
// art_effects.png, art_players.png and art_font.png (the files enlarged) into the folder.
void WriteContactSheets(const std::vector<Picture>& pictures, const std::string& folder);

}  // namespace artgen
