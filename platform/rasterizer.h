// Our CPU rasterizer of sprite quads: bilinear sampling with clamped addressing,
// modulation by the draw colour, blending by alpha over an X8R8G8B8 target.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3dx9.h"
#include "platform/pixel_buffer.h"

// One textured quad as the sprite batch places it: the source rectangle (texels, not
// empty, possibly reaching past the texture's right or bottom edge) scaled about its
// top-left corner, turned by `rotation` about `rotationCentre` and moved by `translation`.
struct Quad {
    RECT source;
    D3DXVECTOR2 scaling;
    D3DXVECTOR2 rotationCentre;
    FLOAT rotation;
    D3DXVECTOR2 translation;
    D3DCOLOR color;
};

// Coverage: a target pixel is drawn when its centre, at (x + 0.5, y + 0.5), lies inside
// the placed quad; a centre exactly on an edge belongs to the quad when the edge is a left
// or top one. Quads that share an edge therefore cover every pixel along it exactly once,
// which is what keeps the brick pieces of a wall free of seams and double-blended
// columns. Edges are not antialiased: partial coverage would show such seams, and a quad
// at an integer position must copy its texels exactly.
class Rasterizer {
public:
    void Draw(PixelBuffer& target, const PixelBuffer& texture, const Quad& quad);

    // A texel position resolved to the two texels it lies between (clamped to the
    // texture) and the weight of the second, 0 to 256.
    struct Tap {
        int first;
        int second;
        uint32_t weight;
    };

private:
    void DrawUnturned(PixelBuffer& target, const PixelBuffer& texture, const Quad& quad);
    void DrawTurned(PixelBuffer& target, const PixelBuffer& texture, const Quad& quad);

    std::vector<Tap> m_columns;
    std::vector<Tap> m_rows;
};
