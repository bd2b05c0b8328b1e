#include "tools/artgen/items.h"

#include <cmath>

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"

namespace artgen {

namespace {

// One rail of the ladder, from top to bottom of the piece: its colours depend on x only,
// so every row of it is the same.
void Rail(cairo_t* cr, double x, double width)
{
    cairo_pattern_t* wood = cairo_pattern_create_linear(x, 0, x + width, 0);
    AddStop(wood, 0.0, Hex(0xD9A066));
    AddStop(wood, 0.35, Hex(0xB87A42));
    AddStop(wood, 1.0, Hex(0x7A4A26));
    cairo_set_source(cr, wood);
    cairo_rectangle(cr, x, 0, width, 64);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    // Grain: thin darker lines running along the rail.
    SetColour(cr, Hex(0x6A3E20), 0.35);
    cairo_rectangle(cr, x + 2, 0, 1, 64);
    cairo_rectangle(cr, x + width - 3, 0, 1, 64);
    cairo_fill(cr);
    SetColour(cr, Hex(0xF0C08A), 0.35);
    cairo_rectangle(cr, x + 1, 0, 1, 64);
    cairo_fill(cr);
    // Outline on both sides.
    SetColour(cr, Hex(0x3A2214));
    cairo_rectangle(cr, x - 1, 0, 1, 64);
    cairo_rectangle(cr, x + width, 0, 1, 64);
    cairo_fill(cr);
}

void Rung(cairo_t* cr, double y)
{
    constexpr double left = 14;
    constexpr double right = 50;
    // The shadow the rung casts on the rails, then the rung.
    SetColour(cr, Hex(0x3A2214), 0.35);
    cairo_rectangle(cr, 5, y + 5, 8, 2);
    cairo_rectangle(cr, 51, y + 5, 8, 2);
    cairo_fill(cr);

    cairo_rectangle(cr, left, y, right - left, 5);
    SetColour(cr, Hex(0x3A2214));
    cairo_fill(cr);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, y + 1, 0, y + 4);
    AddStop(wood, 0.0, Hex(0xE2AE74));
    AddStop(wood, 0.5, Hex(0xBC8048));
    AddStop(wood, 1.0, Hex(0x8A5430));
    cairo_set_source(cr, wood);
    cairo_rectangle(cr, left, y + 1, right - left, 3);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);

    // Pegs through the rails.
    for (double px : {9.0, 55.0}) {
        cairo_arc(cr, px, y + 2.5, 1.8, 0, 2 * kPi);
        SetColour(cr, Hex(0x5A3418));
        cairo_fill(cr);
        cairo_arc(cr, px - 0.5, y + 2, 0.7, 0, 2 * kPi);
        SetColour(cr, Hex(0xE8B880));
        cairo_fill(cr);
    }
}

// A round badge: a coloured disc with a bevelled rim, the symbol drawn on top by the caller.
void Badge(cairo_t* cr, double cx, double cy, double r, Rgb colour, Rgb outline)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* rimFill = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    AddStop(rimFill, 0.0, Shade(colour, 1.45));
    AddStop(rimFill, 1.0, Shade(colour, 0.55));
    FillAndOutline(cr, rimFill, outline, 1.5);

    cairo_arc(cr, cx, cy, r - 2.5, 0, 2 * kPi);
    cairo_pattern_t* face = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, 1, cx, cy, r);
    AddStop(face, 0.0, Shade(colour, 1.3));
    AddStop(face, 1.0, Shade(colour, 0.75));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -1, 0, 1);
    AddStop(g, 0.0, Hex(0xFFFFFF), 0.7);
    AddStop(g, 1.0, Hex(0xFFFFFF), 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// One shot of the spread symbol: a fiery orb at the end of a trail that starts at (x, y),
// flying along angle (0 is up).
void SpreadShot(cairo_t* cr, double x, double y, double angle, double length, Rgb outline)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -2.6, -length);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 2.6, -length);
    cairo_close_path(cr);
    cairo_pattern_t* trail = cairo_pattern_create_linear(0, 0, 0, -length);
    AddStop(trail, 0.0, Hex(0xFFD870), 0.35);
    AddStop(trail, 1.0, Hex(0xFFF4C8), 1.0);
    cairo_set_source(cr, trail);
    cairo_fill(cr);
    cairo_pattern_destroy(trail);
    cairo_arc(cr, 0, -length, 3.4, 0, 2 * kPi);
    cairo_pattern_t* orb = cairo_pattern_create_radial(-1, -length - 1, 0.3, 0, -length, 3.4);
    AddStop(orb, 0.0, Hex(0xFFFDE8));
    AddStop(orb, 0.5, Hex(0xFFD850));
    AddStop(orb, 1.0, Hex(0xF07820));
    FillAndOutline(cr, orb, outline, 1.2);
    cairo_restore(cr);
}

}  // namespace

Image DrawLadder()
{
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.Cr();
    Rail(cr, 5, 8);
    Rail(cr, 51, 8);
    for (int k = 0; k < 4; ++k)
        Rung(cr, 3 + 16 * k);
    return Flatten(canvas, kMagentaKey, 0x3A2214, "escalera.bmp");
}

Image DrawSpreadAmmo()
{
    const Rgb outline = Hex(0x3A1808);
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.Cr();
    Badge(cr, 16, 16, 14, Hex(0xB8342C), outline);
    // Three shots fanning out from one point, as the weapon fires them.
    SpreadShot(cr, 16, 26, -0.75, 13, outline);
    SpreadShot(cr, 16, 26, 0.75, 13, outline);
    SpreadShot(cr, 16, 26, 0, 16, outline);
    Gloss(cr, 13, 9, 8, 4);
    return Flatten(canvas, kMagentaKey, ToHex(outline), "objeto1.bmp");
}

