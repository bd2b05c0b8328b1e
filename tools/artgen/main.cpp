// Draws every image file the game loads and writes them into the game's data folder, then
// the contact sheets that show them as the game puts them on screen:
//   artgen <data folder> <bold font file> <contact sheet folder>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/artgen/ball.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/effects.h"
#include "tools/artgen/font.h"
#include "tools/artgen/items.h"
#include "tools/artgen/players.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shots.h"

using namespace artgen;

// Returns 2 for a wrong argument count, 1 when drawing or writing throws, and 0 once the pictures
// and the contact sheets are done.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <data folder> <bold font file> <contact sheet folder>\n", argv[0]);
        return 2;
    }
    const std::string dataDir = argv[1];
    const std::string fontFile = argv[2];
    const std::string sheetDir = argv[3];
    try {
        // Every picture is drawn before the first file is written, so an exception while drawing
        // leaves the data folder untouched. The key in each row repeats the one its Draw function
        // flattens with, such as kGreenKey for DrawLich, so change both together.
        const std::vector<Picture> pictures = {
            {"fondo.jpg", kMagentaKey, DrawBackdrop()},
            {"muro.bmp", kMagentaKey, DrawBrick()},
            {"pelota5.bmp", kMagentaKey, DrawBall()},
            {"explo.bmp", kBlackKey, DrawBurst()},
            {"estrella.bmp", kWhiteKey, DrawStar()},
            {"escalera.bmp", kMagentaKey, DrawLadder()},
            {"objeto1.bmp", kMagentaKey, DrawSpreadAmmo()},
            {"objeto2.bmp", kMagentaKey, DrawStickyAmmo()},
            {"objeto3.bmp", kMagentaKey, DrawSplitter()},
            {"objeto4.bmp", kMagentaKey, DrawLife()},
            {"bala1.bmp", kMagentaKey, DrawHarpoon()},
            {"bala2.bmp", kMagentaKey, DrawSpreadBullet()},
            {"bala3.bmp", kMagentaKey, DrawStickyHarpoon()},
            {"lich.bmp", kGreenKey, DrawLich()},
            {"tinker.bmp", kGreenKey, DrawTinker()},
            {"font2.bmp", kBlackKey, DrawFont(fontFile)},
        };
        for (const Picture& p : pictures) {
            const std::string path = dataDir + "/" + p.file;
            // The name alone picks the encoder, and the test is case-sensitive: anything not
            // ending in lower-case .jpg is written as BMP.
            if (p.file.ends_with(".jpg"))
                WriteJpeg(p.image, path, 92);
            else
                WriteBmp(p.image, path);
        }
        // Runs last, so an exception from a write skips the sheets, while picture files already
        // written stay in the data folder.
        WriteContactSheets(pictures, sheetDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
