// The sprite batch: placement, coverage, sampling, modulation and blending, read back
// from the locked back buffer; the rectangle checks, Begin and End, and the recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "platform/d3dx9.h"
#include "platform/testing.h"
#include "platform/graphics/texture.h"
#include "tests/platform/device_fixture.h"

namespace platform_test {
namespace {

using platform_testing::SpriteCall;

constexpr float kQuarterTurn = 1.5707964f;  // the float the game passes for a quarter turn
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;
constexpr D3DCOLOR kBackground = 0xFF102030;

// Distinct opaque colours, so every texel can be told where it landed.
uint32_t TexelColour(int i, int j)
{
    return 0xFF000000u | uint32_t(20 + 30 * i) << 16 | uint32_t(40 + 50 * j) << 8 | uint32_t(7 * (i + j));
}

int Channel(uint32_t pixel, int shift)
{
    return int(pixel >> shift & 0xFF);
}

class SpriteBatchTest : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        ASSERT_EQ(D3DXCreateSprite(Device(), &m_batch), S_OK);
        ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_backBuffer), S_OK);
        Clear(kBackground);
    }

    void TearDown() override
    {
        for (Texture* t : m_textures) t->Release();
        if (m_backBuffer) m_backBuffer->Release();
        if (m_batch) m_batch->Release();
        DeviceFixture::TearDown();
    }

    void Clear(D3DCOLOR colour) { Device()->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1, 0); }

    Texture* MakeTexture(int width, int height, const std::function<uint32_t(int, int)>& texel)
    {
        HeapArray<uint32_t> texels;
        EXPECT_TRUE(texels.Allocate(size_t(width) * size_t(height)));
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) texels[size_t(j) * size_t(width) + size_t(i)] = texel(i, j);
        m_textures.push_back(new Texture(width, height, std::move(texels)));
        return m_textures.back();
    }

    Texture* Uniform(int width, int height, uint32_t colour)
    {
        return MakeTexture(width, height, [=](int, int) { return colour; });
    }

    HRESULT Draw(IDirect3DTexture9* texture, const RECT* rect, D3DXVECTOR2 scaling, D3DXVECTOR2 centre,
                 float rotation, D3DXVECTOR2 translation, D3DCOLOR colour = kWhite)
    {
        return m_batch->Draw(texture, rect, &scaling, &centre, rotation, &translation, colour);
    }

    HRESULT DrawAt(IDirect3DTexture9* texture, float x, float y, D3DCOLOR colour = kWhite)
    {
        return Draw(texture, nullptr, {1, 1}, {0, 0}, 0, {x, y}, colour);
    }

    // The whole back buffer, read through LockRect.
    std::vector<uint32_t> Frame()
    {
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(m_backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), S_OK);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                                 ptrdiff_t(y) * locked.Pitch);
            pixels.insert(pixels.end(), row, row + kWidth);
        }
        m_backBuffer->UnlockRect();
        return pixels;
    }

    uint32_t Pixel(int x, int y) { return Frame()[size_t(y) * kWidth + x]; }

    // Where two frames first differ, as x + y * width; the pixel count when they are alike.
    static size_t FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        return size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    }

    // The pixels that differ from the background, as x + y * width.
    std::vector<int> Drawn()
    {
        std::vector<int> drawn;
        std::vector<uint32_t> frame = Frame();
        for (int i = 0; i < kWidth * kHeight; ++i)
            if (frame[i] != kBackground) drawn.push_back(i);
        return drawn;
    }

    ID3DXSprite* m_batch = nullptr;
    IDirect3DSurface9* m_backBuffer = nullptr;
    std::vector<Texture*> m_textures;
};

// ---- Placement ----

TEST_F(SpriteBatchTest, UnscaledDrawAtAnIntegerPositionCopiesItsTexels)
{
    Texture* texture = MakeTexture(5, 3, TexelColour);
    ASSERT_EQ(DrawAt(texture, 20, 30), S_OK);
    std::vector<uint32_t> frame = Frame();
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool inside = x >= 20 && x < 25 && y >= 30 && y < 33;
            uint32_t want = inside ? TexelColour(x - 20, y - 30) : kBackground;
            drawn += inside;
            ASSERT_EQ(frame[size_t(y) * kWidth + x], want) << x << ", " << y;
        }
    }
    EXPECT_EQ(drawn, 15);
}

// Where texel (i, j), centre (i + 0.5, j + 0.5), lands by the placement rule: scaled,
// turned about the centre (x' = cx + (x - cx) cos a + (y - cy) sin a,
// y' = cy - (x - cx) sin a + (y - cy) cos a), moved.
struct Placement {
    const char* name;
    D3DXVECTOR2 scaling;
    D3DXVECTOR2 centre;
    float rotation;
    D3DXVECTOR2 translation;
};

void Land(const Placement& p, int i, int j, int* x, int* y)
{
    double sx = (i + 0.5) * p.scaling.x, sy = (j + 0.5) * p.scaling.y;
    double c = std::cos(double(p.rotation)), s = std::sin(double(p.rotation));
    double cx = p.centre.x, cy = p.centre.y;
    *x = int(std::floor(cx + (sx - cx) * c + (sy - cy) * s + p.translation.x));
    *y = int(std::floor(cy - (sx - cx) * s + (sy - cy) * c + p.translation.y));
}

