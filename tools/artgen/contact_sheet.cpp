/*
 * Paints sample screens from the generated pictures and saves them as PNG files.
 * WriteContactSheets builds one Textures, then runs each scene on a fresh canvas. The game scenes
 * place things in world coordinates with y upward; the functions for walls, ladders, balls and
 * players turn these into screen positions and hand them to Sprite, which scales, turns and
 * samples. Nothing sorts the draws: what is painted later lies on top.
 */
#include "tools/artgen/contact_sheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include "tools/artgen/paint.h"

namespace artgen {

namespace {

constexpr double kH = 600;  // screen height: world y is drawn at kH - y

struct Rect {
    int left, top, right, bottom;  // all zero: the whole picture
};

// Keeps pointers into the caller's vector, which must outlive it unchanged, and owns the cairo
// surfaces it makes. Copying is off because two copies would destroy the same surfaces.
class Textures {
public:
    explicit Textures(const std::vector<Picture>& pictures)
    {
        for (const Picture& p : pictures)
            m_pictures[p.file] = &p;
    }
    ~Textures()
    {
        for (auto& [name, surface] : m_surfaces)
            cairo_surface_destroy(surface);
    }
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // The picture with its key transparent, every texel multiplied by the tint (0xRRGGBB).
    cairo_surface_t* Get(const std::string& file, uint32_t tint = 0xFFFFFF)
    {
        // The tint is part of the cache key, so each colour of ball gets its own surface. The
        // returned surface stays owned by this class; callers must not destroy it.
        const std::string id = file + "#" + std::to_string(tint);
        auto found = m_surfaces.find(id);
        if (found != m_surfaces.end())
            return found->second;
        auto picture = m_pictures.find(file);
        if (picture == m_pictures.end())
            throw std::runtime_error("contact sheet: no picture " + file);
        const Picture& p = *picture->second;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.image.width, p.image.height);
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < p.image.height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
            for (int x = 0; x < p.image.width; ++x) {
                const uint32_t c = p.image.At(x, y);
                // Tested before tinting and for exact equality: a colour merely close to the key
                // is drawn.
                if (c == p.key.colour) {
                    row[x] = 0;
                    continue;
                }
                uint32_t out = 0xFF000000u;
                for (int shift = 0; shift <= 16; shift += 8)
                    out |= (((c >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255) << shift;
                row[x] = out;
            }
        }
        // Cairo must be told that its pixels were written directly, or it may use stale data.
        cairo_surface_mark_dirty(s);
        m_surfaces[id] = s;
        return s;
    }

    const Image& ImageOf(const std::string& file) const { return m_pictures.at(file)->image; }

private:
    std::map<std::string, const Picture*> m_pictures;
    std::map<std::string, cairo_surface_t*> m_surfaces;
};

// One sprite draw as the game makes it: the source rectangle scaled about its top-left
// corner, turned about that corner (counter-clockwise on screen), moved to (tx, ty);
// bilinear sampling clamped to the rectangle.
void Sprite(cairo_t* cr, cairo_surface_t* texture, Rect r, double tx, double ty, double sx = 1, double sy = 1,
            double rotation = 0)
{
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
        r = {0, 0, cairo_image_surface_get_width(texture), cairo_image_surface_get_height(texture)};
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    // Sampling goes through a surface of just this rectangle, so the padding repeats the
    // rectangle's own edge and neighbouring frames or glyphs do not bleed in.
    cairo_surface_t* sub = cairo_surface_create_for_rectangle(texture, r.left, r.top, w, h);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sub);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    // Cairo applies these to the shape in reverse: scale, turn, then move. The angle is negated
    // because positive cairo angles turn clockwise when y points down.
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, -rotation);
    cairo_scale(cr, sx, sy);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(sub);
}

