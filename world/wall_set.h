// The walls of the play field and their drawing: every wall is laid out of one brick image,
// horizontal walls as a brick bond of 10-px rows, vertical walls as a column of turned bricks.
#pragma once

#include "platform/d3d9.h"
#include "platform/d3dx9.h"
#include "present/sprite.h"
#include "world/linked_list.h"
#include "world/wall.h"

class CWallSet {
public:
    CWallSet();
    virtual ~CWallSet();

    CWallSet(const CWallSet&) = delete;
    CWallSet& operator=(const CWallSet&) = delete;

    HRESULT LoadTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                        D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                        D3DCOLOR colorKey, D3DCOLOR color);
    // Mode 1 draws every wall in bricks; any other mode draws none. Always S_OK.
    HRESULT Render(int mode, IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height);

    CLinkedList<CWall> m_list; // the walls of the stage, in the order they were laid
    CSprite m_brickSprite;     // one 27 x 10 brick

private:
    void DrawHorizontal(const CWall& wall, int w, int h, float screenHeight, IDirect3DDevice9** device,
                        IDirect3DSurface9** backBuffer);
    void DrawVertical(const CWall& wall, int w, int h, float screenHeight, IDirect3DDevice9** device,
                      IDirect3DSurface9** backBuffer);
    void DrawCourse(const CWall& wall, int w, int height, float y, IDirect3DDevice9** device,
                    IDirect3DSurface9** backBuffer);
    void DrawPiece(int right, int bottom, float x, float y, IDirect3DDevice9** device,
                   IDirect3DSurface9** backBuffer);
};