// Quarter turns and mirrors keep texels whole: each lands on exactly one pixel, nothing
// else is drawn.
TEST_F(SpriteBatchTest, TurnsAndMirrorsPlaceEachTexelByTheRule)
{
    const Placement cases[] = {
        // With a = pi/2 about (0, 0), (u, v) lands at (tx + v * sy, ty - u * sx).
        {"quarter turn about the corner", {1, 1}, {0, 0}, kQuarterTurn, {100, 200}},
        {"quarter turn about the middle", {1, 1}, {2.5f, 1.5f}, kQuarterTurn, {100, 200}},
        {"half turn", {1, 1}, {2.5f, 1.5f}, 3.1415927f, {100, 200}},
        {"three quarters", {1, 1}, {0, 0}, 4.712389f, {100, 200}},
        {"quarter turn back", {1, 1}, {1, 1}, -kQuarterTurn, {100, 200}},
        // (-1, 1) mirrors the picture into tx - w to tx.
        {"mirrored", {-1, 1}, {0, 0}, 0, {100, 200}},
        {"upside down", {1, -1}, {0, 0}, 0, {100, 200}},
        {"mirrored and turned", {-1, 1}, {0, 0}, kQuarterTurn, {100, 200}},
        // Without a turn the centre changes nothing.
        {"centre without a turn", {1, 1}, {37, -12}, 0, {100, 200}},
    };
    Texture* texture = MakeTexture(5, 3, TexelColour);
    for (const Placement& p : cases) {
        SCOPED_TRACE(p.name);
        Clear(kBackground);
        ASSERT_EQ(Draw(texture, nullptr, p.scaling, p.centre, p.rotation, p.translation), S_OK);
        std::vector<uint32_t> frame = Frame();
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 5; ++i) {
                int x = 0, y = 0;
                Land(p, i, j, &x, &y);
                EXPECT_EQ(frame[size_t(y) * kWidth + x], TexelColour(i, j)) << i << ", " << j;
            }
        }
        EXPECT_EQ(Drawn().size(), 15u);
    }
}

// A texture of several groups of four along its columns, turned a quarter at whole
// pixels: each target row copies texels down a column. Keyed texels leave the picture.
TEST_F(SpriteBatchTest, QuarterTurnsOfTallTexturesPlaceEachTexelByTheRule)
{
    const Placement cases[] = {
        {"quarter turn about the corner", {1, 1}, {0, 0}, kQuarterTurn, {100, 200}},
        {"quarter turn about the middle", {1, 1}, {3.5f, 4.5f}, kQuarterTurn, {100, 200}},
        {"three quarters", {1, 1}, {0, 0}, 4.712389f, {100, 200}},
        {"quarter turn back", {1, 1}, {1, 1}, -kQuarterTurn, {100, 200}},
    };
    auto keyed = [](int i, int j) { return (i * 3 + j) % 4 == 0 ? 0u : TexelColour(i, j); };
    for (auto texel : {std::function<uint32_t(int, int)>(TexelColour), std::function<uint32_t(int, int)>(keyed)}) {
        Texture* texture = MakeTexture(7, 9, texel);
        for (const Placement& p : cases) {
            SCOPED_TRACE(p.name);
            Clear(kBackground);
            ASSERT_EQ(Draw(texture, nullptr, p.scaling, p.centre, p.rotation, p.translation), S_OK);
            std::vector<uint32_t> expected(size_t(kWidth) * kHeight, kBackground);
            for (int t = 0; t < 7 * 9; ++t) {
                int x = 0, y = 0;
                Land(p, t % 7, t / 7, &x, &y);
                if (texel(t % 7, t / 7)) expected[size_t(y) * kWidth + x] = texel(t % 7, t / 7);
            }
            EXPECT_EQ(FirstDifference(Frame(), expected), expected.size());
        }
    }
}

TEST_F(SpriteBatchTest, SourceRectangleSelectsTheDrawnTexels)
{
    Texture* texture = MakeTexture(5, 3, TexelColour);
    const RECT middle = {1, 1, 4, 3};
    ASSERT_EQ(Draw(texture, &middle, {1, 1}, {0, 0}, 0, {10, 10}), S_OK);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Pixel(10 + i, 10 + j), TexelColour(1 + i, 1 + j));
    EXPECT_EQ(Drawn().size(), 6u);

    // An empty rectangle draws nothing; one of a single row draws that row.
    Clear(kBackground);
    const RECT empty = {0, 0, 0, 0};
    const RECT oneRow = {0, 0, 0 + 5, 1};
    EXPECT_EQ(Draw(texture, &empty, {1, 1}, {0, 0}, 0, {10, 10}), S_OK);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(Draw(texture, &oneRow, {1, 1}, {0, 0}, 0, {10, 10}), S_OK);
    EXPECT_EQ(Drawn().size(), 5u);
}

TEST_F(SpriteBatchTest, ScalingCoversTheScaledSize)
{
    const struct {
        D3DXVECTOR2 scaling;
        D3DXVECTOR2 translation;
        int left, top, right, bottom;  // the pixels covered
    } cases[] = {
        {{2, 3}, {10, 20}, 10, 20, 18, 29},
        {{0.5f, 0.5f}, {10, 20}, 10, 20, 12, 21},  // 20 to 21.5: one row of centres
        {{-4.0f / 3, 1}, {100, 20}, 95, 20, 100, 23},  // a mirrored player frame
        {{1.5f, 1}, {10.25f, 20}, 10, 20, 16, 23},      // 10.25 to 16.25: centres 10.5 to 15.5
    };
    Texture* texture = Uniform(4, 3, 0xFFC08040);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scaling.x << " x " << c.scaling.y);
        Clear(kBackground);
        ASSERT_EQ(Draw(texture, nullptr, c.scaling, {0, 0}, 0, c.translation), S_OK);
        std::vector<int> expected;
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) expected.push_back(y * kWidth + x);
        EXPECT_EQ(Drawn(), expected);
        EXPECT_EQ(Pixel(c.left, c.top), 0xFFC08040u);
    }
}

