/*
 * Checks a sprite from loading through batching, drawing and changing its colour key, to sharing a
 * texture with another sprite. SpriteTest adds a short form of Load and a picture holding both key
 * colours to the device fixture, and SpriteProbe exposes the members that the tests inspect.
 * Results are judged by pixels of the open frame, by recorded sprite calls, by reference counts
 * and by the exact debug output. A sprite may be loaded before a frame is open, but drawing needs
 * OpenFrame first, and pixels are read before EndFrame.
 */
#include <string>

#include "present/sprite.h"
#include "tests/present/present_fixture.h"

namespace present_test {
namespace {

using platform_testing::Call;
using platform_testing::CallCount;
using platform_testing::CapturedDebugOutput;
using platform_testing::SpriteCalls;

constexpr D3DCOLOR kMagenta = 0xFFFF00FF;
constexpr D3DCOLOR kCyan = 0xFF00FFFF;

// Opens the sprite's protected parts to the tests.
struct SpriteProbe : CSprite {
    using CSprite::m_fileName;
    using CSprite::m_ownsTexture;
    using CSprite::m_texture;
};

class SpriteTest : public DeviceTest {
protected:
    // No rotation, unit scale and a white tint leave texels unchanged, so a test can compare
    // back-buffer pixels directly with the image. The default rectangle of zeros selects the whole
    // texture.
    HRESULT LoadAt(CSprite& sprite, const std::string& file, D3DXVECTOR2 translation, D3DCOLOR key = kMagenta,
                   RECT rect = RECT{0, 0, 0, 0})
    {
        return sprite.Load(Device(), file.c_str(), rect, 0.0f, D3DXVECTOR2(0, 0), D3DXVECTOR2(1, 1), translation,
                           key, 0xFFFFFFFF);
    }

