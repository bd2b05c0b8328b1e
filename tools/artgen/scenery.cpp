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
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
    AddStop(sky, 0.00, Hex(0x0C1030));
    AddStop(sky, 0.35, Hex(0x1C2550));
    AddStop(sky, 0.62, Hex(0x36406E));
    AddStop(sky, 0.80, Hex(0x5A5880));
    AddStop(sky, 1.00, Hex(0x6E6486));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // A faint warm glow low over the hills, left of the middle.
    cairo_pattern_t* glow = cairo_pattern_create_radial(300, 520, 0, 300, 520, 420);
    AddStop(glow, 0.0, Hex(0xB08478), 0.35);
    AddStop(glow, 1.0, Hex(0xB08478), 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

void Stars(cairo_t* cr)
{
    for (int i = 0; i < 260; ++i) {
        const double x = Hash01(i, 1, 11) * kWidth;
        const double y = std::pow(Hash01(i, 2, 11), 1.6) * 380;
        const double fade = 1.0 - y / 420;
        const double size = 0.5 + Hash01(i, 3, 11) * (Hash01(i, 4, 11) > 0.93 ? 1.3 : 0.6);
        const double alpha = (0.25 + 0.55 * Hash01(i, 5, 11)) * fade;
        const Rgb tint = Mix(Hex(0xFFF2D8), Hex(0xC8D8FF), Hash01(i, 6, 11));
        cairo_pattern_t* dot = cairo_pattern_create_radial(x, y, 0, x, y, size * 2.2);
        AddStop(dot, 0.0, tint, alpha);
        AddStop(dot, 0.4, tint, alpha * 0.6);
        AddStop(dot, 1.0, tint, 0.0);
        cairo_set_source(cr, dot);
        cairo_arc(cr, x, y, size * 2.2, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(dot);
    }
}

void Moon(cairo_t* cr)
{
    const double cx = 620, cy = 128, r = 38;
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, r * 4.5);
    AddStop(halo, 0.0, Hex(0xAAB4E0), 0.30);
    AddStop(halo, 0.3, Hex(0x8C96C8), 0.10);
    AddStop(halo, 1.0, Hex(0x8C96C8), 0.0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);

    cairo_pattern_t* disc = cairo_pattern_create_radial(cx - 12, cy - 12, 4, cx, cy, r);
    AddStop(disc, 0.0, Hex(0xE6E4EE));
    AddStop(disc, 0.8, Hex(0xC4C6DC));
    AddStop(disc, 1.0, Hex(0xA8ACCC));
    cairo_set_source(cr, disc);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);

    // Soft grey seas on the moon's face.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    const double seas[][3] = {{-12, -6, 11}, {8, 10, 13}, {14, -14, 7}, {-6, 18, 6}, {-20, 10, 5}};
    for (const auto& s : seas) {
        const double x = cx + s[0], y = cy + s[1];
        cairo_pattern_t* sea = cairo_pattern_create_radial(x, y, 0, x, y, s[2]);
        AddStop(sea, 0.0, Hex(0x9498B8), 0.4);
        AddStop(sea, 0.7, Hex(0x9498B8), 0.3);
        AddStop(sea, 1.0, Hex(0x9498B8), 0.0);
        cairo_set_source(cr, sea);
        Ellipse(cr, x, y, s[2], s[2] * 0.85);
        cairo_fill(cr);
        cairo_pattern_destroy(sea);
    }
    cairo_restore(cr);
}