// A turn of no special angle: a pixel is drawn exactly when its centre, taken back
// through the placement, lands inside the source rectangle.
TEST_F(SpriteBatchTest, TurnedQuadCoversThePixelsWhoseCentresItContains)
{
    const float angle = 0.3f;
    const D3DXVECTOR2 scaling(1.5f, 0.75f), centre(6, 4), translation(200.25f, 150.5f);
    Texture* texture = Uniform(20, 12, 0xFF40A0E0);
    ASSERT_EQ(Draw(texture, nullptr, scaling, centre, angle, translation), S_OK);
    std::vector<uint32_t> frame = Frame();
    const double c = std::cos(double(angle)), s = std::sin(double(angle));
    int checked = 0;
    for (int y = 100; y < 220; ++y) {
        for (int x = 150; x < 260; ++x) {
            // Undo the move, the turn about the centre and the scaling.
            double px = x + 0.5 - translation.x - centre.x, py = y + 0.5 - translation.y - centre.y;
            double u = (centre.x + px * c - py * s) / scaling.x;
            double v = (centre.y + px * s + py * c) / scaling.y;
            double margin = std::min({u, 20 - u, v, 12 - v});
            if (std::abs(margin) < 1e-3) continue;  // too near an edge to call
            ++checked;
            EXPECT_EQ(frame[size_t(y) * kWidth + x], margin > 0 ? 0xFF40A0E0u : kBackground) << x << ", " << y;
        }
    }
    EXPECT_GT(checked, 10000);
}

// ---- Coverage of neighbouring pieces ----

// Pieces laid edge to edge, as a wall's bricks are, cover each pixel once: drawn at half
// alpha over black, a pixel covered twice would be brighter, one left out black.
TEST_F(SpriteBatchTest, PiecesSharingAnEdgeCoverEachPixelOnce)
{
    Texture* brick = Uniform(27, 10, 0xFFFFFFFF);
    const D3DCOLOR half = 0x80FFFFFF;
    const RECT halfBrick = {0, 0, 13, 10}, whole = {0, 0, 27, 10};
    auto piece = [&](const RECT& r, float x, float y, float rotation) {
        EXPECT_EQ(Draw(brick, &r, {1, 1}, {0, 0}, rotation, {x, y}, half), S_OK);
    };
    Clear(0xFF000000);
    // A shifted row: a half brick, then whole bricks from 13.5, half a pixel behind it.
    piece(halfBrick, 0, 100, 0);
    piece(whole, 13.5f, 100, 0);
    piece(whole, 40.5f, 100, 0);
    // A column of bricks turned a quarter turn, stacking upward from y = 300.
    for (int b = 0; b < 3; ++b) piece(whole, 50, 300.0f - 27 * b, kQuarterTurn);

    std::vector<uint32_t> frame = Frame();
    auto covered = [&](int x, int y) { return Channel(frame[size_t(y) * kWidth + x], 16); };
    for (int x = 0; x < 70; ++x) {
        int want = x < 67 ? 128 : 0;  // 0 to 67.5: centres 0.5 to 66.5
        EXPECT_EQ(covered(x, 105), want) << "row, x " << x;
    }
    for (int y = 200; y < 310; ++y) {
        int want = y >= 300 - 81 && y < 300 ? 128 : 0;
        EXPECT_EQ(covered(55, y), want) << "column, y " << y;
    }
}

// A mirrored draw covers the same pixels as the unmirrored one over the same span, even
// at a half-pixel position, so a player turning round does not shift.
TEST_F(SpriteBatchTest, MirroredDrawCoversTheSameSpan)
{
    Texture* texture = Uniform(9, 2, 0xFF808080);
    for (float x : {100.0f, 100.5f, 100.25f}) {
        SCOPED_TRACE(x);
        Clear(kBackground);
        ASSERT_EQ(Draw(texture, nullptr, {1, 1}, {0, 0}, 0, {x, 10}), S_OK);
        std::vector<int> unmirrored = Drawn();
        Clear(kBackground);
        ASSERT_EQ(Draw(texture, nullptr, {-1, 1}, {0, 0}, 0, {x + 9, 10}), S_OK);
        EXPECT_EQ(Drawn(), unmirrored);
        EXPECT_EQ(unmirrored.size(), 18u);
    }
}

// ---- Sampling ----

