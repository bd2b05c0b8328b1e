#include "tests/world/draw_fixture.h"
#include "world/effects.h"

namespace world_draw_test {
namespace {

using platform_testing::SpriteCall;

class EffectsTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // The game's sheets: a 4 x 4 grid of 64-px burst frames, a row of 32-px stars.
        ASSERT_EQ(m_effects.LoadBurst(Device(), Plain("explo.bmp", 256, 256).c_str(), Whole(), 0.0f,
                                      D3DXVECTOR2(16, 16), 0xFF000000, kWhite, 4, 64, 64, 15, 4),
                  S_OK);
        ASSERT_EQ(m_effects.LoadStar(Device(), Plain("estrella.bmp", 192, 32).c_str(), Whole(), 0.0f,
                                     D3DXVECTOR2(32, 32), 0xFFFFFFFF, kWhite, 6, 32, 32, 5, 4),
                  S_OK);
        platform_testing::ClearSpriteCalls();
    }

    void Add(float x, float y, int age, int size, int kind = EFFECT_BURST)
    {
        m_records.Append(new SEffect{x, y, age, size, 100 * size, y + 70, kind});
    }

    CEffects m_effects;
    CLinkedList<SEffect> m_records;
};

// The left edge stays 32 px left of the centre; only size 1 stands half a frame lower.
TEST_F(EffectsTest, ABurstIsScaledAndPlacedByTheSizeOfItsBall)
{
    struct Case {
        int size;
        float scale, x, y;
    };
    const Case cases[] = {{1, 0.75f, 368, 268}, {2, 1.0f, 368, 236}, {3, 1.25f, 368, 236}, {4, 1.5f, 368, 236}};
    for (const Case& c : cases) Add(400, 300, 0, c.size);
    EXPECT_EQ(m_effects.Render(Device(), BackBuffer(), 600, &m_records), S_OK);

    std::vector<SpriteCall> draws = Draws();
    ASSERT_EQ(draws.size(), 4u);
    for (size_t i = 0; i < 4; i++) {
        SCOPED_TRACE(::testing::Message() << "size " << cases[i].size);
        EXPECT_EQ(draws[i].batch, m_effects.m_burst.m_sprite);
        ExpectScaling(draws[i], cases[i].scale, cases[i].scale);
        ExpectTranslation(draws[i], cases[i].x, cases[i].y);
        ExpectSource(draws[i], RECT{0, 0, 64, 64});
        EXPECT_EQ(draws[i].result, S_OK);
    }
}

TEST_F(EffectsTest, TheRecordsAgeIsTheFrameDrawn)
{
    Add(100, 100, 14, 2);
    Add(100, 100, 9, 2);
    Add(100, 100, 5, 2);
    m_effects.Render(Device(), BackBuffer(), 600, &m_records);
    m_effects.Render(Device(), BackBuffer(), 600, &m_records); // a second frame before the next tick

    std::vector<SpriteCall> draws = Draws();
    ASSERT_EQ(draws.size(), 6u);
    for (size_t pass = 0; pass < 2; pass++) {
        ExpectSource(draws[3 * pass + 0], RECT{128, 192, 192, 256});
        ExpectSource(draws[3 * pass + 1], RECT{64, 128, 128, 192});
        ExpectSource(draws[3 * pass + 2], RECT{64, 64, 128, 128});
    }
}

// No such record is made by the game: the star is centred on the record's point at its own
// size and loops over its own five frames.
TEST_F(EffectsTest, ARecordOfAnotherKindShowsTheStar)
{
    Add(400, 300, 7, 3, 0);
    m_effects.Render(Device(), BackBuffer(), 600, &m_records);

    std::vector<SpriteCall> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].batch, m_effects.m_star.m_sprite);
    ExpectSource(draws[0], RECT{64, 0, 96, 32});
    ExpectScaling(draws[0], 1, 1);
    ExpectTranslation(draws[0], 384, 284);
    EXPECT_EQ(draws[0].result, S_OK);
}

TEST_F(EffectsTest, NothingIsDrawnWithoutRecordsOrWithoutABackBuffer)
{
    EXPECT_EQ(m_effects.Render(Device(), BackBuffer(), 600, &m_records), S_OK);
    Add(400, 300, 0, 2);
    EXPECT_EQ(m_effects.Render(Device(), NoBackBuffer(), 600, &m_records), S_OK);
    EXPECT_EQ(m_effects.Render(NoDevice(), BackBuffer(), 600, &m_records), S_OK);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(platform_testing::CapturedDebugOutput(), "");
}

}  // namespace
}  // namespace world_draw_test
