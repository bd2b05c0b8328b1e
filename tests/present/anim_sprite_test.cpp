/*
 * Checks how an animated sprite turns a frame number into a cell of its sheet, and how its frame
 * and tick counters move. Tests write a bitmap, load it through one helper, open a frame and then
 * draw. Results are read from the recorded sprite calls, from pixels of the back buffer or from
 * the sprite's getters. Recording is global to the test helpers, so a test that counts calls has
 * to start or clear it first. Drawing needs an open frame, and calls made after EndFrame are
 * expected to fail without moving the counters.
 */
#include <string>

#include "present/anim_sprite.h"
#include "tests/present/present_fixture.h"

namespace present_test {
namespace {

using platform_testing::CapturedDebugOutput;
using platform_testing::SpriteCalls;

class AnimSpriteTest : public DeviceTest {
protected:
    // Placement is fixed at translation (30, 40) with unit scale, which is where the pixel and
    // translation checks get their numbers. Tests vary the grid and the timing alone.
    HRESULT LoadSheet(CAnimSprite& sheet, const std::string& file, int framesPerRow, int frameWidth,
                      int frameHeight, int frameCount, int frameDelay)
    {
        return sheet.Load(Device(), file.c_str(), RECT{0, 0, 0, 0}, 0.0f, D3DXVECTOR2(0, 0), D3DXVECTOR2(1, 1),
                          D3DXVECTOR2(30, 40), 0xFFFF00FF, 0xFFFFFFFF, framesPerRow, frameWidth, frameHeight,
                          frameCount, frameDelay);
    }

    std::string BigSheet() { return m_folder.WriteBmp("sheet.bmp", Image(256, 256, 0x808080)); }

    // Frame numbers of the recorded draws, read back from their source rectangles.
    std::vector<int> DrawnFrames(int framesPerRow, int frameWidth, int frameHeight)
    {
        std::vector<int> frames;
        // Inverts the cell layout, so the arguments must match those the sheet was loaded with.
        // With four 32 x 32 cells to a row, a rectangle at left 32, top 32 gives 32 / 32 * 4 + 32
        // / 32 = frame 5.
        for (const platform_testing::SpriteCall& call : SpriteCalls())
            if (call.kind == platform_testing::SpriteCall::Draw)
                frames.push_back(call.sourceRect.top / frameHeight * framesPerRow +
                                 call.sourceRect.left / frameWidth);
        return frames;
    }
};

struct FrameCase {
    int framesPerRow;
    int frameWidth;
    int frameHeight;
    int frame;
    RECT expected;
};

// The column is the remainder and the row the quotient of frame by framesPerRow. For frame 7 at
// five 40 x 50 cells to a row that is column 2, row 1, hence left 80, top 50, right 120, bottom
// 100. Unequal width and height in that case expose swapped dimensions.
TEST_F(AnimSpriteTest, FramesAreCellsInReadingOrder)
{
    const FrameCase cases[] = {
        {4, 64, 64, 0, {0, 0, 64, 64}},       // the burst sheet
        {4, 64, 64, 3, {192, 0, 256, 64}},
        {4, 64, 64, 9, {64, 128, 128, 192}},
        {6, 32, 32, 0, {0, 0, 32, 32}},       // six to a row, as the star sheet
        {6, 32, 32, 5, {160, 0, 192, 32}},
        {6, 32, 32, 6, {0, 32, 32, 64}},
        {5, 40, 50, 7, {80, 50, 120, 100}},
    };
    std::string file = BigSheet();
    platform_testing::RecordSpriteCalls();
    OpenFrame();
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.framesPerRow << " per row, frame " << c.frame);
        CAnimSprite sheet;
        ASSERT_EQ(LoadSheet(sheet, file, c.framesPerRow, c.frameWidth, c.frameHeight, 12, 0), S_OK);
        // Drops the calls of the previous case, so the size check below counts this draw alone.
        platform_testing::ClearSpriteCalls();

        EXPECT_EQ(sheet.DrawFrame(c.frame, Device(), BackBuffer()), S_OK);

