// The player as the game holds it: its rules, a sprite sheet of its frames, one sprite per
// shot kind, and the tick of its running animation.
#pragma once

#include "platform/d3d9.h"
#include "platform/d3dx9.h"
#include "present/anim_sprite.h"
#include "present/sprite.h"
#include "world/player_logic.h"

class CPlayer : public CPlayerLogic {
public:
    CPlayer();
    virtual ~CPlayer();

    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    HRESULT LoadAnimation(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                          D3DXVECTOR2 rotationCentre, D3DCOLOR colorKey, D3DCOLOR color, int framesPerRow,
                          int frameWidth, int frameHeight, int frameCount, int ticksPerFrame);
    HRESULT LoadHarpoonSprite(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                              D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                              D3DCOLOR colorKey, D3DCOLOR color);
    HRESULT LoadSpreadSprite(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                             D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                             D3DCOLOR colorKey, D3DCOLOR color);
    HRESULT LoadStickySprite(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                             D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                             D3DCOLOR colorKey, D3DCOLOR color);
    // Draws the shots, then the player; gives the result of the player's frame draw.
    HRESULT Draw(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height);
    // One play tick of the running animation.
    void AdvanceAnimation();

protected:
    CAnimSprite m_sheet;
    CSprite m_spreadSprite;
    CSprite m_harpoonSprite;
    CSprite m_stickySprite;
    int m_animTick; // 0 up to frame count x ticks per frame of the sheet

private:
    void DrawChain(CSprite& sprite, const CShot& shot, float screenHeight, IDirect3DDevice9** device,
                   IDirect3DSurface9** backBuffer);
};
