// The drawing of the burst records of split balls: the burst animation, scaled by the size of
// the ball that burst, at the frame given by the record's age.
#pragma once

#include "platform/d3d9.h"
#include "platform/d3dx9.h"
#include "present/anim_sprite.h"
#include "world/effect.h"
#include "world/linked_list.h"

class CEffects {
public:
    CEffects();
    virtual ~CEffects();

    CEffects(const CEffects&) = delete;
    CEffects& operator=(const CEffects&) = delete;

    HRESULT LoadBurst(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                      D3DXVECTOR2 rotationCentre, D3DCOLOR colorKey, D3DCOLOR color, int framesPerRow,
                      int frameWidth, int frameHeight, int frameCount, int ticksPerFrame);
    HRESULT LoadStar(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                     D3DXVECTOR2 rotationCentre, D3DCOLOR colorKey, D3DCOLOR color, int framesPerRow,
                     int frameWidth, int frameHeight, int frameCount, int ticksPerFrame);
    // Draws every record, oldest first; always S_OK.
    HRESULT Render(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height,
                   CLinkedList<SEffect>* records);

    CAnimSprite m_burst;
    CAnimSprite m_star;

private:
    void DrawBurst(const SEffect& record, float screenHeight, IDirect3DDevice9** device,
                   IDirect3DSurface9** backBuffer);
    void DrawStar(const SEffect& record, float screenHeight, IDirect3DDevice9** device,
                  IDirect3DSurface9** backBuffer);
};
