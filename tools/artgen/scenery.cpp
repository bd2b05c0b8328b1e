#include "tools/artgen/scenery.h"

#include <cmath>

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"

namespace artgen {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

void Sky(cairo_t* cr)
{
    // A hazy summer sky: soft blue overhead, paling to a warm haze at the horizon.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
    AddStop(sky, 0.00, Hex(0xA2C2E2));
    AddStop(sky, 0.30, Hex(0xBDD3E4));
    AddStop(sky, 0.55, Hex(0xD4E0E6));
    AddStop(sky, 0.75, Hex(0xE6E6DE));
    AddStop(sky, 1.00, Hex(0xEEE4D2));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // The sun's glow, high on the right, where no text is shown.
    cairo_pattern_t* glow = cairo_pattern_create_radial(640, 110, 0, 640, 110, 380);
    AddStop(glow, 0.0, Hex(0xFFF6DE), 0.75);
    AddStop(glow, 0.15, Hex(0xFFF2D6), 0.45);
    AddStop(glow, 1.0, Hex(0xFFF2D6), 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);

    cairo_pattern_t* disc = cairo_pattern_create_radial(640, 110, 0, 640, 110, 26);
    AddStop(disc, 0.0, Hex(0xFFFDF4), 1.0);
    AddStop(disc, 0.75, Hex(0xFFFBEE), 1.0);
    AddStop(disc, 1.0, Hex(0xFFF6E0), 0.0);
    cairo_set_source(cr, disc);
    cairo_arc(cr, 640, 110, 26, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
}

// One soft puff of a cloud: white on top, a grey-blue shade underneath.
void Puff(cairo_t* cr, double x, double y, double r, double alpha)
{
    cairo_pattern_t* puff = cairo_pattern_create_radial(x - r * 0.25, y - r * 0.35, r * 0.1, x, y, r);
    AddStop(puff, 0.0, Hex(0xFFFFFF), alpha);
    AddStop(puff, 0.55, Hex(0xF4F6F8), alpha);
    AddStop(puff, 0.85, Hex(0xD6DEE8), alpha * 0.8);
    AddStop(puff, 1.0, Hex(0xD0D8E4), 0.0);
    cairo_set_source(cr, puff);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(puff);
}

void Clouds(cairo_t* cr)
{
    struct Cloud {
        double x, y, length, size, alpha;
    };
    const Cloud clouds[] = {{170, 150, 220, 26, 0.55}, {470, 230, 260, 22, 0.45}, {720, 300, 170, 18, 0.4},
                            {90, 330, 180, 16, 0.35}, {360, 360, 200, 14, 0.3}};
    int seed = 0;
    for (const Cloud& c : clouds) {
        // A flat, shaded base, then puffs that rise highest in the middle.
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y + c.size * 0.35);
        cairo_scale(cr, c.length * 0.55, c.size * 0.45);
        cairo_pattern_t* base = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        AddStop(base, 0.0, Hex(0xDCE2EA), c.alpha);
        AddStop(base, 1.0, Hex(0xDCE2EA), 0.0);
        cairo_set_source(cr, base);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(base);
        cairo_restore(cr);
        for (int i = 0; i < 9; ++i) {
            const double t = i / 8.0;
            const double rise = std::sin(t * kPi);
            const double x = c.x + (t - 0.5) * c.length * 0.8 + (Hash01(i, seed, 21) - 0.5) * 12;
            const double r = c.size * (0.55 + 0.6 * rise + 0.25 * Hash01(i, seed, 22));
            const double y = c.y - rise * c.size * 0.6 + (Hash01(i, seed, 23) - 0.5) * 6;
            Puff(cr, x, y, r, c.alpha);
        }
        ++seed;
    }
}

// Height of a ridge at x: base height plus noise of the given roughness.
double RidgeY(double x, double base, double amplitude, double scale, int seed)
{
    const double n = Fractal(x / scale, 0.5, seed, 4);
    const double peak = std::pow(std::abs(std::sin(x / scale * 1.7 + seed)), 3) * 0.35;
    return base - (n - 0.3 + peak) * amplitude;
}

// The ridge line from left to right; closed down to the bottom of the picture when `area`.
void Ridge(cairo_t* cr, double base, double amplitude, double scale, int seed, bool area = true)
{
    if (area)
        cairo_move_to(cr, 0, kHeight);
    for (int x = 0; x <= kWidth; x += 4)
        cairo_line_to(cr, x, RidgeY(x, base, amplitude, scale, seed));
    if (area) {
        cairo_line_to(cr, kWidth, kHeight);
        cairo_close_path(cr);
    }
}

// Sunlight catching a ridge's crest.
void Rim(cairo_t* cr, double base, double amplitude, double scale, int seed, double alpha)
{
    cairo_new_path(cr);
    Ridge(cr, base, amplitude, scale, seed, false);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0xF4F2EA), alpha);
    cairo_stroke(cr);
}