    // Red, magenta, green on top; blue, cyan, white below.
    std::string WriteTwoKeyImage()
    {
        Image image(3, 2, 0);
        // Rows run from the top, three pixels each, so the list must hold exactly 3 x 2 entries.
        // Magenta is texel (1, 0) and cyan is texel (1, 1).
        image.pixels = {0xFF0000, 0xFF00FF, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFFFFFF};
        return m_folder.WriteBmp("keys.bmp", image);
    }
};

TEST_F(SpriteTest, MissingFileWritesThreeLinesAndHoldsNothing)
{
    std::string good = m_folder.WriteBmp("good.bmp", Image(4, 4, 0xFF0000));
    SpriteProbe sprite;
    // The first load succeeds so that the failing one has a texture, a batch and a file name to
    // act on.
    ASSERT_EQ(LoadAt(sprite, good, D3DXVECTOR2(0, 0)), S_OK);
    // The output is compared whole below, so anything written by the first load must be gone.
    platform_testing::ClearDebugOutput();

    std::string missing = m_folder.PathOf("missing.bmp");
    HRESULT hr = sprite.Load(Device(), missing.c_str(), RECT{1, 2, 3, 4}, 0.5f, D3DXVECTOR2(7, 8),
                             D3DXVECTOR2(2, 3), D3DXVECTOR2(5, 6), kCyan, 0x80FFFFFF);

    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(CapturedDebugOutput(),
              "Could not create a texture surface from the following file:\n" + missing + "\n");
    // A failed load also gives up the earlier texture and batch; the old picture does not stay
    // drawable.
    EXPECT_EQ(sprite.m_texture, nullptr);
    EXPECT_EQ(sprite.m_sprite, nullptr);
    // The placement is stored all the same; the kept name is the last one that loaded.
    EXPECT_EQ(sprite.GetTranslation().x, 5.0f);
    EXPECT_EQ(sprite.GetTranslation().y, 6.0f);
    EXPECT_EQ(sprite.GetScaling().y, 3.0f);
    EXPECT_EQ(sprite.GetRotation(), 0.5f);
    EXPECT_EQ(sprite.GetColorKey(), kCyan);
    EXPECT_EQ(sprite.GetColor(), 0x80FFFFFFu);
    EXPECT_EQ(sprite.GetSourceRect().bottom, 4);
    EXPECT_STREQ(sprite.m_fileName, good.c_str());
}

// A null device is refused before anything is touched, unlike a missing file, which stores the new
// placement and drops the old texture.
TEST_F(SpriteTest, LoadWithNullDeviceChangesNothing)
{
    std::string file = m_folder.WriteBmp("a.bmp", Image(4, 4, 0xFF0000));
    SpriteProbe sprite;
    ASSERT_EQ(LoadAt(sprite, file, D3DXVECTOR2(1, 2)), S_OK);
    IDirect3DTexture9* texture = sprite.m_texture;
    ID3DXSprite* batch = sprite.m_sprite;
    // Taken as a baseline, so that the later comparison counts only creations made by the refused
    // calls.
    int loads = CallCount(Call::CreateTexture);

    // Load takes the address of the device pointer, so the missing device is a valid address that
    // holds null.
    IDirect3DDevice9* noDevice = nullptr;
    EXPECT_EQ(sprite.Load(&noDevice, file.c_str(), RECT{0, 0, 1, 1}, 1.0f, D3DXVECTOR2(3, 3), D3DXVECTOR2(4, 4),
                          D3DXVECTOR2(9, 9), kCyan, 0),
              E_FAIL);
    EXPECT_EQ(sprite.LoadTexture(&noDevice, file.c_str()), E_FAIL);

    EXPECT_EQ(sprite.m_texture, texture);
    EXPECT_EQ(sprite.m_sprite, batch);
    EXPECT_EQ(sprite.GetTranslation().x, 1.0f);
    EXPECT_EQ(sprite.GetTranslation().y, 2.0f);
    EXPECT_EQ(sprite.GetColorKey(), kMagenta);
    EXPECT_EQ(CallCount(Call::CreateTexture), loads);
    EXPECT_EQ(CapturedDebugOutput(), "");
}

// The 3 x 2 image drawn at (10, 20) covers x 10 to 12 and y 20 to 21. Texel (1, 0) is the magenta
// key and lands on (11, 20); cyan, at (11, 21), is not the key here and must show.
TEST_F(SpriteTest, DrawsImageAtTranslationWithKeyedTexelsTransparent)
{
    SpriteProbe sprite;
    ASSERT_EQ(LoadAt(sprite, WriteTwoKeyImage(), D3DXVECTOR2(10, 20)), S_OK);
    OpenFrame();

    EXPECT_EQ(sprite.BeginBatch(), S_OK);
    EXPECT_EQ(sprite.Draw(Device(), BackBuffer()), S_OK);
    EXPECT_EQ(sprite.EndBatch(), S_OK);

    EXPECT_EQ(PixelAt(10, 20), 0xFF0000u);
    EXPECT_EQ(PixelAt(11, 20), 0x000000u);  // keyed: the cleared picture shows through
    EXPECT_EQ(PixelAt(12, 20), 0x00FF00u);
    EXPECT_EQ(PixelAt(10, 21), 0x0000FFu);
    EXPECT_EQ(PixelAt(11, 21), 0x00FFFFu);
    EXPECT_EQ(PixelAt(12, 21), 0xFFFFFFu);
    // One pixel to the left and one to the right of the image prove that nothing spills over its
    // edges.
    EXPECT_EQ(PixelAt(9, 20), 0x000000u);
    EXPECT_EQ(PixelAt(13, 21), 0x000000u);
    m_graphics->EndFrame();
}

TEST_F(SpriteTest, PassesPlacementToBatchAndZeroRectangleMeansWholeTexture)
{
    std::string file = m_folder.WriteBmp("a.bmp", Image(4, 4, 0xFF0000));
    CSprite sprite;
    // The two halves of each pair differ, so an exchanged x and y would be noticed.
    ASSERT_EQ(sprite.Load(Device(), file.c_str(), RECT{0, 0, 0, 0}, 0.25f, D3DXVECTOR2(2, 3), D3DXVECTOR2(-1, 2),
                          D3DXVECTOR2(40, 50), kMagenta, 0x80FF8040),
              S_OK);
    // Neither BeginBatch nor EndBatch is called in this test, so the record must hold the two
    // draws and nothing else.
    platform_testing::RecordSpriteCalls();
    OpenFrame();

    ASSERT_EQ(sprite.Draw(Device(), BackBuffer()), S_OK);
    // This rectangle has no area but one side is not zero. It must be passed on as it stands,
    // which shows that only four zeros mean the whole texture.
    sprite.SetSourceRect(RECT{0, 0, 0, 1});
    ASSERT_EQ(sprite.Draw(Device(), BackBuffer()), S_OK);
    m_graphics->EndFrame();

    ASSERT_EQ(SpriteCalls().size(), 2u);
    const platform_testing::SpriteCall& whole = SpriteCalls()[0];
    EXPECT_EQ(whole.kind, platform_testing::SpriteCall::Draw);
    EXPECT_EQ(whole.batch, sprite.m_sprite);
    EXPECT_FALSE(whole.hasSourceRect);
    EXPECT_EQ(whole.rotation, 0.25f);
    EXPECT_EQ(whole.rotationCentre.x, 2.0f);
    EXPECT_EQ(whole.rotationCentre.y, 3.0f);
    EXPECT_EQ(whole.scaling.x, -1.0f);
    EXPECT_EQ(whole.scaling.y, 2.0f);
    EXPECT_EQ(whole.translation.x, 40.0f);
    EXPECT_EQ(whole.translation.y, 50.0f);
    EXPECT_EQ(whole.color, 0x80FF8040u);

    const platform_testing::SpriteCall& thin = SpriteCalls()[1];
    ASSERT_TRUE(thin.hasSourceRect);
    EXPECT_EQ(thin.sourceRect.left, 0);
    EXPECT_EQ(thin.sourceRect.top, 0);
    EXPECT_EQ(thin.sourceRect.right, 0);
    EXPECT_EQ(thin.sourceRect.bottom, 1);
}

TEST_F(SpriteTest, DrawOutsideFrameDoesNothing)
{
    std::string file = m_folder.WriteBmp("a.bmp", Image(4, 4, 0xFF0000));
    CSprite sprite;
    ASSERT_EQ(LoadAt(sprite, file, D3DXVECTOR2(0, 0)), S_OK);
    platform_testing::RecordSpriteCalls();

    // This is the precondition of the test: no frame was opened, so there is no back buffer to
    // draw to.
    ASSERT_EQ(m_graphics->m_backBuffer, nullptr);
    EXPECT_EQ(sprite.Draw(Device(), BackBuffer()), E_FAIL);
    IDirect3DDevice9* noDevice = nullptr;
    // Here the device and the back buffer are both null; the refusal must be just as silent.
    EXPECT_EQ(sprite.Draw(&noDevice, BackBuffer()), E_FAIL);

    EXPECT_TRUE(SpriteCalls().empty());
    EXPECT_EQ(CapturedDebugOutput(), "");
}

// A sprite can lack a batch because it was never loaded or because its load failed, and both must
// behave alike.
TEST_F(SpriteTest, SpriteWithoutBatchOpensClosesAndDrawsNothing)
{
    CSprite neverLoaded;
    CSprite failed;
    EXPECT_EQ(LoadAt(failed, m_folder.PathOf("missing.bmp"), D3DXVECTOR2(0, 0)), E_FAIL);
    platform_testing::ClearDebugOutput();
    platform_testing::RecordSpriteCalls();
    // With a frame open, the device and the back buffer are present, so the missing batch is the
    // only thing left to make Draw fail.
    OpenFrame();

    for (CSprite* sprite : {&neverLoaded, &failed}) {
        EXPECT_EQ(sprite->BeginBatch(), E_FAIL);
        EXPECT_EQ(sprite->Draw(Device(), BackBuffer()), E_FAIL);
        EXPECT_EQ(sprite->EndBatch(), E_FAIL);
    }
    m_graphics->EndFrame();

    EXPECT_TRUE(SpriteCalls().empty());
    EXPECT_EQ(CapturedDebugOutput(), "");
}

TEST_F(SpriteTest, BatchRefusingDrawWritesLine)
{
    std::string file = m_folder.WriteBmp("a.bmp", Image(4, 4, 0xFF0000));
    CSprite sprite;
    // The left side of -1 lies outside the 4 x 4 texture. Load accepts the rectangle unchecked,
    // and the refusal comes only when the batch draws.
    ASSERT_EQ(LoadAt(sprite, file, D3DXVECTOR2(0, 0), kMagenta, RECT{-1, 0, 2, 2}), S_OK);
    OpenFrame();

    EXPECT_EQ(sprite.Draw(Device(), BackBuffer()), E_FAIL);
    EXPECT_EQ(CapturedDebugOutput(), "Could not draw the sprite\n");
    m_graphics->EndFrame();
}

TEST_F(SpriteTest, BatchNotMadeKeepsTexture)
{
    std::string file = m_folder.WriteBmp("a.bmp", Image(4, 4, 0xFF0000));
    SpriteProbe sprite;
    // The texture is made before the batch, so a failure at this second step leaves the texture
    // and its file name in place. The caller sees E_FAIL, not the forced code.
    platform_testing::ForceResult(Call::CreateSprite, E_OUTOFMEMORY, 1);

    EXPECT_EQ(LoadAt(sprite, file, D3DXVECTOR2(0, 0)), E_FAIL);
    EXPECT_EQ(CapturedDebugOutput(), "Could not create the sprite\n");
    EXPECT_NE(sprite.m_texture, nullptr);
    EXPECT_EQ(sprite.m_sprite, nullptr);
    EXPECT_STREQ(sprite.m_fileName, file.c_str());
}

TEST_F(SpriteTest, ColourKeyWithoutTextureIsOnlyStored)
{
    CSprite sprite;
    EXPECT_EQ(sprite.SetColorKey(Device(), kCyan), S_OK);
    EXPECT_EQ(sprite.GetColorKey(), kCyan);
    // With no texture held there is nothing to reload, so the key waits for a later load.
    EXPECT_EQ(CallCount(Call::CreateTexture), 0);
}

TEST_F(SpriteTest, ColourKeyReloadsOwnedTextureFromKeptName)
{
    std::string file = WriteTwoKeyImage();
    SpriteProbe sprite;
    ASSERT_EQ(LoadAt(sprite, file, D3DXVECTOR2(10, 20)), S_OK);

    EXPECT_EQ(sprite.SetColorKey(Device(), kCyan), S_OK);
    // One creation comes from the load and one from the reload: the key takes effect while the
    // texture is made, so a new key needs a new texture.
    EXPECT_EQ(CallCount(Call::CreateTexture), 2);
    // The reload reads from the sprite's own kept name, so that name must survive the release of
    // the old texture.
    EXPECT_STREQ(sprite.m_fileName, file.c_str());
    ASSERT_NE(sprite.m_sprite, nullptr);

    OpenFrame();
    ASSERT_EQ(sprite.Draw(Device(), BackBuffer()), S_OK);
    EXPECT_EQ(PixelAt(11, 20), 0xFF00FFu);  // magenta is an ordinary colour now
    EXPECT_EQ(PixelAt(11, 21), 0x000000u);  // and cyan is transparent
    m_graphics->EndFrame();
}

TEST_F(SpriteTest, SharedTextureHoldsItsOwnReference)
{
    std::string file = m_folder.WriteBmp("a.bmp", Image(4, 4, 0xFF0000));
    SpriteProbe owner;
    ASSERT_EQ(LoadAt(owner, file, D3DXVECTOR2(0, 0)), S_OK);
    // The owner alone accounts for one reference, which is the base for the counts below.
    ASSERT_EQ(ReferenceCount(owner.m_texture), 1u);
    {
        // The inner scope destroys the sharer before the final count, so its destructor is tested
        // too.
        SpriteProbe sharer;
        EXPECT_EQ(sharer.LoadShared(Device(), &owner.m_texture, RECT{0, 0, 2, 2}, 0.0f, D3DXVECTOR2(0, 0),
                                    D3DXVECTOR2(1, 1), D3DXVECTOR2(3, 4), kMagenta, 0xFFFFFFFF),
                  S_OK);
        EXPECT_EQ(sharer.m_texture, owner.m_texture);
        EXPECT_EQ(sharer.m_ownsTexture, 0);
        // A sharer has no file name and so nothing to reload from, which is why the key change
        // below is refused.
        EXPECT_EQ(sharer.m_fileName, nullptr);
        EXPECT_NE(sharer.m_sprite, nullptr);
        // Only the texture is shared; each sprite has a batch of its own.
        EXPECT_NE(sharer.m_sprite, owner.m_sprite);
        EXPECT_EQ(ReferenceCount(owner.m_texture), 2u);

        EXPECT_EQ(sharer.SetColorKey(Device(), kCyan), E_FAIL);
        EXPECT_EQ(CapturedDebugOutput(), "Cannot set a colour key on a texture this class does not own\n");
        // The refused key is not stored, so the getter still matches the texture.
        EXPECT_EQ(sharer.GetColorKey(), kMagenta);

        // Attaching the texture already held keeps exactly one reference of its own.
        EXPECT_EQ(sharer.AttachTexture(Device(), &owner.m_texture), S_OK);
        EXPECT_EQ(ReferenceCount(owner.m_texture), 2u);
    }
    // The sharer gave back its own reference and left the owner's alone.
    EXPECT_EQ(ReferenceCount(owner.m_texture), 1u);
}

// The address passed is valid but the texture pointer in it is null. Both ways of sharing refuse
// it before storing a placement or making a batch, so the sprite stays as constructed, with its
// ownership flag at 1.
TEST_F(SpriteTest, SharingNothingIsRefused)
{
    SpriteProbe sprite;
    IDirect3DTexture9* none = nullptr;
    EXPECT_EQ(sprite.LoadShared(Device(), &none, RECT{0, 0, 0, 0}, 0.0f, D3DXVECTOR2(0, 0), D3DXVECTOR2(1, 1),
                                D3DXVECTOR2(3, 4), kMagenta, 0xFFFFFFFF),
              E_FAIL);
    EXPECT_EQ(sprite.AttachTexture(Device(), &none), E_FAIL);
    EXPECT_EQ(sprite.GetTranslation().x, 0.0f);
    EXPECT_EQ(sprite.m_ownsTexture, 1);
    EXPECT_EQ(sprite.m_sprite, nullptr);
    EXPECT_EQ(CallCount(Call::CreateSprite), 0);
}

}  // namespace
}  // namespace present_test
