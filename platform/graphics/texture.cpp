/*
 * Keeps a flag for each row of texels that tells whether the whole row is opaque. The constructor
 * and each successful UnlockRect rebuild the flags through FindOpaqueRows. Texels written under a
 * lock therefore show in them only once it is released.
 */
#include "platform/graphics/texture.h"

#include <algorithm>
#include <utility>

Texture::Texture(int width, int height, HeapArray<uint32_t> texels) : m_texels(width, height, std::move(texels))
{
    FindOpaqueRows();
}

HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level != 0 || !desc) return D3DERR_INVALIDCALL;
    *desc = {};
    desc->Format = D3DFMT_A8R8G8B8;
    desc->Type = D3DRTYPE_TEXTURE;
    desc->Usage = D3DUSAGE_RENDERTARGET;
    desc->Pool = D3DPOOL_DEFAULT;
    desc->Width = UINT(m_texels.Width());
    desc->Height = UINT(m_texels.Height());
    return S_OK;
}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD)
{
    if (level != 0) return D3DERR_INVALIDCALL;
    return m_texels.Lock(locked, rect);
}

HRESULT Texture::UnlockRect(UINT level)
{
    if (level != 0) return D3DERR_INVALIDCALL;
    HRESULT result = m_texels.Unlock();
    if (SUCCEEDED(result)) FindOpaqueRows();
    return result;
}

void Texture::FindOpaqueRows()
{
    const int width = m_texels.Width();
    m_opaqueRows.assign(m_texels.Height(), 0);
    for (int y = 0; y < m_texels.Height(); ++y) {
        const uint32_t* row = m_texels.Pixels() + size_t(y) * width;
        // One texel below full alpha clears the flag: 0xFF102030 >> 24 gives 0xFF and passes,
        // 0xFE102030 gives 0xFE and fails the row.
        m_opaqueRows[y] = std::all_of(row, row + width, [](uint32_t texel) { return texel >> 24 == 0xFF; });
    }
}
