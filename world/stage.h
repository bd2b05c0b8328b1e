// The stages of the game: the walls of the field, the balls at their starting places and the
// items lying on the field, built from the game's own table; and the texture file names of
// the world objects.
#pragma once

#include "world/wall_set.h"

class CBallSet;
class CItemSet;

// Slots of CStage::m_textureNames; the slots not named here hold no name.
enum ETextureSlot : int {
    TEX_BALL_GRAVITY = 7,
    TEX_BALL_LINEAR = 8,
    TEX_WALL_BRICK = 10,
    TEX_SHOT_HARPOON = 11,
    TEX_SHOT_SPREAD = 12,
    TEX_SHOT_STICKY = 13,
    TEX_ITEM_LADDER = 14,
    TEX_ITEM_AMMO_SPREAD = 15,
    TEX_ITEM_AMMO_STICKY = 16,
    TEX_ITEM_SPLITTER = 17,
    TEX_ITEM_LIFE = 18,
    TEX_SLOT_COUNT = 19,
};

class CStage {
public:
    CStage();
    ~CStage();

    CStage(const CStage&) = delete;
    CStage& operator=(const CStage&) = delete;

    void SetTextureNames();
    // Empties the wall, ball and item lists and fills them with the objects of the stage:
    // the four border walls, then for stages 1 to 8 the stage's balls, inner walls and items.
    // Any other number gives the border walls alone. Always true.
    bool Build(int stage, CBallSet* balls, CItemSet* items);

    CWallSet m_wallSet;
    const char* m_textureNames[TEX_SLOT_COUNT]; // constant strings, owned by nobody
};