Image DrawStickyAmmo()
{
    const Rgb outline = Hex(0x08283A);
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.Cr();
    Badge(cr, 16, 16, 14, Hex(0x2A9AC8), outline);
    // A harpoon stuck under a bar: the bar, then the shaft and head pointing into it.
    RoundedRect(cr, 7, 6, 18, 4, 1.5);
    FillAndOutline(cr, Hex(0xC8D2DC), outline, 1.2);
    cairo_move_to(cr, 16, 10);
    cairo_line_to(cr, 20.5, 16);
    cairo_line_to(cr, 17.6, 15.4);
    cairo_line_to(cr, 17.6, 26);
    cairo_line_to(cr, 14.4, 26);
    cairo_line_to(cr, 14.4, 15.4);
    cairo_line_to(cr, 11.5, 16);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(12, 0, 20, 0);
    AddStop(fill, 0.0, Hex(0xF4FCFF));
    AddStop(fill, 1.0, Hex(0x9CE8F4));
    FillAndOutline(cr, fill, outline, 1.2);
    Gloss(cr, 13, 9, 8, 4);
    return Flatten(canvas, kMagentaKey, ToHex(outline), "objeto2.bmp");
}

Image DrawSplitter()
{
    const Rgb outline = Hex(0x1A1C24);
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.Cr();

    // A steel crate standing on the bottom edge, with a dark window.
    RoundedRect(cr, 2, 2, 60, 61, 5);
    cairo_pattern_t* steel = cairo_pattern_create_linear(0, 2, 0, 62);
    AddStop(steel, 0.0, Hex(0xB8C0CC));
    AddStop(steel, 0.5, Hex(0x8890A0));
    AddStop(steel, 1.0, Hex(0x5C6272));
    FillAndOutline(cr, steel, outline, 2);
    RoundedRect(cr, 10, 10, 44, 44, 4);
    cairo_pattern_t* window = cairo_pattern_create_radial(32, 32, 2, 32, 32, 30);
    AddStop(window, 0.0, Hex(0x3A3460));
    AddStop(window, 1.0, Hex(0x1C1A34));
    FillAndOutline(cr, window, outline, 1.5);
    // Rivets in the corners.
    for (double x : {6.0, 58.0})
        for (double y : {6.0, 59.0}) {
            cairo_arc(cr, x, y, 2, 0, 2 * kPi);
            FillAndOutline(cr, Hex(0xD8DEE6), outline, 0.8);
        }

    // The symbol: a glowing ball cracked in two, the halves pushed apart by sparks.
    for (int side = -1; side <= 1; side += 2) {
        const double dx = side * 5;
        cairo_save(cr);
        cairo_rectangle(cr, side < 0 ? 0 : 32, 0, 32, 64);
        cairo_clip(cr);
        cairo_arc(cr, 32 + dx, 32, 13, 0, 2 * kPi);
        cairo_pattern_t* orb = cairo_pattern_create_radial(28 + dx, 27, 1, 32 + dx, 32, 13);
        AddStop(orb, 0.0, Hex(0xFFFCE8));
        AddStop(orb, 0.5, Hex(0xFFD860));
        AddStop(orb, 1.0, Hex(0xE08A20));
        FillAndOutline(cr, orb, outline, 1.5);
        cairo_restore(cr);
    }
    // The crack: a zigzag of light between the halves.
    cairo_move_to(cr, 32, 15);
    cairo_line_to(cr, 29, 22);
    cairo_line_to(cr, 34, 28);
    cairo_line_to(cr, 29, 35);
    cairo_line_to(cr, 34, 42);
    cairo_line_to(cr, 32, 49);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0x9CF0FF));
    cairo_stroke(cr);
    // Small arrows outward on both sides.
    for (int side = -1; side <= 1; side += 2) {
        const double x = 32 + side * 22;
        cairo_move_to(cr, x + side * 5, 32);
        cairo_line_to(cr, x - side * 1, 27);
        cairo_line_to(cr, x - side * 1, 37);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x9CF0FF), outline, 1);
    }
    Gloss(cr, 27, 24, 6, 3.5);
    return Flatten(canvas, kMagentaKey, ToHex(outline), "objeto3.bmp");
}

Image DrawLife()
{
    const Rgb outline = Hex(0x3A0A14);
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.Cr();
    // A heart.
    cairo_move_to(cr, 16, 28.5);
    cairo_curve_to(cr, 9, 23, 2.5, 18, 2.5, 11);
    cairo_curve_to(cr, 2.5, 6, 6.5, 3, 10, 3);
    cairo_curve_to(cr, 13, 3, 15, 5, 16, 7.5);
    cairo_curve_to(cr, 17, 5, 19, 3, 22, 3);
    cairo_curve_to(cr, 25.5, 3, 29.5, 6, 29.5, 11);
    cairo_curve_to(cr, 29.5, 18, 23, 23, 16, 28.5);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_radial(11, 9, 1, 16, 15, 17);
    AddStop(fill, 0.0, Hex(0xFF8C9A));
    AddStop(fill, 0.45, Hex(0xE8283C));
    AddStop(fill, 1.0, Hex(0x8C1024));
    FillAndOutline(cr, fill, outline, 1.6);
    Gloss(cr, 9.5, 8.5, 4, 2.6);
    return Flatten(canvas, kMagentaKey, ToHex(outline), "objeto4.bmp");
}

}  // namespace artgen
