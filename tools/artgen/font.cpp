#include "tools/artgen/font.h"

#include <algorithm>
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdexcept>

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"

namespace artgen {

namespace {

constexpr int kCell = 32;
constexpr int kPerRow = 10;
constexpr double kEm = 29;          // font size in pixels
constexpr double kStretch = 1.3;    // a little wider than the face: chunkier arcade letters
constexpr double kBaseline = 24.5;  // from the cell's top
constexpr double kCapHeight = 0.729 * kEm;
constexpr double kOutline = 3.0;    // stroke width; half of it shows outside the letter

// Where a glyph may put ink, outline included: clear of row 0 and column 31 of the cell
// that the game never draws, with a pixel to spare on every side for the smoothing.
constexpr double kLeft = 1.0;
constexpr double kRight = 30.0;
constexpr double kTop = 2.0;
constexpr double kBottom = 31.0;

const Rgb kOutlineColour = Hex(0x1A1434);

// A cairo font face for the file, loaded through FreeType so fontconfig plays no part.
class FontFace {
public:
    explicit FontFace(const std::string& file)
    {
        // The FreeType library stays for the whole run: cairo may keep the face until exit.
        static FT_Library library = [] {
            FT_Library lib = nullptr;
            if (FT_Init_FreeType(&lib) != 0)
                throw std::runtime_error("cannot start FreeType");
            return lib;
        }();
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
            throw std::runtime_error("cannot load the font " + file);
        m_face = cairo_ft_font_face_create_for_ft_face(face, 0);
        static cairo_user_data_key_t key;
        if (cairo_font_face_set_user_data(m_face, &key, face, [](void* f) { FT_Done_Face(FT_Face(f)); }) !=
            CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(m_face);
            FT_Done_Face(face);
            throw std::runtime_error("cannot attach the font " + file);
        }
    }
    ~FontFace() { cairo_font_face_destroy(m_face); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    cairo_font_face_t* Get() const { return m_face; }

private:
    cairo_font_face_t* m_face = nullptr;
};

struct Box {
    double x0, y0, x1, y1;
};

// The ink box of one character's outline at the origin, baseline at y = 0.
Box InkBox(cairo_t* cr, const char* text)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text);
    Box box;
    cairo_fill_extents(cr, &box.x0, &box.y0, &box.x1, &box.y1);
    cairo_new_path(cr);
    return box;
}

void DrawGlyph(cairo_t* cr, int cellX, int cellY, const char* text)
{
    const Box ink = InkBox(cr, text);
    if (ink.x1 <= ink.x0)
        return;  // the space
    const double margin = kOutline / 2;
    // Fit the glyph with its outline into the drawable box: shrink what is too tall, then
    // move it up or down; squeeze what is too wide.
    double sy = 1.0;
    const double height = ink.y1 - ink.y0;
    if (height + 2 * margin > kBottom - kTop)
        sy = (kBottom - kTop - 2 * margin) / height;
    double top = kBaseline + ink.y0 * sy;
    double shift = 0;
    if (top - margin < kTop)
        shift = kTop - (top - margin);
    const double bottom = kBaseline + ink.y1 * sy;
    if (bottom + margin > kBottom)
        shift = kBottom - (bottom + margin);
    double sx = kStretch * sy;
    const double width = (ink.x1 - ink.x0) * sx;
    if (width + 2 * margin > kRight - kLeft)
        sx *= (kRight - kLeft - 2 * margin) / width;
    const double centre = (kLeft + kRight) / 2;
    const double originX = centre - (ink.x0 + ink.x1) / 2 * sx;

    cairo_save(cr);
    cairo_translate(cr, cellX + originX, cellY + kBaseline + shift);
    cairo_scale(cr, sx, sy);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text);
    cairo_restore(cr);

    // Outline first, then the fill over its inner half: a white face warming toward gold at
    // the baseline, the same gradient on every glyph so a line of text reads as one.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, kOutline);
    SetColour(cr, kOutlineColour);
    cairo_stroke_preserve(cr);
    const double faceTop = cellY + kBaseline - kCapHeight;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, faceTop, 0, cellY + kBaseline);
    AddStop(fill, 0.0, Hex(0xFFFFFF));
    AddStop(fill, 0.5, Hex(0xFFF8E4));
    AddStop(fill, 1.0, Hex(0xFFD27A));
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

}  // namespace

Image DrawFont(const std::string& boldFontFile)
{
    FontFace face(boldFontFile);
    Canvas canvas(kPerRow * kCell, kPerRow * kCell);
    cairo_t* cr = canvas.Cr();
    cairo_set_font_face(cr, face.Get());
    cairo_set_font_size(cr, kEm);

    for (int code = 33; code < 127; ++code) {
        const int index = code - 32;
        const char text[2] = {char(code), 0};
        cairo_save(cr);
        const int x = (index % kPerRow) * kCell;
        const int y = (index / kPerRow) * kCell;
        cairo_rectangle(cr, x, y + 1, kCell - 1, kCell - 1);
        cairo_clip(cr);
        DrawGlyph(cr, x, y, text);
        cairo_restore(cr);
    }
    cairo_set_font_face(cr, nullptr);
    return Flatten(canvas, kBlackKey, ToHex(kOutlineColour), "font2.bmp");
}

}  // namespace artgen
