// The items of the play field and their drawing: ladders as a column of 64-px pieces,
// pick-ups as their image, and the pick-up images as icons of the heads-up display.
#pragma once

#include "platform/d3d9.h"
#include "platform/d3dx9.h"
#include "present/sprite.h"
#include "world/item.h"
#include "world/linked_list.h"

class CItemSet {
public:
    CItemSet();
    virtual ~CItemSet();

    CItemSet(const CItemSet&) = delete;
    CItemSet& operator=(const CItemSet&) = delete;

    HRESULT LoadLadderTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                              D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                              D3DCOLOR colorKey, D3DCOLOR color);
    HRESULT LoadSpreadAmmoTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                  D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                  D3DCOLOR colorKey, D3DCOLOR color);
    HRESULT LoadStickyAmmoTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                  D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                  D3DCOLOR colorKey, D3DCOLOR color);
    HRESULT LoadSplitterTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                D3DCOLOR colorKey, D3DCOLOR color);
    HRESULT LoadLifeTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                            D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                            D3DCOLOR colorKey, D3DCOLOR color);
    // Draws every item of the list; always S_OK.
    HRESULT Render(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height);
    // Draws the image of a pick-up kind (2 to 5) with its top-left corner at world (x, y);
    // always S_OK.
    HRESULT RenderIcon(int kind, float x, float y, IDirect3DDevice9** device, IDirect3DSurface9** backBuffer,
                       int height);

    CLinkedList<CItem> m_list;
    CSprite m_sprites[5]; // by item kind - 1

private:
    void DrawLadder(const CItem& item, float screenHeight, IDirect3DDevice9** device,
                    IDirect3DSurface9** backBuffer);
};
