/*
 * Checks which sprite, source rectangle and screen position CItemSet uses for ladders, pick-ups
 * and icons. SetUp puts a plain image in the sprite slots, in the order ladder, spread, sticky,
 * splitter, life, and clears the recorded calls. A test then fills the list or asks for icons, and
 * ExpectPieces compares the recorded draws one by one. An item's y is its foot in world units, so
 * its top on screen is 600 - y - height.
 */
#include "tests/world/draw_fixture.h"
#include "world/item_set.h"

namespace world_draw_test {
namespace {

using platform_testing::SpriteCall;

// One expected draw: the part of the image used and the screen position of its top left corner.
struct Piece {
    RECT source;
    float x, y;
};

class ItemSetTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        LoadPlain(m_set.m_sprites[0], Plain("ladder.bmp", 64, 64));
        LoadPlain(m_set.m_sprites[1], Plain("spread.bmp", 32, 32));
        LoadPlain(m_set.m_sprites[2], Plain("sticky.bmp", 32, 32));
        LoadPlain(m_set.m_sprites[3], Plain("splitter.bmp", 64, 64));
        LoadPlain(m_set.m_sprites[4], Plain("life.bmp", 32, 32));
        platform_testing::ClearSpriteCalls();
    }

    void Add(float x, float y, int width, int height, int kind)
    {
        CItem* item = new CItem;
        item->Set(x, y, width, height, kind);
        m_set.m_list.Append(item);
    }

    void ExpectPieces(const std::vector<SpriteCall>& draws, const CSprite& sprite, const std::vector<Piece>& pieces)
    {
        // The size check is fatal because the loop indexes draws by the pieces expected; it leaves
        // this helper, not the calling test.
        ASSERT_EQ(draws.size(), pieces.size());
        for (size_t i = 0; i < pieces.size(); i++) {
            SCOPED_TRACE(::testing::Message() << "piece " << i);
            EXPECT_EQ(draws[i].batch, sprite.m_sprite);
            ExpectSource(draws[i], pieces[i].source);
            ExpectTranslation(draws[i], pieces[i].x, pieces[i].y);
            EXPECT_EQ(draws[i].result, S_OK);
        }
    }

    CItemSet m_set;
};

// Pieces are laid from the foot upward; the rest at the top is cut from the image's top rows,
// and a second ladder starts again from the whole image.
TEST_F(ItemSetTest, LaddersAreLaidInWholePiecesAndARemainder)
{
    struct Case {
        const char* name;
        float x, y;
        int width, height;
        std::vector<Piece> pieces;
    };
    // In the first row the foot is at 600 - 50 = 550 on screen, so whole pieces start at 550 - 64
    // = 486 and at 422. Of the height, 150 - 128 = 22 is left, drawn at 422 - 22 = 400 from the
    // image's top 22 rows. A height of exactly 64 yields no empty extra piece, and a width of 70
    // doesn't widen the 64-pixel source.
    const Case cases[] = {
        {"stage 5 lower", 50, 50, 64, 150, {{Whole(), 50, 486}, {Whole(), 50, 422}, {{0, 0, 64, 22}, 50, 400}}},
        {"stage 5 upper",
         700,
         200,
         64,
         200,
         {{Whole(), 700, 336}, {Whole(), 700, 272}, {Whole(), 700, 208}, {{0, 0, 64, 8}, 700, 200}}},
        {"stage 7",
         365,
         50,
         70,
         420,
         {{Whole(), 365, 486},
          {Whole(), 365, 422},
          {Whole(), 365, 358},
          {Whole(), 365, 294},
          {Whole(), 365, 230},
          {Whole(), 365, 166},
          {{0, 0, 64, 36}, 365, 130}}},
        {"exactly 64", 100, 50, 64, 64, {{Whole(), 100, 486}}},
        {"shorter than a piece", 100, 50, 64, 40, {{{0, 0, 64, 40}, 100, 510}}},
    };

    // Collects the rows' pieces for the last check, where one render draws the ladders in list
    // order.
    std::vector<Piece> all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_set.m_list.Reset();
        Add(c.x, c.y, c.width, c.height, ITEM_LADDER);
        platform_testing::ClearSpriteCalls();
        EXPECT_EQ(m_set.Render(Device(), BackBuffer(), 600), S_OK);
        ExpectPieces(Draws(), m_set.m_sprites[0], c.pieces);
        all.insert(all.end(), c.pieces.begin(), c.pieces.end());
    }

    SCOPED_TRACE("all ladders in one list");
    m_set.m_list.Reset();
    for (const Case& c : cases) Add(c.x, c.y, c.width, c.height, ITEM_LADDER);
    platform_testing::ClearSpriteCalls();
    m_set.Render(Device(), BackBuffer(), 600);
    ExpectPieces(Draws(), m_set.m_sprites[0], all);
}

