// All balls of the field and their drawing: each ball is the ball image scaled to its size,
// tinted by kind (gravity or not) and squashed by a slow 40-step animation.
#pragma once

#include "platform/d3d9.h"
#include "platform/d3dx9.h"
#include "present/sprite.h"
#include "world/ball_list.h"

class CBallSet {
public:
    CBallSet();
    virtual ~CBallSet();

    CBallSet(const CBallSet&) = delete;
    CBallSet& operator=(const CBallSet&) = delete;

    HRESULT LoadGravityBallTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                   D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                   D3DCOLOR colorKey, D3DCOLOR color);
    HRESULT LoadLinearBallTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                  D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                  D3DCOLOR colorKey, D3DCOLOR color);
    // Draws every ball in list order; always S_OK.
    HRESULT Render(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height);
    // One step of the squash animation.
    void Animate();

    CBallList m_list;
    CSprite m_gravityBallSprite;
    CSprite m_linearBallSprite;
    int m_animTick; // 0 to 39
};
