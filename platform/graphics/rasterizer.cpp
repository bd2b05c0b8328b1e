#include "platform/graphics/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/window/test_controls.h"

// The pixel arithmetic runs on 16-bit lanes, four pixels at a time, through the
// compiler's vector extensions (SSE2 on x86-64); it reads a pixel's bytes as blue, green,
// red, alpha.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read as little-endian bytes");

namespace {

using Tap = Rasterizer::Tap;
using Sample = Rasterizer::Sample;

constexpr uint32_t kWhite = 0xFFFFFFFF;

// ---- One pixel at a time ----

// x * y / 255, rounded, for x and y of 0 to 255.
inline uint32_t MulDiv255(uint32_t x, uint32_t y)
{
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The four channels of p and q mixed as (p * (256 - w) + q * w) / 256, w of 0 to 255.
// Two channels at a time in 16-bit lanes; the sums stay below 65536, so no lane carries.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w)
{
    uint32_t rb = ((p & 0xFF00FF) * (256 - w) + (q & 0xFF00FF) * w + 0x800080) >> 8;
    uint32_t ag = ((p >> 8) & 0xFF00FF) * (256 - w) + ((q >> 8) & 0xFF00FF) * w + 0x800080;
    return (rb & 0xFF00FF) | (ag & 0xFF00FF00);
}

// Texel colour and alpha times the draw colour, each channel taken as a fraction of 255.
inline uint32_t Modulate(uint32_t t, D3DCOLOR color)
{
    if (color == kWhite) return t;
    return MulDiv255(t >> 24, color >> 24) << 24 | MulDiv255((t >> 16) & 255, (color >> 16) & 255) << 16 |
           MulDiv255((t >> 8) & 255, (color >> 8) & 255) << 8 | MulDiv255(t & 255, color & 255);
}

// Source alpha over inverse source alpha; the target stays opaque.
inline uint32_t Over(uint32_t s, uint32_t d)
{
    uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    uint32_t inverse = 255 - a;
    uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * inverse + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t g = ((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * inverse + 128;
    g = (g + (g >> 8)) >> 8;
    return 0xFF000000u | rb | (g << 8);
}

// ---- Four pixels at a time, the same arithmetic ----

typedef uint8_t Bytes16 __attribute__((vector_size(16)));  // four pixels
typedef uint32_t Words4 __attribute__((vector_size(16)));  // four pixels
typedef uint16_t Lanes8 __attribute__((vector_size(16)));  // two pixels, a channel a lane

// Four pixels anywhere in a row: a vector of pixels that needs no more than a pixel's
// alignment, and that other pixels, not the other data of the drawing, may alias.
typedef uint32_t Pixels4 __attribute__((vector_size(16), aligned(4)));

inline Bytes16 Load(const uint32_t* p)
{
    return Bytes16(*reinterpret_cast<const Pixels4*>(p));
}

inline void Store(uint32_t* p, Bytes16 v)
{
    *reinterpret_cast<Pixels4*>(p) = Pixels4(v);
}

inline Lanes8 Low(Bytes16 v)
{
    return Lanes8(__builtin_shufflevector(v, Bytes16{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

inline Lanes8 High(Bytes16 v)
{
    return Lanes8(__builtin_shufflevector(v, Bytes16{}, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

// Lanes of 0 to 255 back to bytes.
inline Bytes16 Pack(Lanes8 low, Lanes8 high)
{
    return __builtin_shufflevector(Bytes16(low), Bytes16(high), 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26,
                                   28, 30);
}

inline Lanes8 Div255(Lanes8 x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline Lanes8 AlphaOf(Lanes8 v)
{
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
}

inline Lanes8 Channels(D3DCOLOR color)
{
    Lanes8 c = {uint16_t(color & 255), uint16_t((color >> 8) & 255), uint16_t((color >> 16) & 255),
                uint16_t(color >> 24)};
    return __builtin_shufflevector(c, c, 0, 1, 2, 3, 0, 1, 2, 3);
}

inline Lanes8 OverLanes(Lanes8 s, Lanes8 d)
{
    Lanes8 a = AlphaOf(s);
    return Div255(s * a + d * (255 - a));
}

// The four pixels' alphas, a byte each: 0 when none of them shows, all ones when all
// are opaque.
inline uint32_t Alphas(Bytes16 v)
{
    return Words4(__builtin_shufflevector(v, v, 3, 7, 11, 15, 3, 7, 11, 15, 3, 7, 11, 15, 3, 7, 11, 15))[0];
}

// (p * (256 - w) + q * w) / 256 in every channel; `low` holds the weights w of the first
// two pixels, `high` those of the last two, each repeated over its pixel's four lanes.
inline Bytes16 Mix(Bytes16 p, Bytes16 q, Lanes8 low, Lanes8 high)
{
    Lanes8 first = (Low(p) * (256 - low) + Low(q) * low + 128) >> 8;
    Lanes8 second = (High(p) * (256 - high) + High(q) * high + 128) >> 8;
    return Pack(first, second);
}

// (p + q) / 2 in every channel, rounded up: Mix with the weight 128, as at half-pixel
// positions, in a few byte operations.
inline Bytes16 Halfway(Bytes16 p, Bytes16 q)
{
    return (p | q) - ((p ^ q) >> 1);
}

inline Lanes8 PixelWeights(uint32_t first, uint32_t second)
{
    return Lanes8{uint16_t(first), uint16_t(first), uint16_t(first), uint16_t(first),
                  uint16_t(second), uint16_t(second), uint16_t(second), uint16_t(second)};
}

inline Bytes16 Gather(const uint32_t* p, int a, int b, int c, int d)
{
    uint32_t four[4] = {p[a], p[b], p[c], p[d]};
    return Load(four);
}

// The texels at p[at[k]] and, in `second`, their right-hand neighbours, each pair read in
// one load.
inline void GatherPairs(const uint32_t* p, const int* at, Bytes16* first, Bytes16* second)
{
    typedef uint64_t Pairs2 __attribute__((vector_size(16)));
    uint64_t pair[4];
    for (int k = 0; k < 4; ++k) std::memcpy(&pair[k], p + at[k], sizeof pair[k]);
    Words4 a = Words4(Pairs2{pair[0], pair[1]});  // p0 q0 p1 q1
    Words4 b = Words4(Pairs2{pair[2], pair[3]});  // p2 q2 p3 q3
    *first = Bytes16(__builtin_shufflevector(a, b, 0, 2, 4, 6));
    *second = Bytes16(__builtin_shufflevector(a, b, 1, 3, 5, 7));
}

// ---- Where the texels of a target row come from ----
// Each source gives them four at a time (from a multiple of four) or one by one.

// A run of texels as they are.
struct Run {
    const uint32_t* texels;

    Bytes16 Four(int i) const { return Load(texels + i); }
    uint32_t One(int i) const { return texels[i]; }
};

// Texels down a texture column, `stride` apart: the strip of a quarter-turned quad whose
// texels land on whole pixels.
struct Column {
    const uint32_t* texels;
    int stride;

    Bytes16 Four(int i) const { return Gather(texels + ptrdiff_t(i) * stride, 0, stride, 2 * stride, 3 * stride); }
    uint32_t One(int i) const { return texels[ptrdiff_t(i) * stride]; }
};

// One weight of 0 to 255 for the second of two texels, for pixels one by one or four at
// a time.
struct Weight {
    uint32_t weight;
    Lanes8 weights;

    explicit Weight(uint32_t w) : weight(w), weights(PixelWeights(w, w)) {}

    Bytes16 MixFour(Bytes16 p, Bytes16 q) const { return weight == 128 ? Halfway(p, q) : Mix(p, q, weights, weights); }
    uint32_t MixOne(uint32_t p, uint32_t q) const { return Lerp(p, q, weight); }
};

// Two runs mixed by one weight of 0 to 255 for the second: two source rows, or a run and
// its neighbour one texel on.
struct MixedRuns {
    const uint32_t* first;
    const uint32_t* second;
    Weight weight;

    MixedRuns(const uint32_t* a, const uint32_t* b, uint32_t w) : first(a), second(b), weight(w) {}

    Bytes16 Four(int i) const { return weight.MixFour(Load(first + i), Load(second + i)); }
    uint32_t One(int i) const { return weight.MixOne(first[i], second[i]); }
};

// Where each pixel of a row samples: the position of its first texel and the weight of
// the second, repeated over the pixel's four channels, so that the weights of any four
// neighbouring pixels are read in two loads.
struct Taps {
    const int* at;
    const uint16_t* weights;

    // Pixels i to i + 3 mixed from their first and second texels.
    Bytes16 MixFour(int i, Bytes16 first, Bytes16 second) const
    {
        Lanes8 low, high;
        std::memcpy(&low, weights + 4 * i, sizeof low);
        std::memcpy(&high, weights + 4 * i + 8, sizeof high);
        return Mix(first, second, low, high);
    }
    Taps From(int i) const { return Taps{at + i, weights + 4 * i}; }
};

// Texels of a strip picked by taps and mixed with their next neighbours.
struct TappedRun {
    const uint32_t* strip;
    Taps taps;

    Bytes16 Four(int i) const
    {
        Bytes16 first, second;
        GatherPairs(strip, taps.at + i, &first, &second);
        if (Alphas(first | second) == 0) return Bytes16{};  // keyed: shows nothing
        return taps.MixFour(i, first, second);
    }
    uint32_t One(int i) const { return Lerp(strip[taps.at[i]], strip[taps.at[i] + 1], taps.weights[4 * i]); }
};

// Two texture rows mixed by one weight, then picked by taps and mixed with their next
// neighbours, as a strip of the mixed rows is by TappedRun; for quads made much smaller
// than their texels, whose strip would hold many more texels than the row has pixels.
// Each pixel's pair of texels lies on the texture: at the edges, a pair whose weight
// (0 or 256) picks the edge texel alone.
struct TappedRows {
    MixedRuns rows;
    Taps taps;

    Bytes16 Four(int i) const
    {
        Bytes16 topLeft, topRight, bottomLeft, bottomRight;
        GatherPairs(rows.first, taps.at + i, &topLeft, &topRight);
        GatherPairs(rows.second, taps.at + i, &bottomLeft, &bottomRight);
        if (Alphas(topLeft | topRight | bottomLeft | bottomRight) == 0) return Bytes16{};  // keyed
        return taps.MixFour(i, rows.weight.MixFour(topLeft, bottomLeft), rows.weight.MixFour(topRight, bottomRight));
    }
    uint32_t One(int i) const
    {
        return Lerp(rows.One(taps.at[i]), rows.One(taps.at[i] + 1), taps.weights[4 * i]);
    }
};

// Four texels of the texture mixed per pixel, for a turned quad.
struct SampledRun {
    const uint32_t* texels;
    const Sample* samples;

    Bytes16 Four(int i) const
    {
        const Sample* s = samples + i;
        Lanes8 acrossLow = PixelWeights(s[0].across, s[1].across);
        Lanes8 acrossHigh = PixelWeights(s[2].across, s[3].across);
        Bytes16 top = Mix(Gather(texels, s[0].topLeft, s[1].topLeft, s[2].topLeft, s[3].topLeft),
                          Gather(texels, s[0].topRight, s[1].topRight, s[2].topRight, s[3].topRight),
                          acrossLow, acrossHigh);
        Bytes16 bottom =
            Mix(Gather(texels, s[0].bottomLeft, s[1].bottomLeft, s[2].bottomLeft, s[3].bottomLeft),
                Gather(texels, s[0].bottomRight, s[1].bottomRight, s[2].bottomRight, s[3].bottomRight), acrossLow,
                acrossHigh);
        return Mix(top, bottom, PixelWeights(s[0].down, s[1].down), PixelWeights(s[2].down, s[3].down));
    }
    uint32_t One(int i) const
    {
        const Sample& s = samples[i];
        return Lerp(Lerp(texels[s.topLeft], texels[s.topRight], s.across),
                    Lerp(texels[s.bottomLeft], texels[s.bottomRight], s.across), s.down);
    }
};

// ---- Writing a target row ----

// Rows are written four pixels at a time: the groups from the start, then the last four
// pixels, overlapping the group before when the count is no multiple of four. Shorter
// rows go one by one.

// Stores the texels as they are: for opaque, untinted ones. A long run of texels as they
// are goes to memcpy, which is quicker there and slower on a brick's rows.
template <class Source>
void Copy(uint32_t* out, const Source& in, int count)
{
    if constexpr (std::is_same_v<Source, Run>) {
        if (count >= 64) {
            std::memcpy(out, in.texels, sizeof(uint32_t) * count);
            return;
        }
    }
    if (count < 4) {
        for (int i = 0; i < count; ++i) out[i] = in.One(i);
        return;
    }
    const int last = count - 4;
    for (int i = 0; i < last; i += 4) Store(out + i, in.Four(i));
    Store(out + last, in.Four(last));
}

// Four texels modulated by the colour (untinted: white) and blended over four target
// pixels. Colour-keyed texels change nothing; opaque untinted ones are stored.
template <bool kUntinted>
inline Bytes16 BlendFour(Bytes16 s, Bytes16 d, Lanes8 tint, bool opaqueTint)
{
    const uint32_t alphas = Alphas(s);
    if (alphas == 0) return d;
    const bool opaque = alphas == 0xFFFFFFFF;
    if (kUntinted && opaque) return s;
    Lanes8 low = Low(s);
    Lanes8 high = High(s);
    if (!kUntinted) {
        low = Div255(low * tint);
        high = Div255(high * tint);
        if (opaque && opaqueTint) return Pack(low, high);
    }
    const Bytes16 alpha = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    return Pack(OverLanes(low, Low(d)), OverLanes(high, High(d))) | alpha;
}

// Modulates `count` texels by the colour and blends them over the target row. The last
// four pixels blend over the row as it was, so the overlap is blended once.
template <bool kUntinted, class Source>
void Blend(uint32_t* out, const Source& in, int count, D3DCOLOR color)
{
    if (count < 4) {
        for (int i = 0; i < count; ++i) out[i] = Over(Modulate(in.One(i), color), out[i]);
        return;
    }
    const Lanes8 tint = Channels(color);
    const bool opaqueTint = color >> 24 == 255;  // opaque texels stay opaque
    const int last = count - 4;
    const Bytes16 lastTarget = Load(out + last);
    for (int i = 0; i < last; i += 4)
        Store(out + i, BlendFour<kUntinted>(in.Four(i), Load(out + i), tint, opaqueTint));
    Store(out + last, BlendFour<kUntinted>(in.Four(last), lastTarget, tint, opaqueTint));
}

// Every texel of `in` either opaque and untinted (stored) or not (blended).
template <class Source>
void WriteRow(uint32_t* out, const Source& in, int count, D3DCOLOR color, bool opaque)
{
    if (color == kWhite && opaque)
        Copy(out, in, count);
    else if (color == kWhite)
        Blend<true>(out, in, count, color);
    else
        Blend<false>(out, in, count, color);
}

// ---- Placement ----

// The texel pair and weight at texel coordinate `at`, where texel i's centre is at
// i + 0.5: texels `whole` and `whole` + 1, the second weighing `weight` 256ths. Weights
// are rounded, so a position a rounding error away from a texel centre samples that texel
// alone. `whole` is kept within [-1, size - 1]; texels outside the texture repeat its
// edge (clamped addressing).
Tap TapAt(double at, int size)
{
    double position = std::clamp(at - 0.5, -2.0, size + 2.0);
    int fixed = int((position + 4) * 256 + 0.5) - 4 * 256;  // truncates a positive value: rounds
    return Tap{std::clamp(fixed >> 8, -1, size - 1), uint32_t(fixed & 255)};
}

int ClampTo(int i, int size)
{
    return std::clamp(i, 0, size - 1);
}

// Source columns [first, end) of two texture rows mixed by `weight`, the edge columns
// repeated beyond the texture's width.
void FillRowStrip(uint32_t* strip, const uint32_t* top, const uint32_t* bottom, uint32_t weight, int first, int end,
                  int width)
{
    const int innerFirst = std::max(first, 0);
    const int innerEnd = std::min(end, width);
    if (innerFirst < innerEnd) {
        uint32_t* out = strip + (innerFirst - first);
        if (weight == 0)
            std::memcpy(out, top + innerFirst, sizeof(uint32_t) * (innerEnd - innerFirst));
        else
            Copy(out, MixedRuns(top + innerFirst, bottom + innerFirst, weight), innerEnd - innerFirst);
    }
    for (int c = first; c < std::min(end, 0); ++c) strip[c - first] = Lerp(top[0], bottom[0], weight);
    for (int c = std::max(first, width); c < end; ++c)
        strip[c - first] = Lerp(top[width - 1], bottom[width - 1], weight);
}

// Source rows [first, end) of two texture columns mixed by `weight`, the edge rows
// repeated beyond the texture's height: the strip of a quarter-turned quad.
void FillColumnStrip(uint32_t* strip, const PixelBuffer& texture, int left, int right, uint32_t weight, int first,
                     int end)
{
    const uint32_t* texels = texture.Pixels();
    const int width = texture.Width(), height = texture.Height();
    for (int r = first; r < end; ++r) {
        const uint32_t* row = texels + size_t(ClampTo(r, height)) * width;
        strip[r - first] = weight ? Lerp(row[left], row[right], weight) : row[left];
    }
}

// Pixels whose centres lie in [min(a, b), max(a, b)), clipped to [0, limit).
struct Range {
    int first;
    int end;
};

Range Cover(double a, double b, int limit)
{
    double low = std::ceil(std::min(a, b) - 0.5);
    double high = std::ceil(std::max(a, b) - 0.5);
    return Range{int(std::clamp(low, 0.0, double(limit))), int(std::clamp(high, 0.0, double(limit)))};
}

bool Finite(const Quad& q)
{
    return std::isfinite(q.scaling.x) && std::isfinite(q.scaling.y) && std::isfinite(q.rotationCentre.x) &&
           std::isfinite(q.rotationCentre.y) && std::isfinite(q.rotation) && std::isfinite(q.translation.x) &&
           std::isfinite(q.translation.y);
}

// Narrows [low, high] to the offsets p at which gradient * p + offset lies in [0, size]:
// where a row of pixel centres crosses two opposite edges of a quad.
void Limit(double gradient, double offset, double size, double* low, double* high)
{
    if (gradient > 0) {
        *low = std::max(*low, -offset / gradient);
        *high = std::min(*high, (size - offset) / gradient);
    } else if (gradient < 0) {
        *low = std::max(*low, (size - offset) / gradient);
        *high = std::min(*high, -offset / gradient);
    } else if (offset < 0 || offset > size) {
        *low = HUGE_VAL;
        *high = -HUGE_VAL;
    }
}

// The two drawing loops are made twice, with everything they call inlined into them: for
// processors with AVX2, which run the same vector code in fewer instructions, and for any
// x86-64; the right one is picked when the program starts. (g++ only: clang makes no clones
// of a member function that is called before its definition.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZELK_DRAWING __attribute__((flatten, target_clones("avx2", "default")))
#else
#define ZELK_DRAWING
#endif

// A turn this close to a multiple of a quarter turn (in sine or cosine) is drawn as that
// multiple: over the width of the screen the difference is a thousandth of a pixel.
constexpr double kStraightTurn = 1e-6;

// Positions beyond this, in pixels, are far off any target.
constexpr float kFarAway = 1 << 24;

// A whole number of pixels, near enough to the target to matter.
bool Whole(float at)
{
    return std::abs(at) < kFarAway && float(int32_t(at)) == at;
}

bool WholeAt(double at)
{
    return std::abs(at) < kFarAway && double(int32_t(at)) == at;
}

}  // namespace

// The placement rule: a source point (u, v) from the rectangle's top-left corner is
// scaled, turned about the centre (counter-clockwise on screen for a positive angle) and
// moved, which makes screen = origin + M (u, v), M being the rotation times the scaling.
// Quads left axis-aligned (every unturned one, and the quarter-turned bricks of the side
// walls) are drawn by rows and columns; the others pixel by pixel.
void Rasterizer::Draw(PixelBuffer& target, const Texture& texture, const Quad& quad)
{
    const RECT& r = quad.source;
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (texture.Texels().Width() <= 0 || texture.Texels().Height() <= 0) return;
    if (!Finite(quad) || quad.scaling.x == 0 || quad.scaling.y == 0) return;
    if (quad.rotation == 0 && quad.scaling.x == 1 && quad.scaling.y == 1 && Whole(quad.translation.y) &&
        r.right <= texture.Texels().Width() && r.bottom <= texture.Texels().Height() &&
        !platform_testing::detail::GeneralDrawing()) {
        DrawUnscaled(target, texture, quad);
        return;
    }

    double c = 1, s = 0;
    double ox = quad.translation.x, oy = quad.translation.y;
    if (quad.rotation != 0) {  // with no rotation the centre has no effect, exactly
        c = std::cos(double(quad.rotation));
        s = std::sin(double(quad.rotation));
        if (std::abs(c) < kStraightTurn) {
            c = 0;
            s = s > 0 ? 1 : -1;
        } else if (std::abs(s) < kStraightTurn) {
            s = 0;
            c = c > 0 ? 1 : -1;
        }
        const double cx = quad.rotationCentre.x, cy = quad.rotationCentre.y;
        ox += cx - (c * cx + s * cy);
        oy += cy - (-s * cx + c * cy);
    }
    const double sx = quad.scaling.x, sy = quad.scaling.y;
    const Axis sourceX{double(r.left), double(r.right) - r.left};
    const Axis sourceY{double(r.top), double(r.bottom) - r.top};
    if (s == 0)  // screen x follows u, screen y follows v
        DrawStraight(target, texture, Straight{false, sourceX.At(ox, c * sx), sourceY.At(oy, c * sy)}, quad.color);
    else if (c == 0 && sx == 1 && sy == 1 && WholeAt(ox) && WholeAt(oy) && r.right <= texture.Texels().Width() &&
             r.bottom <= texture.Texels().Height() && !platform_testing::detail::GeneralDrawing())
        DrawQuarterTurned(target, texture, quad, int(s), int(ox), int(oy));
    else if (c == 0)  // a quarter turn: screen x follows v, screen y follows u
        DrawStraight(target, texture, Straight{true, sourceY.At(ox, s * sy), sourceX.At(oy, -s * sx)}, quad.color);
    else
        DrawTurned(target, texture, Turned{c * sx, s * sy, -s * sx, c * sy, ox, oy}, quad);
}

RECT Rasterizer::Overwritten(const Texture& texture, const Quad& quad)
{
    const RECT none = {0, 0, 0, 0};
    const RECT& r = quad.source;
    const float x = quad.translation.x, y = quad.translation.y;
    if (!Finite(quad) || quad.color != kWhite || quad.rotation != 0 || quad.scaling.x != 1 || quad.scaling.y != 1)
        return none;
    if (!Whole(x) || !Whole(y)) return none;
    if (r.left >= r.right || r.top >= r.bottom || r.right > texture.Texels().Width() ||
        r.bottom > texture.Texels().Height())
        return none;
    for (LONG row = r.top; row < r.bottom; ++row)
        if (!texture.RowOpaque(row)) return none;
    return RECT{LONG(x), LONG(y), LONG(x) + (r.right - r.left), LONG(y) + (r.bottom - r.top)};
}

// An unturned, unscaled quad within its texture whose rows land on whole pixels: each
// target row shows one texture row, stepping a texel a pixel from the same tap as every
// other row, so it is drawn straight from the texture. What the general way below makes
// of it, in fewer steps. A pixel beyond the texture's left or right edge, where a
// half-pixel position puts one, shows the edge texel alone.
ZELK_DRAWING
void Rasterizer::DrawUnscaled(PixelBuffer& target, const Texture& texture, const Quad& quad)
{
    const RECT& r = quad.source;
    const PixelBuffer& source = texture.Texels();
    const double x = quad.translation.x;
    const int y = int(quad.translation.y);
    const Range columns = Cover(x, x + (double(r.right) - r.left), target.Width());
    const Range rows = Cover(y, double(y) + (r.bottom - r.top), target.Height());
    if (columns.first >= columns.end || rows.first >= rows.end) return;

    const int width = source.Width();
    const int count = columns.end - columns.first;
    const Tap tap = TapAt(r.left + (columns.first + 0.5 - x), width);
    // Pixels [inFirst, inEnd) read their texels on the texture; there is at most one
    // pixel either side, stepping a texel a pixel.
    const int inFirst = std::clamp(-tap.whole, 0, count);
    const int inEnd = std::clamp(width - tap.whole - (tap.weight ? 1 : 0), inFirst, count);
    const D3DCOLOR color = quad.color;
    const int pitch = target.Width();
    const uint32_t* texels = source.Pixels() + size_t(r.top + (rows.first - y)) * width;
    uint32_t* out = target.Pixels() + size_t(rows.first) * pitch + columns.first;
    for (int v = r.top + (rows.first - y); v < r.top + (rows.end - y); ++v, texels += width, out += pitch) {
        const bool opaque = texture.RowOpaque(v);
        const uint32_t* at = texels + tap.whole + inFirst;
        if (tap.weight == 0)
            WriteRow(out + inFirst, Run{at}, inEnd - inFirst, color, opaque);
        else
            WriteRow(out + inFirst, MixedRuns(at, at + 1, tap.weight), inEnd - inFirst, color, opaque);
        if (inFirst > 0) WriteRow(out, Run{texels}, 1, color, opaque);
        if (inEnd < count) WriteRow(out + inEnd, Run{texels + width - 1}, 1, color, opaque);
    }
}

// A quad turned a quarter either way, unscaled, its texels on whole pixels and within its
// texture: each target row shows texels straight down a column of the texture, from one
// texture row to the next (or the one before) a pixel, as the general way makes them.
// `turn` is 1 for a quarter turn counter-clockwise on screen, which takes a texel (u, v)
// of the rectangle to the pixel (ox + v, oy - 1 - u), and -1 for one clockwise, which
// takes it to (ox - 1 - v, oy + u).
ZELK_DRAWING
void Rasterizer::DrawQuarterTurned(PixelBuffer& target, const Texture& texture, const Quad& quad, int turn, int ox,
                                   int oy)
{
    const RECT& r = quad.source;
    const int width = r.right - r.left, height = r.bottom - r.top;
    const Range columns = Cover(ox, ox + turn * height, target.Width());
    const Range rows = Cover(oy, oy - turn * width, target.Height());
    if (columns.first >= columns.end || rows.first >= rows.end) return;

    const PixelBuffer& source = texture.Texels();
    bool opaque = true;
    for (LONG v = r.top; v < r.bottom && opaque; ++v) opaque = texture.RowOpaque(v);
    const int firstRow = r.top + (turn > 0 ? columns.first - ox : ox - 1 - columns.first);
    const uint32_t* first = source.Pixels() + size_t(firstRow) * source.Width() + r.left;
    const int count = columns.end - columns.first;
    const int pitch = target.Width();
    uint32_t* out = target.Pixels() + size_t(rows.first) * pitch + columns.first;
    for (int y = rows.first; y < rows.end; ++y, out += pitch) {
        const int u = turn > 0 ? oy - 1 - y : y - oy;
        WriteRow(out, Column{first + u, turn * source.Width()}, count, quad.color, opaque);
    }
}

// An axis-aligned quad, sampled through one tap per target column and one per target
// row. For each target row the two source lines it falls between are mixed into a strip
// of the texels the column taps reach (edge texels repeated past the texture's edges),
// the strip's texels are picked or mixed into the row's, and those are blended: or, for
// untinted opaque source rows, stored. Unit scaling steps one texel a pixel, so all of
// this runs four pixels at a time. Quads made much smaller than their texels take a
// shortcut to the same pixels: each samples the two source rows without a strip.
ZELK_DRAWING
void Rasterizer::DrawStraight(PixelBuffer& target, const Texture& texture, const Straight& place, D3DCOLOR color)
{
    const Range columns = Cover(place.x.origin, place.x.origin + place.x.length * place.x.scale, target.Width());
    const Range rows = Cover(place.y.origin, place.y.origin + place.y.length * place.y.scale, target.Height());
    if (columns.first >= columns.end || rows.first >= rows.end) return;

    const PixelBuffer& source = texture.Texels();
    // Texels along the strip (source columns, or source rows when quarter-turned), and
    // the source lines across it.
    const int stripSize = place.transposed ? source.Height() : source.Width();
    const int lineCount = place.transposed ? source.Width() : source.Height();
    const int count = columns.end - columns.first;

    // Unit scaling steps one texel a pixel with one weight for all: the first tap tells
    // every other.
    const bool stepping = place.x.scale == 1;
    m_columns.resize(stepping ? 1 : count);
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_columns[i] = TapAt(place.x.SourceAt(columns.first + int(i)), stripSize);
    m_rows.resize(rows.end - rows.first);
    for (size_t i = 0; i < m_rows.size(); ++i) m_rows[i] = TapAt(place.y.SourceAt(rows.first + int(i)), lineCount);

    // Taps run monotonically, so the strip's ends are those of the first and last tap.
    const Tap& front = m_columns.front();
    const Tap& back = m_columns.back();
    const bool exact = std::all_of(m_columns.begin(), m_columns.end(), [](const Tap& t) { return t.weight == 0; });
    const int stripFirst = std::min(front.whole, back.whole);
    const int stripEnd = stepping ? front.whole + count + (exact ? 0 : 1) : std::max(front.whole, back.whole) + 2;
    const bool stripInside = stripFirst >= 0 && stripEnd <= stripSize;
    m_strip.resize(stripEnd - stripFirst);
    // A quarter-turned strip runs down the texture's rows, all of them opaque or not.
    bool opaqueColumns = place.transposed;
    for (int r = stripFirst; r < stripEnd && opaqueColumns; ++r) opaqueColumns = texture.RowOpaque(ClampTo(r, stripSize));
    // A strip much longer than the row is left out: each pixel mixes its texels from the
    // two source rows itself, its pair of texels held on the texture.
    const bool general = platform_testing::detail::GeneralDrawing();
    const bool fromRows =
        !general && !stepping && !place.transposed && stripSize >= 2 && stripEnd - stripFirst > 2 * count;
    m_at.resize(stepping ? 0 : count);
    m_weights.resize(m_at.size() * 4);
    for (size_t i = 0; i < m_at.size(); ++i) {
        const Tap& tap = m_columns[i];
        const int pair = fromRows ? std::clamp(tap.whole, 0, stripSize - 2) : tap.whole - stripFirst;
        const uint32_t weight = !fromRows || tap.whole == pair ? tap.weight : tap.whole < pair ? 0 : 256;
        m_at[i] = pair;
        std::fill_n(m_weights.begin() + 4 * i, 4, uint16_t(weight));
    }

    const Taps taps{m_at.data(), m_weights.data()};
    const int pitch = target.Width();
    const uint32_t* texels = source.Pixels();
    uint32_t* rowOut = target.Pixels() + size_t(rows.first) * pitch + columns.first;

    for (size_t r = 0; r < m_rows.size(); ++r, rowOut += pitch) {
        const Tap& row = m_rows[r];
        const int near = ClampTo(row.whole, lineCount);
        const int far = ClampTo(row.whole + 1, lineCount);

        // Every texel sampled opaque: the row is stored, not blended.
        const bool opaque = place.transposed ? opaqueColumns
                                             : texture.RowOpaque(near) && (row.weight == 0 || texture.RowOpaque(far));
        // strip[i] is the texel at source position stripFirst + i along the strip.
        const uint32_t* strip = m_strip.data();
        if (place.transposed) {
            FillColumnStrip(m_strip.data(), source, near, far, row.weight, stripFirst, stripEnd);
        } else {
            const uint32_t* top = texels + size_t(near) * stripSize;
            const uint32_t* bottom = texels + size_t(far) * stripSize;
            if (fromRows) {
                WriteRow(rowOut, TappedRows{MixedRuns(top, bottom, row.weight), taps}, count, color, opaque);
                continue;
            }
            if (row.weight == 0 && stripInside)
                strip = top + stripFirst;
            else
                FillRowStrip(m_strip.data(), top, bottom, row.weight, stripFirst, stripEnd, stripSize);
        }

        if (stepping && exact)
            WriteRow(rowOut, Run{strip}, count, color, opaque);
        else if (stepping)
            WriteRow(rowOut, MixedRuns(strip, strip + 1, front.weight), count, color, opaque);
        else
            WriteRow(rowOut, TappedRun{strip, taps}, count, color, opaque);
    }
}

// Any other turn: the pixel centres near the quad are taken back to the source
// rectangle, and those that land inside are drawn. The quad is convex, so the pixels it
// covers in a row are one run: found where the row crosses the edges and settled by the
// exact test at its ends, then sampled stepping through the source in 1/65536 of a texel
// and blended together.
ZELK_DRAWING
void Rasterizer::DrawTurned(PixelBuffer& target, const Texture& texture, const Turned& place, const Quad& quad)
{
    const PixelBuffer& source = texture.Texels();
    const double width = double(quad.source.right) - quad.source.left;
    const double height = double(quad.source.bottom) - quad.source.top;
    const double ox = place.ox, oy = place.oy;
    const double det = place.m00 * place.m11 - place.m01 * place.m10;
    // (u, v) = M's inverse times (screen - origin); its rows are the gradients of u and v.
    const double i00 = place.m11 / det, i01 = -place.m01 / det, i10 = -place.m10 / det, i11 = place.m00 / det;

    const double xs[4] = {ox, ox + place.m00 * width, ox + place.m00 * width + place.m01 * height,
                          ox + place.m01 * height};
    const double ys[4] = {oy, oy + place.m10 * width, oy + place.m10 * width + place.m11 * height,
                          oy + place.m11 * height};
    const Range columns = Cover(*std::min_element(xs, xs + 4), *std::max_element(xs, xs + 4) + 1, target.Width());
    const Range rows = Cover(*std::min_element(ys, ys + 4), *std::max_element(ys, ys + 4) + 1, target.Height());
    m_samples.resize(std::max(0, columns.end - columns.first));

    const int textureWidth = source.Width();
    const int textureHeight = source.Height();
    // Half-open in the source rectangle, so that pieces turned alike and sharing an edge
    // cover each pixel along it once.
    auto inside = [&](double u, double v) { return u >= 0 && u < width && v >= 0 && v < height; };
    // Texel coordinates, less half a texel, in 1/65536 of a texel. Steps and positions of a
    // billion texels and more all land past the texture's edge, so they are held there.
    auto fixed = [](double at) { return int64_t(std::llround(std::clamp(at, -1e9, 1e9) * 65536)); };
    const int64_t du = fixed(i00);
    const int64_t dv = fixed(i10);

    for (int y = rows.first; y < rows.end; ++y) {
        const double py = y + 0.5 - oy;
        auto covered = [&](int x) {
            const double px = x + 0.5 - ox;
            return inside(i00 * px + i01 * py, i10 * px + i11 * py);
        };
        double low = -HUGE_VAL, high = HUGE_VAL;
        Limit(i00, i01 * py, width, &low, &high);
        Limit(i10, i11 * py, height, &low, &high);
        const double left = std::clamp(std::ceil(low + ox - 0.5), double(columns.first), double(columns.end));
        const double right = std::clamp(std::floor(high + ox - 0.5) + 1, left, double(columns.end));
        int first = int(left);
        int end = int(right);
        while (first > columns.first && covered(first - 1)) --first;
        while (first < end && !covered(first)) ++first;
        end = std::max(end, first);
        while (end < columns.end && covered(end)) ++end;
        while (end > first && !covered(end - 1)) --end;
        if (first == end) continue;

        const double px = first + 0.5 - ox;
        int64_t u = fixed(quad.source.left + i00 * px + i01 * py - 0.5);
        int64_t v = fixed(quad.source.top + i10 * px + i11 * py - 0.5);
        for (int i = 0; i < end - first; ++i, u += du, v += dv) {
            const int64_t column = (u + 128) >> 8;  // 256ths, rounded
            const int64_t row = (v + 128) >> 8;
            const int l = int(std::clamp<int64_t>(column >> 8, -1, textureWidth - 1));
            const int t = int(std::clamp<int64_t>(row >> 8, -1, textureHeight - 1));
            const int top = ClampTo(t, textureHeight) * textureWidth;
            const int bottom = ClampTo(t + 1, textureHeight) * textureWidth;
            const int left = ClampTo(l, textureWidth);
            const int right = ClampTo(l + 1, textureWidth);
            m_samples[i] = Sample{top + left, top + right, bottom + left, bottom + right, uint32_t(column & 255),
                                  uint32_t(row & 255)};
        }
        WriteRow(target.Pixels() + size_t(y) * target.Width() + first, SampledRun{source.Pixels(), m_samples.data()},
                 end - first, quad.color, false);
    }
}
