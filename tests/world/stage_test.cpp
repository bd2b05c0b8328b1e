/*
 * Builds stages by number and compares the resulting walls, balls and items with the expected
 * tables. Build fills the stage's own wall list and the ball and item sets passed to it,
 * discarding what an earlier build or play left in them. The fixture keeps the same stage and sets
 * through a test, so consecutive builds also exercise that replacement. Lists are read from index
 * 1, with the four border walls ahead of a stage's inner ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing.h"
#include "world/ball_set.h"
#include "world/item_set.h"
#include "world/stage.h"

namespace {

// Reads a ball's motion fields without pretending the ball is of another type.
struct BallFields : CBall {
    // Naming the member through the derived struct satisfies protected access, yet the pointer has
    // type int CBall::*. It can therefore be applied to a plain CBall without a cast.
    static int Dx(const CBall& ball) { return ball.*(&BallFields::m_dx); }
    static float Vy(const CBall& ball) { return ball.*(&BallFields::m_vy); }
    static float LastVy(const CBall& ball) { return ball.*(&BallFields::m_lastVy); }
};

struct WallRect {
    float x1, y1, x2, y2;
};

void ExpectWall(CWall* wall, WallRect expected)
{
    // A fatal failure returns from this helper only, which avoids reading through a null wall
    // while the caller carries on with its other checks.
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->m_x1, expected.x1);
    EXPECT_EQ(wall->m_y1, expected.y1);
    EXPECT_EQ(wall->m_x2, expected.x2);
    EXPECT_EQ(wall->m_y2, expected.y2);
}

class StageTest : public ::testing::Test {
protected:
    void SetUp() override { platform_testing::ResetAll(); }

    CLinkedList<CWall>& Walls() { return m_stage.m_wallSet.m_list; }

    CStage m_stage;
    CBallSet m_balls;
    CItemSet m_items;
};

// The wall counts include the border, so stage 2 has 4 + 2 = 6. Numbers without a layout of their
// own, here 9, 0 and -1, still build successfully and give the border with no balls or items.
TEST_F(StageTest, EveryStageHasItsCountsAndTheBorderWallsFirst)
{
    struct Case {
        int stage, walls, balls, items;
    };
    const Case cases[] = {
        {1, 4, 2, 0}, {2, 6, 3, 0}, {3, 4, 3, 0}, {4, 6, 2, 0}, {5, 6, 3, 2}, {6, 5, 4, 0},
        {7, 7, 5, 2}, {8, 6, 5, 0}, {9, 4, 0, 0}, {0, 4, 0, 0}, {-1, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
        EXPECT_TRUE(m_stage.Build(c.stage, &m_balls, &m_items));
        EXPECT_EQ(Walls().Count(), c.walls);
        EXPECT_EQ(m_balls.m_list.Count(), c.balls);
        EXPECT_EQ(m_items.m_list.Count(), c.items);
        ExpectWall(Walls().Get(1), {0, 0, 10, 600});
        ExpectWall(Walls().Get(2), {790, 0, 800, 600});
        ExpectWall(Walls().Get(3), {0, 585, 800, 600});
        ExpectWall(Walls().Get(4), {0, 0, 800, 50});
    }
}

TEST_F(StageTest, ABuildReplacesTheWholeWorldOfTheStageBefore)
{
    m_stage.Build(7, &m_balls, &m_items);
    // Splitting and a live effect are set up between the builds because they are state outside the
    // ball count, and a rebuild has to clear them too.
    m_balls.m_list.StartSplitting(500);
    m_balls.m_list.m_effects.Append(new SEffect{400, 300, 3, 2, 200, 370, EFFECT_BURST});

    // Building the same number again must give 7 walls, not 14, so the reset can't depend on the
    // stage having changed.
    m_stage.Build(7, &m_balls, &m_items);
    EXPECT_EQ(Walls().Count(), 7);
    EXPECT_EQ(m_balls.m_list.Count(), 5);
    EXPECT_EQ(m_items.m_list.Count(), 2);
    EXPECT_FALSE(m_balls.m_list.m_splitting);
    EXPECT_EQ(m_balls.m_list.m_effects.Count(), 0);

    m_stage.Build(3, &m_balls, &m_items);
    EXPECT_EQ(Walls().Count(), 4);
    EXPECT_EQ(m_balls.m_list.Count(), 3);
    EXPECT_EQ(m_items.m_list.Count(), 0);
}

// The names don't depend on the stage's contents: stage 0 has no balls or items, and its build
// still fills them. Slots missing from the expected table must stay null, and both ball slots
// share one bitmap.
TEST_F(StageTest, TheTextureNamesAreFilledByTheFirstBuild)
{
    for (int slot = 0; slot < TEX_SLOT_COUNT; slot++) EXPECT_EQ(m_stage.m_textureNames[slot], nullptr) << slot;

    m_stage.Build(0, &m_balls, &m_items);
    const char* expected[TEX_SLOT_COUNT] = {};
    expected[TEX_BALL_GRAVITY] = "pelota5.bmp";
    expected[TEX_BALL_LINEAR] = "pelota5.bmp";
    expected[TEX_WALL_BRICK] = "muro.bmp";
    expected[TEX_SHOT_HARPOON] = "bala1.bmp";
    expected[TEX_SHOT_SPREAD] = "bala2.bmp";
    expected[TEX_SHOT_STICKY] = "bala3.bmp";
    expected[TEX_ITEM_LADDER] = "escalera.bmp";
    expected[TEX_ITEM_AMMO_SPREAD] = "objeto1.bmp";
    expected[TEX_ITEM_AMMO_STICKY] = "objeto2.bmp";
    expected[TEX_ITEM_SPLITTER] = "objeto3.bmp";
    expected[TEX_ITEM_LIFE] = "objeto4.bmp";
    for (int slot = 0; slot < TEX_SLOT_COUNT; slot++) {
        // STREQ compares the characters, so the names may live at another address than these
        // literals.
        if (expected[slot])
            EXPECT_STREQ(m_stage.m_textureNames[slot], expected[slot]) << slot;
        else
            EXPECT_EQ(m_stage.m_textureNames[slot], nullptr) << slot;
    }
}

// The order of the fields is the order of the columns in the brace lists below.
struct BallRow {
    int size, dx, carried;
    float x, y;
    bool gravity;
    float vy, lastVy;
};

void ExpectBalls(CBallList& list, const std::vector<BallRow>& rows)
{
    // Stops before the loop when the count differs, since the loop would otherwise ask for balls
    // beyond the end of the list.
    ASSERT_EQ(list.Count(), int(rows.size()));
    for (size_t i = 0; i < rows.size(); i++) {
        SCOPED_TRACE(::testing::Message() << "ball " << i + 1);
        const CBall& ball = *list.Get(int(i) + 1);
        const BallRow& row = rows[i];
        EXPECT_EQ(ball.GetSize(), row.size);
        EXPECT_EQ(BallFields::Dx(ball), row.dx);
        EXPECT_EQ(ball.GetCarriedItem(), row.carried);
        EXPECT_EQ(ball.GetX(), row.x);
        EXPECT_EQ(ball.GetY(), row.y);
        EXPECT_EQ(ball.HasGravity(), row.gravity);
        EXPECT_FLOAT_EQ(BallFields::Vy(ball), row.vy);
        EXPECT_FLOAT_EQ(BallFields::LastVy(ball), row.lastVy);
    }
}

// Balls without gravity start upward at 4.0; gravity balls start level.
TEST_F(StageTest, BallsStartWhereAndHowTheirStageSays)
{
    // The last column belongs to the stage, not to the ball: 0.5 in stage 7, 1.2 in stage 2 and
    // 1.5 in stages 4 and 8, whether or not the ball has gravity.
    m_stage.Build(7, &m_balls, &m_items);
    ExpectBalls(m_balls.m_list, {{3, -1, 0, 390, 410, false, 4.0f, 0.5f},
                                 {3, +1, 0, 550, 400, false, 4.0f, 0.5f},
                                 {4, -1, 0, 290, 310, false, 4.0f, 0.5f},
                                 {4, +1, 0, 500, 390, false, 4.0f, 0.5f},
                                 {1, +1, 0, 480, 390, false, 4.0f, 0.5f}});

    m_stage.Build(2, &m_balls, &m_items);
    ExpectBalls(m_balls.m_list, {{4, +1, 0, 70, 500, false, 4.0f, 1.2f},
                                 {1, -1, 0, 400, 90, false, 4.0f, 1.2f},
                                 {2, -1, ITEM_AMMO_SPREAD, 450, 500, true, 0.0f, 1.2f}});

    m_stage.Build(3, &m_balls, &m_items);
    for (int i = 1; i <= 3; i++) EXPECT_FLOAT_EQ(BallFields::Vy(*m_balls.m_list.Get(i)), 4.0f);

    m_stage.Build(4, &m_balls, &m_items);
    ExpectBalls(m_balls.m_list,
                {{3, +1, 0, 250, 400, true, 0.0f, 1.5f}, {3, -1, 0, 550, 400, true, 0.0f, 1.5f}});

    m_stage.Build(8, &m_balls, &m_items);
    ExpectBalls(m_balls.m_list, {{3, -1, ITEM_AMMO_SPREAD, 200, 414, true, 0.0f, 1.5f},
                                 {3, +1, 0, 650, 432, true, 0.0f, 1.5f},
                                 {4, -1, ITEM_AMMO_SPREAD, 700, 400, true, 0.0f, 1.5f},
                                 {4, +1, 0, 350, 400, false, 4.0f, 1.5f},
                                 {2, -1, 0, 150, 200, false, 4.0f, 1.5f}});
}

// Order matters because walls are looked up by position. In stage 7 the shelf spans x 210 to 589,
// exactly the gap between the two uprights, so changing one of these walls alone opens a gap or an
// overlap.
TEST_F(StageTest, InnerWallsFollowTheBorderInTableOrder)
{
    struct Case {
        int stage;
        std::vector<WallRect> inner;
    };
    const Case cases[] = {
        {2, {{350, 170, 450, 200}, {10, 300, 190, 350}}},
        {4, {{10, 50, 130, 130}, {660, 50, 790, 130}}},
        {5, {{10, 180, 790, 200}, {10, 380, 790, 400}}},
        {6, {{340, 200, 460, 250}}},
        {7, {{200, 50, 210, 589}, {589, 50, 599, 589}, {210, 460, 589, 470}}},
        {8, {{140, 300, 320, 390}, {510, 460, 740, 580}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
        m_stage.Build(c.stage, &m_balls, &m_items);
        ASSERT_EQ(Walls().Count(), 4 + int(c.inner.size()));
        // The border takes positions 1 to 4, so inner wall i is at 5 + i.
        for (size_t i = 0; i < c.inner.size(); i++) ExpectWall(Walls().Get(5 + int(i)), c.inner[i]);
    }
}

TEST_F(StageTest, LaddersAndTheSplitterLieOnTheirStages)
{
    struct ItemRow {
        float x, y;
        int width, height, kind;
    };
    auto expectItems = [&](const std::vector<ItemRow>& rows) {
        // Inside the lambda a fatal failure leaves only the lambda, so the second stage is still
        // built and checked.
        ASSERT_EQ(m_items.m_list.Count(), int(rows.size()));
        for (size_t i = 0; i < rows.size(); i++) {
            const CItem& item = *m_items.m_list.Get(int(i) + 1);
            EXPECT_EQ(item.GetPosition().x, rows[i].x);
            EXPECT_EQ(item.GetPosition().y, rows[i].y);
            EXPECT_EQ(item.GetWidth(), rows[i].width);
            EXPECT_EQ(item.GetHeight(), rows[i].height);
            EXPECT_EQ(item.GetKind(), rows[i].kind);
        }
    };
    m_stage.Build(5, &m_balls, &m_items);
    // Each ladder ends level with the top of a wall in this stage: 50 + 150 = 200 for the lower
    // wall and 200 + 200 = 400 for the upper one. Moving a wall means changing the ladder's height
    // as well.
    expectItems({{50, 50, 64, 150, ITEM_LADDER}, {700, 200, 64, 200, ITEM_LADDER}});
    m_stage.Build(7, &m_balls, &m_items);
    // The ladder reaches 50 + 420 = 470, the top of the shelf, and the splitter's y of 470 rests
    // it on that same shelf.
    expectItems({{365, 50, 70, 420, ITEM_LADDER}, {385, 470, 64, 64, ITEM_SPLITTER}});
}

}  // namespace
