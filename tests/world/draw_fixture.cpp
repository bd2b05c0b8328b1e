/*
 * Opens an 800 x 600 full-screen device with a frame in progress before a test and closes that
 * frame after it, and supplies the file, sprite and pixel helpers and the checks on recorded
 * calls. The platform's test state is reset first, so that a test starts from a known point. The
 * checks on calls use EXPECT, so one mismatch doesn't hide the rest.
 */
#include "tests/world/draw_fixture.h"

#include "tests/support/back_buffer.h"

namespace world_draw_test {

using platform_testing::SpriteCall;

void DrawTest::SetUp()
{
    platform_testing::ResetAll();
    platform_testing::CaptureDebugOutput();
    ASSERT_NE(m_window.Handle(), nullptr);
    m_graphics = std::make_unique<CGraphics>();
    m_graphics->m_height = 600;
    m_graphics->m_width = 800;
    m_graphics->m_windowed = FALSE;
    m_graphics->m_multisample = FALSE;
    m_graphics->m_fullScreenFormat = D3DFMT_X8R8G8B8;
    ASSERT_EQ(m_graphics->Init(m_window.Handle()), S_OK);
    ASSERT_EQ(m_graphics->BeginFrame(), S_OK);
    ASSERT_NE(m_graphics->m_backBuffer, nullptr);
    platform_testing::RecordSpriteCalls();
}

void DrawTest::TearDown()
{
    // This runs even when SetUp stopped at a failed assertion, so m_graphics may still be null. A
    // back buffer is taken as the sign of an open frame.
    if (m_graphics && m_graphics->m_backBuffer) m_graphics->EndFrame();
}

std::string DrawTest::Plain(const std::string& name, int width, int height, uint32_t rgb)
{
    return m_folder.WriteBmp(name, Image(width, height, rgb));
}

void DrawTest::LoadPlain(CSprite& sprite, const std::string& file)
{
    ASSERT_EQ(sprite.Load(Device(), file.c_str(), Whole(), 0.0f, D3DXVECTOR2(0, 0), D3DXVECTOR2(1, 1),
                          D3DXVECTOR2(1, 1), kMagentaKey, kWhite),
              S_OK)
        << file;
}

std::vector<SpriteCall> DrawTest::Draws() const
{
    std::vector<SpriteCall> draws;
    for (const SpriteCall& call : platform_testing::SpriteCalls())
        if (call.kind == SpriteCall::Draw) draws.push_back(call);
    return draws;
}

uint32_t DrawTest::PixelAt(int x, int y)
{
    // The top byte is dropped so that callers compare plain 0xRRGGBB.
    return test_support::PixelAt(m_graphics->m_backBuffer, x, y) & 0x00FFFFFF;
}

void ExpectBegin(const SpriteCall& call, const CSprite& sprite)
{
    EXPECT_EQ(call.kind, SpriteCall::Begin);
    EXPECT_EQ(call.batch, sprite.m_sprite);
}

void ExpectEnd(const SpriteCall& call, const CSprite& sprite)
{
    EXPECT_EQ(call.kind, SpriteCall::End);
    EXPECT_EQ(call.batch, sprite.m_sprite);
}

void ExpectSource(const SpriteCall& draw, RECT expected)
{
    // An all-zero rectangle stands for the whole image, and the draw is then expected to carry no
    // source rectangle at all. Without one there are no edges to compare, hence the early return.
    bool whole = expected.left == 0 && expected.top == 0 && expected.right == 0 && expected.bottom == 0;
    EXPECT_EQ(draw.hasSourceRect, !whole);
    if (whole || !draw.hasSourceRect) return;
    EXPECT_EQ(draw.sourceRect.left, expected.left);
    EXPECT_EQ(draw.sourceRect.top, expected.top);
    EXPECT_EQ(draw.sourceRect.right, expected.right);
    EXPECT_EQ(draw.sourceRect.bottom, expected.bottom);
}

void ExpectTranslation(const SpriteCall& draw, float x, float y)
{
    EXPECT_FLOAT_EQ(draw.translation.x, x);
    EXPECT_FLOAT_EQ(draw.translation.y, y);
}

void ExpectScaling(const SpriteCall& draw, float x, float y)
{
    EXPECT_FLOAT_EQ(draw.scaling.x, x);
    EXPECT_FLOAT_EQ(draw.scaling.y, y);
}

}  // namespace world_draw_test
