// Our stand-in for the D3DX9 utilities the game uses: texture loading from image files
// (BMP, JPEG, PNG, told apart by content) and a sprite batch drawn by our CPU rasterizer.
#pragma once

#include "platform/d3d9.h"

struct D3DXVECTOR2 {
    FLOAT x;
    FLOAT y;

    D3DXVECTOR2() = default;
    D3DXVECTOR2(FLOAT vx, FLOAT vy) : x(vx), y(vy) {}
};

#define D3DX_DEFAULT ((UINT)-1)
#define D3DX_FILTER_NONE 1

#define D3DXERR_INVALIDDATA ((HRESULT)0x88760B59)

struct D3DXIMAGE_INFO;
struct PALETTEENTRY;

// Loads an image file into a new texture. Texels equal to colorKey become transparent
// black; the others keep their colour, opaque. A missing, unreadable, truncated or
// malformed file gives D3DXERR_INVALIDDATA and no texture.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, LPCSTR fileName, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                     DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* sourceInfo,
                                     PALETTEENTRY* palette, IDirect3DTexture9** texture);

// A batch that draws textured quads onto the device's back buffer at once, in call order.
struct ID3DXSprite : IUnknown {
    // D3DERR_INVALIDCALL on an open batch.
    virtual HRESULT Begin() = 0;
    // Places the source rectangle (the whole texture when null): scaled about its top-left
    // corner, turned by rotation about rotationCenter (counter-clockwise on screen for a
    // positive angle), then moved by translation. A draw on a closed batch brackets itself.
    virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
                         const D3DXVECTOR2* rotationCenter, FLOAT rotation, const D3DXVECTOR2* translation,
                         D3DCOLOR color) = 0;
    // D3DERR_INVALIDCALL on a closed batch.
    virtual HRESULT End() = 0;
};
typedef ID3DXSprite* LPD3DXSPRITE;

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);
