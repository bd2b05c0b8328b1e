// ID3DXSprite: draws textured quads onto its device's render target at once, in call
// order, through our rasterizer.
#pragma once

#include "platform/d3dx9.h"
#include "platform/graphics/rasterizer.h"
#include "platform/common/refcounted.h"

class SpriteBatch : public RefCounted<ID3DXSprite> {
public:
    // Holds a reference on the device.
    explicit SpriteBatch(IDirect3DDevice9* device);

    HRESULT Begin() override;
    HRESULT Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
                 const D3DXVECTOR2* rotationCenter, FLOAT rotation, const D3DXVECTOR2* translation,
                 D3DCOLOR color) override;
    HRESULT End() override;

private:
    ~SpriteBatch() override;

    HRESULT DrawQuad(IDirect3DTexture9* texture, const RECT* sourceRect, const Quad& quad);

    IDirect3DDevice9* m_device;
    bool m_open = false;
    Rasterizer m_rasterizer;
};
