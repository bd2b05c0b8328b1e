/*
 * Checks what the player draws, by reading the recorded sprite calls and, in the last test, pixels
 * of the back buffer. World y grows upward and screen y downward, so Draw gets the screen height
 * 600 and turns a top edge y into 600 - y. Draw opens the three shot batches, lays the shots in
 * list order, closes the batches and then draws one frame of the player's sheet. LoadAnimation
 * describes the sheet, AdvanceAnimation moves its tick, and state and facing choose the frame and
 * its mirroring.
 */
#include "tests/world/draw_fixture.h"
#include "world/player.h"

namespace world_draw_test {
namespace {

using platform_testing::SpriteCall;

struct PlayerProbe : CPlayer {
    using CPlayer::m_animTick;
    using CPlayer::m_harpoonSprite;
    using CPlayer::m_sheet;
    using CPlayer::m_spreadSprite;
    using CPlayer::m_stickySprite;
    using CPlayerLogic::m_facing;
};

struct Sheet {
    // The file name is followed by frames per row, frame size in pixels, number of frames, and
    // ticks for which one frame is shown.
    const char* file;
    int perRow, width, height, count, ticks;
};
// The game's two player sheets.
const Sheet kLich{"lich.bmp", 5, 64, 48, 28, 2};
const Sheet kTinker{"tinker.bmp", 4, 48, 48, 10, 2};

// One expected sprite draw: the part of the texture used and the screen position of its upper-left
// corner.
struct Piece {
    RECT source;
    float x, y;
};

class PlayerTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // Init has to come before the sheet is loaded, because LoadAnimation places the sheet from
        // the player's position.
        m_player.Init(450, 320, 64, 64, 400);
        ASSERT_EQ(LoadSheet(kLich), S_OK);
        std::string shots = Plain("bala1.bmp", 32, 16);
        // Harpoon and sticky shots use the same 32 by 16 picture: the shaft in its left 16 pixels,
        // the tip in its right 16.
        for (CSprite* sprite : {&m_player.m_harpoonSprite, &m_player.m_stickySprite})
            ASSERT_EQ(sprite->Load(Device(), shots.c_str(), Whole(), 0.0f, D3DXVECTOR2(8, 8), D3DXVECTOR2(1, 1),
                                   D3DXVECTOR2(1, 1), kMagentaKey, kWhite),
                      S_OK);
        ASSERT_EQ(m_player.LoadSpreadSprite(Device(), Plain("bala2.bmp", 8, 8).c_str(), Whole(), 0.0f,
                                            D3DXVECTOR2(8, 8), D3DXVECTOR2(1, 1), D3DXVECTOR2(1, 1), kMagentaKey,
                                            kWhite),
                  S_OK);
        // Each test starts with an empty call log, whatever the loading above recorded.
        platform_testing::ClearSpriteCalls();
    }

    HRESULT LoadSheet(const Sheet& sheet, const Image* image = nullptr)
    {
        // Rounds up to whole rows, 28 frames at 5 per row giving 6, and keeps at least one row so
        // that a sheet with no frames still gets a bitmap.
        int rows = sheet.count > sheet.perRow ? (sheet.count + sheet.perRow - 1) / sheet.perRow : 1;
        std::string file = image ? m_folder.WriteBmp(sheet.file, *image)
                                 : Plain(sheet.file, sheet.perRow * sheet.width, rows * sheet.height);
        return m_player.LoadAnimation(Device(), file.c_str(), Whole(), 0.0f, D3DXVECTOR2(16, 16), 0xFF40FF40, kWhite,
                                      sheet.perRow, sheet.width, sheet.height, sheet.count, sheet.ticks);
    }

