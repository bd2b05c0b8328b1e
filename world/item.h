// An item on the play field: a ladder to climb or a pick-up. Pick-ups fall onto walls.
#pragma once

#include "platform/d3dx9.h"
#include "world/linked_list.h"

class CWall;

// 0 stands for no item (a new item before Set, a ball that carries nothing).
enum EItemKind : int {
    ITEM_LADDER = 1,
    ITEM_AMMO_SPREAD = 2,
    ITEM_AMMO_STICKY = 3,
    ITEM_SPLITTER = 4,
    ITEM_LIFE = 5,
};

class CItem {
public:
    CItem();
    virtual ~CItem();

    void Set(float x, float y, int width, int height, int kind);
    // One tick of falling onto the walls.
    void Fall(CLinkedList<CWall>* walls);

    D3DXVECTOR2 GetPosition() const { return D3DXVECTOR2(m_x, m_y); }
    void SetPosition(float x, float y);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void SetWidth(int width) { m_width = width; }
    void SetHeight(int height) { m_height = height; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }

protected:
    float m_x; // left edge
    float m_y; // bottom edge
    int m_width;
    int m_height;
    int m_kind; // EItemKind
};
