#include "tools/artgen/players.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"

namespace artgen {

namespace {

// Where the walk cycle stands in one frame, in the 64 x 64 box (y down, feet on y 64).
struct Pose {
    double phase;   // 0 .. 2 pi over the cycle
    double nearX;   // x of the near foot's middle
    double farX;    // x of the far foot's middle
    double nearLift;
    double farLift;
    double bob;     // how far the body sinks, px
    double swing;   // -1 .. 1: the far arm's swing, forward positive
};

// Frame 0 is the passing pose with both feet down, which doubles as standing: the lift of
// the swinging foot grows only once it has left the other foot.
Pose WalkPose(int frame, int frames, double centreX, double stride, double lift)
{
    Pose p;
    p.phase = 2 * kPi * frame / frames;
    const double s = std::sin(p.phase);
    const double c = std::cos(p.phase);
    const double apart = std::min(1.0, std::abs(s) * 3);
    p.nearX = centreX + stride * s;
    p.farX = centreX - stride * s;
    p.nearLift = lift * std::max(0.0, c) * apart;
    p.farLift = lift * std::max(0.0, -c) * apart;
    p.bob = 1.4 * (1 - std::abs(c));
    p.swing = s;
    return p;
}

struct SheetLayout {
    int perRow;
    int rows;
    int frameWidth;
    int frameHeight;
    int frames;
};

struct Gait {
    double centreX;  // where the feet meet
    double stride;   // how far each foot swings ahead of and behind centreX
    double lift;     // how high a swinging foot rises
};

// Draws every frame of a sheet: draw(cr, pose) paints one frame in 64 x 64 box coordinates.
template <typename DrawFrame>
Image Sheet(const char* name, SheetLayout sheet, Gait gait, Rgb outline, DrawFrame draw)
{
    Canvas canvas(sheet.perRow * sheet.frameWidth, sheet.rows * sheet.frameHeight);
    cairo_t* cr = canvas.Cr();
    for (int n = 0; n < sheet.frames; ++n) {
        cairo_save(cr);
        cairo_translate(cr, (n % sheet.perRow) * sheet.frameWidth, (n / sheet.perRow) * sheet.frameHeight);
        cairo_rectangle(cr, 0, 0, sheet.frameWidth, sheet.frameHeight);
        cairo_clip(cr);
        cairo_scale(cr, sheet.frameWidth / 64.0, sheet.frameHeight / 64.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        draw(cr, WalkPose(n, sheet.frames, gait.centreX, gait.stride, gait.lift));
        cairo_restore(cr);
    }
    return Flatten(canvas, kGreenKey, ToHex(outline), name);
}

// A limb as a thick stroke with an outline: from (x0, y0) to (x1, y1).
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb colour, Rgb outline)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width + 2.4);
    SetColour(cr, outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColour(cr, colour);
    cairo_stroke(cr);
}

// ---- The lich ----

const Rgb kLichOutline = Hex(0x1E1030);
const Rgb kRobe = Hex(0x5C3494);
const Rgb kRobeLight = Hex(0x8A5CC8);
const Rgb kRobeDark = Hex(0x382060);
const Rgb kBone = Hex(0xE8E2CA);
const Rgb kBoneDark = Hex(0xA89E86);
const Rgb kGold = Hex(0xE6B846);
const Rgb kSoulFire = Hex(0x78EEFF);

void LichFoot(cairo_t* cr, double x, double lift, double shade)
{
    const double y = 63.2 - lift;
    // A bare shin bone under the robe.
    Limb(cr, x - 1.5, 50, x - 0.5, y - 2.5, 2.2, Shade(kBone, shade), kLichOutline);
    cairo_move_to(cr, x - 4, y);
    cairo_line_to(cr, x - 3.5, y - 3.5);
    cairo_line_to(cr, x + 2, y - 3.5);
    cairo_curve_to(cr, x + 5, y - 3, x + 6, y - 1.5, x + 6, y);
    cairo_close_path(cr);
    FillAndOutline(cr, Shade(kBone, shade), kLichOutline, 1.4);
    // Toe joints.
    SetColour(cr, kBoneDark);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, x + 2.5, y - 2.8);
    cairo_line_to(cr, x + 2.5, y - 0.5);
    cairo_stroke(cr);
}

