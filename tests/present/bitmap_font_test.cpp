/*
 * Checks how a bitmap font maps characters to cells of its sheet and places them along a line. The
 * fixture loads one shared font, starts recording and leaves a frame open, so each test can draw
 * at once; teardown closes that frame. A glyph's cell index is its code minus 32 after lower case
 * is folded to capitals, counted ten to a row. A string is drawn glyph by glyph by moving the
 * font's own translation, which is put back on success but not after a failed glyph.
 */
#include <string>

#include "present/bitmap_font.h"
#include "tests/present/present_fixture.h"

namespace present_test {
namespace {

using platform_testing::CapturedDebugOutput;
using platform_testing::SpriteCall;
using platform_testing::SpriteCalls;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// The game's font layout: ten 32 x 32 cells to a row, black transparent. Every cell is
// empty but the one of 'A', red with a blue top row and a blue rightmost column.
class BitmapFontTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        Image sheet = Image(320, 320, 0x000000);
        // 'A' is code 65, so its index is 33: row 3, column 3, which puts its cell at 3 * 32 = 96
        // both ways.
        const int left = 96, top = 96;
        // Blue marks the pixels that drawing must leave out, so a glyph cut at the wrong edge
        // shows blue where a test expects red or black.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                sheet.pixels[size_t((top + y) * 320 + left + x)] = (y == 0 || x == 31) ? kBlue : kRed;
        ASSERT_EQ(m_font.Load(Device(), m_folder.WriteBmp("font2.bmp", sheet).c_str(), RECT{0, 0, 0, 0}, 0.0f,
                              D3DXVECTOR2(8, 8), D3DXVECTOR2(1, 1), D3DXVECTOR2(1, 1), 10, 32, 32, "texto inicial",
                              0xFF000000, 0xFFFFFFFF),
                  S_OK);
        // Recording starts after the load, so the list begins without any calls the load made.
        platform_testing::RecordSpriteCalls();
        OpenFrame();
    }

    void TearDown() override
    {
        // Google Test runs this even when SetUp stopped at a failed assertion, so there may be no
        // graphics object or open frame to end.
        if (m_graphics && m_graphics->m_backBuffer) m_graphics->EndFrame();
    }

    // Text, scaling and translation stay set in the shared font, and later direct calls to
    // DrawString or DrawChar in the same test build on them.
    HRESULT DrawText(const char* text, D3DXVECTOR2 at, D3DXVECTOR2 scaling = D3DXVECTOR2(1, 1))
    {
        m_font.SetText(text);
        m_font.SetScaling(scaling);
        m_font.SetTranslation(at);
        return m_font.DrawString(Device(), BackBuffer());
    }

    // Returns copies, so a result stays valid after the recorded calls are cleared.
    std::vector<SpriteCall> Draws()
    {
        std::vector<SpriteCall> draws;
        for (const SpriteCall& call : SpriteCalls())
            if (call.kind == SpriteCall::Draw) draws.push_back(call);
        return draws;
    }

    CBitmapFont m_font;
};

struct GlyphCase {
    char c;
    RECT expected;
};

