#include "world/item.h"

#include "world/region.h"
#include "world/wall.h"

namespace {

const float kFallStep = 2.0f;

} // namespace

CItem::CItem() : m_x(0), m_y(0), m_width(0), m_height(0), m_kind(0) {}

CItem::~CItem() {}

void CItem::Set(float x, float y, int width, int height, int kind)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    m_kind = kind;
}

void CItem::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

// The item moves one step down unless the box one step lower touches a wall without its
// lower-left corner lying below that wall; a wall it touches only from below lets it through.
void CItem::Fall(CLinkedList<CWall>* walls)
{
    if (m_kind <= ITEM_LADDER)
        return; // ladders never fall
    float px1 = m_x;
    float py1 = m_y - kFallStep;
    float px2 = m_x + m_width;
    float py2 = py1 + m_height;

    bool blocked = false;
    for (int i = 1; i <= walls->Count(); i++) {
        CWall* wall = walls->Get(i);
        if (RectRegion(wall->m_x1, wall->m_y1, wall->m_x2, wall->m_y2, px1, py1, px2, py2) != REGION_INSIDE)
            continue;
        int corner = PointRegion(wall->m_x1, wall->m_y1, wall->m_x2, wall->m_y2, px1, py1);
        if (corner != REGION_LOWER_LEFT && corner != REGION_BELOW && corner != REGION_LOWER_RIGHT)
            blocked = true;
    }
    if (!blocked)
        m_y = py1;
}