void Text(cairo_t* cr, Textures& t, const std::string& text, double x, double y, double sx, double sy)
{
    cairo_surface_t* font = t.Get("font2.bmp");
    for (size_t i = 0; i < text.size(); ++i) {
        int c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z')
            c -= 32;
        // The sheet starts at the space, ten 32-px cells a row. 'A' is 65 - 32 = 33: column 3, row
        // 3, at (96, 96). Characters below 32 have no cell.
        const int index = c - 32;
        const int gx = (index % 10) * 32;
        const int gy = (index / 10) * 32;
        // Takes 31 x 31 of the cell, without its first row and last column, yet advances by the
        // full 32.
        Sprite(cr, font, {gx, gy + 1, gx + 31, gy + 32}, x + i * 32 * sx, y, sx, sy);
    }
}

void Text(cairo_t* cr, Textures& t, const std::string& text, double x, double y, double scale)
{
    Text(cr, t, text, x, y, scale, scale);
}

struct Wall {
    double x1, y1, x2, y2;
};

// Lays bricks from the left edge in flat walls and from the foot in standing ones. A standing wall
// gets one column, 10 wide whatever x2 says, which fits the standing walls in these scenes: each
// is 10 wide.
void DrawWall(cairo_t* cr, cairo_surface_t* brick, const Wall& wall)
{
    const int w = std::abs(int(wall.x1 - wall.x2));
    const int h = std::abs(int(wall.y1 - wall.y2));
    // Whole bricks from the left, then the rest flush with x2: 100 wide gives 3 bricks up to 81
    // and a 19-px piece.
    auto row = [&](double y, int height) {
        const int n = w / 27;
        for (int b = 0; b < n; ++b)
            Sprite(cr, brick, {0, 0, 27, height}, wall.x1 + 27 * b, y);
        if (w % 27 > 0)
            Sprite(cr, brick, {0, 0, w % 27, height}, wall.x2 - w % 27, y);
    };
    if (w > h) {
        if (h < 10) {
            row(kH - wall.y2, h);
            return;
        }
        for (int r = 0; r < h / 10; ++r) {
            const double y = kH - (wall.y2 - 10 * r);
            if (r % 2 == 0) {
                row(y, 10);
                continue;
            }
            // Odd rows are shifted by half a brick. A second row needs h of at least 20 and w is
            // larger than h, so w - 13 stays positive here. For 100 wide: the 13-px piece, three
            // bricks, then 6.
            Sprite(cr, brick, {0, 0, 13, 10}, wall.x1, y);
            const int n = (w - 13) / 27;
            for (int b = 0; b < n; ++b)
                Sprite(cr, brick, {0, 0, 27, 10}, wall.x1 + 13.5 + 27 * b, y);
            if ((w - 13) % 27 > 0)
                Sprite(cr, brick, {0, 0, (w - 13) % 27, 10}, wall.x2 - (w - 13) % 27, y);
        }
        // What is left under the whole rows is never shifted. For y1 585 and h 15 it sits at 600 -
        // 590 = 10, right below the first row.
        if (h % 10 > 0)
            row(kH - (wall.y1 + h % 10), h % 10);
        return;
    }
    // A turned brick reaches upward from its anchor, so each is placed by its lower end. Height
    // 600 gives 22 bricks and a 6-px rest whose foot is at 594.
    const double quarter = kPi / 2;
    for (int b = 0; b < h / 27; ++b)
        Sprite(cr, brick, {0, 0, 27, 10}, wall.x1, kH - (wall.y1 + 27 * b), 1, 1, quarter);
    if (h % 27 > 0)
        Sprite(cr, brick, {0, 0, h % 27, 10}, wall.x1, kH - (wall.y2 - h % 27), 1, 1, quarter);
}

void DrawLadder(cairo_t* cr, cairo_surface_t* ladder, double x, double y, int h)
{
    // j starts at 1 because a sprite is placed by its top. A height of 230 gives tops at 64, 128
    // and 192 above y, then the picture's first 38 rows with their top at 230.
    for (int j = 1; j <= h / 64; ++j)
        Sprite(cr, ladder, {}, x, kH - (y + 64 * j));
    if (h % 64 > 0)
        Sprite(cr, ladder, {0, 0, 64, h % 64}, x, kH - (y + h));
}

