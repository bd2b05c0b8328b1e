// A texture loaded from an image file with a colour key, the placement it is drawn with
// and a sprite batch of its own.
#pragma once

#include "platform/d3d9.h"
#include "platform/d3dx9.h"

class CSprite {
public:
    CSprite();
    virtual ~CSprite();

    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    HRESULT Load(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                 D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation, D3DCOLOR colorKey,
                 D3DCOLOR color);
    HRESULT LoadTexture(IDirect3DDevice9** device, const char* fileName);
    HRESULT Draw(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer);
    HRESULT SetColorKey(IDirect3DDevice9** device, D3DCOLOR colorKey);
    HRESULT LoadShared(IDirect3DDevice9** device, IDirect3DTexture9** texture, RECT srcRect, float rotation,
                       D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                       D3DCOLOR colorKey, D3DCOLOR color);
    HRESULT AttachTexture(IDirect3DDevice9** device, IDirect3DTexture9** texture);

    // Open and close the batch around a run of draws. A sprite whose load failed has no
    // batch: then nothing happens and the answer is E_FAIL.
    HRESULT BeginBatch();
    HRESULT EndBatch();

    RECT GetSourceRect() const { return m_srcRect; }
    void SetSourceRect(RECT srcRect) { m_srcRect = srcRect; }
    float GetRotation() const { return m_rotation; }
    void SetRotation(float rotation) { m_rotation = rotation; }
    D3DXVECTOR2 GetRotationCentre() const { return m_rotationCentre; }
    void SetRotationCentre(D3DXVECTOR2 centre) { m_rotationCentre = centre; }
    D3DXVECTOR2 GetScaling() const { return m_scaling; }
    void SetScaling(D3DXVECTOR2 scaling) { m_scaling = scaling; }
    D3DXVECTOR2 GetTranslation() const { return m_translation; }
    void SetTranslation(D3DXVECTOR2 translation) { m_translation = translation; }
    D3DCOLOR GetColor() const { return m_color; }
    void SetColor(D3DCOLOR color) { m_color = color; }
    D3DCOLOR GetColorKey() const { return m_colorKey; }

protected:
    IDirect3DTexture9* m_texture;
    RECT m_srcRect;
    BOOL m_ownsTexture;
    char* m_fileName;
    float m_rotation;
    D3DXVECTOR2 m_rotationCentre;
    D3DXVECTOR2 m_scaling;
    D3DXVECTOR2 m_translation;
    D3DCOLOR m_colorKey;
    D3DCOLOR m_color;

public:
    // The world renderers and the screens open and close it around their draws.
    ID3DXSprite* m_sprite;

protected:
    D3DXVECTOR2 m_advance;

private:
    void StorePlacement(RECT srcRect, float rotation, D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling,
                        D3DXVECTOR2 translation, D3DCOLOR colorKey, D3DCOLOR color);
    void ReleaseBatch();
    void ReleaseTexture();
};
