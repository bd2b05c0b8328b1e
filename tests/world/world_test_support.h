// Small builders shared by the world tests.
#pragma once

#include "world/ball.h"
#include "world/ball_list.h"
#include "world/item.h"
#include "world/linked_list.h"
#include "world/wall.h"

// The four walls every stage has: left, right, ceiling band, floor band.
inline void AddBorderWalls(CLinkedList<CWall>& walls)
{
    AppendWall(walls, 0, 0, 10, 600);
    AppendWall(walls, 790, 0, 800, 600);
    AppendWall(walls, 0, 585, 800, 600);
    AppendWall(walls, 0, 0, 800, 50);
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