// Bilinear, texel centres at i + 0.5, clamped at the texture's edges.
TEST_F(SpriteBatchTest, SamplingIsBilinearBetweenTexelCentres)
{
    Texture* texture = MakeTexture(2, 2, [](int i, int) { return i ? 0xFFFFFFFF : 0xFF000000; });
    // Scaled by 4 across: pixel x samples at (x + 0.5) / 4 - 0.5 texels.
    ASSERT_EQ(Draw(texture, nullptr, {4, 1}, {0, 0}, 0, {0, 0}), S_OK);
    const int across[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (int x = 0; x < 8; ++x) EXPECT_NEAR(Channel(Pixel(x, 0), 0), across[x], 1) << x;

    // Half a pixel to the right: the first pixel is the edge texel, then the mean.
    Clear(kBackground);
    ASSERT_EQ(Draw(texture, nullptr, {1, 1}, {0, 0}, 0, {10.5f, 5}), S_OK);
    EXPECT_EQ(Pixel(10, 5), 0xFF000000u);
    EXPECT_NEAR(Channel(Pixel(11, 5), 0), 128, 1);
    EXPECT_EQ(Pixel(12, 5), kBackground);

    // Next to a keyed texel colour and alpha are mixed as they are, then blended by the
    // mixed alpha: half of the half-dark red over black.
    const uint32_t red = 0xFFFF0000;
    Texture* stripes = MakeTexture(8, 1, [=](int i, int) { return i % 2 ? 0u : red; });
    Texture* redOverKeyed = MakeTexture(8, 2, [=](int, int j) { return j ? 0u : red; });
    Clear(0xFF000000);
    ASSERT_EQ(DrawAt(stripes, 30.5f, 5), S_OK);
    ASSERT_EQ(DrawAt(redOverKeyed, 40, 5.5f), S_OK);
    EXPECT_EQ(Pixel(30, 5), red);
    for (int x = 31; x < 38; ++x) EXPECT_EQ(Pixel(x, 5), 0xFF400000u) << x;
    for (int x = 40; x < 48; ++x) {
        EXPECT_EQ(Pixel(x, 5), red) << x;
        EXPECT_EQ(Pixel(x, 6), 0xFF400000u) << x;
    }

    // Turned a quarter and scaled by 4 along the texture's columns.
    Clear(kBackground);
    ASSERT_EQ(Draw(texture, nullptr, {4, 1}, {0, 0}, kQuarterTurn, {20, 100}), S_OK);
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(Channel(Pixel(20, 99 - k), 0), across[k], 1) << k;
}

// A rectangle reaching past the texture's right or bottom edge repeats the edge texels.
TEST_F(SpriteBatchTest, RectanglePastTheEdgeRepeatsTheEdgeTexels)
{
    Texture* texture = MakeTexture(4, 2, TexelColour);
    const RECT past = {2, 1, 7, 4};
    ASSERT_EQ(Draw(texture, &past, {1, 1}, {0, 0}, 0, {10, 10}), S_OK);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Pixel(10 + i, 10 + j), TexelColour(std::min(2 + i, 3), 1)) << i << j;
    const RECT beyond = {4, 2, 6, 3};  // starts on the edge itself
    Clear(kBackground);
    ASSERT_EQ(Draw(texture, &beyond, {1, 1}, {0, 0}, 0, {10, 10}), S_OK);
    EXPECT_EQ(Pixel(11, 10), TexelColour(3, 1));
}