// A ball of size 1 to 4 centred at world (x, y), at squash tick `tick`.
void DrawBall(cairo_t* cr, cairo_surface_t* ball, int size, double x, double y, int tick)
{
    const int half = tick / 2;
    // The stretch runs from 0.0125 at tick 0 down to -0.0125 at tick 20 and back up to 0.0125 at
    // tick 40. Both formulas give -0.0125 around the switch, so the shape does not jump. sy is the
    // opposite of sx: a wider ball is flatter.
    const double sx = tick <= 20 ? (5 - half) * 0.0025 : (half - 15) * 0.0025;
    const double sy = -sx;
    const double base = size * 16 / 128.0;
    const double r = size * 8.0;
    Sprite(cr, ball, {}, x - (1 + sx) * r, (kH - y) - (1 + sy) * r, base + size * sx, base + size * sy);
}

void DrawBurst(cairo_t* cr, cairo_surface_t* burst, int size, double x, double y, int age)
{
    const double s = (size + 2) / 4.0;
    const double top = size == 1 ? kH - (32 + y) : kH - (64 + y);
    const int fx = (age % 4) * 64;
    const int fy = (age / 4) * 64;
    Sprite(cr, burst, {fx, fy, fx + 64, fy + 64}, x - 32, top, s, s);
}

// A player standing at world (x, y), 64 x 64, facing right or left, showing one frame.
void DrawPlayer(cairo_t* cr, cairo_surface_t* sheet, int perRow, int fw, int fh, int frame, double x, double y,
                bool left)
{
    const double sx = 64.0 / fw;
    const double sy = 64.0 / fh;
    const int u = (frame % perRow) * fw;
    const int v = (frame / perRow) * fh;
    const Rect r{u, v, u + fw, v + fh};
    // A negative scale draws leftward from the anchor, so the anchor moves 64 right to keep the
    // player within x to x + 64.
    if (left)
        Sprite(cr, sheet, r, x + 64, kH - y - 64, -sx, sy);
    else
        Sprite(cr, sheet, r, x, kH - y - 64, sx, sy);
}

void DrawChain(cairo_t* cr, cairo_surface_t* shot, double x1, double y1, double y2)
{
    // y2 is the tip and y1 the foot. From 50 to 252 there are 12 links, down to 60; the rest of 10
    // takes 11 source rows, 61 down to 50, overlapping the last link by one.
    const int len = int(std::abs(y1 - y2));
    for (int k = 0; k < len / 16; ++k)
        Sprite(cr, shot, k == 0 ? Rect{16, 0, 32, 16} : Rect{0, 0, 16, 16}, x1, kH - (y2 - 16 * k));
    if (len % 16 > 0)
        Sprite(cr, shot, {0, 0, 16, len % 16 + 1}, x1, kH - (y1 + len % 16 + 1));
}

void Background(cairo_t* cr, Textures& t, const std::vector<Wall>& walls)
{
    Sprite(cr, t.Get("fondo.jpg"), {}, 0, 0);
    for (const Wall& w : walls)
        DrawWall(cr, t.Get("muro.bmp"), w);
}

// Painted in this order, so the ceiling and floor bands cover the ends of the side walls.
const std::vector<Wall> kBorders = {{0, 0, 10, 600}, {790, 0, 800, 600}, {0, 585, 800, 600}, {0, 0, 800, 50}};

