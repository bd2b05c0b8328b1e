/*
 * Checks how wall rectangles are cut into brick sprites, by comparing recorded sprite calls with
 * lists of pieces worked out by hand. LoadBrick gives the set its texture, SetWalls replaces its
 * list, and Render then issues the draws that Calls() hands back. The expected lists are in draw
 * order, because pieces are matched by index between the batch's begin and end. World y grows
 * upward and screen y downward, so a wall top at y2 lands at 600 - y2. The last test reads pixels,
 * to show that turned pieces also look right.
 */
#include "tests/world/draw_fixture.h"
#include "world/wall_set.h"

namespace world_draw_test {
namespace {

using platform_testing::SpriteCall;

// Compared with EXPECT_EQ, so the renderer has to pass this very float; a value that differs in
// the last bit fails.
constexpr float kQuarterTurn = 1.5707964f;

// For a turned piece the source axes swap on screen: right becomes its height and bottom its
// width. A turned (6, 10) piece at (0, 6) covers x 0 to 10 and y 0 to 6, since it stands on its
// anchor point and reaches upward.
struct Brick {
    bool turned;
    int right, bottom; // source rectangle (0, 0, right, bottom)
    float x, y;
};

// `count` pieces of one size, the first at (x, y), each the next (dx, dy) further on.
void Lay(std::vector<Brick>& out, int count, float x, float y, float dx, float dy, int right, int bottom,
         bool turned = false)
{
    for (int i = 0; i < count; i++) out.push_back({turned, right, bottom, x + dx * i, y + dy * i});
}

// World coordinates, with y1 the bottom and y2 the top: {0, 585, 800, 600} is the band whose top
// row is drawn at screen y 0.
struct WallRect {
    float x1, y1, x2, y2;
};

class WallSetTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        m_brickFile = Plain("muro.bmp", 27, 10);
    }

    // As the game loads it: a rotation centre that the renderer must not use.
    HRESULT LoadBrick(const std::string& file)
    {
        return m_set.LoadTexture(Device(), file.c_str(), Whole(), 0.0f, D3DXVECTOR2(13.5f, 5.0f), D3DXVECTOR2(1, 1),
                                 D3DXVECTOR2(1, 1), kMagentaKey, kWhite);
    }

    void SetWalls(const std::vector<WallRect>& walls)
    {
        m_set.m_list.Reset();
        for (const WallRect& w : walls) {
            CWall* wall = new CWall;
            wall->m_x1 = w.x1;
            wall->m_y1 = w.y1;
            wall->m_x2 = w.x2;
            wall->m_y2 = w.y2;
            m_set.m_list.Append(wall);
        }
    }

    CWallSet m_set;
    std::string m_brickFile;
};