// Common placements take shortcuts: unturned, unscaled draws on whole pixel rows read
// straight from the texture, quarter turns on whole pixels straight down its columns, and
// draws made much smaller mix each pixel from two texture rows without a strip. Each must
// make the pixels of the general way.
TEST_F(SpriteBatchTest, ShortcutsMakeThePixelsOfTheGeneralWay)
{
    auto keyedEdges = [](int i, int j) { return i == 0 || i == 8 || (i + j) % 5 == 0 ? 0u : TexelColour(i, j); };
    auto disc = [](int i, int j) {
        const int dx = 2 * i - 39, dy = 2 * j - 23;
        return dx * dx + dy * dy < 20 * 20 ? TexelColour(i % 8, j % 5) : 0u;
    };
    Texture* opaque = MakeTexture(9, 4, TexelColour);
    Texture* keyed = MakeTexture(9, 4, keyedEdges);
    Texture* edge = MakeTexture(1, 3, TexelColour);  // one column: both edges at once
    Texture* tall = MakeTexture(7, 9, keyedEdges);
    Texture* wide = MakeTexture(40, 24, disc);
    Texture* full = MakeTexture(40, 24, [](int i, int j) { return TexelColour(i % 8, j % 5); });
    Texture* stripes = MakeTexture(40, 24, [](int i, int) { return i % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    // Cells of 10 x 8 with keyed margins, rows and a hole, as in a sheet of sprites; the
    // texels just outside a cell show, and the draw's edge pixels sample them.
    Texture* sheet = MakeTexture(40, 24, [](int i, int j) {
        const int u = i % 10, v = j % 8;
        const bool shows = (u == 0 || u == 9) || (v >= 2 && v < 6 && u >= 3 && u < 8 && !(v == 3 && u == 5));
        return shows ? TexelColour(u, v) : 0u;
    });
    const RECT cell = {11, 8, 19, 16};  // inside the cell's edge columns
    const RECT inner = {2, 1, 7, 3}, sheetCell = {8, 4, 32, 20};
    const float wholeTurn = 6.2831855f;
    const struct {
        const char* name;
        Texture* texture;
        const RECT* rect;
        D3DXVECTOR2 scaling;
        float rotation;
        D3DXVECTOR2 translation;
        D3DCOLOR colour;
    } cases[] = {
        {"a whole pixel", opaque, nullptr, {1, 1}, 0, {20, 30}, kWhite},
        {"half a pixel across", opaque, nullptr, {1, 1}, 0, {20.5f, 30}, kWhite},
        {"a quarter across", opaque, nullptr, {1, 1}, 0, {20.25f, 30}, kWhite},
        {"three quarters across", opaque, nullptr, {1, 1}, 0, {20.75f, 30}, kWhite},
        {"keyed texels", keyed, nullptr, {1, 1}, 0, {20.5f, 30}, kWhite},
        {"keyed texels, tinted", keyed, nullptr, {1, 1}, 0, {20.75f, 30}, 0xFF80FF40},
        {"translucent", opaque, nullptr, {1, 1}, 0, {20.25f, 30}, 0x80FFFFFF},
        {"a rectangle inside the texture", opaque, &inner, {1, 1}, 0, {20.5f, 30}, kWhite},
        {"a texture one texel wide", edge, nullptr, {1, 1}, 0, {20.75f, 30}, kWhite},
        {"off the left and top edges", opaque, nullptr, {1, 1}, 0, {-3.5f, -2}, kWhite},
        {"off the right and bottom edges", keyed, nullptr, {1, 1}, 0, {795.25f, 598}, kWhite},
        {"a fraction of a pixel down", opaque, nullptr, {1, 1}, 0, {20, 30.25f}, kWhite},
        {"half a pixel across and down", opaque, nullptr, {1, 1}, 0, {20.5f, 30.5f}, kWhite},
        {"across and down, keyed", keyed, nullptr, {1, 1}, 0, {20.75f, 30.6f}, kWhite},
        {"across and down, translucent", keyed, nullptr, {1, 1}, 0, {20.3f, 30.8f}, 0x90FF80FF},
        {"down, a rectangle inside the texture", opaque, &inner, {1, 1}, 0, {20, 30.4f}, 0xFF808080},
        {"down, off the bottom edge", keyed, nullptr, {1, 1}, 0, {20.5f, 597.7f}, kWhite},
        {"a whole turn", keyed, nullptr, {1, 1}, wholeTurn, {20.5f, 30}, kWhite},
        {"a quarter turn", tall, nullptr, {1, 1}, kQuarterTurn, {20, 30}, kWhite},
        {"a quarter turn back, tinted", tall, nullptr, {1, 1}, -kQuarterTurn, {20, 30}, 0xC0FF8040},
        {"a quarter turn, opaque", opaque, nullptr, {1, 1}, kQuarterTurn, {20, 30}, kWhite},
        {"made small", wide, nullptr, {0.3f, 0.35f}, 0, {20.3f, 30.6f}, kWhite},
        {"made small and tinted", wide, nullptr, {0.45f, 0.4f}, 0, {20.5f, 30.25f}, 0xFF4080FF},
        {"made small and mirrored", wide, nullptr, {-0.3f, 0.3f}, 0, {40.7f, 30}, kWhite},
        {"made small at the texture's edges", full, nullptr, {0.2f, 0.25f}, 0, {20.1f, 30.9f}, kWhite},
        // A pixel centre within a tenth of a texel of the left, then the right edge.
        {"made small, the left edge texel alone", stripes, nullptr, {0.2f, 0.2f}, 0, {20.45f, 30}, kWhite},
        {"made small, the right edge texel alone", stripes, nullptr, {0.2f, 0.2f}, 0, {20.55f, 30}, kWhite},
        {"a small cell of a sheet", full, &sheetCell, {0.4f, 0.4f}, 0, {20.6f, 30.2f}, 0x80FFFFFF},
        {"a keyed cell", sheet, &cell, {1, 1}, 0, {20, 30}, kWhite},
        {"a keyed cell half a pixel across", sheet, &cell, {1, 1}, 0, {20.5f, 30.5f}, kWhite},
        {"a keyed cell, tinted", sheet, &cell, {1, 1}, 0, {20.25f, 30}, 0xFF80C0FF},
        {"a keyed cell made larger", sheet, &cell, {3, 3}, 0, {20, 30}, kWhite},
        {"a keyed cell stretched", sheet, &cell, {1.7f, 2.3f}, 0, {20.4f, 30.6f}, kWhite},
        {"a keyed cell made smaller", sheet, &cell, {0.6f, 0.6f}, 0, {20.3f, 30}, 0x80FFFFFF},
        {"a keyed cell mirrored", sheet, &cell, {-1, 1}, 0, {40, 30}, kWhite},
        {"a keyed cell mirrored and stretched", sheet, &cell, {-2.5f, 1.5f}, 0, {60.5f, 30}, 0xFFFF8040},
        {"a keyed cell off the corner", sheet, &cell, {2, 2}, 0, {-7.5f, -3}, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(kBackground);
        ASSERT_EQ(Draw(c.texture, c.rect, c.scaling, {0, 0}, c.rotation, c.translation, c.colour), S_OK);
        std::vector<uint32_t> shortcut = Frame();
        platform_testing::DrawTheGeneralWay(true);
        Clear(kBackground);
        ASSERT_EQ(Draw(c.texture, c.rect, c.scaling, {0, 0}, c.rotation, c.translation, c.colour), S_OK);
        platform_testing::DrawTheGeneralWay(false);
        EXPECT_EQ(FirstDifference(shortcut, Frame()), shortcut.size());
        EXPECT_FALSE(Drawn().empty());
    }
}

// ---- Modulation and blending ----

TEST_F(SpriteBatchTest, ColourModulatesTexelsAndAlphaBlends)
{
    const uint32_t texel = 0xFFC86432;                 // 200, 100, 50
    const uint32_t background = 0xFF0000FF;
    const struct {
        const char* name;
        uint32_t texel;
        D3DCOLOR colour;
        uint32_t expected;
    } cases[] = {
        {"white draws the image unchanged", texel, kWhite, texel},
        {"a tint multiplies each channel", texel, 0xFF808080, 0xFF643219},
        {"a tint of one channel", texel, 0xFFFF0000, 0xFFC80000},
        {"half alpha mixes with the picture", texel, 0x80FFFFFF, 0xFF643298},
        {"tint and alpha together", texel, 0x80FF0000, 0xFF64007F},
        {"alpha 0 changes nothing", texel, 0x00FFFFFF, background},
        {"keyed texels change nothing", 0x00000000, 0xFFFFFFFF, background},
        {"keyed texels change nothing, tinted", 0x00000000, 0xFF808080, background},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(background);
        Texture* texture = Uniform(7, 2, c.texel);  // a group of four pixels and three more
        for (float x : {10.0f, 30.5f}) ASSERT_EQ(DrawAt(texture, x, 10, c.colour), S_OK);
        for (int x : {10, 13, 14, 16, 31, 36}) EXPECT_EQ(Pixel(x, 10), c.expected) << x;
        EXPECT_EQ(Pixel(17, 10), background);
    }
}

// Keyed texels among opaque ones, as at a sprite's outline: only the opaque ones draw.
TEST_F(SpriteBatchTest, KeyedTexelsAmongOpaqueOnesLeaveThePictureAlone)
{
    auto checker = [](int i, int j) { return (i + j) % 2 ? 0x00000000u : 0xFFF0C040u; };
    Texture* texture = MakeTexture(9, 3, checker);
    for (D3DCOLOR colour : {kWhite, 0xFF8080FFu}) {
        SCOPED_TRACE(testing::Message() << std::hex << colour);
        Clear(kBackground);
        ASSERT_EQ(DrawAt(texture, 10, 10, colour), S_OK);
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 9; ++i) {
                uint32_t got = Pixel(10 + i, 10 + j);
                if (checker(i, j))
                    EXPECT_NE(got, kBackground) << i << ", " << j;
                else
                    EXPECT_EQ(got, kBackground) << i << ", " << j;
            }
        }
    }
}

// ---- A clear and the backdrop drawn over it ----

// A full clear waits for the next use of the back buffer, and a draw that sets every
// pixel it covers, whatever they held, leaves out that part of the clear. Each backdrop
// is drawn over a red frame cleared to black twice: straight after the clear, and after a
// read of the back buffer, which must see the clear made. The two frames must be alike.
TEST_F(SpriteBatchTest, BackdropOverAClearMakesTheFrameOfAClearMadeAtOnce)
{
    auto shade = [](int i, int j) { return 0xFF000000u | uint32_t(i % 251) << 16 | uint32_t(j % 241) << 8 | 0x40u; };
    Texture* screen = MakeTexture(kWidth, kHeight, shade);
    Texture* larger = MakeTexture(kWidth + 20, kHeight + 20, shade);
    Texture* keyedCorner = MakeTexture(kWidth, kHeight, [&](int i, int j) { return i + j == 0 ? 0u : shade(i, j); });
    Texture* keyedBelow = MakeTexture(kWidth, kHeight + 10, [&](int i, int j) { return j < kHeight ? shade(i, j) : 0u; });
    Texture* small = MakeTexture(kWidth / 2, kHeight / 2, shade);
    const RECT screenPart = {0, 0, kWidth, kHeight};
    const uint32_t black = 0xFF000000;
    const ptrdiff_t edges = kWidth + kHeight - 1;  // the pixels of a row and a column
    const ptrdiff_t kSome = -1;
    const struct {
        const char* name;
        Texture* texture;
        const RECT* rect;
        D3DXVECTOR2 scaling;
        D3DXVECTOR2 translation;
        D3DCOLOR colour;
        float rotation;
        ptrdiff_t cleared;  // pixels of the frame that show the clear; kSome: some
    } cases[] = {
        // Every pixel set: the clear is left out.
        {"the screen's size at the corner", screen, nullptr, {1, 1}, {0, 0}, kWhite, 0, 0},
        {"reaching past every edge", larger, nullptr, {1, 1}, {-10, -10}, kWhite, 0, 0},
        {"the opaque part of a keyed texture", keyedBelow, &screenPart, {1, 1}, {0, 0}, kWhite, 0, 0},
        // One pixel in, as the play screen's backdrop: the clear shows in row and column 0.
        {"one pixel in", screen, nullptr, {1, 1}, {1, 1}, kWhite, 0, edges},
        // The clear made in full.
        {"a keyed texel", keyedCorner, nullptr, {1, 1}, {0, 0}, kWhite, 0, 1},
        {"the whole of a keyed texture", keyedBelow, nullptr, {1, 1}, {0, 0}, kWhite, 0, 0},
        {"translucent", screen, nullptr, {1, 1}, {0, 0}, 0x80FFFFFF, 0, 0},
        {"tinted", screen, nullptr, {1, 1}, {0, 0}, 0xFF808080, 0, 0},
        {"half a pixel off", screen, nullptr, {1, 1}, {-0.5f, -0.5f}, kWhite, 0, edges},
        {"scaled", screen, nullptr, {0.5f, 0.5f}, {0, 0}, kWhite, 0, kWidth * kHeight * 3 / 4},
        {"turned", screen, nullptr, {1, 1}, {0, 0}, kWhite, 0.01f, kSome},
        {"mirrored", screen, nullptr, {-1, 1}, {kWidth, 0}, kWhite, 0, 0},
        {"not covering the target", small, nullptr, {1, 1}, {0, 0}, kWhite, 0, kWidth * kHeight * 3 / 4},
    };
    auto redFrame = [&] {
        Clear(0xFFFF0000);
        Frame();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        redFrame();
        Clear(black);
        ASSERT_EQ(Draw(c.texture, c.rect, c.scaling, {400, 300}, c.rotation, c.translation, c.colour), S_OK);
        std::vector<uint32_t> drawnOverTheClear = Frame();

        redFrame();
        Clear(black);
        std::vector<uint32_t> readBack = Frame();
        EXPECT_EQ(std::count(readBack.begin(), readBack.end(), black), ptrdiff_t(readBack.size()));
        ASSERT_EQ(Draw(c.texture, c.rect, c.scaling, {400, 300}, c.rotation, c.translation, c.colour), S_OK);
        std::vector<uint32_t> drawnOverAClearMade = Frame();
        const ptrdiff_t cleared = std::count(drawnOverTheClear.begin(), drawnOverTheClear.end(), black);
        if (c.cleared == kSome)
            EXPECT_GT(cleared, 0);
        else
            EXPECT_EQ(cleared, c.cleared);
        EXPECT_EQ(FirstDifference(drawnOverTheClear, drawnOverAClearMade), drawnOverTheClear.size());
        EXPECT_EQ(std::count(drawnOverTheClear.begin(), drawnOverTheClear.end(), 0xFFFF0000u), 0);
    }
}

// ---- Rectangle checks, Begin and End ----

TEST_F(SpriteBatchTest, BadRectanglesAndTexturesFailAndDrawNothing)
{
    Texture* texture = MakeTexture(4, 2, TexelColour);
    const struct {
        const char* name;
        RECT rect;
    } cases[] = {
        {"negative left", {-1, 0, 2, 2}},
        {"negative top", {0, -1, 2, 2}},
        {"left after right", {3, 0, 2, 2}},
        {"top below bottom", {0, 2, 2, 1}},
        {"left beyond the width", {5, 0, 6, 2}},
        {"top beyond the height", {0, 3, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draw(texture, &c.rect, {1, 1}, {0, 0}, 0, {10, 10}), D3DERR_INVALIDCALL);
    }
    EXPECT_EQ(DrawAt(nullptr, 10, 10), D3DERR_INVALIDCALL);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(SpriteBatchTest, BeginAndEndOpenAndCloseOnce)
{
    Texture* texture = Uniform(2, 2, 0xFF00FF00);
    EXPECT_EQ(m_batch->End(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_batch->Begin(), S_OK);
    EXPECT_EQ(m_batch->Begin(), D3DERR_INVALIDCALL);
    EXPECT_EQ(DrawAt(texture, 1, 1), S_OK);
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);  // drawn at once, not at End
    EXPECT_EQ(m_batch->End(), S_OK);
    EXPECT_EQ(m_batch->End(), D3DERR_INVALIDCALL);

    // A draw on a closed batch brackets itself and leaves the batch closed.
    EXPECT_EQ(DrawAt(texture, 5, 5), S_OK);
    EXPECT_EQ(Pixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(m_batch->End(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_batch->Begin(), S_OK);
    EXPECT_EQ(m_batch->End(), S_OK);
}

// Placements that reach off the target, or are degenerate, draw what lies on it.
TEST_F(SpriteBatchTest, DrawsOffTheTargetAreClipped)
{
    Texture* texture = Uniform(30, 20, 0xFFE0E0E0);
    const RECT huge = {0, 0, 2000000000, 20};
    const float inf = INFINITY;
    const size_t kSome = SIZE_MAX;
    const struct {
        const char* name;
        const RECT* rect;
        Placement p;
        size_t drawn;  // kSome: some, not all
    } cases[] = {
        {"over the top-left corner", nullptr, {"", {1, 1}, {0, 0}, 0, {-20, -15}}, 10 * 5},
        {"over the bottom-right corner", nullptr, {"", {1, 1}, {0, 0}, 0, {790.5f, 595}}, 10 * 5},
        {"far away", nullptr, {"", {1, 1}, {0, 0}, 0, {1e9f, -1e9f}}, 0},
        {"a rectangle of two billion texels", &huge, {"", {1, 1}, {0, 0}, 0, {-1e9f, 0}}, 800 * 20},
        {"turned over a corner", nullptr, {"", {2, 2}, {0, 0}, 0.7f, {-10, -10}}, kSome},
        {"scaled to nothing", nullptr, {"", {0, 1}, {0, 0}, 0, {10, 10}}, 0},
        {"turned and scaled to almost nothing", nullptr, {"", {1e-30f, 1e-30f}, {0, 0}, 0.5f, {10.25f, 10.25f}}, 0},
        {"turned and stretched to a line", nullptr, {"", {1e30f, 1e-30f}, {0, 0}, 0.5f, {10, 10}}, 0},
        {"an infinite position", nullptr, {"", {1, 1}, {0, 0}, 0, {inf, 10}}, 0},
        {"a position that is not a number", nullptr, {"", {1, 1}, {0, 0}, 1, {NAN, 10}}, 0},
        {"unturned, unscaled, a centre that is not a number", nullptr, {"", {1, 1}, {NAN, NAN}, 0, {10, 10}}, 0},
        {"unturned, unscaled, an infinite centre", nullptr, {"", {1, 1}, {-inf, -inf}, 0, {10, 10}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Red under the clear: a draw that claims pixels it does not set leaves them red.
        Clear(0xFFFF0000);
        Frame();
        Clear(kBackground);
        EXPECT_EQ(Draw(texture, c.rect, c.p.scaling, c.p.centre, c.p.rotation, c.p.translation), S_OK);
        if (c.drawn == kSome) {
            EXPECT_GT(Drawn().size(), 0u);
            EXPECT_LT(Drawn().size(), 60u * 40u);
        } else {
            EXPECT_EQ(Drawn().size(), c.drawn);
        }
    }
}

// Textures live in memory and survive a reset; the batch draws on the new back buffer.
TEST_F(SpriteBatchTest, DrawsGoToTheBackBufferAfterAReset)
{
    Texture* texture = Uniform(2, 2, 0xFF00FF00);
    D3DPRESENT_PARAMETERS p = Parameters();
    ASSERT_EQ(Device()->Reset(&p), S_OK);
    m_backBuffer->Release();
    ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_backBuffer), S_OK);
    ASSERT_EQ(DrawAt(texture, 3, 4), S_OK);
    EXPECT_EQ(Pixel(3, 4), 0xFF00FF00u);
}

// ---- Creation and the recorder ----

ULONG References(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

TEST_F(SpriteBatchTest, CreationChecksItsArgumentsAndHoldsTheDevice)
{
    ID3DXSprite* batch = nullptr;
    EXPECT_EQ(D3DXCreateSprite(nullptr, &batch), D3DERR_INVALIDCALL);
    EXPECT_EQ(batch, nullptr);
    EXPECT_EQ(D3DXCreateSprite(Device(), nullptr), D3DERR_INVALIDCALL);

    platform_testing::ForceResult(platform_testing::Call::CreateSprite, E_OUTOFMEMORY, 1);
    EXPECT_EQ(D3DXCreateSprite(Device(), &batch), E_OUTOFMEMORY);
    EXPECT_EQ(batch, nullptr);

    const ULONG before = References(Device());
    ASSERT_EQ(D3DXCreateSprite(Device(), &batch), S_OK);
    EXPECT_EQ(References(Device()), before + 1);
    batch->Release();
    EXPECT_EQ(References(Device()), before);
    EXPECT_EQ(platform_testing::CallCount(platform_testing::Call::CreateSprite), 5);  // the fixture's too
}

TEST_F(SpriteBatchTest, RecorderKeepsEveryCallWithItsResult)
{
    Texture* texture = Uniform(4, 4, 0xFF00FF00);
    const RECT rect = {1, 0, 3, 2};
    const D3DXVECTOR2 scaling(2, -1), centre(1.5f, 2.5f), translation(40, 50);
    platform_testing::RecordSpriteCalls();
    m_batch->Begin();
    m_batch->Draw(texture, &rect, &scaling, &centre, 0.5f, &translation, 0x80FF0000);
    m_batch->Draw(texture, nullptr, nullptr, nullptr, 0, nullptr, kWhite);
    m_batch->Draw(nullptr, nullptr, nullptr, nullptr, 0, nullptr, kWhite);
    m_batch->End();
    m_batch->End();

    const std::vector<SpriteCall>& calls = platform_testing::SpriteCalls();
    ASSERT_EQ(calls.size(), 6u);
    const SpriteCall::Kind kinds[] = {SpriteCall::Begin, SpriteCall::Draw, SpriteCall::Draw,
                                      SpriteCall::Draw,  SpriteCall::End,  SpriteCall::End};
    const HRESULT results[] = {S_OK, S_OK, S_OK, D3DERR_INVALIDCALL, S_OK, D3DERR_INVALIDCALL};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, kinds[i]) << i;
        EXPECT_EQ(calls[i].batch, m_batch) << i;
        EXPECT_EQ(calls[i].result, results[i]) << i;
    }
    const SpriteCall& placed = calls[1];
    EXPECT_EQ(placed.texture, texture);
    EXPECT_TRUE(placed.hasSourceRect);
    EXPECT_EQ(placed.sourceRect.left, 1);
    EXPECT_EQ(placed.sourceRect.right, 3);
    EXPECT_EQ(placed.sourceRect.bottom, 2);
    EXPECT_EQ(placed.scaling.x, 2);
    EXPECT_EQ(placed.scaling.y, -1);
    EXPECT_EQ(placed.rotationCentre.y, 2.5f);
    EXPECT_EQ(placed.rotation, 0.5f);
    EXPECT_EQ(placed.translation.x, 40);
    EXPECT_EQ(placed.color, 0x80FF0000u);
    // Missing vectors are recorded as what was drawn with: the identity.
    const SpriteCall& defaults = calls[2];
    EXPECT_FALSE(defaults.hasSourceRect);
    EXPECT_EQ(defaults.scaling.x, 1);
    EXPECT_EQ(defaults.scaling.y, 1);
    EXPECT_EQ(defaults.translation.x, 0);
    EXPECT_EQ(Pixel(0, 0), 0xFF00FF00u);  // recording does not stop the drawing
}

}  // namespace
}  // namespace platform_test
