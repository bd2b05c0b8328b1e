/*
 * Creates walls on the heap, zero-sized until their edges are assigned.
 */
#include "world/wall.h"

CWall::CWall() : m_x1(0), m_y1(0), m_x2(0), m_y2(0) {}

CWall::~CWall() {}

void AppendWall(CLinkedList<CWall>& walls, float x1, float y1, float x2, float y2)
{
    CWall* wall = new CWall;
    // Edges are stored as given, so callers pass lower left before upper right.
    wall->m_x1 = x1;
    wall->m_y1 = y1;
    wall->m_x2 = x2;
    wall->m_y2 = y2;
    walls.Append(wall);
}
