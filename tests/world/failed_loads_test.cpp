/*
 * Renders a stage after its image loads have failed and expects no sprite call and no debug
 * message. The order matters: the objects are set up first so that the draws have something to
 * skip, the loads then fail, and the debug output is cleared before rendering.
 */
#include "tests/world/draw_fixture.h"
#include "world/ball_set.h"
#include "world/effects.h"
#include "world/item_set.h"
#include "world/player.h"
#include "world/stage.h"

namespace world_draw_test {
namespace {

// The game goes on after some failed loads; every world object then still draws its frame
// without touching the batch it does not have.
TEST_F(DrawTest, ObjectsWhoseImagesDidNotLoadDrawNothing)
{
    CStage stage;
    CBallSet balls;
    CItemSet items;
    CEffects effects;
    CPlayer player;
    stage.Build(7, &balls, &items);
    // The burst record and the shot are added by hand so that there is an effect and a harpoon to
    // skip too.
    balls.m_list.m_effects.Append(new SEffect{400, 300, 3, 2, 200, 370, EFFECT_BURST});
    player.Init(450, 320, 64, 64, 400);
    player.Fire(1000);
    ASSERT_EQ(player.GetShots().Count(), 1);

    // The path is inside the test's own folder, where this test writes nothing, so the loads fail
    // for want of a file.
    const std::string missing = m_folder.PathOf("missing.bmp");
    const char* file = missing.c_str();
    const D3DXVECTOR2 one(1, 1);
    EXPECT_EQ(stage.m_wallSet.LoadTexture(Device(), file, Whole(), 0, one, one, one, kMagentaKey, kWhite), E_FAIL);
    EXPECT_EQ(balls.LoadGravityBallTexture(Device(), file, Whole(), 0, one, one, one, kMagentaKey, kWhite), E_FAIL);
    EXPECT_EQ(balls.LoadLinearBallTexture(Device(), file, Whole(), 0, one, one, one, kMagentaKey, kWhite), E_FAIL);
    EXPECT_EQ(items.LoadLadderTexture(Device(), file, Whole(), 0, one, one, one, kMagentaKey, kWhite), E_FAIL);
    EXPECT_EQ(items.LoadSplitterTexture(Device(), file, Whole(), 0, one, one, one, kMagentaKey, kWhite), E_FAIL);
    EXPECT_EQ(items.LoadLifeTexture(Device(), file, Whole(), 0, one, one, one, kMagentaKey, kWhite), E_FAIL);
    EXPECT_EQ(effects.LoadBurst(Device(), file, Whole(), 0, one, 0xFF000000, kWhite, 4, 64, 64, 15, 4), E_FAIL);
    EXPECT_EQ(player.LoadAnimation(Device(), file, Whole(), 0, one, 0xFF40FF40, kWhite, 5, 64, 48, 28, 2), E_FAIL);
    EXPECT_EQ(player.LoadHarpoonSprite(Device(), file, Whole(), 0, one, one, one, kMagentaKey, kWhite), E_FAIL);
    // Drops anything the failed loads wrote, so the last check covers drawing alone.
    platform_testing::ClearDebugOutput();

    EXPECT_EQ(stage.m_wallSet.Render(1, Device(), BackBuffer(), 600), S_OK);
    EXPECT_EQ(items.Render(Device(), BackBuffer(), 600), S_OK);
    EXPECT_EQ(items.RenderIcon(ITEM_LIFE, 10, 40, Device(), BackBuffer(), 600), S_OK);
    EXPECT_EQ(balls.Render(Device(), BackBuffer(), 600), S_OK);
    EXPECT_EQ(effects.Render(Device(), BackBuffer(), 600, &balls.m_list.m_effects), S_OK);
    // A player without its image reports E_FAIL, unlike the sets above, which return S_OK though
    // they draw nothing.
    EXPECT_EQ(player.Draw(Device(), BackBuffer(), 600), E_FAIL);
    // Objects that were never loaded at all behave the same.
    CPlayer unloaded;
    EXPECT_EQ(unloaded.Draw(Device(), BackBuffer(), 600), E_FAIL);

    // Calls, not Draws: opening or closing a batch would fail the test too.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(platform_testing::CapturedDebugOutput(), "");
}

}  // namespace
}  // namespace world_draw_test
