#include "world/stage.h"

#include "world/ball.h"
#include "world/ball_set.h"
#include "world/item.h"
#include "world/item_set.h"

namespace {

const int kStageCount = 8;

// One ball of a stage: the arguments of CBall::Init, every ball starting with vy 0.
struct SStageBall {
    int stage;
    int size;
    int dx;
    int carried;
    float x;
    float y;
    bool gravity;
    float lastVy;
};

struct SStageWall {
    int stage;
    float x1;
    float y1;
    float x2;
    float y2;
};

// The arguments of CItem::Set: lower-left corner, width, height, kind.
struct SStageItem {
    int stage;
    float x;
    float y;
    int width;
    int height;
    int kind;
};

const SStageBall kBalls[] = {
    // stage, size, dx, carried, x, y, gravity, last vy
    {1, 3, +1, 0, 70, 500, false, 1.2f},
    {1, 3, -1, 0, 400, 90, false, 1.2f},

    {2, 4, +1, 0, 70, 500, false, 1.2f},
    {2, 1, -1, 0, 400, 90, false, 1.2f},
    {2, 2, -1, ITEM_AMMO_SPREAD, 450, 500, true, 1.2f},

    {3, 4, +1, 0, 300, 400, false, 1.5f},
    {3, 4, -1, 0, 500, 400, false, 1.5f},
    {3, 2, -1, 0, 650, 400, false, 1.5f},

    {4, 3, +1, 0, 250, 400, true, 1.5f},
    {4, 3, -1, 0, 550, 400, true, 1.5f},

    {5, 3, -1, 0, 700, 140, false, 1.5f},
    {5, 3, +1, 0, 150, 500, false, 1.5f},
    {5, 1, -1, ITEM_AMMO_STICKY, 650, 300, true, 1.5f},

    {6, 3, -1, ITEM_AMMO_SPREAD, 100, 540, true, 1.5f},
    {6, 3, +1, 0, 550, 500, true, 1.5f},
    {6, 3, -1, ITEM_AMMO_SPREAD, 700, 440, true, 1.5f},
    {6, 4, +1, 0, 350, 400, false, 1.5f},

    {7, 3, -1, 0, 390, 410, false, 0.5f},
    {7, 3, +1, 0, 550, 400, false, 0.5f},
    {7, 4, -1, 0, 290, 310, false, 0.5f},
    {7, 4, +1, 0, 500, 390, false, 0.5f},
    {7, 1, +1, 0, 480, 390, false, 0.5f},

    {8, 3, -1, ITEM_AMMO_SPREAD, 200, 414, true, 1.5f},
    {8, 3, +1, 0, 650, 432, true, 1.5f},
    {8, 4, -1, ITEM_AMMO_SPREAD, 700, 400, true, 1.5f},
    {8, 4, +1, 0, 350, 400, false, 1.5f},
    {8, 2, -1, 0, 150, 200, false, 1.5f},
};

// Inner walls, laid behind the border walls in this order.
const SStageWall kWalls[] = {
    // stage, x1, y1, x2, y2
    {2, 350, 170, 450, 200},
    {2, 10, 300, 190, 350},

    {4, 10, 50, 130, 130},
    {4, 660, 50, 790, 130},

    {5, 10, 180, 790, 200},
    {5, 10, 380, 790, 400},

    {6, 340, 200, 460, 250},

    {7, 200, 50, 210, 589},
    {7, 589, 50, 599, 589},
    {7, 210, 460, 589, 470},

    {8, 140, 300, 320, 390},
    {8, 510, 460, 740, 580},
};

// The ladders reach from a floor to the top of the wall above; the splitter stands on
// stage 7's bridge.
const SStageItem kItems[] = {
    // stage, x, y, width, height, kind
    {5, 50, 50, 64, 150, ITEM_LADDER},
    {5, 700, 200, 64, 200, ITEM_LADDER},

    {7, 365, 50, 70, 420, ITEM_LADDER},
    {7, 385, 470, 64, 64, ITEM_SPLITTER},
};

} // namespace

CStage::CStage() : m_textureNames{} {}

CStage::~CStage() {}

void CStage::SetTextureNames()
{
    m_textureNames[TEX_BALL_GRAVITY] = "pelota5.bmp";
    m_textureNames[TEX_BALL_LINEAR] = "pelota5.bmp";
    m_textureNames[TEX_WALL_BRICK] = "muro.bmp";
    m_textureNames[TEX_SHOT_HARPOON] = "bala1.bmp";
    m_textureNames[TEX_SHOT_SPREAD] = "bala2.bmp";
    m_textureNames[TEX_SHOT_STICKY] = "bala3.bmp";
    m_textureNames[TEX_ITEM_LADDER] = "escalera.bmp";
    m_textureNames[TEX_ITEM_AMMO_SPREAD] = "objeto1.bmp";
    m_textureNames[TEX_ITEM_AMMO_STICKY] = "objeto2.bmp";
    m_textureNames[TEX_ITEM_SPLITTER] = "objeto3.bmp";
    m_textureNames[TEX_ITEM_LIFE] = "objeto4.bmp";
}

// The order of the lists matters: a ball bounces off the first wall it touches, so the border
// walls come first and the inner walls keep the table's order.
bool CStage::Build(int stage, CBallSet* balls, CItemSet* items)
{
    m_wallSet.m_list.Reset();
    balls->m_list.Reset();
    items->m_list.Reset();
    SetTextureNames();

    AppendWall(m_wallSet.m_list, 0, 0, 10, 600);    // left
    AppendWall(m_wallSet.m_list, 790, 0, 800, 600); // right
    AppendWall(m_wallSet.m_list, 0, 585, 800, 600); // ceiling band
    AppendWall(m_wallSet.m_list, 0, 0, 800, 50);    // floor band

    if (stage < 1 || stage > kStageCount)
        return true;

    for (const SStageBall& b : kBalls) {
        if (b.stage != stage)
            continue;
        CBall* ball = new CBall;
        ball->Init(b.size, b.dx, b.carried, b.x, b.y, 0.0f, b.gravity, b.lastVy);
        balls->m_list.Append(ball);
    }
    for (const SStageWall& w : kWalls) {
        if (w.stage == stage)
            AppendWall(m_wallSet.m_list, w.x1, w.y1, w.x2, w.y2);
    }
    for (const SStageItem& it : kItems) {
        if (it.stage != stage)
            continue;
        CItem* item = new CItem;
        item->Set(it.x, it.y, it.width, it.height, it.kind);
        items->m_list.Append(item);
    }
    return true;
}
