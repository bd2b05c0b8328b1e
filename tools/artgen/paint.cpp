/*
 * Turns colours into packed pixels or cairo sources, builds and paints paths, and supplies
 * repeatable noise. The shape helpers only add to the context's current path, which FillAndOutline
 * then paints and clears. Fractal layers ValueNoise, which blends Hash01 values from four lattice
 * corners.
 */
#include "tools/artgen/paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

uint32_t ToHex(Rgb c)
{
    // Clamping first stops a channel spilling into its neighbour's bits; 0.5 becomes 127.5 and
    // rounds to 128.
    auto channel = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

Rgb Mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Shade(Rgb c, double k)
{
    if (k <= 1.0)
        return {c.r * k, c.g * k, c.b * k};
    // A k of 1.15 moves 15% of the way to white; 2 or more gives pure white.
    return Mix(c, {1, 1, 1}, std::min(k - 1.0, 1.0));
}

void SetColour(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Restoring drops the scale but keeps the path, so a later stroke has even width. Both radii
    // must be nonzero, or the scale is not invertible.
    cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    // Cairo joins the four corner arcs with straight sides; r should not exceed half the shorter
    // side.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void FillAndOutline(cairo_t* cr, Rgb fill, Rgb outline, double width)
{
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FillAndOutline(cairo_t* cr, cairo_pattern_t* fill, Rgb outline, double width)
{
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    // The context holds its own reference, so the fill source survives this; callers must not use
    // the pattern afterwards.
    cairo_pattern_destroy(fill);
    SetColour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

double Hash01(int x, int y, int seed)
{
    // Unsigned arithmetic makes negative coordinates and overflow wrap predictably.
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ uint32_t(seed) * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0x1000000);
}

double ValueNoise(double x, double y, int seed)
{
    // Floor, unlike a cast, puts -0.3 in cell -1 with fraction 0.7.
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    // Easing flattens the slope at lattice lines, hiding cell edges; 0.25 becomes 0.15625.
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = Hash01(x0, y0, seed) + (Hash01(x0 + 1, y0, seed) - Hash01(x0, y0, seed)) * sx;
    const double bottom =
        Hash01(x0, y0 + 1, seed) + (Hash01(x0 + 1, y0 + 1, seed) - Hash01(x0, y0 + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

double Fractal(double x, double y, int seed, int octaves)
{
    double sum = 0;
    double weight = 0;
    double amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + i * 131) * amplitude;
        weight += amplitude;
        amplitude *= 0.5;
        x *= 2;
        y *= 2;
    }
    // Four octaves weigh 1.875 in total, so dividing restores the range; octaves must be at least
    // 1.
    return sum / weight;
}

}  // namespace artgen
