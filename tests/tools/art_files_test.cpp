// Checks the image files the build generates: each file's size, format and colour key, the
// frames of the sheets, the glyph cells of the font, the pieces that the game tiles and how
// the tinted balls stand out from the backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/image_reader.h"

namespace {

constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x40FF40;

struct ArtFile {
    const char* name;
    int width;
    int height;
    uint32_t key;
    // How close (in every channel) a picture pixel may not come to the key: an edge blended
    // toward a coloured key shows as a fringe of that colour once the key is removed.
    int tolerance;
    bool opaque;  // the picture covers the whole file: no key pixel at all
};

const ArtFile kFiles[] = {
    {"fondo.jpg", 800, 600, kMagenta, 64, true},
    {"muro.bmp", 27, 10, kMagenta, 64, true},
    {"pelota5.bmp", 128, 128, kMagenta, 64, false},
    {"explo.bmp", 256, 256, kBlack, 8, false},
    {"estrella.bmp", 192, 32, kWhite, 16, false},
    {"escalera.bmp", 64, 64, kMagenta, 64, false},
    {"objeto1.bmp", 32, 32, kMagenta, 64, false},
    {"objeto2.bmp", 32, 32, kMagenta, 64, false},
    {"objeto3.bmp", 64, 64, kMagenta, 64, false},
    {"objeto4.bmp", 32, 32, kMagenta, 64, false},
    {"bala1.bmp", 32, 16, kMagenta, 64, false},
    {"bala2.bmp", 16, 16, kMagenta, 64, false},
    {"bala3.bmp", 32, 16, kMagenta, 64, false},
    {"lich.bmp", 320, 288, kGreen, 64, false},
    {"tinker.bmp", 192, 144, kGreen, 64, false},
    {"font2.bmp", 320, 320, kBlack, 8, false},
};

void PrintTo(const ArtFile& f, std::ostream* os) { *os << f.name; }

const ArtFile& File(const std::string& name)
{
    for (const ArtFile& f : kFiles)
        if (name == f.name)
            return f;
    std::abort();
}

std::string PathOf(const std::string& name) { return std::string(ZELK_DATA_DIR) + "/" + name; }

// Reads a generated file once; later calls get the same pixels.
const RgbImage* Load(const std::string& name, std::string& error)
{
    static std::map<std::string, RgbImage> cache;
    auto found = cache.find(name);
    if (found != cache.end())
        return &found->second;
    RgbImage image;
    const bool jpeg = name.ends_with(".jpg");
    if (!(jpeg ? ReadJpeg(PathOf(name), image, error) : ReadBmp24(PathOf(name), image, error)))
        return nullptr;
    return &cache.emplace(name, std::move(image)).first->second;
}

#define LOAD_OR_FAIL(var, name)                                    \
    std::string var##Error;                                        \
    const RgbImage* var##Ptr = Load(name, var##Error);             \
    ASSERT_NE(var##Ptr, nullptr) << (name) << ": " << var##Error; \
    const RgbImage& var = *var##Ptr

int Channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

bool Near(uint32_t pixel, uint32_t key, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(Channel(pixel, shift) - Channel(key, shift)) > tolerance)
            return false;
    return true;
}

// Picture (non-key) pixels inside a rectangle.
int CountPicture(const RgbImage& image, uint32_t key, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += image.At(x, y) != key;
    return n;
}

std::string TestName(const testing::TestParamInfo<ArtFile>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '.')
            c = '_';
    return name;
}

// ---- Every file ----

class EachArtFile : public testing::TestWithParam<ArtFile> {};

TEST_P(EachArtFile, HasItsSizeInTheFormatTheGameReads)
{
    LOAD_OR_FAIL(image, GetParam().name);
    EXPECT_EQ(image.width, GetParam().width);
    EXPECT_EQ(image.height, GetParam().height);
}

TEST_P(EachArtFile, KeyFillsOnlyWhatIsTransparent)
{
    const ArtFile& f = GetParam();
    LOAD_OR_FAIL(image, f.name);
    const int keyPixels = image.width * image.height - CountPicture(image, f.key, 0, 0, image.width, image.height);
    // A key pixel in the backdrop or the brick would punch a hole in the screen; a sprite
    // stands on the key.
    if (f.opaque) {
        EXPECT_EQ(keyPixels, 0);
    } else {
        EXPECT_EQ(image.At(0, 0), f.key);
        EXPECT_GT(keyPixels, 0);
        EXPECT_LT(keyPixels, image.width * image.height);
    }
}