void LichStaff(cairo_t* cr, const Pose& p, double handX)
{
    const double topX = handX + 2.5;
    const double topY = 8 + p.bob;
    const double footX = handX - 2.5;
    cairo_move_to(cr, footX, 62.5);
    cairo_line_to(cr, topX, topY + 3);
    cairo_set_line_width(cr, 4.4);
    SetColour(cr, kLichOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    SetColour(cr, Hex(0x7A5434));
    cairo_stroke(cr);

    // A claw of bone holding the orb.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, topX, topY + 4);
        cairo_curve_to(cr, topX + side * 4.5, topY + 3, topX + side * 5, topY - 2, topX + side * 2, topY - 5);
        cairo_set_line_width(cr, 3.2);
        SetColour(cr, kLichOutline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        SetColour(cr, kBone);
        cairo_stroke(cr);
    }
    // The orb flickers a little with the cycle.
    const double r = 3.6 + 0.3 * std::sin(p.phase * 2);
    cairo_arc(cr, topX, topY - 0.5, r, 0, 2 * kPi);
    cairo_pattern_t* orb = cairo_pattern_create_radial(topX - 1, topY - 1.5, 0.3, topX, topY - 0.5, r);
    AddStop(orb, 0.0, Hex(0xF0FFFF));
    AddStop(orb, 0.5, kSoulFire);
    AddStop(orb, 1.0, Hex(0x2A90C8));
    FillAndOutline(cr, orb, kLichOutline, 1.2);
}

void LichFrame(cairo_t* cr, const Pose& p)
{
    const double b = p.bob;
    const double s = std::sin(p.phase);

    // The far arm, behind the body: a sleeve swinging opposite to the far leg.
    const double farHandX = 26 + 7 * p.swing;
    Limb(cr, 27, 28 + b, farHandX, 41 + b, 4.5, kRobeDark, kLichOutline);
    cairo_arc(cr, farHandX + 0.5, 42.5 + b, 1.8, 0, 2 * kPi);
    FillAndOutline(cr, kBoneDark, kLichOutline, 1.0);

    LichFoot(cr, p.farX, p.farLift, 0.78);
    LichFoot(cr, p.nearX, p.nearLift, 1.0);

    // The robe: it flares toward the leading foot and trails behind the other.
    const double front = std::max(p.nearX, p.farX) + 7;
    const double back = std::min(p.nearX, p.farX) - 8 - 1.5 * (1 + std::sin(2 * p.phase + 1)) / 2;
    const double hem = 55 + b * 0.3;
    cairo_move_to(cr, 37, 23 + b);
    cairo_curve_to(cr, 41, 30 + b, 42, 44 + b, front, hem - 1);
    // Tattered hem, front to back.
    const int teeth = 6;
    for (int i = 1; i <= teeth; ++i) {
        const double t = double(i) / teeth;
        const double x = front + (back - front) * t;
        const double dip = (i % 2 ? 2.6 : 0.2) + 0.8 * std::sin(p.phase + i);
        cairo_line_to(cr, x + 1.5, hem + dip);
        cairo_line_to(cr, x, hem - 0.5);
    }
    cairo_curve_to(cr, 18, 46 + b, 20, 32 + b, 23, 23 + b);
    cairo_close_path(cr);
    cairo_pattern_t* robe = cairo_pattern_create_linear(18, 0, 46, 0);
    AddStop(robe, 0.0, kRobeDark);
    AddStop(robe, 0.55, kRobe);
    AddStop(robe, 0.85, kRobeLight);
    AddStop(robe, 1.0, kRobe);
    FillAndOutline(cr, robe, kLichOutline, 1.6);

    // Folds of the robe running down to the hem.
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, kRobeDark, 0.9);
    cairo_move_to(cr, 30, 40 + b);
    cairo_curve_to(cr, 29, 48 + b, 28 - s, 54 + b, 27 - 2 * s, hem);
    cairo_move_to(cr, 36, 42 + b);
    cairo_curve_to(cr, 37, 50 + b, 38 + s, 55 + b, 39 + 2 * s, hem);
    cairo_stroke(cr);

    // A gold sash with a dangling end.
    cairo_move_to(cr, 21.5, 37 + b);
    cairo_line_to(cr, 40.5, 37 + b);
    cairo_line_to(cr, 41, 40 + b);
    cairo_line_to(cr, 21, 40 + b);
    cairo_close_path(cr);
    FillAndOutline(cr, kGold, kLichOutline, 1.2);
    cairo_move_to(cr, 24, 40 + b);
    cairo_line_to(cr, 22 - 2 * s, 48 + b);
    cairo_line_to(cr, 25 - 2 * s, 48 + b);
    cairo_line_to(cr, 26.5, 40 + b);
    cairo_close_path(cr);
    FillAndOutline(cr, Shade(kGold, 0.8), kLichOutline, 1.0);

    // The hood: a cowl with its point hanging behind, the skull inside looking ahead.
    cairo_move_to(cr, 41.5, 15 + b);
    cairo_curve_to(cr, 41, 7 + b, 35, 3.5 + b, 29, 4.5 + b);
    cairo_curve_to(cr, 24, 5.5 + b, 19, 9 + b, 15.5 - s, 16 + b);
    cairo_curve_to(cr, 19, 15 + b, 21, 16 + b, 22, 18 + b);
    cairo_curve_to(cr, 22, 22 + b, 21, 26 + b, 22, 28 + b);
    cairo_line_to(cr, 38, 28 + b);
    cairo_curve_to(cr, 41, 25 + b, 43, 20 + b, 41.5, 15 + b);
    cairo_close_path(cr);
    cairo_pattern_t* hood = cairo_pattern_create_linear(16, 0, 42, 0);
    AddStop(hood, 0.0, kRobeDark);
    AddStop(hood, 0.7, kRobe);
    AddStop(hood, 1.0, kRobeLight);
    FillAndOutline(cr, hood, kLichOutline, 1.6);

    // The opening of the hood, dark, and the skull in it.
    Ellipse(cr, 36.8, 16.5 + b, 6.2, 7.6);
    SetColour(cr, Hex(0x20123A));
    cairo_fill(cr);
    cairo_save(cr);
    Ellipse(cr, 36.8, 16.5 + b, 6.2, 7.6);
    cairo_clip(cr);
    Ellipse(cr, 39.2, 17.6 + b, 5.2, 6.2);
    cairo_pattern_t* skull = cairo_pattern_create_linear(34, 0, 43, 0);
    AddStop(skull, 0.0, kBoneDark);
    AddStop(skull, 0.5, kBone);
    AddStop(skull, 1.0, kBone);
    cairo_set_source(cr, skull);
    cairo_fill(cr);
    cairo_pattern_destroy(skull);
    // Eye socket with its cold fire, nose hole, teeth.
    Ellipse(cr, 40.0, 16.2 + b, 2.3, 2.3);
    SetColour(cr, Hex(0x241434));
    cairo_fill(cr);
    cairo_arc(cr, 40.3, 16.2 + b, 1.3, 0, 2 * kPi);
    SetColour(cr, kSoulFire);
    cairo_fill(cr);
    cairo_move_to(cr, 42.4, 19.2 + b);
    cairo_line_to(cr, 41.2, 20.8 + b);
    cairo_line_to(cr, 42.6, 20.8 + b);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x241434));
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, 37.5, 22.3 + b);
    cairo_line_to(cr, 42.5, 22.3 + b);
    for (double x = 38.5; x < 42.5; x += 1.4) {
        cairo_move_to(cr, x, 21.4 + b);
        cairo_line_to(cr, x, 23.2 + b);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The glow of the eye spills out of the hood.
    cairo_arc(cr, 40.4, 16.2 + b, 0.6, 0, 2 * kPi);
    SetColour(cr, Hex(0xE8FFFF));
    cairo_fill(cr);

    // A gold clasp under the chin.
    cairo_arc(cr, 35, 27 + b, 2.2, 0, 2 * kPi);
    FillAndOutline(cr, kGold, kLichOutline, 1.0);

    // The near arm reaches forward to the staff.
    const double handX = 44 + 1.2 * s;
    const double handY = 37 + b;
    cairo_move_to(cr, 33, 28 + b);
    cairo_curve_to(cr, 36, 35 + b, 39, 38 + b, handX - 2, handY + 1);
    cairo_set_line_width(cr, 7.4);
    SetColour(cr, kLichOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    SetColour(cr, kRobe);
    cairo_stroke(cr);
    LichStaff(cr, p, handX);
    // Bony fingers round the staff.
    Ellipse(cr, handX, handY, 2.4, 2.2);
    FillAndOutline(cr, kBone, kLichOutline, 1.1);
}

// ---- The tinker ----

const Rgb kTinkerOutline = Hex(0x2A1A12);
const Rgb kSkin = Hex(0xF2C09A);
const Rgb kHat = Hex(0xD0402E);
const Rgb kOveralls = Hex(0x3C66B4);
const Rgb kShirt = Hex(0xE8A23A);
const Rgb kBrass = Hex(0xD8A848);
const Rgb kBeard = Hex(0xEDEBE6);
const Rgb kBoot = Hex(0x6A4028);
const Rgb kSteel = Hex(0xB4BCC8);

void TinkerBoot(cairo_t* cr, double x, double lift, double shade)
{
    const double y = 63.4 - lift;
    cairo_move_to(cr, x - 5, y);
    cairo_line_to(cr, x - 5, y - 6);
    cairo_line_to(cr, x + 1, y - 6);
    cairo_curve_to(cr, x + 2, y - 3.5, x + 7, y - 4, x + 7, y);
    cairo_close_path(cr);
    FillAndOutline(cr, Shade(kBoot, shade), kTinkerOutline, 1.5);
    cairo_rectangle(cr, x - 5, y - 1.3, 12, 1.3);
    SetColour(cr, Shade(Hex(0x3A2418), shade));
    cairo_fill(cr);
}

void Gear(cairo_t* cr, double cx, double cy, double r, int teeth, double turn)
{
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = turn + i * kPi / teeth;
        const double a1 = turn + (i + 1) * kPi / teeth;
        const double rr = (i % 2 == 0) ? r : r * 0.74;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a0), cy + rr * std::sin(a0));
        else
            cairo_line_to(cr, cx + rr * std::cos(a0), cy + rr * std::sin(a0));
        cairo_line_to(cr, cx + rr * std::cos(a1), cy + rr * std::sin(a1));
    }
    cairo_close_path(cr);
    FillAndOutline(cr, Shade(kBrass, 0.9), kTinkerOutline, 1.1);
    cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * kPi);
    FillAndOutline(cr, Shade(kBrass, 0.6), kTinkerOutline, 0.8);
}

