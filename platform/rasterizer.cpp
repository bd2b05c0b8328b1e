#include "platform/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace {

using Tap = Rasterizer::Tap;

constexpr uint32_t kWhite = 0xFFFFFFFF;

// x * y / 255, rounded, for x and y of 0 to 255.
inline uint32_t MulDiv255(uint32_t x, uint32_t y)
{
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The four channels of p and q mixed as p * (256 - w) + q * w, w of 0 to 256. Two
// channels at a time in 16-bit lanes; the sums stay below 65536, so no lane carries.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w)
{
    uint32_t rb = ((p & 0xFF00FF) * (256 - w) + (q & 0xFF00FF) * w + 0x800080) >> 8;
    uint32_t ag = ((p >> 8) & 0xFF00FF) * (256 - w) + ((q >> 8) & 0xFF00FF) * w + 0x800080;
    return (rb & 0xFF00FF) | (ag & 0xFF00FF00);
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

// Texel colour and alpha times the draw colour, each channel taken as a fraction of 255.
struct White {
    uint32_t operator()(uint32_t texel) const { return texel; }
};

struct Tint {
    uint32_t a, r, g, b;

    explicit Tint(D3DCOLOR color) : a(color >> 24), r((color >> 16) & 255), g((color >> 8) & 255), b(color & 255) {}

    uint32_t operator()(uint32_t t) const
    {
        return (MulDiv255(t >> 24, a) << 24) | (MulDiv255((t >> 16) & 255, r) << 16) |
               (MulDiv255((t >> 8) & 255, g) << 8) | MulDiv255(t & 255, b);
    }
};

// The texel pair and weight at texel coordinate `at`, where texel i's centre is at
// i + 0.5. Weights are rounded to 1/256 of a texel, so a position a rounding error away
// from a texel centre samples that texel alone.
Tap MakeTap(double at, int size)
{
    double position = at - 0.5;
    double whole = std::floor(position);
    double weight = std::round((position - whole) * 256);
    if (weight >= 256) {
        whole += 1;
        weight = 0;
    }
    double last = size - 1;
    int first = int(std::clamp(whole, 0.0, last));
    int second = int(std::clamp(whole + 1, 0.0, last));
    return Tap{first, second, uint32_t(weight)};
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

// ---- Spans of one target row ----

// Texels one by one from a contiguous run of the source row.
template <class Shade>
void CopySpan(uint32_t* out, const uint32_t* in, int count, Shade shade)
{
    for (int i = 0; i < count; ++i) out[i] = Over(shade(in[i]), out[i]);
}

// Texels picked by the column taps (mirrored, clamped at an edge).
template <class Shade>
void PickSpan(uint32_t* out, const uint32_t* row, const Tap* columns, int count, Shade shade)
{
    for (int i = 0; i < count; ++i) out[i] = Over(shade(row[columns[i].first]), out[i]);
}

// Mixed between two columns of one source row.
template <class Shade>
void HorizontalSpan(uint32_t* out, const uint32_t* row, const Tap* columns, int count, Shade shade)
{
    for (int i = 0; i < count; ++i) {
        const Tap& c = columns[i];
        out[i] = Over(shade(Lerp(row[c.first], row[c.second], c.weight)), out[i]);
    }
}

// Mixed between two columns of two source rows.
template <class Shade>
void BilinearSpan(uint32_t* out, const uint32_t* top, const uint32_t* bottom, uint32_t rowWeight,
                  const Tap* columns, int count, Shade shade)
{
    for (int i = 0; i < count; ++i) {
        const Tap& c = columns[i];
        uint32_t upper = Lerp(top[c.first], top[c.second], c.weight);
        uint32_t lower = Lerp(bottom[c.first], bottom[c.second], c.weight);
        out[i] = Over(shade(Lerp(upper, lower, rowWeight)), out[i]);
    }
}

template <class Shade>
void DrawRows(PixelBuffer& target, const PixelBuffer& texture, int firstColumn, const std::vector<Tap>& columns,
              int firstRow, const std::vector<Tap>& rows, Shade shade)
{
    const int count = int(columns.size());
    const uint32_t* texels = texture.Pixels();
    const int pitch = texture.Width();
    bool exact = std::all_of(columns.begin(), columns.end(), [](const Tap& t) { return t.weight == 0; });
    bool contiguous = exact && columns.back().first - columns.front().first == count - 1;

    for (size_t r = 0; r < rows.size(); ++r) {
        uint32_t* out = target.Pixels() + size_t(firstRow + int(r)) * target.Width() + firstColumn;
        const Tap& row = rows[r];
        const uint32_t* top = texels + size_t(row.first) * pitch;
        if (row.weight == 0 && contiguous)
            CopySpan(out, top + columns.front().first, count, shade);
        else if (row.weight == 0 && exact)
            PickSpan(out, top, columns.data(), count, shade);
        else if (row.weight == 0)
            HorizontalSpan(out, top, columns.data(), count, shade);
        else
            BilinearSpan(out, top, texels + size_t(row.second) * pitch, row.weight, columns.data(), count, shade);
    }
}

// Bilinear sample at texel coordinates (u, v).
uint32_t Sample(const PixelBuffer& texture, double u, double v)
{
    Tap column = MakeTap(u, texture.Width());
    Tap row = MakeTap(v, texture.Height());
    const uint32_t* top = texture.Pixels() + size_t(row.first) * texture.Width();
    const uint32_t* bottom = texture.Pixels() + size_t(row.second) * texture.Width();
    return Lerp(Lerp(top[column.first], top[column.second], column.weight),
                Lerp(bottom[column.first], bottom[column.second], column.weight), row.weight);
}

// An edge's tie-break: a centre on the edge is inside when the inside lies to its right,
// or below it for a level edge. (gx, gy) points from the edge into the quad.
bool OwnsEdge(double gx, double gy)
{
    return gx > 0 || (gx == 0 && gy > 0);
}

// value >= 0 on the inside of an edge whose inward direction is (gx, gy).
bool InsideEdge(double value, double gx, double gy)
{
    return value > 0 || (value == 0 && OwnsEdge(gx, gy));
}

}  // namespace

void Rasterizer::Draw(PixelBuffer& target, const PixelBuffer& texture, const Quad& quad)
{
    if (quad.source.right <= quad.source.left || quad.source.bottom <= quad.source.top) return;
    if (texture.Width() <= 0 || texture.Height() <= 0 || !Finite(quad)) return;
    if (quad.scaling.x == 0 || quad.scaling.y == 0) return;
    if (quad.rotation == 0)
        DrawUnturned(target, texture, quad);
    else
        DrawTurned(target, texture, quad);
}

// Rotation 0: an axis-aligned rectangle, sampled through one tap per column and per row.
void Rasterizer::DrawUnturned(PixelBuffer& target, const PixelBuffer& texture, const Quad& quad)
{
    const double sx = quad.scaling.x;
    const double sy = quad.scaling.y;
    const double tx = quad.translation.x;
    const double ty = quad.translation.y;
    const double width = double(quad.source.right) - quad.source.left;
    const double height = double(quad.source.bottom) - quad.source.top;
    Range columns = Cover(tx, tx + width * sx, target.Width());
    Range rows = Cover(ty, ty + height * sy, target.Height());
    if (columns.first >= columns.end || rows.first >= rows.end) return;

    m_columns.clear();
    for (int x = columns.first; x < columns.end; ++x)
        m_columns.push_back(MakeTap(quad.source.left + (x + 0.5 - tx) / sx, texture.Width()));
    m_rows.clear();
    for (int y = rows.first; y < rows.end; ++y)
        m_rows.push_back(MakeTap(quad.source.top + (y + 0.5 - ty) / sy, texture.Height()));

    if (quad.color == kWhite)
        DrawRows(target, texture, columns.first, m_columns, rows.first, m_rows, White{});
    else
        DrawRows(target, texture, columns.first, m_columns, rows.first, m_rows, Tint(quad.color));
}

// Any other rotation: each pixel centre in the quad's bounds is taken back to the source
// rectangle and drawn when it lands inside.
void Rasterizer::DrawTurned(PixelBuffer& target, const PixelBuffer& texture, const Quad& quad)
{
    const double c = std::cos(double(quad.rotation));
    const double s = std::sin(double(quad.rotation));
    const double sx = quad.scaling.x;
    const double sy = quad.scaling.y;
    const double cx = quad.rotationCentre.x;
    const double cy = quad.rotationCentre.y;
    const double width = double(quad.source.right) - quad.source.left;
    const double height = double(quad.source.bottom) - quad.source.top;

    // Screen = M (u, v) + origin, with M = rotation times scaling.
    const double m00 = c * sx, m01 = s * sy, m10 = -s * sx, m11 = c * sy;
    const double ox = quad.translation.x + cx - (c * cx + s * cy);
    const double oy = quad.translation.y + cy - (-s * cx + c * cy);
    const double det = m00 * m11 - m01 * m10;
    // (u, v) = inverse of M times (screen - origin); the rows are the gradients of u and v.
    const double i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;

    double xs[4] = {ox, ox + m00 * width, ox + m00 * width + m01 * height, ox + m01 * height};
    double ys[4] = {oy, oy + m10 * width, oy + m10 * width + m11 * height, oy + m11 * height};
    Range columns = Cover(*std::min_element(xs, xs + 4), *std::max_element(xs, xs + 4) + 1, target.Width());
    Range rows = Cover(*std::min_element(ys, ys + 4), *std::max_element(ys, ys + 4) + 1, target.Height());

    const White white;
    const Tint tint(quad.color);
    for (int y = rows.first; y < rows.end; ++y) {
        uint32_t* out = target.Pixels() + size_t(y) * target.Width();
        const double py = y + 0.5 - oy;
        for (int x = columns.first; x < columns.end; ++x) {
            const double px = x + 0.5 - ox;
            const double u = i00 * px + i01 * py;
            const double v = i10 * px + i11 * py;
            if (!InsideEdge(u, i00, i01) || !InsideEdge(width - u, -i00, -i01) || !InsideEdge(v, i10, i11) ||
                !InsideEdge(height - v, -i10, -i11))
                continue;
            uint32_t texel = Sample(texture, quad.source.left + u, quad.source.top + v);
            out[x] = Over(quad.color == kWhite ? white(texel) : tint(texel), out[x]);
        }
    }
}
