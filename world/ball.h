// A ball: travels sideways at a fixed speed, bounces off the first wall it touches, falls
// under gravity (or moves up and down at a constant speed) and splits in two when hit.
#pragma once

#include "world/linked_list.h"

class CWall;

class CBall {
public:
    CBall();
    virtual ~CBall();

    void Init(int size, int dx, int carriedItem, float x, float y, float vy, bool gravity, float lastVy);
    // One tick of motion against the walls.
    void Update(CLinkedList<CWall>* walls);
    // Shrinks the ball by one size. Returns its twin, to be appended by the caller, or null
    // when the ball has reached size 0 and is to be removed.
    CBall* Split();

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    int GetSize() const { return m_size; }
    float GetRadius() const { return m_radius; }
    bool HasGravity() const { return m_gravity; }
    int GetCarriedItem() const { return m_carriedItem; }
    void ClearCarriedItem() { m_carriedItem = 0; }
    void SetSize(int size);

protected:
    float m_vy;        // vertical speed per tick, positive upward
    float m_x;         // centre
    float m_y;
    float m_lastVy;    // the previous tick's vertical step; bounces reverse this
    bool m_gravity;    // gravity ball, else linear ball
    int m_size;        // 1 (smallest) to 4
    float m_radius;    // 8 x m_size
    int m_dx;          // +1 right, -1 left
    int m_carriedItem; // EItemKind dropped when a shot hits the ball, 0 for none

private:
    void Bounce(int region, const CWall& wall);
};