void Wrench(cairo_t* cr, double x, double y, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // Handle pointing down from the hand, the open jaw above it.
    RoundedRect(cr, -1.6, -12, 3.2, 17, 1.4);
    cairo_pattern_t* steel = cairo_pattern_create_linear(-2, 0, 2, 0);
    AddStop(steel, 0.0, Shade(kSteel, 1.3));
    AddStop(steel, 1.0, Shade(kSteel, 0.7));
    FillAndOutline(cr, steel, kTinkerOutline, 1.2);
    cairo_move_to(cr, -4.5, -11);
    cairo_line_to(cr, -4.5, -17);
    cairo_line_to(cr, -1.5, -17);
    cairo_line_to(cr, -1.5, -14.5);
    cairo_line_to(cr, 1.5, -14.5);
    cairo_line_to(cr, 1.5, -17);
    cairo_line_to(cr, 4.5, -17);
    cairo_line_to(cr, 4.5, -11);
    cairo_close_path(cr);
    FillAndOutline(cr, kSteel, kTinkerOutline, 1.2);
    cairo_restore(cr);
}

void TinkerFrame(cairo_t* cr, const Pose& p)
{
    const double b = p.bob;
    const double s = std::sin(p.phase);

    // The far arm swings behind the body.
    const double farHandX = 27 + 6 * p.swing;
    Limb(cr, 28, 36 + b, farHandX, 45 + b, 4.6, Shade(kShirt, 0.75), kTinkerOutline);
    cairo_arc(cr, farHandX, 46 + b, 2.4, 0, 2 * kPi);
    FillAndOutline(cr, Shade(kSkin, 0.8), kTinkerOutline, 1.0);

    // Legs and boots, the far one darker.
    Limb(cr, 29, 50 + b, p.farX - 1, 58 - p.farLift, 4.6, Shade(kOveralls, 0.7), kTinkerOutline);
    TinkerBoot(cr, p.farX, p.farLift, 0.75);
    Limb(cr, 33, 50 + b, p.nearX - 1, 58 - p.nearLift, 4.6, kOveralls, kTinkerOutline);
    TinkerBoot(cr, p.nearX, p.nearLift, 1.0);

    // The brass boiler on his back, with a gear and a chimney.
    RoundedRect(cr, 12, 27 + b, 12, 20, 4);
    cairo_pattern_t* tank = cairo_pattern_create_linear(12, 0, 24, 0);
    AddStop(tank, 0.0, Shade(kBrass, 0.6));
    AddStop(tank, 0.4, Shade(kBrass, 1.25));
    AddStop(tank, 1.0, Shade(kBrass, 0.8));
    FillAndOutline(cr, tank, kTinkerOutline, 1.4);
    cairo_rectangle(cr, 14.5, 20 + b, 3.6, 8);
    FillAndOutline(cr, Hex(0x5A5A64), kTinkerOutline, 1.2);
    cairo_rectangle(cr, 13.5, 19 + b, 5.6, 2);
    FillAndOutline(cr, Hex(0x74747E), kTinkerOutline, 1.0);
    Gear(cr, 15, 41 + b, 5, 7, p.phase / 2);

    // Body: a round belly in overalls over an orange shirt.
    Ellipse(cr, 32, 42 + b, 10.5, 10);
    cairo_pattern_t* shirt = cairo_pattern_create_linear(22, 0, 42, 0);
    AddStop(shirt, 0.0, Shade(kShirt, 0.75));
    AddStop(shirt, 1.0, Shade(kShirt, 1.15));
    FillAndOutline(cr, shirt, kTinkerOutline, 1.5);
    cairo_save(cr);
    Ellipse(cr, 32, 42 + b, 10.5, 10);
    cairo_clip(cr);
    cairo_move_to(cr, 24, 55 + b);
    cairo_line_to(cr, 25, 40 + b);
    cairo_line_to(cr, 27, 37 + b);
    cairo_line_to(cr, 39, 37 + b);
    cairo_line_to(cr, 41, 40 + b);
    cairo_line_to(cr, 42, 55 + b);
    cairo_close_path(cr);
    cairo_pattern_t* overalls = cairo_pattern_create_linear(22, 0, 42, 0);
    AddStop(overalls, 0.0, Shade(kOveralls, 0.7));
    AddStop(overalls, 1.0, Shade(kOveralls, 1.2));
    FillAndOutline(cr, overalls, kTinkerOutline, 1.2);
    cairo_restore(cr);
    Ellipse(cr, 32, 42 + b, 10.5, 10);
    SetColour(cr, kTinkerOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Brass buttons and a pocket with a screwdriver.
    for (double x : {28.5, 37.5}) {
        cairo_arc(cr, x, 39.5 + b, 1.3, 0, 2 * kPi);
        FillAndOutline(cr, kBrass, kTinkerOutline, 0.8);
    }
    cairo_rectangle(cr, 30, 43 + b, 6, 4.5);
    FillAndOutline(cr, Shade(kOveralls, 0.85), kTinkerOutline, 0.9);
    Limb(cr, 34.5, 43 + b, 35.5, 40 + b, 1.0, Hex(0xD83C30), kTinkerOutline);

    // Head: round face, big nose, white beard, pointed ear behind.
    const double hy = 23 + b;
    cairo_move_to(cr, 26, hy - 1);
    cairo_line_to(cr, 20, hy - 4);
    cairo_line_to(cr, 25, hy + 3);
    cairo_close_path(cr);
    FillAndOutline(cr, Shade(kSkin, 0.85), kTinkerOutline, 1.2);
    cairo_arc(cr, 33, hy, 8.5, 0, 2 * kPi);
    cairo_pattern_t* face = cairo_pattern_create_radial(35, hy - 3, 1, 33, hy, 9);
    AddStop(face, 0.0, Shade(kSkin, 1.1));
    AddStop(face, 1.0, Shade(kSkin, 0.8));
    FillAndOutline(cr, face, kTinkerOutline, 1.5);
    // Beard: a bushy cloud over the chin and chest.
    cairo_move_to(cr, 27, hy + 1);
    cairo_curve_to(cr, 25, hy + 8, 29, hy + 13, 34, hy + 13.5);
    cairo_curve_to(cr, 38, hy + 13, 42, hy + 9, 41.5, hy + 3);
    cairo_curve_to(cr, 39, hy + 5, 36, hy + 5, 34, hy + 3.5);
    cairo_curve_to(cr, 32, hy + 5, 29, hy + 4, 27, hy + 1);
    cairo_close_path(cr);
    cairo_pattern_t* beard = cairo_pattern_create_linear(0, hy, 0, hy + 13);
    AddStop(beard, 0.0, kBeard);
    AddStop(beard, 1.0, Hex(0xB8B4B0));
    FillAndOutline(cr, beard, kTinkerOutline, 1.3);
    // Eye and nose.
    Ellipse(cr, 37.2, hy - 1.2, 1.2, 1.6);
    SetColour(cr, kTinkerOutline);
    cairo_fill(cr);
    Ellipse(cr, 41, hy + 1.8, 3.2, 2.6);
    FillAndOutline(cr, Hex(0xF09A88), kTinkerOutline, 1.1);

    // The tall pointed hat leans back, its tip bobbing with the step; goggles on the brim.
    const double tipX = 19 - 1.2 * s;
    const double tipY = hy - 18.5 + 0.5 * b;
    cairo_move_to(cr, 23.5, hy - 4);
    cairo_curve_to(cr, 23, hy - 12, 21, hy - 18, tipX, tipY);
    cairo_curve_to(cr, 27, hy - 19, 36, hy - 13, 42.5, hy - 4.5);
    cairo_close_path(cr);
    cairo_pattern_t* hat = cairo_pattern_create_linear(20, 0, 42, 0);
    AddStop(hat, 0.0, Shade(kHat, 0.7));
    AddStop(hat, 1.0, Shade(kHat, 1.15));
    FillAndOutline(cr, hat, kTinkerOutline, 1.5);
    cairo_arc(cr, tipX, tipY, 2.3, 0, 2 * kPi);
    FillAndOutline(cr, kBeard, kTinkerOutline, 1.0);
    RoundedRect(cr, 25, hy - 6, 17, 3, 1.4);
    FillAndOutline(cr, Hex(0x5A3A24), kTinkerOutline, 1.0);
    cairo_arc(cr, 37.5, hy - 5.5, 2.9, 0, 2 * kPi);
    FillAndOutline(cr, kBrass, kTinkerOutline, 1.1);
    cairo_arc(cr, 37.5, hy - 5.5, 1.7, 0, 2 * kPi);
    SetColour(cr, Hex(0x70D8F0));
    cairo_fill(cr);
    cairo_arc(cr, 37, hy - 6, 0.6, 0, 2 * kPi);
    SetColour(cr, Hex(0xF0FCFF));
    cairo_fill(cr);

    // The near arm holds the wrench up in front of him.
    const double handX = 42 + 1.2 * s;
    const double handY = 44 + b;
    Limb(cr, 36, 36 + b, handX, handY, 4.6, kShirt, kTinkerOutline);
    Wrench(cr, handX + 0.5, handY, 0.35 + 0.12 * s);
    cairo_arc(cr, handX, handY, 2.6, 0, 2 * kPi);
    FillAndOutline(cr, kSkin, kTinkerOutline, 1.1);
}

}  // namespace

Image DrawLich()
{
    return Sheet("lich.bmp", {5, 6, 64, 48, 28}, {30, 8.0, 3.0}, kLichOutline, LichFrame);
}

Image DrawTinker()
{
    return Sheet("tinker.bmp", {4, 3, 48, 48, 10}, {31, 6.0, 3.5}, kTinkerOutline, TinkerFrame);
}

}  // namespace artgen
