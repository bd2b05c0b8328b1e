/*
 * Checks how CBallSet draws its list of balls: the squash that follows the animation tick, the
 * tint and batch picked by kind, and the calls around an empty list. The fixture loads one white
 * image twice, under two tints, then clears the recorded calls so that a test sees just its own. A
 * test appends balls, advances the tick where needed, renders and reads the recorded calls back.
 */
#include "tests/world/draw_fixture.h"
#include "world/ball_set.h"

namespace world_draw_test {
namespace {

constexpr D3DCOLOR kGravityTint = 0xFFCD64C8;
constexpr D3DCOLOR kLinearTint = 0xFF3220AA;

class BallSetTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        std::string file = Plain("ball.bmp", 128, 128, 0xFFFFFF);
        ASSERT_EQ(m_set.LoadGravityBallTexture(Device(), file.c_str(), Whole(), 0.0f, D3DXVECTOR2(64, 64),
                                               D3DXVECTOR2(1, 1), D3DXVECTOR2(1, 1), kMagentaKey, kGravityTint),
                  S_OK);
        ASSERT_EQ(m_set.LoadLinearBallTexture(Device(), file.c_str(), Whole(), 0.0f, D3DXVECTOR2(64, 64),
                                              D3DXVECTOR2(1, 1), D3DXVECTOR2(1, 1), kMagentaKey, kLinearTint),
                  S_OK);
        platform_testing::ClearSpriteCalls();
    }

    void AddBall(int size, float x, float y, bool gravity)
    {
        CBall* ball = new CBall;
        ball->Init(size, 1, 0, x, y, 0.0f, gravity, 0.0f);
        m_set.m_list.Append(ball);
    }

    // Steps through the ticks one by one. After 39 comes 0, so a target outside 0 to 39 would loop
    // forever.
    void AnimateTo(int tick)
    {
        while (m_set.m_animTick != tick) m_set.Animate();
    }

    CBallSet m_set;
};

TEST_F(BallSetTest, TheSquashScalesAndPlacesTheBallByTick)
{
    struct Case {
        int tick, size;
        float scaleX, scaleY, left, top; // left and top as offsets from the centre on screen
    };
    // Size 4 has radius 32, so the 128-pixel image needs scale 64 / 128 = 0.5 at rest. Tick 0
    // widens that by 10% to 0.55 and flattens it to 0.45, while the left edge moves out by an
    // eighth of the 10%: 32 * 1.0125 = 32.4. Ticks 10 and 30 are at rest, tick 20 swaps the two
    // axes, and pairs such as 0 and 1 share a pose.
    const Case cases[] = {
        {0, 4, 0.55f, 0.45f, -32.4f, -31.6f},   {1, 4, 0.55f, 0.45f, -32.4f, -31.6f},
        {10, 4, 0.5f, 0.5f, -32.0f, -32.0f},    {11, 4, 0.5f, 0.5f, -32.0f, -32.0f},
        {20, 4, 0.45f, 0.55f, -31.6f, -32.4f},  {21, 4, 0.45f, 0.55f, -31.6f, -32.4f},
        {30, 4, 0.5f, 0.5f, -32.0f, -32.0f},    {38, 1, 0.135f, 0.115f, -8.08f, -7.92f},
        {39, 2, 0.27f, 0.23f, -16.16f, -15.84f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tick " << c.tick << " size " << c.size);
        m_set.m_list.Reset();
        AddBall(c.size, 300, 200, false);
        AnimateTo(c.tick);
        platform_testing::ClearSpriteCalls();
        EXPECT_EQ(m_set.Render(Device(), BackBuffer(), 600), S_OK);
        std::vector<platform_testing::SpriteCall> draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        ExpectScaling(draws[0], c.scaleX, c.scaleY);
        // World y grows upward and screen y downward, so a centre at 200 in a view 600 high lies
        // at 400 on screen.
        ExpectTranslation(draws[0], 300 + c.left, 600 - 200 + c.top);
        ExpectSource(draws[0], Whole());
    }
}

TEST_F(BallSetTest, TheTickRunsOnceRoundFortySteps)
{
    for (int i = 0; i < 39; i++) m_set.Animate();
    EXPECT_EQ(m_set.m_animTick, 39);
    m_set.Animate();
    EXPECT_EQ(m_set.m_animTick, 0);
}

// Both batches are opened before the balls and closed after them, in the same order.
TEST_F(BallSetTest, EachKindOfBallIsDrawnWithItsOwnTintedSprite)
{
    AddBall(2, 100, 100, true);
    AddBall(3, 200, 100, false);
    AddBall(1, 300, 100, true);
    EXPECT_EQ(m_set.Render(Device(), BackBuffer(), 600), S_OK);

    const std::vector<platform_testing::SpriteCall>& calls = Calls();
    // Two begins, three draws and two ends. The draws keep the list order, so the gravity batch is
    // used again after the linear one while both are open.
    ASSERT_EQ(calls.size(), 7u);
    ExpectBegin(calls[0], m_set.m_gravityBallSprite);
    ExpectBegin(calls[1], m_set.m_linearBallSprite);
    EXPECT_EQ(calls[2].batch, m_set.m_gravityBallSprite.m_sprite);
    EXPECT_EQ(calls[2].color, kGravityTint);
    EXPECT_EQ(calls[3].batch, m_set.m_linearBallSprite.m_sprite);
    EXPECT_EQ(calls[3].color, kLinearTint);
    EXPECT_EQ(calls[4].batch, m_set.m_gravityBallSprite.m_sprite);
    ExpectTranslation(calls[4], 300 - 1.0125f * 8, 500 - 0.9875f * 8);
    ExpectEnd(calls[5], m_set.m_gravityBallSprite);
    ExpectEnd(calls[6], m_set.m_linearBallSprite);
    for (const platform_testing::SpriteCall& call : calls) EXPECT_EQ(call.result, S_OK);
}

TEST_F(BallSetTest, AnEmptyListOpensAndClosesBothBatchesOnly)
{
    EXPECT_EQ(m_set.Render(Device(), BackBuffer(), 600), S_OK);
    const std::vector<platform_testing::SpriteCall>& calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    ExpectBegin(calls[0], m_set.m_gravityBallSprite);
    ExpectBegin(calls[1], m_set.m_linearBallSprite);
    ExpectEnd(calls[2], m_set.m_gravityBallSprite);
    ExpectEnd(calls[3], m_set.m_linearBallSprite);
}

}  // namespace
}  // namespace world_draw_test
