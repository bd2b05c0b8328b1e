// A texture of one level: A8R8G8B8 texels at the size of the image it was made from.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d9.h"
#include "platform/common/heap_array.h"
#include "platform/common/pixel_buffer.h"
#include "platform/common/refcounted.h"

class Texture : public RefCounted<IDirect3DTexture9> {
public:
    Texture(int width, int height, HeapArray<uint32_t> texels);

    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    const PixelBuffer& Texels() const { return m_texels; }

    // Whether every texel of row y is opaque, so that drawing the row untinted is a copy;
    // kept up to date when the texels are unlocked.
    bool RowOpaque(int y) const { return m_opaqueRows[y]; }

private:
    void FindOpaqueRows();

    PixelBuffer m_texels;
    std::vector<uint8_t> m_opaqueRows;  // bytes, each read alone on every row drawn
};
