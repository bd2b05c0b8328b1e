#include "tools/artgen/ball.h"

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"

namespace artgen {

Image DrawBall()
{
    constexpr double c = 64;
    constexpr double body = 58;
    const Rgb rim = Hex(0x2E2E2E);

    Canvas canvas(128, 128);
    cairo_t* cr = canvas.Cr();

    // Dark rim: whatever the tint, it stays dark and outlines the ball on a light sky.
    cairo_arc(cr, c, c, 64, 0, 2 * kPi);
    cairo_pattern_t* edge = cairo_pattern_create_radial(c, c, body - 2, c, c, 64);
    AddStop(edge, 0.0, Hex(0x4A4A4A));
    AddStop(edge, 1.0, rim);
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);

    // Body, lit from the upper left, darkening toward the rim.
    cairo_pattern_t* shade = cairo_pattern_create_radial(46, 40, 2, c, c, body);
    AddStop(shade, 0.00, Hex(0xF4F4F4));
    AddStop(shade, 0.35, Hex(0xDEDEDE));
    AddStop(shade, 0.70, Hex(0xBCBCBC));
    AddStop(shade, 0.90, Hex(0x8E8E8E));
    AddStop(shade, 1.00, Hex(0x666666));
    cairo_set_source(cr, shade);
    cairo_arc(cr, c, c, body, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);

    // Light bounced back from below, along the lower right edge.
    cairo_save(cr);
    cairo_arc(cr, c, c, body, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_pattern_t* bounce = cairo_pattern_create_radial(c - 14, c - 14, 52, c - 8, c - 8, 70);
    AddStop(bounce, 0.0, Hex(0xD8D8D8), 0.0);
    AddStop(bounce, 0.6, Hex(0xD8D8D8), 0.35);
    AddStop(bounce, 1.0, Hex(0xD8D8D8), 0.0);
    cairo_set_source(cr, bounce);
    cairo_paint(cr);
    cairo_pattern_destroy(bounce);
    cairo_restore(cr);

    // The shine: a crisp white oval, which takes the tint's own colour, and a small spot.
    cairo_save(cr);
    cairo_translate(cr, 42, 35);
    cairo_rotate(cr, -0.65);
    cairo_scale(cr, 21, 12);
    cairo_pattern_t* shine = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    AddStop(shine, 0.0, Hex(0xFFFFFF), 1.0);
    AddStop(shine, 0.8, Hex(0xFFFFFF), 1.0);
    AddStop(shine, 0.92, Hex(0xFFFFFF), 0.5);
    AddStop(shine, 1.0, Hex(0xFFFFFF), 0.0);
    cairo_set_source(cr, shine);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);

    cairo_arc(cr, 84, 88, 5, 0, 2 * kPi);
    cairo_pattern_t* glint = cairo_pattern_create_radial(84, 88, 0, 84, 88, 5);
    AddStop(glint, 0.0, Hex(0xFFFFFF), 0.6);
    AddStop(glint, 1.0, Hex(0xFFFFFF), 0.0);
    cairo_set_source(cr, glint);
    cairo_fill(cr);
    cairo_pattern_destroy(glint);

    return Flatten(canvas, kMagentaKey, ToHex(rim), "pelota5.bmp");
}

}  // namespace artgen
