// A wall of the play field: an axis-aligned rectangle in world coordinates. Its creator
// assigns the four edges and hands it to a wall list, which owns it from then on.
#pragma once

class CWall {
public:
    CWall();
    virtual ~CWall();

    float m_x1; // left edge
    float m_y1; // bottom edge
    float m_x2; // right edge
    float m_y2; // top edge
};