TEST_F(WallSetTest, WallsAreLaidInBricks)
{
    ASSERT_EQ(LoadBrick(m_brickFile), S_OK);
    struct Case {
        const char* name;
        std::vector<WallRect> walls;
        std::vector<Brick> pieces;
    };
    std::vector<Case> cases;

    {
        // 800 is 29 bricks (783) and a 17-px rest. Odd rows begin with a 13-px piece, then whole
        // bricks from 13.5, half a brick in; 800 - 13 leaves 29 bricks and 4, and that rest is set
        // flush with the right edge, at 796.
        Case c{"floor band", {{0, 0, 800, 50}}, {}};
        for (int r = 0; r < 5; r++) {
            float y = 550.0f + 10 * r;
            if (r % 2 == 0) {
                Lay(c.pieces, 29, 0, y, 27, 0, 27, 10);
                Lay(c.pieces, 1, 783, y, 0, 0, 17, 10);
            } else {
                Lay(c.pieces, 1, 0, y, 0, 0, 13, 10);
                Lay(c.pieces, 29, 13.5f, y, 27, 0, 27, 10);
                Lay(c.pieces, 1, 796, y, 0, 0, 4, 10);
            }
        }
        // 3 rows of 30 pieces and 2 of 31; a slip in the loop above shows here and not as a
        // renderer failure.
        EXPECT_EQ(c.pieces.size(), 152u);
        cases.push_back(c);
    }
    {
        // The 5 px left below the one whole row use the brick's top 5 rows and the unshifted
        // pattern, although they come second.
        Case c{"ceiling band", {{0, 585, 800, 600}}, {}};
        Lay(c.pieces, 29, 0, 0, 27, 0, 27, 10);
        Lay(c.pieces, 1, 783, 0, 0, 0, 17, 10);
        Lay(c.pieces, 29, 0, 10, 27, 0, 27, 5);
        Lay(c.pieces, 1, 783, 10, 0, 0, 17, 5);
        cases.push_back(c);
    }
    {
        // Turned bricks climb from the foot: 22 * 27 = 594, and the last 6 px are anchored at
        // screen y 6.
        Case c{"left wall", {{0, 0, 10, 600}}, {}};
        Lay(c.pieces, 22, 0, 600, 0, -27, 27, 10, true);
        Lay(c.pieces, 1, 0, 6, 0, 0, 6, 10, true);
        cases.push_back(c);
    }
    {
        Case c{"stage 7 pillar", {{200, 50, 210, 589}}, {}};
        Lay(c.pieces, 19, 200, 550, 0, -27, 27, 10, true);
        Lay(c.pieces, 1, 200, 37, 0, 0, 26, 10, true);
        cases.push_back(c);
    }
    {
        Case c{"stage 2 ledge", {{350, 170, 450, 200}}, {}};
        Lay(c.pieces, 3, 350, 400, 27, 0, 27, 10);
        Lay(c.pieces, 1, 431, 400, 0, 0, 19, 10);
        Lay(c.pieces, 1, 350, 410, 0, 0, 13, 10);
        Lay(c.pieces, 3, 363.5f, 410, 27, 0, 27, 10);
        Lay(c.pieces, 1, 444, 410, 0, 0, 6, 10);
        Lay(c.pieces, 3, 350, 420, 27, 0, 27, 10);
        Lay(c.pieces, 1, 431, 420, 0, 0, 19, 10);
        cases.push_back(c);
    }
    {
        // 40 - 13 is exactly 27, so the remainder is zero and no empty piece may be drawn.
        Case c{"40 x 20: a shifted row without a right-hand piece", {{100, 100, 140, 120}}, {}};
        Lay(c.pieces, 1, 100, 480, 0, 0, 27, 10);
        Lay(c.pieces, 1, 127, 480, 0, 0, 13, 10);
        Lay(c.pieces, 1, 100, 490, 0, 0, 13, 10);
        Lay(c.pieces, 1, 113.5f, 490, 0, 0, 27, 10);
        cases.push_back(c);
    }
    {
        Case c{"120 x 25: rows and a bottom strip", {{100, 100, 220, 125}}, {}};
        Lay(c.pieces, 4, 100, 475, 27, 0, 27, 10);
        Lay(c.pieces, 1, 208, 475, 0, 0, 12, 10);
        Lay(c.pieces, 1, 100, 485, 0, 0, 13, 10);
        Lay(c.pieces, 3, 113.5f, 485, 27, 0, 27, 10);
        Lay(c.pieces, 1, 194, 485, 0, 0, 26, 10);
        Lay(c.pieces, 4, 100, 495, 27, 0, 27, 5);
        Lay(c.pieces, 1, 208, 495, 0, 0, 12, 5);
        cases.push_back(c);
    }
    {
        Case c{"exactly one row high", {{100, 100, 160, 110}}, {}};
        Lay(c.pieces, 2, 100, 490, 27, 0, 27, 10);
        Lay(c.pieces, 1, 154, 490, 0, 0, 6, 10);
        cases.push_back(c);
    }
    {
        Case c{"thinner than a row", {{100, 100, 160, 109}}, {}};
        Lay(c.pieces, 2, 100, 491, 27, 0, 27, 9);
        Lay(c.pieces, 1, 154, 491, 0, 0, 6, 9);
        cases.push_back(c);
    }
    {
        Case c{"narrower than a brick", {{100, 100, 120, 110}}, {}};
        Lay(c.pieces, 1, 100, 490, 0, 0, 20, 10);
        cases.push_back(c);
    }
    {
        // Width equal to height counts as vertical. The flat wall that follows proves that the
        // turn does not carry over from one wall to the next.
        Case c{"a square is vertical, and the wall after it is unturned", {{300, 300, 310, 310}, {100, 100, 140, 110}},
               {}};
        Lay(c.pieces, 1, 300, 300, 0, 0, 10, 10, true);
        Lay(c.pieces, 1, 100, 490, 0, 0, 27, 10);
        Lay(c.pieces, 1, 127, 490, 0, 0, 13, 10);
        cases.push_back(c);
    }
    {
        // Wider than 10: columns of whole-width bricks side by side, the last one narrower.
        Case c{"vertical wall 25 wide", {{100, 100, 125, 160}}, {}};
        for (float x : {100.0f, 110.0f}) {
            Lay(c.pieces, 2, x, 500, 0, -27, 27, 10, true);
            Lay(c.pieces, 1, x, 446, 0, 0, 6, 10, true);
        }
        Lay(c.pieces, 2, 120, 500, 0, -27, 27, 5, true);
        Lay(c.pieces, 1, 120, 446, 0, 0, 6, 5, true);
        cases.push_back(c);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWalls(c.walls);
        platform_testing::ClearSpriteCalls();
        EXPECT_EQ(m_set.Render(1, Device(), BackBuffer(), 600), S_OK);

        const std::vector<SpriteCall>& calls = Calls();
        // Two more than the pieces, for begin and end. It is an ASSERT because the loop below
        // indexes by the expected count and would run past a shorter record.
        ASSERT_EQ(calls.size(), c.pieces.size() + 2);
        ExpectBegin(calls.front(), m_set.m_brickSprite);
        ExpectEnd(calls.back(), m_set.m_brickSprite);
        for (size_t i = 0; i < c.pieces.size(); i++) {
            SCOPED_TRACE(::testing::Message() << "piece " << i);
            const SpriteCall& draw = calls[i + 1];
            const Brick& piece = c.pieces[i];
            ASSERT_EQ(draw.kind, SpriteCall::Draw);
            ExpectSource(draw, RECT{0, 0, piece.right, piece.bottom});
            ExpectTranslation(draw, piece.x, piece.y);
            ExpectScaling(draw, 1, 1);
            EXPECT_EQ(draw.rotation, piece.turned ? kQuarterTurn : 0.0f);
            // LoadBrick set (13.5, 5) as the centre; turning about that point would put a standing
            // brick off its anchor.
            EXPECT_EQ(draw.rotationCentre.x, 0.0f);
            EXPECT_EQ(draw.rotationCentre.y, 0.0f);
            EXPECT_EQ(draw.result, S_OK);
        }
    }
}

