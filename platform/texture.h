// A texture of one level: A8R8G8B8 texels at the size of the image it was made from.
#pragma once

#include <algorithm>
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
    // A number of this texture's texels as they are now, given to no other texture and
    // changed by every unlock.
    uint64_t Version() const { return m_version; }

    // Columns [first, end) of a row; empty when first >= end.
    struct Reach {
        int first;
        int end;
    };

    // Kept up to date when the texels are unlocked: whether every texel of row y is
    // opaque, so that drawing the row untinted is a copy, and where within the columns
    // [first, end) the row shows at all: from its first to its last texel there that is
    // not wholly transparent (alpha 0). A sheet of sprites asks for one sprite's columns.
    bool RowOpaque(int y) const { return m_opaqueRows[y]; }
    Reach RowReach(int y, int first, int end) const
    {
        const Reach* runs = m_runs.data() + m_rowRuns[y];
        const Reach* runsEnd = m_runs.data() + m_rowRuns[y + 1];
        const Reach* from = std::partition_point(runs, runsEnd, [&](const Reach& r) { return r.end <= first; });
        const Reach* to = std::partition_point(from, runsEnd, [&](const Reach& r) { return r.first < end; });
        if (from == to) return Reach{end, first};
        return Reach{std::max(from->first, first), std::min(to[-1].end, end)};
    }

private:
    void MeasureRows();

    PixelBuffer m_texels;
    uint64_t m_version = 0;
    std::vector<uint8_t> m_opaqueRows;  // bytes, each read alone on every row drawn
    // The runs of texels that show, row by row: those of row y from m_rowRuns[y] to
    // m_rowRuns[y + 1].
    std::vector<Reach> m_runs;
    std::vector<size_t> m_rowRuns;
};