void Clouds(cairo_t* cr)
{
    struct Cloud {
        double x, y, length, alpha;
    };
    const Cloud clouds[] = {{120, 230, 260, 0.16}, {520, 190, 320, 0.13}, {700, 300, 220, 0.12},
                            {300, 330, 300, 0.10}, {40, 390, 200, 0.10}};
    int seed = 0;
    for (const Cloud& c : clouds) {
        for (int i = 0; i < 14; ++i) {
            const double t = i / 13.0;
            const double x = c.x + (t - 0.5) * c.length;
            const double y = c.y + (Hash01(i, seed, 21) - 0.5) * 10;
            const double rx = 30 + Hash01(i, seed, 22) * 40;
            const double ry = 6 + Hash01(i, seed, 23) * 8 * std::sin(t * kPi);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, rx, ry + 3);
            cairo_pattern_t* puff = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            AddStop(puff, 0.0, Hex(0xA8A8CC), c.alpha);
            AddStop(puff, 1.0, Hex(0xA8A8CC), 0.0);
            cairo_set_source(cr, puff);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(puff);
            cairo_restore(cr);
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

// Moonlight catching a ridge's crest.
void Rim(cairo_t* cr, double base, double amplitude, double scale, int seed, double alpha)
{
    cairo_new_path(cr);
    Ridge(cr, base, amplitude, scale, seed, false);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0x9A9CCC), alpha);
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

void Mist(cairo_t* cr, double y, double height, double alpha)
{
    cairo_pattern_t* mist = cairo_pattern_create_linear(0, y - height, 0, y + height);
    AddStop(mist, 0.0, Hex(0x8A86A8), 0.0);
    AddStop(mist, 0.5, Hex(0x8A86A8), alpha);
    AddStop(mist, 1.0, Hex(0x8A86A8), 0.0);
    cairo_set_source(cr, mist);
    cairo_rectangle(cr, 0, y - height, kWidth, 2 * height);
    cairo_fill(cr);
    cairo_pattern_destroy(mist);
}

void PineTree(cairo_t* cr, double x, double ground, double height)
{
    const double w = height * 0.36;
    cairo_move_to(cr, x, ground - height);
    for (int tier = 0; tier < 4; ++tier) {
        const double y = ground - height + height * (tier + 1) * 0.22;
        const double half = w * (0.35 + 0.2 * tier);
        cairo_line_to(cr, x + half, y);
        cairo_line_to(cr, x + half * 0.45, y - height * 0.04);
    }
    cairo_line_to(cr, x + w * 0.08, ground);
    cairo_line_to(cr, x - w * 0.08, ground);
    for (int tier = 3; tier >= 0; --tier) {
        const double y = ground - height + height * (tier + 1) * 0.22;
        const double half = w * (0.35 + 0.2 * tier);
        cairo_line_to(cr, x - half * 0.45, y - height * 0.04);
        cairo_line_to(cr, x - half, y);
    }
    cairo_close_path(cr);
}

void Hills(cairo_t* cr)
{
    // Far mountains, pale with distance.
    Ridge(cr, 400, 170, 150, 3);
    FillLayer(cr, 260, Hex(0x4E5282), Hex(0x5C5C88));
    Rim(cr, 400, 170, 150, 3, 0.45);
    Mist(cr, 430, 40, 0.22);

    Ridge(cr, 455, 110, 95, 7);
    FillLayer(cr, 360, Hex(0x3A3E6A), Hex(0x44466E));
    Rim(cr, 455, 110, 95, 7, 0.3);
    Mist(cr, 480, 30, 0.18);

    // Near hills with a row of pines along their crest.
    Ridge(cr, 505, 60, 120, 13);
    FillLayer(cr, 440, Hex(0x272A4C), Hex(0x2C2E50));
    for (int i = 0; i < 46; ++i) {
        const double x = i * 18 + Hash01(i, 0, 31) * 14;
        const double ground = RidgeY(x, 505, 60, 120, 13) + 6;
        PineTree(cr, x, ground, 22 + Hash01(i, 1, 31) * 26);
        SetColour(cr, Hex(0x20223F));
        cairo_fill(cr);
    }

    // The ground in front, under the floor.
    Ridge(cr, 548, 24, 70, 17);
    FillLayer(cr, 510, Hex(0x1C1E38), Hex(0x181A30));
}

void Vignette(cairo_t* cr)
{
    cairo_pattern_t* v = cairo_pattern_create_radial(400, 300, 250, 400, 300, 560);
    AddStop(v, 0.0, Hex(0x080818), 0.0);
    AddStop(v, 1.0, Hex(0x080818), 0.35);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

}  // namespace

Image DrawBackdrop()
{
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Cr();
    Sky(cr);
    Stars(cr);
    Moon(cr);
    Clouds(cr);
    Hills(cr);
    Vignette(cr);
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
