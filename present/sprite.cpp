/*
 * Draws one texture with a stored placement through a D3DX sprite batch that each object creates
 * for itself. The texture comes from a file through Load or LoadTexture, or from another holder
 * through LoadShared or AttachTexture, and both routes replace the batch as well. SetColorKey
 * depends on which route was taken, which m_ownsTexture and m_fileName record. Draws belong
 * between BeginBatch and EndBatch.
 */
#include "present/sprite.h"

CSprite::CSprite()
    : m_texture(nullptr),
      m_srcRect{0, 0, 0, 0},
      m_ownsTexture(1),
      m_fileName(nullptr),
      m_rotation(0.0f),
      m_rotationCentre(0.0f, 0.0f),
      m_scaling(1.0f, 1.0f),
      m_translation(0.0f, 0.0f),
      m_colorKey(0xFF000000),
      m_color(0xFFFFFFFF),
      m_sprite(nullptr),
      m_advance(0.0f, 0.0f)
{
}

CSprite::~CSprite()
{
    delete[] m_fileName;
    ReleaseBatch();
    ReleaseTexture();
}

void CSprite::ReleaseBatch()
{
    if (m_sprite) m_sprite->Release();
    m_sprite = nullptr;
}

void CSprite::ReleaseTexture()
{
    if (m_texture) m_texture->Release();
    m_texture = nullptr;
}

void CSprite::StorePlacement(RECT srcRect, float rotation, D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling,
                             D3DXVECTOR2 translation, D3DCOLOR colorKey, D3DCOLOR color)
{
    m_srcRect = srcRect;
    m_rotation = rotation;
    m_rotationCentre = rotationCentre;
    m_scaling = scaling;
    m_translation = translation;
    m_colorKey = colorKey;
    m_color = color;
}

HRESULT CSprite::Load(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                      D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                      D3DCOLOR colorKey, D3DCOLOR color)
{
    if (!*device) return E_FAIL;
    // Stored before loading because LoadTexture reads the colour key from m_colorKey.
    StorePlacement(srcRect, rotation, rotationCentre, scaling, translation, colorKey, color);
    return LoadTexture(device, fileName);
}

HRESULT CSprite::LoadTexture(IDirect3DDevice9** device, const char* fileName)
{
    if (!*device) return E_FAIL;
    // Both go before the new load, so after a failure Draw finds neither and returns E_FAIL.
    ReleaseBatch();
    ReleaseTexture();

    // Default sizes round up to powers of two and no filter means no stretching: a 100 x 60 image
    // fills the top left of a 128 x 64 texture. Pixels equal to the key become transparent black.
    // Textures in the default pool do not survive a device reset and must be loaded again.
    HRESULT hr = D3DXCreateTextureFromFileExA(*device, fileName, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                              D3DUSAGE_RENDERTARGET, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT,
                                              D3DX_FILTER_NONE, D3DX_FILTER_NONE, m_colorKey, nullptr, nullptr,
                                              &m_texture);
    if (FAILED(hr)) {
        m_texture = nullptr;
        OutputDebugStringA("Could not create a texture surface from the following file:\n");
        OutputDebugStringA(fileName);
        OutputDebugStringA("\n");
        return E_FAIL;
    }

    m_ownsTexture = 1;
    // The name may be our own copy (a reload), so copy it before the old copy goes.
    char* copy = new char[lstrlenA(fileName) + 1];
    lstrcpyA(copy, fileName);
    delete[] m_fileName;
    m_fileName = copy;

    if (FAILED(D3DXCreateSprite(*device, &m_sprite))) {
        m_sprite = nullptr;
        OutputDebugStringA("Could not create the sprite\n");
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CSprite::Draw(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer)
{
    if (!*device) return E_FAIL;
    // The back buffer is only checked for presence; drawing goes to the device's current render
    // target.
    if (!*backBuffer) return E_FAIL;
    // A failed load was reported when it happened; such a sprite quietly draws nothing.
    if (!m_sprite || !m_texture) return E_FAIL;

    // An all-zero rectangle, the constructor's value, stands for the whole texture, which D3DX
    // expects as a null pointer.
    bool wholeTexture = m_srcRect.left == 0 && m_srcRect.top == 0 && m_srcRect.right == 0 && m_srcRect.bottom == 0;
    HRESULT hr = m_sprite->Draw(m_texture, wholeTexture ? nullptr : &m_srcRect, &m_scaling, &m_rotationCentre,
                                m_rotation, &m_translation, m_color);
    if (FAILED(hr)) {
        OutputDebugStringA("Could not draw the sprite\n");
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CSprite::SetColorKey(IDirect3DDevice9** device, D3DCOLOR colorKey)
{
    if (!m_texture) {
        m_colorKey = colorKey;
        return S_OK;
    }
    // A shared texture has no file name kept with it, so it could not be read again with another
    // key.
    if (!m_ownsTexture) {
        OutputDebugStringA("Cannot set a colour key on a texture this class does not own\n");
        return E_FAIL;
    }
    m_colorKey = colorKey;
    // The key takes effect only while the file is read, so changing it means a full reload, with a
    // new batch too.
    return LoadTexture(device, m_fileName);
}

HRESULT CSprite::LoadShared(IDirect3DDevice9** device, IDirect3DTexture9** texture, RECT srcRect, float rotation,
                            D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                            D3DCOLOR colorKey, D3DCOLOR color)
{
    if (!*device || !*texture) return E_FAIL;
    // Here the colour key is merely remembered; the shared texture's pixels stay as they are.
    StorePlacement(srcRect, rotation, rotationCentre, scaling, translation, colorKey, color);
    return AttachTexture(device, texture);
}

HRESULT CSprite::AttachTexture(IDirect3DDevice9** device, IDirect3DTexture9** texture)
{
    if (!*device || !*texture) return E_FAIL;
    // Take the new reference first: the texture given may be the one already held.
    IDirect3DTexture9* given = *texture;
    given->AddRef();
    ReleaseTexture();
    m_texture = given;
    // Zero means the texture was not loaded here. The reference added above is still this object's
    // to release.
    m_ownsTexture = 0;

    ReleaseBatch();
    if (FAILED(D3DXCreateSprite(*device, &m_sprite))) {
        m_sprite = nullptr;
        OutputDebugStringA("Could not create the sprite\n");
        return E_FAIL;
    }
    delete[] m_fileName;
    m_fileName = nullptr;
    return S_OK;
}

HRESULT CSprite::BeginBatch()
{
    if (!m_sprite) return E_FAIL;
    return m_sprite->Begin();
}

HRESULT CSprite::EndBatch()
{
    if (!m_sprite) return E_FAIL;
    return m_sprite->End();
}
