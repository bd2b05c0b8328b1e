#include "world/shot.h"

#include "world/ball_list.h"
#include "world/item.h"
#include "world/region.h"
#include "world/wall.h"

namespace {

const float kHarpoonSpeed = 7.5f;
const int kSideLength = 16;
const int kHarpoonLength = 32;
const int kStuckTicks = 200; // a sticky harpoon's wait under a wall
const int kDroppedItemSize = 32;

} // namespace

void CShot::Init(float x, float y, int kind)
{
    m_kind = kind;
    m_speed = kHarpoonSpeed;
    m_x1 = x;
    m_y1 = y;
    m_stuckTicks = 0;
    if (kind == SHOT_HARPOON || kind == SHOT_STICKY) {
        m_x2 = x + kSideLength;
        m_y2 = y + kHarpoonLength;
    } else if (kind == SHOT_SPREAD) {
        m_x2 = x + kSideLength;
        m_y2 = y + kSideLength;
    }
}

void CShot::SetVelocity(float vx, float vy)
{
    m_vx = vx;
    m_vy = vy;
}

// Every test uses the rectangle the shot has at the start of the tick; it moves only at
// the end, so growing into something is found in the next tick.
int CShot::Update(CLinkedList<CWall>* walls, CBallList* balls, CLinkedList<CItem>* items, int* outItem)
{
    bool stuck = false;
    for (int i = 1; i <= walls->Count(); i++) {
        CWall* wall = walls->Get(i);
        if (RectRegion(wall->m_x1, wall->m_y1, wall->m_x2, wall->m_y2, m_x1, m_y1, m_x2, m_y2) != REGION_INSIDE)
            continue;
        if (m_kind == SHOT_HARPOON || m_kind == SHOT_SPREAD)
            return SHOT_RESULT_GONE;
        if (m_kind == SHOT_STICKY) {
            // The top edge rests on the wall's bottom edge, so it touches again every tick.
            stuck = true;
            m_y2 = wall->m_y1;
        }
    }

    for (int i = 1; i <= items->Count(); i++) {
        CItem* item = items->Get(i);
        if (item->GetKind() != ITEM_AMMO_SPREAD)
            continue;
        D3DXVECTOR2 corner = item->GetPosition();
        float x2 = corner.x + item->GetWidth();
        float y2 = corner.y + item->GetHeight();
        if (RectRegion(corner.x, corner.y, x2, y2, m_x1, m_y1, m_x2, m_y2) != REGION_INSIDE)
            continue;
        *outItem = item->GetKind();
        items->Remove(i);
        return SHOT_RESULT_TOOK_ITEM;
    }

    for (int i = 1; i <= balls->Count(); i++) {
        CBall* ball = balls->Get(i);
        if (CircleRegion(m_x1, m_y1, m_x2, m_y2, ball->GetX(), ball->GetY(), ball->GetRadius()) == REGION_INSIDE)
            return HitBall(balls, i, items);
    }

    switch (m_kind) {
    case SHOT_HARPOON:
        m_y2 = m_y2 + m_speed;
        return SHOT_RESULT_FLYING;
    case SHOT_SPREAD:
        m_y1 += m_vy;
        m_y2 += m_vy;
        m_x1 += m_vx;
        m_x2 += m_vx;
        return SHOT_RESULT_FLYING;
    case SHOT_STICKY:
        if (!stuck) {
            m_y2 = m_y2 + m_speed;
            return SHOT_RESULT_FLYING;
        }
        m_stuckTicks += 1;
        return m_stuckTicks >= kStuckTicks ? SHOT_RESULT_GONE : SHOT_RESULT_FLYING;
    }
    return SHOT_RESULT_FLYING;
}

// Bursts ball `index`, drops what it carries where it was and splits it. Answers the points
// of the hit, 100 x the ball's size before the split.
int CShot::HitBall(CBallList* balls, int index, CLinkedList<CItem>* items)
{
    CBall* ball = balls->Get(index);
    int size = ball->GetSize();
    balls->m_effects.Append(
        new SEffect{ball->GetX(), ball->GetY(), 0, size, 100 * size, ball->GetY() + 70.0f, EFFECT_BURST});

    if (ball->GetCarriedItem() != 0) {
        // Only the harpoon gets the carried kind; the other shots always drop spread ammunition.
        int kind = m_kind == SHOT_HARPOON ? ball->GetCarriedItem() : static_cast<int>(ITEM_AMMO_SPREAD);
        CItem* item = new CItem;
        item->Set(ball->GetX(), ball->GetY(), kDroppedItemSize, kDroppedItemSize, kind);
        items->Append(item);
        ball->ClearCarriedItem();
    }

    CBall* twin = ball->Split();
    if (!twin) {
        balls->Remove(index);
        return 100;
    }
    balls->Append(twin);
    return (twin->GetSize() + 1) * 100;
}