// Each rectangle is a 32 x 32 cell with its top moved down by one and its right moved in by one,
// leaving 31 x 31. '0' is code 48, index 16: row 1, column 6, so the cell at (192, 32) becomes
// {192, 33, 223, 64}.
TEST_F(BitmapFontTest, GlyphsAreCellsWithoutTopRowAndRightColumn)
{
    const GlyphCase cases[] = {
        {'A', {96, 97, 127, 128}},
        {' ', {0, 1, 31, 32}},
        {'0', {192, 33, 223, 64}},
        {'Z', {256, 161, 287, 192}},
        {'a', {96, 97, 127, 128}},
        {'z', {256, 161, 287, 192}},
        {'\x7f', {160, 289, 191, 320}},
        {'\x80', {192, 289, 223, 320}},  // the 8-bit codes above 127 follow on
    };
    for (const GlyphCase& c : cases) {
        // Going through unsigned char makes the trace print 128 rather than -128 for the last case
        // where char is signed.
        SCOPED_TRACE(int(static_cast<unsigned char>(c.c)));
        platform_testing::ClearSpriteCalls();
        m_font.SetTranslation(D3DXVECTOR2(5, 6));
        EXPECT_EQ(m_font.DrawChar(c.c, Device(), BackBuffer()), S_OK);
        std::vector<SpriteCall> draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        const SpriteCall& draw = draws[0];
        ASSERT_TRUE(draw.hasSourceRect);
        EXPECT_EQ(draw.sourceRect.left, c.expected.left);
        EXPECT_EQ(draw.sourceRect.top, c.expected.top);
        EXPECT_EQ(draw.sourceRect.right, c.expected.right);
        EXPECT_EQ(draw.sourceRect.bottom, c.expected.bottom);
        EXPECT_EQ(draw.translation.x, 5.0f);
        EXPECT_EQ(draw.translation.y, 6.0f);
    }
}

TEST_F(BitmapFontTest, LowerCaseDrawsTheCapitals)
{
    ASSERT_EQ(DrawText("abc", D3DXVECTOR2(0, 0)), S_OK);
    std::vector<SpriteCall> lower = Draws();
    // Without this the second list would also hold the three lower-case draws.
    platform_testing::ClearSpriteCalls();
    ASSERT_EQ(DrawText("ABC", D3DXVECTOR2(0, 0)), S_OK);
    std::vector<SpriteCall> upper = Draws();

    ASSERT_EQ(lower.size(), 3u);
    ASSERT_EQ(upper.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lower[i].sourceRect.left, upper[i].sourceRect.left);
        EXPECT_EQ(lower[i].sourceRect.top, upper[i].sourceRect.top);
    }
}

TEST_F(BitmapFontTest, GlyphsAdvanceByScaledCellWidth)
{
    // The step is the full 32-pixel cell times the horizontal scale, 32 * 0.5 = 16, not the 31
    // pixels drawn. The glyphs land at x = 100, 116, 132 and 148. The space counts as a drawn
    // glyph, and the differing vertical scale would expose a step taken from the wrong axis.
    ASSERT_EQ(DrawText("AB C", D3DXVECTOR2(100, 200), D3DXVECTOR2(0.5f, 1.5f)), S_OK);

    std::vector<SpriteCall> draws = Draws();
    ASSERT_EQ(draws.size(), 4u);
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].translation.x, 100.0f + 16.0f * float(i));
        EXPECT_EQ(draws[i].translation.y, 200.0f);
        EXPECT_EQ(draws[i].scaling.x, 0.5f);
        EXPECT_EQ(draws[i].scaling.y, 1.5f);
    }
}

TEST_F(BitmapFontTest, GlyphPixelsLandAtTheTranslation)
{
    ASSERT_EQ(DrawText("A", D3DXVECTOR2(50, 60)), S_OK);

    // The 31 x 31 glyph covers x 50 to 80 and y 60 to 90. Red at its first corner shows that the
    // blue top row was skipped, not drawn.
    EXPECT_EQ(PixelAt(50, 60), kRed);
    EXPECT_EQ(PixelAt(80, 90), kRed);
    EXPECT_EQ(PixelAt(81, 60), 0x000000u);  // the right column is left out
    EXPECT_EQ(PixelAt(50, 59), 0x000000u);  // and so is the top row
    EXPECT_EQ(PixelAt(50, 91), 0x000000u);
}

