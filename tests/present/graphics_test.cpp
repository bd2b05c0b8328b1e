/*
 * Checks how a Direct3D 9 device is created and how frames are opened and closed on it, including
 * lost devices and failed calls. The first fixture calls Init itself and inspects the presentation
 * parameters and fallbacks that result; the second starts from a ready device and runs pairs of
 * BeginFrame and EndFrame. Failures are injected with ForceResult, and call counts show which
 * steps were reached or skipped. The state followed most closely is the back buffer pointer: a
 * frame takes one reference on it, and EndFrame gives it back once the scene has ended.
 */
#include "present/graphics.h"
#include "present/sprite.h"
#include "tests/present/present_fixture.h"

namespace present_test {
namespace {

using platform_testing::Call;
using platform_testing::CallCount;
using platform_testing::ForceResult;

// Empties the thread's message queue up to the first WM_QUIT and drops what it removes without
// dispatching it. The quit message is removed as well, so a later call answers for a new one.
bool QuitPosted()
{
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT) return true;
    return false;
}

// References on the back buffer besides any the device keeps for itself: measured by
// fetching it by hand outside a frame.
ULONG ReferencesWithOneHolder(IDirect3DDevice9* device)
{
    IDirect3DSurface9* surface = nullptr;
    if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface))) return 0;
    // Counted before the Release, so the number includes the reference just fetched. A result of 0
    // means the fetch failed.
    ULONG count = ReferenceCount(surface);
    surface->Release();
    return count;
}

class GraphicsInitTest : public PresentTest {
protected:
    void SetUp() override
    {
        PresentTest::SetUp();
        ASSERT_NE(m_window, nullptr);
        UseGameSettings(m_graphics);
    }

    // Declared first, so the window outlives the device.
    TestWindow m_windowHolder;
    // Initialised from the holder above, so that order of declaration is needed at construction as
    // well as at destruction.
    HWND m_window = m_windowHolder.Handle();
    CGraphics m_graphics;
};

