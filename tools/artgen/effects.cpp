/*
 * Paints two sheets of animation frames with cairo and flattens each into an Image. For the burst,
 * every frame number t goes to four painters, and each returns at once outside its own span of
 * frames, so the stages overlap and hand over to one another. They share the cairo context and the
 * burst's centre and work in the coordinates of a single cell, so the origin must be moved to that
 * cell before they are called. The star has no stages: one outline is drawn five times with
 * changing size and angle.
 */
#include "tools/artgen/effects.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"

namespace artgen {

namespace {

constexpr int kBurstCell = 64;
constexpr int kBurstFrames = 15;
// Where the ball burst: below the cell's middle, because the game places the cell's
// top edge well above the ball's centre and grows the cell downward with the ball's size.
constexpr double kOx = 32;
constexpr double kOy = 42;

// A blob whose edge wobbles with noise: radius r around (x, y).
void Blob(cairo_t* cr, double x, double y, double r, double wobble, int seed)
{
    constexpr int steps = 28;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * kPi * i / steps;
        // The noise is read along a circle, so the last point gets the same value as the first and
        // the outline closes without a step.
        const double n = ValueNoise(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, seed);
        const double rr = r * (1 + wobble * (n - 0.5));
        if (i == 0)
            cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        else
            cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    // The path is left in the context for the caller to fill.
    cairo_close_path(cr);
}

void Flash(cairo_t* cr, int t)
{
    static const double core[] = {7, 12, 14, 12};
    static const double rays[] = {18, 26, 27, 20};
    // The tables above hold four entries, so this return also keeps t from running past them.
    if (t > 3)
        return;
    // Rays of light, long and thin.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + 0.2;
        // Every second ray is shorter: in frame 1 the lengths alternate between 26 and 18.2.
        const double len = rays[t] * (i % 2 ? 0.7 : 1.0);
        const double side = 2.6 - t * 0.4;
        cairo_move_to(cr, kOx + len * std::cos(a), kOy + len * std::sin(a));
        cairo_line_to(cr, kOx + side * std::cos(a + kPi / 2), kOy + side * std::sin(a + kPi / 2));
        cairo_line_to(cr, kOx + side * std::cos(a - kPi / 2), kOy + side * std::sin(a - kPi / 2));
        cairo_close_path(cr);
    }
    cairo_pattern_t* rayFill = cairo_pattern_create_radial(kOx, kOy, 0, kOx, kOy, 28);
    AddStop(rayFill, 0.0, Hex(0xFFFCE0));
    AddStop(rayFill, 0.6, Hex(0xFFE070));
    AddStop(rayFill, 1.0, Hex(0xFFA030));
    cairo_set_source(cr, rayFill);
    cairo_fill(cr);
    // The context holds its own reference to its source, so the pattern can be released here.
    cairo_pattern_destroy(rayFill);

    Blob(cr, kOx, kOy, core[t], 0.25, 100 + t);
    cairo_pattern_t* fill = cairo_pattern_create_radial(kOx, kOy, 0, kOx, kOy, core[t]);
    AddStop(fill, 0.0, Hex(0xFFFFF4));
    AddStop(fill, 0.6, Hex(0xFFF4B0));
    AddStop(fill, 1.0, Hex(0xFFC850));
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

void Fireball(cairo_t* cr, int t)
{
    if (t < 2 || t > 8)
        return;
    // Growth is quick at first and levels off, then from frame 7 the last factor shrinks the ball:
    // the radius is about 14.3 in frame 2, 20.1 in frame 6 and 14.5 in frame 8.
    const double grow = 1 - std::exp(-(t - 1) / 2.0);
    const double r = (10 + 11 * grow) * (t > 6 ? 1 - 0.15 * (t - 6) : 1.0);
    const double heat = 1 - (t - 2) / 7.0;  // 1 when fresh, toward 0 as it cools
    const double y = kOy - (t - 2) * 0.8;
    Blob(cr, kOx, y, r, 0.35, 200 + t);
    cairo_pattern_t* fill = cairo_pattern_create_radial(kOx - 3, y - 3, 0, kOx, y, r);
    AddStop(fill, 0.0, Mix(Hex(0xF08040), Hex(0xFFF6C0), heat));
    AddStop(fill, 0.45, Mix(Hex(0xD05028), Hex(0xFFC040), heat));
    AddStop(fill, 0.85, Mix(Hex(0x9A3424), Hex(0xF07828), heat));
    AddStop(fill, 1.0, Mix(Hex(0x7A2C28), Hex(0xC84820), heat));
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

// The fireball breaks up into a cluster of puffs that cool to smoke, rise, spread and
// shrink away.
void Smoke(cairo_t* cr, int t)
{
    if (t < 7)
        return;
    const double age = (t - 7) / 7.0;  // 0 .. 1
    constexpr int puffs = 9;
    for (int i = 0; i < puffs; ++i) {
        // The hashes take the puff's number but not t, so a puff keeps its direction and its share
        // of distance and size, and drifts instead of jumping about. The square root keeps the
        // puffs from crowding at the middle.
        const double a = 2 * kPi * Hash01(i, 0, 51);
        const double d = 13 * std::sqrt(Hash01(i, 1, 51)) * (1 + 0.6 * age);
        const double x = kOx + d * std::cos(a);
        const double y = kOy + d * std::sin(a) * 0.85 - age * 13 - 1;
        const double r = (6.5 + Hash01(i, 2, 51) * 4) * (1 - age * 0.8) * (i < 3 ? 1.1 : 1.0);
        // Puffs near the middle stay hot a little longer.
        const double heat = std::clamp(0.9 - age * 1.9 + (13 - d) / 40, 0.0, 1.0);
        if (r < 1.3)
            continue;
        const Rgb smoke = Mix(Hex(0x6E6078), Hex(0x524A5E), age);
        const Rgb body = Mix(smoke, Hex(0xE86A2C), heat);
        // Here the seed does include t, so the edge billows from frame to frame.
        Blob(cr, x, y, r, 0.35, 300 + i * 17 + t);
        cairo_pattern_t* fill = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, 0, x, y, r);
        AddStop(fill, 0.0, Mix(Shade(body, 1.35), Hex(0xFFD870), heat * 0.8));
        AddStop(fill, 1.0, Shade(body, 0.9));
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
    }
}

// Sparks thrown up and sideways from the edge of the fireball, falling back as they go.
void Sparks(cairo_t* cr, int t)
{
    if (t < 2 || t > 12)
        return;
    const double life = (t - 2) / 10.0;
    constexpr int sparks = 11;
    for (int i = 0; i < sparks; ++i) {
        // With y pointing down, the fan runs from a little below the horizontal on the left, over
        // the top, to a little below it on the right. Each spark starts from its own eleventh of
        // the fan.
        const double a = -kPi - 0.3 + (kPi + 0.6) * (i + Hash01(i, 0, 61) * 0.6) / sparks;
        const double speed = 2.4 + Hash01(i, 1, 61) * 1.3;
        const double fall = 0.16;
        const double s = 9 + t * speed;
        const double x = kOx + s * std::cos(a);
        const double y = kOy + s * std::sin(a) + fall * t * t;
        // The velocity is the derivative of the position above (fall * t * t gives 2 * fall * t),
        // so the tail points back along the curved path.
        const double vx = speed * std::cos(a);
        const double vy = speed * std::sin(a) + 2 * fall * t;
        const double len = std::hypot(vx, vy);
        const double tail = 4.0 * (1 - life * 0.6);
        const Rgb colour = Mix(Hex(0xFFF2A0), Hex(0xE05A28), life);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2.6 - life * 1.1);
        SetColour(cr, colour);
        cairo_move_to(cr, x - vx / len * tail, y - vy / len * tail);
        cairo_line_to(cr, x, y);
        cairo_stroke(cr);
    }
}

}  // namespace

