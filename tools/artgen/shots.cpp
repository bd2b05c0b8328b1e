#include "tools/artgen/shots.h"

#include <cmath>

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"

namespace artgen {

namespace {

// A rope of two twisted strands down the middle of a 16-px column starting at x0, from y0
// to y1; the twist repeats every 8 px, so a 16-px piece tiles.
void Rope(cairo_t* cr, double x0, double y0, double y1, Rgb outline)
{
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, 16, y1 - y0);
    cairo_clip(cr);
    cairo_rectangle(cr, x0 + 5.5, y0 - 1, 5, y1 - y0 + 2);
    SetColour(cr, outline);
    cairo_fill(cr);
    cairo_rectangle(cr, x0 + 6.5, y0 - 1, 3, y1 - y0 + 2);
    SetColour(cr, Hex(0xB08A5A));
    cairo_fill(cr);
    // Strands: short light diagonals, one every 4 px.
    for (double y = -8; y < 24; y += 4) {
        cairo_move_to(cr, x0 + 6.5, y + 3.5);
        cairo_line_to(cr, x0 + 9.5, y + 0.5);
    }
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, Hex(0xEAD2A4));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Chain links of the sticky harpoon: a face-on ring and an edge-on link, 8 px each.
void Chain(cairo_t* cr, double x0, double y0, double y1, Rgb outline)
{
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, 16, y1 - y0);
    cairo_clip(cr);
    for (double y = -16; y < 32; y += 16) {
        // Edge-on link, seen as a bar.
        RoundedRect(cr, x0 + 6.5, y + 7, 3, 11, 1.4);
        FillAndOutline(cr, Hex(0x48C8D8), outline, 1.0);
        // Face-on link, a ring.
        Ellipse(cr, x0 + 8, y + 4, 3.6, 4.6);
        Ellipse(cr, x0 + 8, y + 4, 1.4, 2.4);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_pattern_t* fill = cairo_pattern_create_linear(x0 + 4, 0, x0 + 12, 0);
        AddStop(fill, 0.0, Hex(0xD8FCFF));
        AddStop(fill, 1.0, Hex(0x38A8C0));
        FillAndOutline(cr, fill, outline, 1.0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_restore(cr);
}

}  // namespace

Image DrawHarpoon()
{
    const Rgb outline = Hex(0x1E1A20);
    Canvas canvas(32, 16);
    cairo_t* cr = canvas.Cr();
    Rope(cr, 0, 0, 16, outline);

    // The tip: the rope's end under a collar and a barbed steel head.
    Rope(cr, 16, 11, 16, outline);
    cairo_move_to(cr, 24, 0.8);
    cairo_line_to(cr, 29.5, 9);
    cairo_line_to(cr, 26.2, 8);
    cairo_line_to(cr, 26.2, 11);
    cairo_line_to(cr, 21.8, 11);
    cairo_line_to(cr, 21.8, 8);
    cairo_line_to(cr, 18.5, 9);
    cairo_close_path(cr);
    cairo_pattern_t* steel = cairo_pattern_create_linear(19, 0, 29, 0);
    AddStop(steel, 0.0, Hex(0xF4F6FA));
    AddStop(steel, 0.5, Hex(0xB8C0CC));
    AddStop(steel, 1.0, Hex(0x6C7484));
    FillAndOutline(cr, steel, outline, 1.1);
    RoundedRect(cr, 21, 10.5, 6, 2.5, 0.8);
    FillAndOutline(cr, Hex(0xC89840), outline, 0.9);
    return Flatten(canvas, kMagentaKey, ToHex(outline), "bala1.bmp");
}

Image DrawSpreadBullet()
{
    const Rgb outline = Hex(0x5A1808);
    Canvas canvas(16, 16);
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, 8, 8, 6.2, 0, 2 * kPi);
    cairo_pattern_t* fill = cairo_pattern_create_radial(6.5, 6.5, 0.5, 8, 8, 6.2);
    AddStop(fill, 0.0, Hex(0xFFFDE8));
    AddStop(fill, 0.35, Hex(0xFFE060));
    AddStop(fill, 0.8, Hex(0xFF8A20));
    AddStop(fill, 1.0, Hex(0xD84A14));
    FillAndOutline(cr, fill, outline, 1.4);
    return Flatten(canvas, kMagentaKey, ToHex(outline), "bala2.bmp");
}

Image DrawStickyHarpoon()
{
    const Rgb outline = Hex(0x0A2430);
    Canvas canvas(32, 16);
    cairo_t* cr = canvas.Cr();
    Chain(cr, 0, 0, 16, outline);

    // The tip: a grapple whose two hooks curl up beside a spike, over a ring.
    Chain(cr, 16, 11, 16, outline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 24, 10);
        cairo_curve_to(cr, 24 + side * 6, 10, 24 + side * 6.5, 6, 24 + side * 5.5, 2.5);
        cairo_set_line_width(cr, 3.6);
        SetColour(cr, outline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.6);
        SetColour(cr, Hex(0x9CEEFA));
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 24, 0.8);
    cairo_line_to(cr, 26.2, 6);
    cairo_line_to(cr, 25.4, 11);
    cairo_line_to(cr, 22.6, 11);
    cairo_line_to(cr, 21.8, 6);
    cairo_close_path(cr);
    cairo_pattern_t* steel = cairo_pattern_create_linear(22, 0, 26, 0);
    AddStop(steel, 0.0, Hex(0xECFEFF));
    AddStop(steel, 1.0, Hex(0x3A9CB4));
    FillAndOutline(cr, steel, outline, 1.1);
    return Flatten(canvas, kMagentaKey, ToHex(outline), "bala3.bmp");
}

}  // namespace artgen