void Hud(cairo_t* cr, Textures& t, int lives, int score, int weapon, int ammo)
{
    if (weapon == 1) {
        Text(cr, t, "oo", 600, 560, 0.8);
    } else {
        Sprite(cr, t.Get(weapon == 2 ? "objeto1.bmp" : "objeto2.bmp"), {}, 550, 560);
        Text(cr, t, std::to_string(ammo), 600, 560, 0.8);
    }
    for (int i = 0; i < lives; ++i)
        Sprite(cr, t.Get("objeto4.bmp"), {}, 10 + 35 * i, 560);
    Text(cr, t, std::to_string(score), 118, 560, 0.8);
    Text(cr, t, "FPS: 61", 20, 40, 0.4);
    Text(cr, t, "Tiempo: 37 s", 20, 80, 0.4);
}

void PlayScene(cairo_t* cr, Textures& t)
{
    std::vector<Wall> walls = kBorders;
    walls.push_back({350, 170, 450, 200});
    walls.push_back({10, 300, 190, 350});
    walls.push_back({560, 260, 790, 280});
    walls.push_back({300, 50, 310, 140});
    Background(cr, t, walls);

    DrawLadder(cr, t.Get("escalera.bmp"), 620, 50, 230);
    Sprite(cr, t.Get("objeto3.bmp"), {}, 700, kH - (280 + 64));
    Sprite(cr, t.Get("objeto1.bmp"), {}, 330, kH - (50 + 32));
    Sprite(cr, t.Get("objeto2.bmp"), {}, 380, kH - (50 + 32));

    // Tints as a game start makes them: gravity balls (205, 100-199, 0-255), the others
    // (50, 0-255, 100-199), the darkest and lightest of both among them.
    struct Shown {
        uint32_t tint;
        int size;
        double x, y;
        int tick;
    };
    const Shown balls[] = {
        {0xCD6400, 4, 160, 430, 0},  {0x320064, 3, 520, 440, 12}, {0xCDC7FF, 2, 420, 330, 22},
        {0x3224B4, 1, 250, 240, 30}, {0xCD9680, 2, 720, 170, 6},  {0x32FFC7, 1, 560, 120, 4},
        {0x328096, 3, 262, 124, 16}, {0xCDC700, 2, 560, 515, 26}, {0x3200C7, 2, 60, 450, 8},
    };
    for (const Shown& b : balls)
        DrawBall(cr, t.Get("pelota5.bmp", b.tint), b.size, b.x, b.y, b.tick);

    cairo_surface_t* burst = t.Get("explo.bmp");
    DrawBurst(cr, burst, 2, 460, 280, 2);
    DrawBurst(cr, burst, 3, 690, 470, 5);
    DrawBurst(cr, burst, 1, 110, 210, 9);
    DrawBurst(cr, burst, 4, 330, 480, 1);

    // Chains come before the players, who cover their feet. 474 is 450 + 24, which centres a 16-px
    // chain on a 64-px player.
    DrawChain(cr, t.Get("bala1.bmp"), 474, 50, 252);
    DrawPlayer(cr, t.Get("lich.bmp"), 5, 64, 48, 8, 450, 50, false);
    DrawChain(cr, t.Get("bala3.bmp"), 174, 50, 300);
    cairo_surface_t* spread = t.Get("bala2.bmp");
    Sprite(cr, spread, {}, 520, kH - 380);
    Sprite(cr, spread, {}, 560, kH - 360);
    Sprite(cr, spread, {}, 480, kH - 360);
    DrawPlayer(cr, t.Get("tinker.bmp"), 4, 48, 48, 3, 150, 50, true);

    Text(cr, t, "300", 460 - 30, kH - 300, 0.4);
    Text(cr, t, "150", 690 - 30, kH - 500, 0.4);
    Hud(cr, t, 3, 12340, 2, 12);
    Text(cr, t, "I", 780, 20, 0.4);
}