void FillLayer(cairo_t* cr, double top, Rgb high, Rgb low)
{
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, kHeight);
    AddStop(fill, 0.0, high);
    AddStop(fill, 1.0, low);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

// A band of haze lying in the valleys.
void Haze(cairo_t* cr, double y, double height, double alpha)
{
    cairo_pattern_t* haze = cairo_pattern_create_linear(0, y - height, 0, y + height);
    AddStop(haze, 0.0, Hex(0xE8EAE6), 0.0);
    AddStop(haze, 0.5, Hex(0xE8EAE6), alpha);
    AddStop(haze, 1.0, Hex(0xE8EAE6), 0.0);
    cairo_set_source(cr, haze);
    cairo_rectangle(cr, 0, y - height, kWidth, 2 * height);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);
}

// A round-crowned tree standing on the ground at x, as a path.
void RoundTree(cairo_t* cr, double x, double ground, double height)
{
    const double crown = height * 0.36;
    cairo_rectangle(cr, x - height * 0.04, ground - height * 0.4, height * 0.08, height * 0.4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, ground - height + crown, crown, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x - crown * 0.55, ground - height * 0.45, crown * 0.7, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + crown * 0.55, ground - height * 0.45, crown * 0.7, 0, 2 * kPi);
}

void Hills(cairo_t* cr)
{
    // Far mountains, nearly lost in the haze.
    Ridge(cr, 410, 160, 150, 3);
    FillLayer(cr, 260, Hex(0xBCCCDC), Hex(0xCCD6DE));
    Rim(cr, 410, 160, 150, 3, 0.7);
    Haze(cr, 440, 40, 0.5);

    Ridge(cr, 470, 90, 110, 7);
    FillLayer(cr, 380, Hex(0xC0CED2), Hex(0xCAD4D0));
    Rim(cr, 470, 90, 110, 7, 0.5);
    Haze(cr, 495, 30, 0.4);

    // Near meadows with a few trees along their crest.
    Ridge(cr, 520, 44, 140, 13);
    FillLayer(cr, 470, Hex(0xC2D2B6), Hex(0xBACAAC));
    for (int i = 0; i < 16; ++i) {
        const double x = 20 + i * 50 + Hash01(i, 0, 31) * 30;
        const double ground = RidgeY(x, 520, 44, 140, 13) + 4;
        RoundTree(cr, x, ground, 20 + Hash01(i, 1, 31) * 18);
        SetColour(cr, Hex(0xAEC2A2));
        cairo_fill(cr);
    }

    // The ground in front, under the floor.
    Ridge(cr, 556, 20, 70, 17);
    FillLayer(cr, 520, Hex(0xB6C6A6), Hex(0xACBC9C));
}

}  // namespace

Image DrawBackdrop()
{
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Cr();
    Sky(cr);
    Clouds(cr);
    Hills(cr);
    return FlattenOpaque(canvas, kMagentaKey, 0x000000, "fondo.jpg");
}

Image DrawBrick()
{
    constexpr int w = 27;
    constexpr int h = 10;
    const Rgb face = Hex(0xA4503A);

    Canvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    // The mortar joint: the top row and the left column.
    SetColour(cr, Hex(0xB4AA9C));
    cairo_paint(cr);

    // The face: lit from the top left, a little darker toward the bottom right.
    cairo_pattern_t* fill = cairo_pattern_create_linear(1, 1, w, h);
    AddStop(fill, 0.0, Shade(face, 1.12));
    AddStop(fill, 1.0, Shade(face, 0.82));
    cairo_set_source(cr, fill);
    cairo_rectangle(cr, 1, 1, w - 1, h - 1);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);

    // Bevel: a light top and left edge, a dark bottom and right edge.
    SetColour(cr, Hex(0xE08A66), 0.9);
    cairo_rectangle(cr, 1, 1, w - 1, 1);
    cairo_fill(cr);
    SetColour(cr, Hex(0xD07A5A), 0.8);
    cairo_rectangle(cr, 1, 2, 1, h - 2);
    cairo_fill(cr);
    SetColour(cr, Hex(0x5C2418), 0.85);
    cairo_rectangle(cr, 2, h - 1, w - 2, 1);
    cairo_fill(cr);
    SetColour(cr, Hex(0x6A2A1C), 0.75);
    cairo_rectangle(cr, w - 1, 2, 1, h - 3);
    cairo_fill(cr);

    // Speckles of the fired clay.
    for (int y = 2; y < h - 1; ++y) {
        for (int x = 2; x < w - 1; ++x) {
            const double n = Hash01(x, y, 41);
            if (n > 0.86) {
                SetColour(cr, Hex(0x70301F), 0.45);
            } else if (n < 0.10) {
                SetColour(cr, Hex(0xC8704E), 0.45);
            } else {
                continue;
            }
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    }
    return FlattenOpaque(canvas, kMagentaKey, 0x000000, "muro.bmp");
}

}  // namespace artgen
