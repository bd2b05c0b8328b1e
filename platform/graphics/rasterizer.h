// Our CPU rasterizer of sprite quads: bilinear sampling with clamped addressing,
// modulation by the draw colour, blending by alpha over an X8R8G8B8 target.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3dx9.h"
#include "platform/common/pixel_buffer.h"
#include "platform/graphics/texture.h"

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
// the placed quad; a centre exactly on an edge of an axis-aligned quad belongs to it when
// the edge is a left or top one (mirrored or not). Quads that share an edge therefore
// cover every pixel along it exactly once, which keeps the brick pieces of a wall free of
// seams and double-blended columns. Edges are not antialiased: partial coverage would
// show such seams, and a quad at an integer position must copy its texels exactly.
class Rasterizer {
public:
    void Draw(PixelBuffer& target, const Texture& texture, const Quad& quad);

    // The target pixels that drawing `quad` sets to its texels whatever they held: all it
    // covers when it is untinted, unturned and unscaled at a whole-pixel position, with
    // every placement value finite and every texel of its rectangle opaque. For any other
    // draw, none (an empty one).
    static RECT Overwritten(const Texture& texture, const Quad& quad);

    // A texel position resolved to the two texels it lies between, `whole` and
    // `whole` + 1, and the weight of the second, 0 to 255 (in 256ths).
    struct Tap {
        int whole;
        uint32_t weight;
    };

    // The four texels (indices into the texture) that one pixel of a turned quad mixes,
    // and the weights of the right-hand and the lower ones.
    struct Sample {
        int topLeft, topRight, bottomLeft, bottomRight;
        uint32_t across, down;
    };

private:
    // One axis of an axis-aligned placement: `length` texels from source position
    // `start`, of which target pixel t along the axis shows position SourceAt(t).
    struct Axis {
        double start;
        double length;
        double origin = 0;  // where the source start lands
        double scale = 1;   // pixels a texel, negative when mirrored

        Axis At(double where, double pixelsPerTexel) const { return Axis{start, length, where, pixelsPerTexel}; }
        double SourceAt(int pixel) const { return start + (pixel + 0.5 - origin) / scale; }
    };

    // Target x along one source axis and target y along the other: source x and y, or,
    // for a quarter turn, source y and x.
    struct Straight {
        bool transposed;
        Axis x;
        Axis y;
    };

    // screen = (ox, oy) + [m00 m01; m10 m11] (u, v) for a point (u, v) of the source
    // rectangle.
    struct Turned {
        double m00, m01, m10, m11;
        double ox, oy;
    };

    void DrawUnscaled(PixelBuffer& target, const Texture& texture, const Quad& quad);
    void DrawQuarterTurned(PixelBuffer& target, const Texture& texture, const Quad& quad, int turn, int ox, int oy);
    void DrawStraight(PixelBuffer& target, const Texture& texture, const Straight& place, D3DCOLOR color);
    void DrawTurned(PixelBuffer& target, const Texture& texture, const Turned& place, const Quad& quad);

    // Scratch rows, kept from draw to draw so that drawing does not allocate.
    std::vector<Tap> m_columns;
    std::vector<Tap> m_rows;
    std::vector<int> m_at;            // per target column: the strip position of its first texel
    std::vector<uint16_t> m_weights;  // per target column: its tap's weight, once for each channel
    std::vector<uint32_t> m_strip;  // the texels one target row samples, its two source lines mixed
    std::vector<Sample> m_samples;  // where the pixels of one row of a turned quad sample
};