void PauseScene(cairo_t* cr, Textures& t)
{
    std::vector<Wall> walls = kBorders;
    walls.push_back({200, 50, 210, 589});
    walls.push_back({589, 50, 599, 589});
    // Closes the gap between the two pillars, 210 to 589; the ladder of 420 from 50 ends at its
    // top, 470.
    walls.push_back({210, 460, 589, 470});
    Background(cr, t, walls);
    DrawLadder(cr, t.Get("escalera.bmp"), 365, 50, 420);
    Sprite(cr, t.Get("objeto3.bmp"), {}, 385, kH - (470 + 64));
    DrawBall(cr, t.Get("pelota5.bmp", 0xCDB400), 4, 100, 300, 10);
    DrawBall(cr, t.Get("pelota5.bmp", 0x32E0B0), 3, 700, 200, 30);
    for (int i = 0; i < 6; ++i)
        DrawPlayer(cr, t.Get("lich.bmp"), 5, 64, 48, i * 4, 20 + 0 * i, 50 + 0 * i, false);
    DrawPlayer(cr, t.Get("lich.bmp"), 5, 64, 48, 0, 250, 50, false);
    DrawPlayer(cr, t.Get("tinker.bmp"), 4, 48, 48, 0, 480, 50, false);
    DrawPlayer(cr, t.Get("tinker.bmp"), 4, 48, 48, 5, 660, 50, true);

    Text(cr, t, "-- PAUSA --", 170, 240, 1.5);
    Text(cr, t, "ESC para salir al menu.", 250, 290, 0.5);
    Text(cr, t, "ESPACIO para continuar.", 250, 310, 0.5);
    Text(cr, t, "STAGE CLEAR!", 150, 350, 1.5);
    Text(cr, t, "1,05 s", 340, 100, 0.5);
    Text(cr, t, "ESTAS MUERTO,", 100, 420, 1.0);
    Hud(cr, t, 2, 800, 1, 0);
}

void MenuScene(cairo_t* cr, Textures& t)
{
    SetColour(cr, {0, 0, 0});
    cairo_paint(cr);
    const char* labels[] = {"Iniciar Juego", "PassWord", "Opciones", "Salir"};
    const int n = 4;
    for (int i = 0; i < n; ++i) {
        // The first label is drawn enlarged, 0.95 by 1.46. w and h are half the text's size, so
        // labels stay centred on x 400 and on rows 70 apart whatever their scale.
        const double sx = i == 0 ? 0.65 + 0.005 * 60 : 0.6;
        const double sy = i == 0 ? 0.8 + 0.011 * 60 : 0.6;
        const std::string label = labels[i];
        const double w = 32 * (label.size() * sx) / 2;
        const double h = 32 / 2.0 * sy;
        Text(cr, t, label, 400 - w, (kH - 70 * n) + 70 * i - h, sx, sy);
    }
    Text(cr, t, "FPS: 60", 20, 40, 0.4);
    Text(cr, t, "-----  GO!  0123456789", 60, 120, 0.6);
    Text(cr, t, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10, 170, 0.6);
    Text(cr, t, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", 10, 200, 0.6);
    DrawBall(cr, t.Get("pelota5.bmp", 0xFF8000), 3, 70, 450, 0);
    DrawBall(cr, t.Get("pelota5.bmp", 0xFF8000), 4, 30, 420, 8);
    DrawBall(cr, t.Get("pelota5.bmp", 0xFF0080), 4, 750, 500, 16);
    DrawBall(cr, t.Get("pelota5.bmp", 0xFF0080), 2, 500, 300, 24);
}

// Files enlarged over a checkerboard (the key shown as the board), each with its name.
void Board(cairo_t* cr, Textures& t, const std::vector<std::string>& files, int zoom, double width)
{
    SetColour(cr, Hex(0x202028));
    cairo_paint(cr);
    double x = 10, y = 10, rowHeight = 0;
    for (const std::string& file : files) {
        const Image& image = t.ImageOf(file);
        const double w = image.width * zoom;
        const double h = image.height * zoom;
        // Starts a new row when the picture would cross the right margin of 10. The 30 px between
        // rows hold the file name, whose baseline is 16 below the picture.
        if (x + w > width - 10) {
            x = 10;
            y += rowHeight + 30;
            rowHeight = 0;
        }
        for (int cy = 0; cy < h; cy += 8)
            for (int cx = 0; cx < w; cx += 8) {
                SetColour(cr, ((cx + cy) / 8) % 2 ? Hex(0x505060) : Hex(0x3A3A48));
                cairo_rectangle(cr, x + cx, y + cy, std::min(8.0, w - cx), std::min(8.0, h - cy));
                cairo_fill(cr);
            }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, zoom, zoom);
        cairo_set_source_surface(cr, t.Get(file), 0, 0);
        // Set after the source, as each new source comes with its own filter; nearest keeps the
        // enlarged pixels sharp.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        SetColour(cr, Hex(0xE0E0E0));
        cairo_set_font_size(cr, 13);
        cairo_move_to(cr, x, y + h + 16);
        cairo_show_text(cr, file.c_str());
        x += w + 20;
        rowHeight = std::max(rowHeight, h);
    }
}

