// A shot fired upward by a player: a harpoon that grows until it meets something, a spread
// bullet that flies straight, or a sticky harpoon that waits under the first wall it meets.
#pragma once

#include "platform/d3dx9.h"
#include "world/linked_list.h"

class CBallList;
class CItem;
class CWall;

// Equal to the number of the weapon that fires it.
enum EShotKind : int {
    SHOT_HARPOON = 1,
    SHOT_SPREAD = 2,
    SHOT_STICKY = 3,
};

// What Update answers; 100 or more is the points of a ball hit.
enum EShotResult : int {
    SHOT_RESULT_FLYING = 0,
    SHOT_RESULT_TOOK_ITEM = 3,
    SHOT_RESULT_GONE = 5,
};

class CShot {
public:
    // (x, y) is the lower-left corner.
    void Init(float x, float y, int kind);
    void SetVelocity(float vx, float vy);
    // One tick against the walls, the items and the balls, in that order, then the move.
    // Writes the kind of a taken item to *outItem when it answers SHOT_RESULT_TOOK_ITEM.
    int Update(CLinkedList<CWall>* walls, CBallList* balls, CLinkedList<CItem>* items, int* outItem);

    float GetX() const { return m_x1; }
    float GetY() const { return m_y1; }
    D3DXVECTOR2 GetBottomLeft() const { return D3DXVECTOR2(m_x1, m_y1); }
    D3DXVECTOR2 GetTopRight() const { return D3DXVECTOR2(m_x2, m_y2); }

    float m_speed = 0; // growth of a harpoon's top edge per tick
    float m_x1 = 0;
    float m_y1 = 0;
    float m_x2 = 0;
    float m_y2 = 0;
    float m_vx = 0; // velocity of a spread bullet
    float m_vy = 0;
    int m_stuckTicks = 0; // ticks a sticky harpoon has stood under a wall
    int m_kind = 0;       // EShotKind

private:
    int HitBall(CBallList* balls, int index, CLinkedList<CItem>* items);
};
