#include "tools/artgen/ball.h"

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"

namespace artgen {

Image DrawBall()
{
    constexpr double c = 64;
    const Rgb rim = Hex(0x484848);

    Canvas canvas(128, 128);
    cairo_t* cr = canvas.Cr();

    // Dark rim: it stays the ball's own colour, only darker, after tinting.
    cairo_arc(cr, c, c, 64, 0, 2 * kPi);
    SetColour(cr, rim);
    cairo_fill(cr);

    // Body, lit from the upper left.
    cairo_pattern_t* body = cairo_pattern_create_radial(46, 40, 2, c, c, 60);
    AddStop(body, 0.00, Hex(0xE8E8E8));
    AddStop(body, 0.30, Hex(0xD4D4D4));
    AddStop(body, 0.65, Hex(0xB0B0B0));
    AddStop(body, 0.90, Hex(0x868686));
    AddStop(body, 1.00, Hex(0x727272));
    cairo_set_source(cr, body);
    cairo_arc(cr, c, c, 60, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Light bounced back from below, along the lower right edge.
    cairo_save(cr);
    cairo_arc(cr, c, c, 60, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_pattern_t* bounce = cairo_pattern_create_radial(c - 14, c - 14, 56, c - 8, c - 8, 74);
    AddStop(bounce, 0.0, Hex(0xD8D8D8), 0.0);
    AddStop(bounce, 0.6, Hex(0xD8D8D8), 0.35);
    AddStop(bounce, 1.0, Hex(0xD8D8D8), 0.0);
    cairo_set_source(cr, bounce);
    cairo_paint(cr);
    cairo_pattern_destroy(bounce);
    cairo_restore(cr);

    // The shine: a soft oval highlight and a small bright spot.
    cairo_save(cr);
    cairo_translate(cr, 42, 34);
    cairo_rotate(cr, -0.65);
    cairo_scale(cr, 20, 11);
    cairo_pattern_t* shine = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    AddStop(shine, 0.0, Hex(0xFFFFFF), 1.0);
    AddStop(shine, 0.7, Hex(0xFFFFFF), 0.95);
    AddStop(shine, 0.85, Hex(0xFFFFFF), 0.4);
    AddStop(shine, 1.0, Hex(0xFFFFFF), 0.0);
    cairo_set_source(cr, shine);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);

    cairo_arc(cr, 86, 90, 5, 0, 2 * kPi);
    cairo_pattern_t* glint = cairo_pattern_create_radial(86, 90, 0, 86, 90, 5);
    AddStop(glint, 0.0, Hex(0xFFFFFF), 0.55);
    AddStop(glint, 1.0, Hex(0xFFFFFF), 0.0);
    cairo_set_source(cr, glint);
    cairo_fill(cr);
    cairo_pattern_destroy(glint);

    return Flatten(canvas, kMagentaKey, ToHex(rim), "pelota5.bmp");
}

}  // namespace artgen