        ASSERT_EQ(SpriteCalls().size(), 1u);
        const platform_testing::SpriteCall& call = SpriteCalls()[0];
        ASSERT_TRUE(call.hasSourceRect);
        EXPECT_EQ(call.sourceRect.left, c.expected.left);
        EXPECT_EQ(call.sourceRect.top, c.expected.top);
        EXPECT_EQ(call.sourceRect.right, c.expected.right);
        EXPECT_EQ(call.sourceRect.bottom, c.expected.bottom);
        EXPECT_EQ(call.translation.x, 30.0f);
        EXPECT_EQ(call.translation.y, 40.0f);
        // The rectangle stays set; the frame number is not kept.
        EXPECT_EQ(sheet.GetSourceRect().left, c.expected.left);
        EXPECT_EQ(sheet.GetCurrentFrame(), 0);
    }
    m_graphics->EndFrame();
}

TEST_F(AnimSpriteTest, DrawsTheChosenFrameAtTheTranslation)
{
    // Four 8 x 8 frames to a row, two rows, each frame its own colour.
    Image image = Image(32, 16, 0);
    // Frame n is filled with 0x101010 * (n + 1), so no frame is black and black on screen means
    // nothing was drawn there. Pixel (8, 8) belongs to frame 5 and gets 1 + 4 + 1 = 6, or
    // 0x606060.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) image.pixels[size_t(y * 32 + x)] = 0x101010u * uint32_t(1 + y / 8 * 4 + x / 8);
    CAnimSprite sheet;
    ASSERT_EQ(LoadSheet(sheet, m_folder.WriteBmp("frames.bmp", image), 4, 8, 8, 8, 0), S_OK);
    OpenFrame();

    ASSERT_EQ(sheet.DrawFrame(5, Device(), BackBuffer()), S_OK);

    // An 8 x 8 frame at (30, 40) covers x 30 to 37 and y 40 to 47. The first two checks are its
    // opposite corners, the next two the pixels just past its right and bottom edges.
    EXPECT_EQ(PixelAt(30, 40), 0x606060u);
    EXPECT_EQ(PixelAt(37, 47), 0x606060u);
    EXPECT_EQ(PixelAt(38, 40), 0x000000u);
    EXPECT_EQ(PixelAt(30, 48), 0x000000u);
    m_graphics->EndFrame();
}

TEST_F(AnimSpriteTest, CellsOutsideTheTextureAreRefused)
{
    CAnimSprite sheet;
    ASSERT_EQ(LoadSheet(sheet, m_folder.WriteBmp("small.bmp", Image(64, 64, 0x808080)), 2, 32, 32, 4, 0),
              S_OK);
    OpenFrame();
    // Two 32-pixel cells to a row leave room for frames 0 to 3 in a 64 x 64 texture. Frame 6 would
    // start at y = 6 / 2 * 32 = 96, below the bottom edge, and negative numbers fall before the
    // first cell.
    for (int frame : {-1, -2, 6}) {
        SCOPED_TRACE(frame);
        platform_testing::ClearDebugOutput();
        EXPECT_EQ(sheet.DrawFrame(frame, Device(), BackBuffer()), E_FAIL);
        EXPECT_EQ(CapturedDebugOutput(), "Could not draw the sprite\n");
    }
    m_graphics->EndFrame();
}

TEST_F(AnimSpriteTest, SheetWithoutRowLayoutDrawsNothing)
{
    CAnimSprite sheet;
    // Loading accepts zero cells per row; the refusal comes at draw time, where a row and column
    // would need a division by that zero.
    ASSERT_EQ(LoadSheet(sheet, BigSheet(), 0, 32, 32, 4, 0), S_OK);
    platform_testing::RecordSpriteCalls();
    OpenFrame();
    EXPECT_EQ(sheet.DrawFrame(3, Device(), BackBuffer()), E_FAIL);
    // Not even a failed draw is recorded, so the refusal comes before the sprite is used.
    EXPECT_TRUE(SpriteCalls().empty());
    m_graphics->EndFrame();
}

