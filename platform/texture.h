// A texture of one level: A8R8G8B8 texels at the size of the image it was made from.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d9.h"
#include "platform/pixel_buffer.h"
#include "platform/refcounted.h"

class Texture : public RefCounted<IDirect3DTexture9> {
public:
    Texture(int width, int height, std::vector<uint32_t> texels);

    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    const PixelBuffer& Texels() const { return m_texels; }

    // The columns [first, end) of a row from its first to its last texel that is not
    // wholly transparent (alpha 0); first >= end when there is none.
    struct Reach {
        int first;
        int end;
    };

    // Kept up to date when the texels are unlocked: whether every texel of row y is
    // opaque, so that drawing the row untinted is a copy, and where the row shows at all.
    bool RowOpaque(int y) const { return m_rows[y].opaque; }
    Reach RowReach(int y) const { return m_rows[y].reach; }

private:
    struct Row {
        bool opaque;
        Reach reach;
    };

    void MeasureRows();

    PixelBuffer m_texels;
    std::vector<Row> m_rows;
};