// Both players at the size the game shows them, every frame of the cycle side by side,
// over a colour of the backdrop.
void Players(cairo_t* cr, Textures& t)
{
    SetColour(cr, Hex(0xC4D0BC));
    cairo_paint(cr);
    cairo_save(cr);
    cairo_scale(cr, 2, 2);
    // Under the scale of 2 the sheet is 590 units wide, just enough for the tenth frame: 4 + 9 *
    // 58 + 64. The y term cancels the flip in DrawPlayer, so the rows have their tops at 4, 74 and
    // 144.
    for (int n = 0; n < 28; ++n)
        DrawPlayer(cr, t.Get("lich.bmp"), 5, 64, 48, n, 4 + (n % 10) * 58, kH - 4 - 64 - (n / 10) * 70, false);
    for (int n = 0; n < 10; ++n)
        DrawPlayer(cr, t.Get("tinker.bmp"), 4, 48, 48, n, 4 + n * 58, kH - 4 - 64 - 3 * 70, false);
    cairo_restore(cr);
}

void WritePng(cairo_surface_t* surface, const std::string& path)
{
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

template <typename Paint>
void Scene(const std::string& path, int width, int height, Paint paint)
{
    Canvas canvas(width, height);
    paint(canvas.Cr());
    WritePng(canvas.Surface(), path);
}

}  // namespace

void WriteContactSheets(const std::vector<Picture>& pictures, const std::string& folder)
{
    // Shared by the scenes, so a surface made for one is reused by the next. The pictures must
    // include each file named below; a missing one throws, and the sheets written before it stay
    // on disk.
    Textures t(pictures);
    Scene(folder + "/art_play.png", 800, 600, [&](cairo_t* cr) { PlayScene(cr, t); });
    Scene(folder + "/art_pause.png", 800, 600, [&](cairo_t* cr) { PauseScene(cr, t); });
    Scene(folder + "/art_menu.png", 800, 600, [&](cairo_t* cr) { MenuScene(cr, t); });
    Scene(folder + "/art_items.png", 1100, 640, [&](cairo_t* cr) {
        Board(cr, t,
              {"muro.bmp", "bala1.bmp", "bala2.bmp", "bala3.bmp", "objeto1.bmp", "objeto2.bmp", "objeto4.bmp",
               "objeto3.bmp", "escalera.bmp", "estrella.bmp"},
              4, 1100);
    });
    Scene(folder + "/art_effects.png", 820, 560, [&](cairo_t* cr) { Board(cr, t, {"pelota5.bmp", "explo.bmp"}, 2, 820); });
    Scene(folder + "/art_players.png", 1180, 580, [&](cairo_t* cr) { Players(cr, t); });
    Scene(folder + "/art_font.png", 660, 660, [&](cairo_t* cr) { Board(cr, t, {"font2.bmp"}, 2, 660); });
}

}  // namespace artgen