TEST_F(AnimSpriteTest, SelfAdvancingDrawShowsEachFrameForItsDelay)
{
    CAnimSprite sheet;
    ASSERT_EQ(LoadSheet(sheet, BigSheet(), 4, 32, 32, 3, 4), S_OK);
    platform_testing::RecordSpriteCalls();
    OpenFrame();

    // Three frames with a delay of 4 make a cycle of 12 calls. After 11 the last frame is still
    // current; the twelfth draws it once more, then wraps to 0 and marks the cycle done.
    for (int call = 0; call < 11; ++call) ASSERT_EQ(sheet.DrawAndAdvance(Device(), BackBuffer()), S_OK);
    EXPECT_FALSE(sheet.IsCycleDone());
    EXPECT_EQ(sheet.GetCurrentFrame(), 2);
    ASSERT_EQ(sheet.DrawAndAdvance(Device(), BackBuffer()), S_OK);
    m_graphics->EndFrame();

    EXPECT_EQ(DrawnFrames(4, 32, 32), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(sheet.GetCurrentFrame(), 0);
    EXPECT_EQ(sheet.GetFrameTick(), 0);
    EXPECT_TRUE(sheet.IsCycleDone());
}

TEST_F(AnimSpriteTest, SteppingWrapsAtBothEnds)
{
    CAnimSprite sheet;
    ASSERT_EQ(LoadSheet(sheet, BigSheet(), 4, 32, 32, 5, 2), S_OK);
    platform_testing::RecordSpriteCalls();
    OpenFrame();

    // A nonzero tick makes the later check for 0 prove that stepping back resets it.
    sheet.SetFrameTick(1);
    EXPECT_EQ(sheet.PrevFrame(Device(), BackBuffer()), S_OK);
    EXPECT_EQ(sheet.GetCurrentFrame(), 4);
    EXPECT_EQ(sheet.GetFrameTick(), 0);
    // Stepping ignores the delay of 2 and moves at once. It draws the frame it arrives at, whereas
    // DrawAndAdvance draws first and moves afterwards, hence 4, 0, 1 below.
    EXPECT_EQ(sheet.NextFrame(Device(), BackBuffer()), S_OK);
    EXPECT_EQ(sheet.GetCurrentFrame(), 0);
    EXPECT_EQ(sheet.NextFrame(Device(), BackBuffer()), S_OK);
    m_graphics->EndFrame();

    EXPECT_EQ(DrawnFrames(4, 32, 32), (std::vector<int>{4, 0, 1}));
    // Outside a frame nothing steps.
    EXPECT_EQ(sheet.NextFrame(Device(), BackBuffer()), E_FAIL);
    EXPECT_EQ(sheet.DrawAndAdvance(Device(), BackBuffer()), E_FAIL);
    EXPECT_EQ(sheet.GetCurrentFrame(), 1);
}

TEST_F(AnimSpriteTest, ReloadKeepsCounters)
{
    std::string file = BigSheet();
    CAnimSprite sheet;
    // With two frames and a delay of 1, two draws complete the cycle and set the flag that the
    // reload must clear.
    ASSERT_EQ(LoadSheet(sheet, file, 4, 32, 32, 2, 1), S_OK);
    OpenFrame();
    ASSERT_EQ(sheet.DrawAndAdvance(Device(), BackBuffer()), S_OK);
    ASSERT_EQ(sheet.DrawAndAdvance(Device(), BackBuffer()), S_OK);
    m_graphics->EndFrame();
    ASSERT_TRUE(sheet.IsCycleDone());
    // Frame 3 lies beyond the current count of 2, so the setter does not limit it to the loaded
    // sheet.
    sheet.SetCurrentFrame(3);
    sheet.SetFrameTick(2);

    // Every layout and timing value differs from the first load, so a stale one would show. Since
    // the counters survive, a caller that wants to start at frame 0 must reset them itself.
    ASSERT_EQ(LoadSheet(sheet, file, 6, 16, 24, 9, 5), S_OK);

    EXPECT_EQ(sheet.GetCurrentFrame(), 3);
    EXPECT_EQ(sheet.GetFrameTick(), 2);
    EXPECT_FALSE(sheet.IsCycleDone());
    EXPECT_EQ(sheet.GetFramesPerRow(), 6);
    EXPECT_EQ(sheet.GetFrameWidth(), 16);
    EXPECT_EQ(sheet.GetFrameHeight(), 24);
    EXPECT_EQ(sheet.GetFrameCount(), 9);
    EXPECT_EQ(sheet.GetFrameDelay(), 5);
}

}  // namespace
}  // namespace present_test