TEST_F(BitmapFontTest, TranslationIsRestoredAfterString)
{
    // Doubled width makes the step 64, so 'B' lands at 10 + 64 = 74. A start that was not restored
    // would push the second string further right.
    ASSERT_EQ(DrawText("AB", D3DXVECTOR2(10, 20), D3DXVECTOR2(2, 1)), S_OK);
    EXPECT_EQ(m_font.GetTranslation().x, 10.0f);
    EXPECT_EQ(m_font.GetTranslation().y, 20.0f);

    // A second string starts at the same place, and so does a glyph drawn on its own.
    ASSERT_EQ(m_font.DrawString(Device(), BackBuffer()), S_OK);
    ASSERT_EQ(m_font.DrawChar('A', Device(), BackBuffer()), S_OK);

    std::vector<SpriteCall> draws = Draws();
    // Two glyphs from each string and one from the single DrawChar.
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[1].translation.x, 74.0f);
    EXPECT_EQ(draws[2].translation.x, 10.0f);
    EXPECT_EQ(draws[3].translation.x, 74.0f);
    EXPECT_EQ(draws[4].translation.x, 10.0f);
    EXPECT_EQ(draws[4].translation.y, 20.0f);
}

TEST_F(BitmapFontTest, EmptyTextDrawsNothing)
{
    EXPECT_EQ(DrawText("", D3DXVECTOR2(10, 20)), S_OK);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(m_font.GetTranslation().x, 10.0f);
    EXPECT_EQ(CapturedDebugOutput(), "");
}

TEST_F(BitmapFontTest, FailingGlyphEndsTheString)
{
    // The literals are split because a hex escape takes in every hex digit that follows, and 'B'
    // is one.
    for (const char* text : {"A\x01" "B", "A\xf0" "B"}) {
        SCOPED_TRACE(text);
        platform_testing::ClearSpriteCalls();
        platform_testing::ClearDebugOutput();

        EXPECT_EQ(DrawText(text, D3DXVECTOR2(10, 20)), E_FAIL);

        // The sprite reports first, then the string drawing that called it. The comparison is
        // exact, so a change to either message has to be made here too.
        EXPECT_EQ(CapturedDebugOutput(), "Could not draw the sprite\nFailed to ise font to screen\n");
        std::vector<SpriteCall> draws = Draws();
        ASSERT_EQ(draws.size(), 2u);  // 'A', then the refused glyph; 'B' never
        EXPECT_EQ(draws[0].result, S_OK);
        EXPECT_LT(draws[1].result, 0);
        // Code 1 gives 1 - 32 = -31, whose remainder by ten is -1, so left becomes -32.
        EXPECT_LT(draws[1].sourceRect.left, 0);  // codes below 32 and from 160 up index backwards
        // The translation stays where the refused glyph was placed.
        EXPECT_EQ(m_font.GetTranslation().x, 42.0f);
    }
}

TEST_F(BitmapFontTest, StringNeedsDeviceAndFrame)
{
    IDirect3DSurface9* noBackBuffer = nullptr;
    // The font still holds its initial text, so the absence of draws comes from the null back
    // buffer. Unlike a refused glyph, this failure writes no debug output.
    EXPECT_EQ(m_font.DrawString(Device(), &noBackBuffer), E_FAIL);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(CapturedDebugOutput(), "");
}

TEST_F(BitmapFontTest, LayoutAndTextStayWhenLoadFails)
{
    // A fresh font is used so that the values read back can come from this failed load alone.
    // Height 24 and width 16 differ to catch a swap; here height is passed before width.
    CBitmapFont font;
    EXPECT_EQ(font.Load(Device(), m_folder.PathOf("missing.bmp").c_str(), RECT{0, 0, 0, 0}, 0.0f,
                        D3DXVECTOR2(8, 8), D3DXVECTOR2(1, 1), D3DXVECTOR2(1, 1), 10, 24, 16, "hola", 0xFF000000,
                        0xFFFFFFFF),
              E_FAIL);
    EXPECT_STREQ(font.GetText(), "hola");
    EXPECT_EQ(font.GetGlyphsPerRow(), 10);
    EXPECT_EQ(font.GetGlyphHeight(), 24);
    EXPECT_EQ(font.GetGlyphWidth(), 16);

    // Its text is still copied safely from itself.
    font.SetText(font.GetText());
    EXPECT_STREQ(font.GetText(), "hola");
}

}  // namespace
}  // namespace present_test