Image DrawBurst()
{
    Canvas canvas(4 * kBurstCell, 4 * kBurstCell);
    cairo_t* cr = canvas.Cr();
    for (int t = 0; t < kBurstFrames; ++t) {
        cairo_save(cr);
        // One pixel of margin, so that no frame bleeds into its neighbour when sampled.
        cairo_translate(cr, (t % 4) * kBurstCell, (t / 4) * kBurstCell);
        // Sparks do leave the cell: one thrown level at the base speed of 2.4 is 9 + 12 * 2.4 =
        // 37.8 pixels out in frame 12, with only 32 to the side.
        cairo_rectangle(cr, 1, 1, kBurstCell - 2, kBurstCell - 2);
        cairo_clip(cr);
        // Painted back to front: in frames 7 and 8 the puffs start behind the shrinking fireball,
        // and in frames 2 and 3 the flash covers the fireball's middle.
        Smoke(cr, t);
        Fireball(cr, t);
        Flash(cr, t);
        Sparks(cr, t);
        cairo_restore(cr);
    }
    return Flatten(canvas, kBlackKey, 0x4A1C18, "explo.bmp");
}

Image DrawStar()
{
    static const double sizes[] = {0.55, 0.8, 1.0, 0.85, 0.65};
    Canvas canvas(192, 32);
    cairo_t* cr = canvas.Cr();
    const Rgb outline = Hex(0xA8600E);
    for (int k = 0; k < 5; ++k) {
        const double s = sizes[k];
        cairo_save(cr);
        // No clip here: the longest tip reaches 13.5 of the 16 pixels to the cell's edge, so
        // larger sizes could run into the next cell.
        cairo_translate(cr, k * 32 + 16, 16);
        cairo_rotate(cr, k * kPi / 20);
        // Four long points and four short ones between them.
        constexpr int points = 8;
        for (int i = 0; i < 2 * points; ++i) {
            const double a = i * kPi / points - kPi / 2;
            // The fixed 0.8 makes the inner corners shrink less than the tips, so a small star
            // keeps some body: size 1.0 gives radii 13.5, 8 and 5, size 0.55 about 7.4, 4.4 and
            // 3.1.
            double r = 4.2 * s + 0.8;
            if (i % 2 == 0)
                r = (i % 4 == 0 ? 13.5 : 8.0) * s;
            if (i == 0)
                cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
            else
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_pattern_t* fill = cairo_pattern_create_radial(0, 0, 0, 0, 0, 13.5 * s);
        AddStop(fill, 0.0, Hex(0xFFFAE0));
        AddStop(fill, 0.3, Hex(0xFFF0A0));
        AddStop(fill, 0.7, Hex(0xFFD050));
        AddStop(fill, 1.0, Hex(0xF4A828));
        FillAndOutline(cr, fill, outline, 1.2);
        cairo_restore(cr);
    }
    return Flatten(canvas, kWhiteKey, ToHex(outline), "estrella.bmp");
}

}  // namespace artgen