// Four batches open and close around the walk, in sprite order; the lives icon's stays shut.
TEST_F(ItemSetTest, PickUpsShowTheirImageAtTheItemsTopLeftCorner)
{
    Add(300, 51.5f, 32, 32, ITEM_AMMO_SPREAD);
    Add(385, 470, 64, 64, ITEM_SPLITTER);
    Add(200, 100, 32, 32, ITEM_LIFE);
    Add(250, 100, 32, 32, ITEM_AMMO_STICKY);
    Add(250, 100, 32, 32, 6);
    EXPECT_EQ(m_set.Render(Device(), BackBuffer(), 600), S_OK);

    const std::vector<SpriteCall>& calls = Calls();
    // Four begins, three draws and four ends. The life and the item of kind 6 leave no draw and no
    // error.
    ASSERT_EQ(calls.size(), 11u);
    for (int s = 0; s < 4; s++) {
        ExpectBegin(calls[s], m_set.m_sprites[s]);
        ExpectEnd(calls[7 + s], m_set.m_sprites[s]);
    }
    std::vector<SpriteCall> draws(calls.begin() + 4, calls.begin() + 7);
    ExpectPieces({draws[0]}, m_set.m_sprites[1], {{Whole(), 300, 516.5f}});
    ExpectPieces({draws[1]}, m_set.m_sprites[3], {{Whole(), 385, 66}});
    ExpectPieces({draws[2]}, m_set.m_sprites[2], {{Whole(), 250, 468}});
}

TEST_F(ItemSetTest, AnEmptyListOpensAndClosesTheFourFieldBatches)
{
    EXPECT_EQ(m_set.Render(Device(), BackBuffer(), 600), S_OK);
    const std::vector<SpriteCall>& calls = Calls();
    ASSERT_EQ(calls.size(), 8u);
    for (int s = 0; s < 4; s++) {
        ExpectBegin(calls[s], m_set.m_sprites[s]);
        ExpectEnd(calls[4 + s], m_set.m_sprites[s]);
    }
}

TEST_F(ItemSetTest, IconsArePickUpImagesAtAWorldCorner)
{
    EXPECT_EQ(m_set.RenderIcon(ITEM_LIFE, 10, 40, Device(), BackBuffer(), 600), S_OK);
    EXPECT_EQ(m_set.RenderIcon(ITEM_AMMO_STICKY, 550, 40, Device(), BackBuffer(), 600), S_OK);
    // A ladder and the kinds 6 and 0 have no icon; the call succeeds and draws nothing.
    EXPECT_EQ(m_set.RenderIcon(ITEM_LADDER, 10, 40, Device(), BackBuffer(), 600), S_OK);
    EXPECT_EQ(m_set.RenderIcon(6, 10, 40, Device(), BackBuffer(), 600), S_OK);
    EXPECT_EQ(m_set.RenderIcon(0, 10, 40, Device(), BackBuffer(), 600), S_OK);

    std::vector<SpriteCall> draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    // For an icon y is the top edge, with no height taken off: 600 - 40 = 560.
    ExpectPieces({draws[0]}, m_set.m_sprites[4], {{Whole(), 10, 560}});
    ExpectPieces({draws[1]}, m_set.m_sprites[2], {{Whole(), 550, 560}});
}

TEST_F(ItemSetTest, WithoutABackBufferNothingIsDrawnAndRenderStillSucceeds)
{
    Add(50, 50, 64, 150, ITEM_LADDER);
    Add(300, 60, 32, 32, ITEM_AMMO_SPREAD);
    EXPECT_EQ(m_set.Render(Device(), NoBackBuffer(), 600), S_OK);
    EXPECT_EQ(m_set.RenderIcon(ITEM_LIFE, 10, 40, Device(), NoBackBuffer(), 600), S_OK);
    EXPECT_TRUE(Draws().empty());
    // Render's four begins and four ends make up the eight, so RenderIcon adds no call without a
    // back buffer.
    EXPECT_EQ(Calls().size(), 8u); // the batches still open and close
    EXPECT_EQ(platform_testing::CapturedDebugOutput(), "");
}

}  // namespace
}  // namespace world_draw_test