    // Sets the corners directly instead of calling Init, so a test can choose heights and kinds
    // that Init would not give. The player's list takes ownership.
    void AddShot(int kind, float x1, float y1, float x2, float y2)
    {
        CShot* shot = new CShot;
        shot->m_x1 = x1;
        shot->m_y1 = y1;
        shot->m_x2 = x2;
        shot->m_y2 = y2;
        shot->m_kind = kind;
        m_player.GetShots().Append(shot);
    }

    // The player's own frame draws, on the sheet's batch.
    std::vector<SpriteCall> FrameDraws() const
    {
        std::vector<SpriteCall> frames;
        // Shot pieces share the log, and only the batch tells them from the player's frame.
        for (const SpriteCall& draw : Draws())
            if (draw.batch == m_player.m_sheet.m_sprite) frames.push_back(draw);
        return frames;
    }

    // Draws once and expects the three shot batches opened in turn, the given shot pieces, the
    // batches closed in the same order, and then one frame draw or none.
    void ExpectDraw(const std::vector<std::pair<const CSprite*, Piece>>& pieces, bool frameDrawn = true)
    {
        platform_testing::ClearSpriteCalls();
        m_player.Draw(Device(), BackBuffer(), 600);
        const std::vector<SpriteCall>& calls = Calls();
        // Three opening and three closing calls surround the pieces. The frame's own calls come
        // later, so the log may be longer, and checking its size first keeps the indexes below
        // valid.
        ASSERT_GE(calls.size(), pieces.size() + 6);
        ExpectBegin(calls[0], m_player.m_harpoonSprite);
        ExpectBegin(calls[1], m_player.m_spreadSprite);
        ExpectBegin(calls[2], m_player.m_stickySprite);
        for (size_t i = 0; i < pieces.size(); i++) {
            SCOPED_TRACE(::testing::Message() << "piece " << i);
            const SpriteCall& draw = calls[3 + i];
            ASSERT_EQ(draw.kind, SpriteCall::Draw);
            EXPECT_EQ(draw.batch, pieces[i].first->m_sprite);
            ExpectSource(draw, pieces[i].second.source);
            ExpectTranslation(draw, pieces[i].second.x, pieces[i].second.y);
            EXPECT_EQ(draw.result, S_OK);
        }
        // The closing calls follow directly after the pieces, so an unexpected extra piece would
        // appear here in their place.
        size_t end = 3 + pieces.size();
        ExpectEnd(calls[end], m_player.m_harpoonSprite);
        ExpectEnd(calls[end + 1], m_player.m_spreadSprite);
        ExpectEnd(calls[end + 2], m_player.m_stickySprite);
        EXPECT_EQ(FrameDraws().size(), frameDrawn ? 1u : 0u);
    }

    PlayerProbe m_player;
};