TEST_F(WallSetTest, NoWallIsDrawnInAnotherModeOrFromAnEmptyList)
{
    ASSERT_EQ(LoadBrick(m_brickFile), S_OK);
    // Mode 1 draws walls, so it gets the empty list; the other modes get a real wall, so that the
    // mode alone can explain the missing draws.
    for (int mode : {1, 0, 2}) {
        SCOPED_TRACE(mode);
        SetWalls(mode == 1 ? std::vector<WallRect>{} : std::vector<WallRect>{{0, 0, 800, 50}});
        platform_testing::ClearSpriteCalls();
        EXPECT_EQ(m_set.Render(mode, Device(), BackBuffer(), 600), S_OK);
        ASSERT_EQ(Calls().size(), 2u);
        ExpectBegin(Calls()[0], m_set.m_brickSprite);
        ExpectEnd(Calls()[1], m_set.m_brickSprite);
    }
}

TEST_F(WallSetTest, ABrickThatDidNotLoadDrawsNothing)
{
    SetWalls({{0, 0, 10, 600}, {0, 0, 800, 50}});
    EXPECT_EQ(LoadBrick(m_folder.PathOf("missing.bmp")), E_FAIL);
    // Cleared after the failed load, so the check below sees just what Render writes.
    platform_testing::ClearDebugOutput();
    EXPECT_EQ(m_set.Render(1, Device(), BackBuffer(), 600), S_OK);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(platform_testing::CapturedDebugOutput(), "");

    ASSERT_EQ(LoadBrick(m_brickFile), S_OK);
    EXPECT_EQ(m_set.Render(1, Device(), NoBackBuffer(), 600), S_OK);
    EXPECT_EQ(Calls().size(), 2u); // the batch opens and closes, no piece draws
    EXPECT_EQ(platform_testing::CapturedDebugOutput(), "");
}

// The turned brick stands with its left end at the bottom and its top edge along the wall's
// left side: left end red, top rows blue, the rest green.
TEST_F(WallSetTest, ASideWallShowsTurnedBricksOnScreen)
{
    Image brick(27, 10, 0x00FF00);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 27; x++) {
            if (y < 3) brick.Set(x, y, 0x0000FF);
            // Red is set after blue and wins in the corner they share, so the left end is red over
            // its full height.
            if (x < 4) brick.Set(x, y, 0xFF0000);
        }
    ASSERT_EQ(LoadBrick(m_folder.WriteBmp("brick.bmp", brick)), S_OK);
    SetWalls({{0, 0, 10, 600}});
    // Turned about (0, 600), source column u lands at screen y 599 - u and source row v at screen
    // x v. So (6, 598) reads column 1, red, and (7, 575) reads column 24, green.
    m_set.Render(1, Device(), BackBuffer(), 600);

    // Brick 0 covers screen y 573 to 600, brick 1 546 to 573.
    EXPECT_EQ(PixelAt(6, 598), 0xFF0000u); // left end, at the bottom of brick 0
    EXPECT_EQ(PixelAt(6, 571), 0xFF0000u); // left end of brick 1
    EXPECT_EQ(PixelAt(1, 585), 0x0000FFu); // top rows along the wall's left side
    EXPECT_EQ(PixelAt(7, 585), 0x00FF00u);
    EXPECT_EQ(PixelAt(7, 575), 0x00FF00u); // right end of brick 0, just below brick 1's left end
    // The 6-px piece at the top shows the brick's left end: red at its foot, then green.
    EXPECT_EQ(PixelAt(7, 5), 0xFF0000u);
    EXPECT_EQ(PixelAt(7, 0), 0x00FF00u);
    EXPECT_EQ(PixelAt(10, 300), 0x000000u); // nothing right of the wall
}

}  // namespace
}  // namespace world_draw_test