TEST_F(GraphicsInitTest, GameSettingsGiveFullScreenImmediateDevice)
{
    ASSERT_EQ(m_graphics.Init(m_window), S_OK);
    ASSERT_NE(m_graphics.m_device, nullptr);
    // Init leaves no frame open, and the back buffer is held only from BeginFrame on.
    EXPECT_EQ(m_graphics.m_backBuffer, nullptr);
    EXPECT_EQ(platform_testing::LastCreateDeviceFlags(), DWORD(D3DCREATE_HARDWARE_VERTEXPROCESSING));
    EXPECT_EQ(CallCount(Call::CreateDevice), 1);
    // With multisampling switched off the adapter is not even asked about it.
    EXPECT_EQ(CallCount(Call::CheckDeviceMultiSampleType), 0);

    D3DPRESENT_PARAMETERS params = platform_testing::LastPresentParameters();
    EXPECT_EQ(params.BackBufferWidth, 800u);
    EXPECT_EQ(params.BackBufferHeight, 600u);
    EXPECT_EQ(params.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(params.BackBufferCount, 1u);
    EXPECT_EQ(params.MultiSampleType, D3DMULTISAMPLE_NONE);
    EXPECT_EQ(params.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(params.hDeviceWindow, m_window);
    EXPECT_EQ(params.Windowed, FALSE);
    EXPECT_EQ(params.EnableAutoDepthStencil, TRUE);
    EXPECT_EQ(params.AutoDepthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(params.Flags, DWORD(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
    EXPECT_EQ(params.FullScreen_RefreshRateInHz, 0u);
    EXPECT_EQ(params.PresentationInterval, UINT(D3DPRESENT_INTERVAL_IMMEDIATE));
    EXPECT_EQ(m_graphics.m_fullScreenFormat, D3DFMT_X8R8G8B8);
}

TEST_F(GraphicsInitTest, WindowedDeviceTakesDesktopFormat)
{
    m_graphics.m_windowed = TRUE;
    // Starts from a format with alpha, which a display mode does not report, so a windowed Init
    // that used this value or left it in place would show.
    m_graphics.m_fullScreenFormat = D3DFMT_A8R8G8B8;
    ASSERT_EQ(m_graphics.Init(m_window), S_OK);

    D3DDISPLAYMODE mode{};
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    ASSERT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), S_OK);
    d3d->Release();

    D3DPRESENT_PARAMETERS params = platform_testing::LastPresentParameters();
    EXPECT_EQ(params.Windowed, TRUE);
    EXPECT_EQ(params.BackBufferFormat, mode.Format);
    EXPECT_EQ(params.PresentationInterval, UINT(D3DPRESENT_INTERVAL_DEFAULT));
    EXPECT_EQ(m_graphics.m_fullScreenFormat, mode.Format);
}

TEST_F(GraphicsInitTest, MultisamplingOnlyWhereTheAdapterOffersIt)
{
    struct Case {
        HRESULT answer;
        D3DMULTISAMPLE_TYPE expected;
    };
    for (Case c : {Case{S_OK, D3DMULTISAMPLE_2_SAMPLES}, Case{D3DERR_NOTAVAILABLE, D3DMULTISAMPLE_NONE}}) {
        SCOPED_TRACE(c.answer);
        // Clears the counts of the previous case, so the single support check expected below
        // belongs to this device alone.
        platform_testing::ResetAll();
        ForceResult(Call::CheckDeviceMultiSampleType, c.answer);
        CGraphics graphics;
        UseGameSettings(graphics);
        graphics.m_multisample = TRUE;

        ASSERT_EQ(graphics.Init(m_window), S_OK);
        EXPECT_EQ(CallCount(Call::CheckDeviceMultiSampleType), 1);
        EXPECT_EQ(platform_testing::LastPresentParameters().MultiSampleType, c.expected);
    }
}

TEST_F(GraphicsInitTest, RefusedHardwareDeviceIsRetriedOnceInSoftware)
{
    // The last argument limits the forced failure to one call, so the hardware attempt fails and
    // the software attempt goes through. Without it, as in the next test, both attempts fail.
    ForceResult(Call::CreateDevice, D3DERR_NOTAVAILABLE, 1);
    ASSERT_EQ(m_graphics.Init(m_window), S_OK);
    EXPECT_EQ(CallCount(Call::CreateDevice), 2);
    EXPECT_EQ(platform_testing::LastCreateDeviceFlags(), DWORD(D3DCREATE_SOFTWARE_VERTEXPROCESSING));
    EXPECT_NE(m_graphics.m_device, nullptr);
}

TEST_F(GraphicsInitTest, NoDeviceAtAllGivesTheCreateCode)
{
    ForceResult(Call::CreateDevice, D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(m_graphics.Init(m_window), D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(CallCount(Call::CreateDevice), 2);
    EXPECT_EQ(platform_testing::LastCreateDeviceFlags(), DWORD(D3DCREATE_SOFTWARE_VERTEXPROCESSING));
    EXPECT_EQ(m_graphics.m_device, nullptr);
    // A failed Init leaves an object that can still be called: with no device, BeginFrame refuses
    // the frame.
    EXPECT_EQ(m_graphics.BeginFrame(), E_FAIL);
}

TEST_F(GraphicsInitTest, EarlySetUpFailures)
{
    ForceResult(Call::Direct3DCreate9, E_FAIL);
    EXPECT_EQ(m_graphics.Init(m_window), E_FAIL);

    platform_testing::ResetAll();
    ForceResult(Call::GetAdapterDisplayMode, D3DERR_NOTAVAILABLE);
    // A new object keeps this case apart from the Init that has just failed.
    CGraphics graphics;
    UseGameSettings(graphics);
    // The display mode query has a result code of its own, which is passed on. Direct3DCreate9
    // reports failure by a null pointer, so Init has to supply E_FAIL there.
    EXPECT_EQ(graphics.Init(m_window), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(CallCount(Call::CreateDevice), 0);
}

TEST_F(GraphicsInitTest, FrameBeforeInitCallsNothing)
{
    EXPECT_EQ(m_graphics.BeginFrame(), E_FAIL);
    EXPECT_EQ(CallCount(Call::TestCooperativeLevel), 0);
    EXPECT_EQ(CallCount(Call::Clear), 0);
}

class GraphicsFrameTest : public DeviceTest {
protected:
    // Valid only while a frame holds the back buffer, since the pointer is null otherwise.
    ULONG HeldReferences() { return ReferenceCount(m_graphics->m_backBuffer); }
};

TEST_F(GraphicsFrameTest, FrameHoldsBackBufferOnlyWhileOpen)
{
    const ULONG single = ReferencesWithOneHolder(m_graphics->m_device);
    ASSERT_GT(single, 0u);
    // Repeated so that a reference left behind by one frame would raise the count seen in the
    // next.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(m_graphics->BeginFrame(), S_OK);
        ASSERT_NE(m_graphics->m_backBuffer, nullptr);
        EXPECT_EQ(HeldReferences(), single);
        EXPECT_EQ(m_graphics->EndFrame(), S_OK);
        EXPECT_EQ(m_graphics->m_backBuffer, nullptr);
    }
    EXPECT_EQ(CallCount(Call::BeginScene), 3);
    EXPECT_EQ(CallCount(Call::Present), 3);
}

TEST_F(GraphicsFrameTest, EveryFrameStartsBlack)
{
    std::string file = m_folder.WriteBmp("white.bmp", Image(8, 8, 0xFFFFFF));
    CSprite sprite;
    ASSERT_EQ(sprite.Load(Device(), file.c_str(), RECT{0, 0, 0, 0}, 0.0f, D3DXVECTOR2(0, 0), D3DXVECTOR2(1, 1),
                          D3DXVECTOR2(100, 100), 0xFFFF00FF, 0xFFFFFFFF),
              S_OK);
    OpenFrame();
    ASSERT_EQ(sprite.Draw(Device(), BackBuffer()), S_OK);
    // Proves that the sprite really drew, so the black pixel in the next frame cannot be explained
    // by a draw that did nothing.
    ASSERT_EQ(PixelAt(100, 100), 0xFFFFFFu);
    ASSERT_EQ(m_graphics->EndFrame(), S_OK);

    OpenFrame();
    EXPECT_EQ(PixelAt(100, 100), 0x000000u);
    m_graphics->EndFrame();
}

TEST_F(GraphicsFrameTest, LostDeviceSkipsEveryFrame)
{
    ForceResult(Call::TestCooperativeLevel, D3DERR_DEVICELOST);
    // Setting up the device may already have made such calls, so the test compares with the counts
    // at this point and not with 0.
    const int clears = CallCount(Call::Clear);
    const int fetches = CallCount(Call::GetBackBuffer);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(m_graphics->BeginFrame(), E_FAIL);
        EXPECT_EQ(m_graphics->m_backBuffer, nullptr);
    }
    EXPECT_EQ(CallCount(Call::Clear), clears);
    EXPECT_EQ(CallCount(Call::GetBackBuffer), fetches);
    EXPECT_EQ(CallCount(Call::BeginScene), 0);
    // A device that reports D3DERR_DEVICELOST cannot be reset yet; that has to wait for
    // D3DERR_DEVICENOTRESET. Until then frames are skipped and the program keeps running.
    EXPECT_EQ(CallCount(Call::Reset), 0);
    EXPECT_FALSE(QuitPosted());
}

TEST_F(GraphicsFrameTest, OtherCooperativeFailureLetsFrameGoOn)
{
    // This code is neither of the two that BeginFrame acts on, so the frame opens as usual.
    ForceResult(Call::TestCooperativeLevel, D3DERR_DRIVERINTERNALERROR);
    EXPECT_EQ(m_graphics->BeginFrame(), S_OK);
    EXPECT_EQ(m_graphics->EndFrame(), S_OK);
    EXPECT_EQ(CallCount(Call::Reset), 0);
}

TEST_F(GraphicsFrameTest, DeviceNotResetIsResetAndFrameGoesOn)
{
    const ULONG single = ReferencesWithOneHolder(m_graphics->m_device);
    // Taken after the reference measurement above, which makes a fetch of its own.
    const int fetches = CallCount(Call::GetBackBuffer);
    ForceResult(Call::TestCooperativeLevel, D3DERR_DEVICENOTRESET, 1);

    ASSERT_EQ(m_graphics->BeginFrame(), S_OK);
    EXPECT_EQ(CallCount(Call::Reset), 1);
    EXPECT_EQ(CallCount(Call::GetBackBuffer), fetches + 2);  // after the reset, then for the frame
    // Two fetches still leave one reference, so the one taken after the reset was given up before
    // the frame took its own. A reference kept on the back buffer would also make a later Reset
    // fail.
    EXPECT_EQ(HeldReferences(), single);
    EXPECT_EQ(CallCount(Call::Clear), 1);
    EXPECT_EQ(CallCount(Call::BeginScene), 1);
    EXPECT_EQ(m_graphics->EndFrame(), S_OK);
    EXPECT_FALSE(QuitPosted());
}

TEST_F(GraphicsFrameTest, FailedResetPostsQuit)
{
    struct Case {
        Call failing;
        HRESULT code;
    };
    // The two steps of recovery that can fail: the reset itself and the fetch that follows it.
    // Either one ends the frame before Clear, returns its own code and asks the program to quit.
    for (Case c : {Case{Call::Reset, D3DERR_INVALIDCALL}, Case{Call::GetBackBuffer, D3DERR_NOTAVAILABLE}}) {
        SCOPED_TRACE(int(c.failing));
        ForceResult(Call::TestCooperativeLevel, D3DERR_DEVICENOTRESET, 1);
        ForceResult(c.failing, c.code, 1);
        // Read afresh in each pass because the counts run on from one case to the next.
        const int clears = CallCount(Call::Clear);

        EXPECT_EQ(m_graphics->BeginFrame(), c.code);
        EXPECT_EQ(m_graphics->m_backBuffer, nullptr);
        EXPECT_EQ(CallCount(Call::Clear), clears);
        // Also removes the message, so the second case passes only if it posts a quit itself.
        EXPECT_TRUE(QuitPosted());
    }
}

TEST_F(GraphicsFrameTest, FailedEndSceneKeepsOneReferenceUntilNextFrame)
{
    const ULONG single = ReferencesWithOneHolder(m_graphics->m_device);
    OpenFrame();
    ForceResult(Call::EndScene, D3DERR_INVALIDCALL, 1);

    // EndFrame stops at the failed EndScene: it neither presents nor releases, and the reference
    // stays for the next BeginFrame to deal with.
    EXPECT_EQ(m_graphics->EndFrame(), D3DERR_INVALIDCALL);
    EXPECT_EQ(CallCount(Call::Present), 0);
    ASSERT_NE(m_graphics->m_backBuffer, nullptr);
    EXPECT_EQ(HeldReferences(), single);

    // The scene that the failed EndScene left open may refuse to begin again; either way
    // the fetch replaced the reference instead of adding one.
    m_graphics->BeginFrame();
    ASSERT_NE(m_graphics->m_backBuffer, nullptr);
    EXPECT_EQ(HeldReferences(), single);
}

TEST_F(GraphicsFrameTest, FailedPresentIsReportedWithBackBufferReleased)
{
    OpenFrame();
    ForceResult(Call::Present, D3DERR_DEVICELOST, 1);
    EXPECT_EQ(m_graphics->EndFrame(), D3DERR_DEVICELOST);
    // Unlike a failed EndScene, a failed Present still leaves the pointer null, so the next frame
    // starts with nothing held.
    EXPECT_EQ(m_graphics->m_backBuffer, nullptr);
}

TEST_F(GraphicsFrameTest, FailedFrameStartKeepsNoStrayReference)
{
    const ULONG single = ReferencesWithOneHolder(m_graphics->m_device);
    ForceResult(Call::BeginScene, D3DERR_INVALIDCALL, 1);
    EXPECT_EQ(m_graphics->BeginFrame(), D3DERR_INVALIDCALL);

    // The second start fails earlier, at the fetch. The null pointer afterwards shows that nothing
    // from the first failed start is still held.
    ForceResult(Call::GetBackBuffer, D3DERR_NOTAVAILABLE, 1);
    EXPECT_EQ(m_graphics->BeginFrame(), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(m_graphics->m_backBuffer, nullptr);

    OpenFrame();
    // After two failed starts a good frame still counts a single holder; a leaked reference would
    // make it higher.
    EXPECT_EQ(HeldReferences(), single);
    m_graphics->EndFrame();
}

TEST_F(GraphicsFrameTest, MinimisedFullScreenDeviceComesBack)
{
    platform_testing::PushMinimise();
    EXPECT_FALSE(QuitPosted());
    EXPECT_EQ(m_graphics->BeginFrame(), E_FAIL);

    platform_testing::PushRestore();
    EXPECT_FALSE(QuitPosted());
    ASSERT_EQ(m_graphics->BeginFrame(), S_OK);
    // One reset covers the whole trip: none while minimised, when the frame is only skipped, and
    // one in the first frame after the restore, which then goes on normally.
    EXPECT_EQ(CallCount(Call::Reset), 1);
    EXPECT_EQ(m_graphics->EndFrame(), S_OK);
}

}  // namespace
}  // namespace present_test