// The tip at the top, whole pieces down the screen, then a piece one pixel taller than what
// is left, standing on the shot's bottom edge.
TEST_F(PlayerTest, HarpoonChainsAreLaidFromTheTipDown)
{
    const RECT tip{16, 0, 32, 16};
    const RECT shaft{0, 0, 16, 16};
    struct Case {
        const char* name;
        int kind;
        float y1, y2;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"new harpoon", SHOT_HARPOON, 50, 82, {{tip, 100, 518}, {shaft, 100, 534}}},
        {"39.5 high", SHOT_HARPOON, 50, 89.5f, {{tip, 100, 510.5f}, {shaft, 100, 526.5f}, {{0, 0, 16, 8}, 100, 542}}},
        {"48 high", SHOT_HARPOON, 50, 98, {{tip, 100, 502}, {shaft, 100, 518}, {shaft, 100, 534}}},
        {"shorter than a piece", SHOT_HARPOON, 50, 60, {{{0, 0, 16, 11}, 100, 539}}},
        {"sticky", SHOT_STICKY, 50, 89.5f, {{tip, 100, 510.5f}, {shaft, 100, 526.5f}, {{0, 0, 16, 8}, 100, 542}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player, so the previous chain has to go first.
        m_player.ClearShots();
        AddShot(c.kind, 100, c.y1, 116, c.y2);
        const CSprite* sprite = c.kind == SHOT_STICKY ? &m_player.m_stickySprite : &m_player.m_harpoonSprite;
        std::vector<std::pair<const CSprite*, Piece>> expected;
        for (const Piece& piece : c.pieces) expected.push_back({sprite, piece});
        ExpectDraw(expected);
    }
}

// Each batch opens and closes once whatever the number of shots; a shot of an unknown kind
// is passed over.
TEST_F(PlayerTest, ShotsOfEveryKindShareOneBracketOfTheirBatches)
{
    AddShot(SHOT_SPREAD, 100, 292, 108, 300);
    AddShot(7, 200, 50, 216, 82);
    AddShot(SHOT_HARPOON, 300, 50, 316, 82);
    AddShot(SHOT_SPREAD, 400, 100, 408, 108);
    // Pieces follow the order of the shots and are not grouped by kind: spread, harpoon tip and
    // shaft, then spread again. A spread shot is a single piece at 600 - y2, here 300 and 492.
    ExpectDraw({{&m_player.m_spreadSprite, {RECT{0, 0, 0, 0}, 100, 300}},
                {&m_player.m_harpoonSprite, {RECT{16, 0, 32, 16}, 300, 518}},
                {&m_player.m_harpoonSprite, {RECT{0, 0, 16, 16}, 300, 534}},
                {&m_player.m_spreadSprite, {RECT{0, 0, 0, 0}, 400, 492}}});

    m_player.ClearShots();
    ExpectDraw({});
}

TEST_F(PlayerTest, TheFrameIsStretchedOntoThePlayerAndMirroredFacingLeft)
{
    struct Case {
        const Sheet& sheet;
        int state, facing;
        bool mirrored;
        RECT frame; // at an animation tick of 7
    };
    // Tick 7 at 2 ticks per frame is frame 3, which starts at 3 * 64 = 192 or 3 * 48 = 144;
    // MOVE_NONE shows frame 0 whatever the tick. Moving left or right decides the mirroring by
    // itself, while the other states follow the facing.
    const Case cases[] = {
        {kLich, MOVE_NONE, MOVE_LEFT, true, {0, 0, 64, 48}},
        {kLich, MOVE_NONE, MOVE_RIGHT, false, {0, 0, 64, 48}},
        {kLich, MOVE_LEFT, MOVE_RIGHT, true, {192, 0, 256, 48}},
        {kLich, MOVE_RIGHT, MOVE_LEFT, false, {192, 0, 256, 48}},
        {kLich, MOVE_DOWN, MOVE_LEFT, true, {192, 0, 256, 48}},
        {kLich, MOVE_UP, MOVE_RIGHT, false, {192, 0, 256, 48}},
        {kTinker, MOVE_NONE, MOVE_LEFT, true, {0, 0, 48, 48}},
        {kTinker, MOVE_RIGHT, MOVE_RIGHT, false, {144, 0, 192, 48}},
        {kTinker, MOVE_UP, MOVE_LEFT, true, {144, 0, 192, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sheet.file << " state " << c.state << " facing " << c.facing);
        ASSERT_EQ(LoadSheet(c.sheet), S_OK);
        m_player.SetState(c.state);
        m_player.m_facing = c.facing;
        // Has to follow LoadSheet, which sets the tick back to 0.
        m_player.m_animTick = 7;
        platform_testing::ClearSpriteCalls();
        EXPECT_EQ(m_player.Draw(Device(), BackBuffer(), 600), S_OK);

        std::vector<SpriteCall> frames = FrameDraws();
        ASSERT_EQ(frames.size(), 1u);
        float sx = 64.0f / c.sheet.width;
        float sy = 64.0f / c.sheet.height;
        ExpectScaling(frames[0], c.mirrored ? -sx : sx, sy);
        // A negative scale draws to the left of the translation, so a mirrored frame starts at the
        // player's right edge, 450 + 64 = 514. The top is at 600 - (320 + 64) = 216.
        ExpectTranslation(frames[0], c.mirrored ? 514 : 450, 216);
        ExpectSource(frames[0], c.frame);
    }
}

TEST_F(PlayerTest, AnUnknownStateDrawsTheShotsButNoFrame)
{
    AddShot(SHOT_SPREAD, 100, 292, 108, 300);
    // 5 is not a movement code that Draw has a frame for.
    m_player.SetState(5);
    ExpectDraw({{&m_player.m_spreadSprite, {RECT{0, 0, 0, 0}, 100, 300}}}, false);
}

// A frame the size of the player, facing left, keeps the same mirroring frame after frame.
TEST_F(PlayerTest, MirroringDoesNotAlternateBetweenFrames)
{
    // With frame and player both 64 by 64 the scale is just -1 or 1, so a Draw that flipped the
    // sign left by the previous call would alternate visibly.
    ASSERT_EQ(LoadSheet({"square.bmp", 2, 64, 64, 2, 1}), S_OK);
    m_player.SetState(MOVE_LEFT);
    for (int i = 0; i < 3; i++) {
        m_player.Draw(Device(), BackBuffer(), 600);
        m_player.AdvanceAnimation();
    }
    std::vector<SpriteCall> frames = FrameDraws();
    ASSERT_EQ(frames.size(), 3u);
    for (const SpriteCall& frame : frames) ExpectScaling(frame, -1, 1);
    // One tick per frame, so the second draw shows frame 1.
    ExpectSource(frames[1], RECT{64, 0, 128, 64});
}

TEST_F(PlayerTest, TheAnimationTickWrapsAtTheEndOfTheCycle)
{
    struct Case {
        const Sheet& sheet;
        int lastTick;
        RECT lastFrame;
    };
    // 10 frames of 2 ticks end at tick 19, frame 9, which is row 2, column 1 at 4 per row. 28
    // frames end at tick 55, frame 27, which is row 5, column 2 at 5 per row.
    const Case cases[] = {{kTinker, 19, {48, 96, 96, 144}}, {kLich, 55, {128, 240, 192, 288}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet.file);
        // A leftover tick shows that loading resets it; the loop below counts from 0.
        m_player.m_animTick = 5;
        ASSERT_EQ(LoadSheet(c.sheet), S_OK);
        EXPECT_EQ(m_player.m_animTick, 0);
        for (int i = 0; i < c.lastTick; i++) m_player.AdvanceAnimation();
        EXPECT_EQ(m_player.m_animTick, c.lastTick);

        m_player.SetState(MOVE_RIGHT);
        platform_testing::ClearSpriteCalls();
        m_player.Draw(Device(), BackBuffer(), 600);
        ASSERT_EQ(FrameDraws().size(), 1u);
        ExpectSource(FrameDraws()[0], c.lastFrame);

        m_player.AdvanceAnimation();
        EXPECT_EQ(m_player.m_animTick, 0);
    }
}

TEST_F(PlayerTest, ASheetWithoutTicksPerFrameShowsFrameZero)
{
    // Zero ticks per frame or zero frames make a cycle of length 0, which can be neither divided
    // by nor wrapped at, so the tick stays at 0 and even a moving player shows frame 0.
    for (const Sheet& sheet : {Sheet{"still.bmp", 4, 48, 48, 10, 0}, Sheet{"empty.bmp", 4, 48, 48, 0, 2}}) {
        SCOPED_TRACE(sheet.file);
        ASSERT_EQ(LoadSheet(sheet), S_OK);
        m_player.AdvanceAnimation();
        m_player.AdvanceAnimation();
        EXPECT_EQ(m_player.m_animTick, 0);
        m_player.SetState(MOVE_LEFT);
        platform_testing::ClearSpriteCalls();
        EXPECT_EQ(m_player.Draw(Device(), BackBuffer(), 600), S_OK);
        ASSERT_EQ(FrameDraws().size(), 1u);
        ExpectSource(FrameDraws()[0], RECT{0, 0, 48, 48});
    }
}

// The sheet is loaded unscaled with its corner below the player's feet; Draw places it anew.
TEST_F(PlayerTest, LoadingTheSheetRestartsTheAnimation)
{
    m_player.m_animTick = 9;
    EXPECT_EQ(LoadSheet(kTinker), S_OK);
    EXPECT_EQ(m_player.m_animTick, 0);
    EXPECT_EQ(m_player.m_sheet.GetScaling().x, 1.0f);
    EXPECT_EQ(m_player.m_sheet.GetScaling().y, 1.0f);
    EXPECT_EQ(m_player.m_sheet.GetTranslation().x, 450.0f);
    // 256 is the player's y minus its height, 320 - 64, still in world coordinates; the flip to
    // screen lines happens in Draw.
    EXPECT_EQ(m_player.m_sheet.GetTranslation().y, 256.0f);

    m_player.m_animTick = 9;
    EXPECT_EQ(m_player.LoadAnimation(Device(), m_folder.PathOf("missing.bmp").c_str(), Whole(), 0.0f,
                                     D3DXVECTOR2(16, 16), 0xFF40FF40, kWhite, 4, 48, 48, 10, 2),
              E_FAIL);
    // A failed load resets the tick as well.
    EXPECT_EQ(m_player.m_animTick, 0);
}

TEST_F(PlayerTest, WithoutABackBufferTheBatchesStillOpenAndCloseAndDrawFails)
{
    AddShot(SHOT_HARPOON, 300, 50, 316, 82);
    EXPECT_EQ(m_player.Draw(Device(), NoBackBuffer(), 600), E_FAIL);
    EXPECT_TRUE(Draws().empty());
    // Three openings and three closings: a batch left open here would upset the next Draw.
    EXPECT_EQ(Calls().size(), 6u);
    EXPECT_EQ(platform_testing::CapturedDebugOutput(), "");
}

// Frame 0 is red on its left half and green on its right; facing left the red half shows on
// the right of the player's box, which reaches from screen x 450 to 514 and y 216 to 280.
TEST_F(PlayerTest, AMirroredFrameShowsOnScreenFlippedInsideThePlayersBox)
{
    // The rest of the sheet is blue, so a source rectangle reaching into a neighbouring frame
    // would show. The green of frame 0 differs from the 0xFF40FF40 that LoadSheet passes as the
    // colour key, so it stays opaque.
    Image image(64 * 5, 48 * 6, 0x0000FF);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++) image.Set(x, y, x < 32 ? 0xFF0000 : 0x00FF00);
    ASSERT_EQ(LoadSheet(kLich, &image), S_OK);
    m_player.SetState(MOVE_NONE);

    m_player.m_facing = MOVE_LEFT;
    m_player.Draw(Device(), BackBuffer(), 600);
    EXPECT_EQ(PixelAt(455, 220), 0x00FF00u);
    EXPECT_EQ(PixelAt(509, 276), 0xFF0000u);
    // The next three points lie just left of, right of and below the box and must keep the
    // background, which catches a mirrored frame placed one width off.
    EXPECT_EQ(PixelAt(449, 250), 0x000000u);
    EXPECT_EQ(PixelAt(514, 250), 0x000000u);
    EXPECT_EQ(PixelAt(480, 281), 0x000000u);

    m_player.m_facing = MOVE_RIGHT;
    // Drawn over the first picture without clearing, which works because the opaque frame covers
    // the same box completely.
    m_player.Draw(Device(), BackBuffer(), 600);
    EXPECT_EQ(PixelAt(455, 220), 0xFF0000u);
    EXPECT_EQ(PixelAt(509, 276), 0x00FF00u);
}

}  // namespace
}  // namespace world_draw_test