TEST_P(EachArtFile, NoPicturePixelComesNearTheKey)
{
    const ArtFile& f = GetParam();
    LOAD_OR_FAIL(image, f.name);
    int near = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            if (p != f.key && Near(p, f.key, f.tolerance) && near++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    EXPECT_EQ(near, 0) << "first at " << firstX << "," << firstY;
}

INSTANTIATE_TEST_SUITE_P(Art, EachArtFile, testing::ValuesIn(kFiles), TestName);

// ---- Sheets of frames ----

struct SheetLayout {
    const char* name;
    int perRow;
    int frameWidth;
    int frameHeight;
    int frames;
    bool standsOnBottom;  // a player: its feet are on the frame's bottom row
};

const SheetLayout kSheets[] = {
    {"explo.bmp", 4, 64, 64, 15, false},
    {"estrella.bmp", 6, 32, 32, 5, false},
    {"lich.bmp", 5, 64, 48, 28, true},
    {"tinker.bmp", 4, 48, 48, 10, true},
};

void PrintTo(const SheetLayout& s, std::ostream* os) { *os << s.name; }

class EachSheet : public testing::TestWithParam<SheetLayout> {};

std::string SheetName(const testing::TestParamInfo<SheetLayout>& info)
{
    return TestName({ArtFile{info.param.name, 0, 0, 0, 0, false}, info.index});
}

TEST_P(EachSheet, EveryFrameIsDrawnAndEveryOtherCellIsEmpty)
{
    const SheetLayout& s = GetParam();
    const uint32_t key = File(s.name).key;
    LOAD_OR_FAIL(image, s.name);
    const int cells = (image.width / s.frameWidth) * (image.height / s.frameHeight);
    ASSERT_GE(cells, s.frames);
    for (int n = 0; n < cells; ++n) {
        const int x = (n % s.perRow) * s.frameWidth;
        const int y = (n / s.perRow) * s.frameHeight;
        const int picture = CountPicture(image, key, x, y, x + s.frameWidth, y + s.frameHeight);
        if (n < s.frames)
            EXPECT_GT(picture, 0) << "frame " << n << " is empty";
        else
            EXPECT_EQ(picture, 0) << "cell " << n << " is not used but holds a picture";
    }
}

TEST_P(EachSheet, EachFrameDiffersFromTheNext)
{
    const SheetLayout& s = GetParam();
    LOAD_OR_FAIL(image, s.name);
    for (int n = 0; n + 1 < s.frames; ++n) {
        const int ax = (n % s.perRow) * s.frameWidth, ay = (n / s.perRow) * s.frameHeight;
        const int bx = ((n + 1) % s.perRow) * s.frameWidth, by = ((n + 1) / s.perRow) * s.frameHeight;
        int differing = 0;
        for (int y = 0; y < s.frameHeight; ++y)
            for (int x = 0; x < s.frameWidth; ++x)
                differing += image.At(ax + x, ay + y) != image.At(bx + x, by + y);
        EXPECT_GT(differing, 0) << "frames " << n << " and " << n + 1 << " are the same";
    }
}

// A stretched frame is sampled a little beyond its edges, so a frame keeps clear of its
// cell's border, but for a player's feet: the game stands a player's frame on the floor
// with its bottom edge.
TEST_P(EachSheet, FramesKeepClearOfTheirCellBorderButForThePlayersFeet)
{
    const SheetLayout& s = GetParam();
    const uint32_t key = File(s.name).key;
    LOAD_OR_FAIL(image, s.name);
    for (int n = 0; n < s.frames; ++n) {
        const int x0 = (n % s.perRow) * s.frameWidth, y0 = (n / s.perRow) * s.frameHeight;
        const int x1 = x0 + s.frameWidth, y1 = y0 + s.frameHeight;
        EXPECT_EQ(CountPicture(image, key, x0, y0, x1, y0 + 1), 0) << "top row of frame " << n;
        EXPECT_EQ(CountPicture(image, key, x0, y0, x0 + 1, y1), 0) << "left column of frame " << n;
        EXPECT_EQ(CountPicture(image, key, x1 - 1, y0, x1, y1), 0) << "right column of frame " << n;
        const int bottom = CountPicture(image, key, x0, y1 - 1, x1, y1);
        if (s.standsOnBottom)
            EXPECT_GT(bottom, 0) << "frame " << n << " does not reach the floor";
        else
            EXPECT_EQ(bottom, 0) << "bottom row of frame " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Art, EachSheet, testing::ValuesIn(kSheets), SheetName);

// ---- The font ----

constexpr int kCell = 32;

TEST(Font, EveryPrintableCharacterHasAGlyphAndTheSpaceIsBlank)
{
    LOAD_OR_FAIL(font, "font2.bmp");
    for (int code = 32; code < 127; ++code) {
        const int index = code - 32;
        const int x = (index % 10) * kCell;
        const int y = (index / 10) * kCell;
        // Only the drawn part of the cell counts: without its top row and rightmost column.
        const int picture = CountPicture(font, kBlack, x, y + 1, x + kCell - 1, y + kCell);
        if (code == ' ')
            EXPECT_EQ(picture, 0);
        else
            EXPECT_GT(picture, 20) << "character " << code << " '" << char(code) << "'";
    }
}

TEST(Font, NoGlyphReachesTheTopRowOrRightmostColumnOfItsCell)
{
    LOAD_OR_FAIL(font, "font2.bmp");
    for (int index = 0; index < 100; ++index) {
        const int x = (index % 10) * kCell;
        const int y = (index / 10) * kCell;
        EXPECT_EQ(CountPicture(font, kBlack, x, y, x + kCell, y + 1), 0) << "top row of cell " << index;
        EXPECT_EQ(CountPicture(font, kBlack, x + kCell - 1, y, x + kCell, y + kCell), 0)
            << "right column of cell " << index;
    }
}

TEST(Font, TheCharactersTheGameShowsHaveDistinctGlyphs)
{
    LOAD_OR_FAIL(font, "font2.bmp");
    // Lower-case letters are drawn with the capitals' cells, so only 33 to 96 and 123 to
    // 126 have to tell apart.
    std::map<std::vector<uint32_t>, int> seen;
    for (int code = 33; code < 127; ++code) {
        if (code >= 'a' && code <= 'z')
            continue;
        const int index = code - 32;
        const int x = (index % 10) * kCell;
        const int y = (index / 10) * kCell;
        std::vector<uint32_t> cell;
        for (int v = y + 1; v < y + kCell; ++v)
            for (int u = x; u < x + kCell - 1; ++u)
                cell.push_back(font.At(u, v));
        const auto [it, fresh] = seen.emplace(cell, code);
        EXPECT_TRUE(fresh) << "'" << char(code) << "' looks like '" << char(it->second) << "'";
    }
}

// ---- Pieces the game repeats ----

TEST(Ladder, TopAndBottomRowsMatchSoPiecesStackWithoutASeam)
{
    LOAD_OR_FAIL(ladder, "escalera.bmp");
    for (int x = 0; x < ladder.width; ++x)
        EXPECT_EQ(ladder.At(x, 0), ladder.At(x, ladder.height - 1)) << "column " << x;
}

// Every row of a repeated piece holds some picture, so a column of pieces shows no gap;
// the harpoon's tip reaches its bottom row, where the shaft below it joins on.
TEST(Pieces, RepeatedPiecesHaveNoEmptyRow)
{
    struct Piece {
        const char* name;
        int x0, x1;
    };
    for (const Piece& p : {Piece{"escalera.bmp", 0, 64}, Piece{"bala1.bmp", 0, 16}, Piece{"bala1.bmp", 16, 32},
                           Piece{"bala3.bmp", 0, 16}, Piece{"bala3.bmp", 16, 32}}) {
        LOAD_OR_FAIL(image, p.name);
        const int rows = image.height;
        for (int y = (p.x0 == 16 ? rows - 1 : 0); y < rows; ++y)
            EXPECT_GT(CountPicture(image, kMagenta, p.x0, y, p.x1, y + 1), 0)
                << p.name << " columns " << p.x0 << "-" << p.x1 << " row " << y;
    }
}

// ---- The ball ----

// The game maps the image's side onto the ball's diameter and tints it by multiplying.
TEST(Ball, FillsItsSquareInLightGreys)
{
    LOAD_OR_FAIL(ball, "pelota5.bmp");
    const int last = ball.width - 1;
    for (auto [x, y] : {std::pair{63, 0}, std::pair{64, last}, std::pair{0, 63}, std::pair{last, 64}})
        EXPECT_NE(ball.At(x, y), kMagenta) << "the ball does not reach the edge at " << x << "," << y;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}})
        EXPECT_EQ(ball.At(x, y), kMagenta) << "corner " << x << "," << y;

    long sum = 0;
    int count = 0;
    for (uint32_t p : ball.pixels) {
        if (p == kMagenta)
            continue;
        const int r = Channel(p, 16), g = Channel(p, 8), b = Channel(p, 0);
        EXPECT_LE(std::max({r, g, b}) - std::min({r, g, b}), 4) << std::hex << p;
        sum += r;
        ++count;
    }
    ASSERT_GT(count, 0);
    EXPECT_GE(sum / count, 150);
}

