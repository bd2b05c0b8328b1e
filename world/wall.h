// A wall of the play field: an axis-aligned rectangle in world coordinates. Its creator
// assigns the four edges and hands it to a wall list, which owns it from then on.
#pragma once

#include "world/linked_list.h"

class CWall {
public:
    CWall();
    virtual ~CWall();

    float m_x1; // left edge
    float m_y1; // bottom edge
    float m_x2; // right edge
    float m_y2; // top edge
};

// A new wall with these edges, appended to the list, which owns it.
void AppendWall(CLinkedList<CWall>& walls, float x1, float y1, float x2, float y2);
