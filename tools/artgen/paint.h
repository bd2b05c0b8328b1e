// Small drawing helpers shared by every picture: colours, gradients stops, shapes and a
// deterministic noise (the pictures must come out the same on every build).
#pragma once

#include <cairo.h>
#include <cstdint>

namespace artgen {

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(uint32_t rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

uint32_t ToHex(Rgb c);
Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb Shade(Rgb c, double k);       // k < 1 darker, > 1 lighter (toward white)

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha = 1.0);

// Paths (no fill or stroke).
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the current path with the colour, then strokes it with the outline.
void FillAndOutline(cairo_t* cr, Rgb fill, Rgb outline, double width);
// Fills the current path with the pattern (which it then releases), then strokes it.
void FillAndOutline(cairo_t* cr, cairo_pattern_t* fill, Rgb outline, double width);

// Deterministic noise in [0, 1): a hash of the lattice point, and smooth value noise.
double Hash01(int x, int y, int seed);
double ValueNoise(double x, double y, int seed);
// Several octaves of value noise, in [0, 1).
double Fractal(double x, double y, int seed, int octaves);

inline constexpr double kPi = 3.14159265358979323846;

}  // namespace artgen
