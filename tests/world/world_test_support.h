// Small builders shared by the world tests.
#pragma once

#include "world/ball.h"
#include "world/ball_list.h"
#include "world/item.h"
#include "world/linked_list.h"
#include "world/wall.h"

inline void AddWall(CLinkedList<CWall>& walls, float x1, float y1, float x2, float y2)
{
    CWall* wall = new CWall;
    wall->m_x1 = x1;
    wall->m_y1 = y1;
    wall->m_x2 = x2;
    wall->m_y2 = y2;
    walls.Append(wall);
}

// The four walls every stage has: left, right, ceiling band, floor band.
inline void AddBorderWalls(CLinkedList<CWall>& walls)
{
    AddWall(walls, 0, 0, 10, 600);
    AddWall(walls, 790, 0, 800, 600);
    AddWall(walls, 0, 585, 800, 600);
    AddWall(walls, 0, 0, 800, 50);
}

inline CItem* AddItem(CLinkedList<CItem>& items, float x, float y, int width, int height, int kind)
{
    CItem* item = new CItem;
    item->Set(x, y, width, height, kind);
    items.Append(item);
    return item;
}

// A ball whose motion fields the tests can read and set.
class BallProbe : public CBall {
public:
    using CBall::m_dx;
    using CBall::m_lastVy;
    using CBall::m_vy;
};

inline BallProbe* AddBall(CBallList& balls, int size, int dx, int carried, float x, float y, float vy, bool gravity,
                          float lastVy)
{
    BallProbe* ball = new BallProbe;
    ball->Init(size, dx, carried, x, y, vy, gravity, lastVy);
    balls.Append(ball);
    return ball;
}