// ---- The balls over the backdrop ----

struct Colour {
    double r, g, b;  // 0 to 255
};

// CIE lightness of an sRGB colour: 0 for black, 100 for white, even steps as the eye sees them.
double Lightness(Colour c)
{
    auto linear = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

Colour Average(const RgbImage& image, int x0, int y0, int x1, int y1, uint32_t skip)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = image.At(x, y);
            if (p == skip)
                continue;
            r += Channel(p, 16);
            g += Channel(p, 8);
            b += Channel(p, 0);
            ++n;
        }
    return n == 0 ? Colour{0, 0, 0} : Colour{r / n, g / n, b / n};
}

// The game multiplies every texel of the ball by the ball's tint. Start-up tints fill two
// boxes: balls that fall (205, 100-199, 0-255) and balls that fly straight (50, 0-255,
// 100-199); this grid covers both, corners included.
std::vector<Colour> GameTints()
{
    std::vector<Colour> tints;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            tints.push_back({205, 100 + 33.0 * i, 85.0 * j});
            tints.push_back({50, 85.0 * i, 100 + 33.0 * j});
        }
    return tints;
}

// A ball must stand out wherever it flies between the floor band and the ceiling, so the
// field is cut into bands, each compared on its own: a backdrop light on average but dark
// in one part would hide the dark balls there. The measure is lightness, which is what
// picks out a small moving ball: colours of equal lightness run together at the size of the
// smallest ball (16 pixels) whatever their hue. 20 units, a fifth of the way from black to
// white, is a step a glance tells apart.
TEST(BallOverBackdrop, EveryTintedBallDiffersInLightnessFromEachPartOfThePlayField)
{
    LOAD_OR_FAIL(ball, "pelota5.bmp");
    LOAD_OR_FAIL(backdrop, "fondo.jpg");
    constexpr int kLeft = 10, kRight = 790, kCeiling = 15, kFloor = 550, kBands = 5;
    constexpr double kMinDifference = 20;

    const Colour grey = Average(ball, 0, 0, ball.width, ball.height, kMagenta);
    std::vector<Colour> bands;
    for (int i = 0; i < kBands; ++i) {
        const int top = kCeiling + (kFloor - kCeiling) * i / kBands;
        const int bottom = kCeiling + (kFloor - kCeiling) * (i + 1) / kBands;
        bands.push_back(Average(backdrop, kLeft, top, kRight, bottom, kMagenta));
    }
    for (const Colour& tint : GameTints()) {
        const Colour tinted{grey.r * tint.r / 255, grey.g * tint.g / 255, grey.b * tint.b / 255};
        double closest = 100;
        int closestBand = 0;
        for (int i = 0; i < kBands; ++i) {
            const double difference = std::abs(Lightness(tinted) - Lightness(bands[i]));
            if (difference < closest) {
                closest = difference;
                closestBand = i;
            }
        }
        EXPECT_GE(closest, kMinDifference) << "tint (" << tint.r << ", " << tint.g << ", " << tint.b
                                           << ") against band " << closestBand << " of " << kBands;
    }
}

}  // namespace
