/*
 * Exercises the platform's Direct3D 9 device against a real SDL window: creation and its refusals,
 * clearing, presenting, loss and reset, and reference counts. The fixture makes a window and an
 * IDirect3D9 before a test body runs, while the device is left to the test, which creates it with
 * the game's parameters or a variation of them. Results are read back as return codes, locked or
 * sampled back-buffer pixels, SDL window state and the counters in platform_testing. Forced
 * results and call counts live outside the fixture, so they are reset before use. A test that
 * creates several devices must release one before creating the next, because a single member holds
 * the pointer.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/d3d9.h"
#include "platform/graphics/device.h"
#include "platform/testing.h"
#include "platform/window/window.h"
#include "tests/support/back_buffer.h"
#include "tests/support/test_window.h"

namespace platform_test {
namespace {

using test_support::PixelAt;
using test_support::ReferenceCount;
using test_support::TestWindow;

using platform_testing::Call;
using platform_testing::CallCount;
using platform_testing::ForceResult;

// Both colours carry a full top byte because PixelAt is compared with all 32 bits. Blue has three
// different channels (33, 66, 99), so a swap of red and blue would show.
constexpr D3DCOLOR kBlue = 0xFF336699;
constexpr D3DCOLOR kRed = 0xFFFF0000;

// What the game asks for: full screen 800 x 600, X8R8G8B8, immediate presentation.
D3DPRESENT_PARAMETERS GameParameters(HWND window)
{
    // The braces zero the fields not set below, so MultiSampleType starts as no multisampling.
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = 800;
    p.BackBufferHeight = 600;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.hDeviceWindow = window;
    p.Windowed = FALSE;
    p.EnableAutoDepthStencil = TRUE;
    p.AutoDepthStencilFormat = D3DFMT_D16;
    // Direct3D 9 lets a back buffer be locked only when it was created with this flag, and the
    // pixel checks rely on LockRect.
    p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return p;
}

// Holds one window, one IDirect3D9 and at most one device at a time. A test can call Create again
// after ReleaseDevice; doing so without it would overwrite the pointer and leak the first device.
class DeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes first so that a result forced by an earlier test can't make the calls below fail.
        platform_testing::ResetAll();
        m_window = std::make_unique<TestWindow>();
        ASSERT_NE(Window(), nullptr);
        m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(m_d3d, nullptr);
    }

    void TearDown() override
    {
        // The device goes first, while its window still exists: releasing a full-screen device
        // gives the window its old size and place back. The null check on m_d3d matters because
        // GoogleTest runs TearDown even when an ASSERT has ended SetUp early.
        ReleaseDevice();
        if (m_d3d) m_d3d->Release();
        m_window.reset();
    }

    HWND Window() const { return m_window->Handle(); }

    // Takes the parameters by value and keeps the copy in m_parameters. CreateDevice writes its
    // corrections there, so a test must look at the member and not at its own structure, and a
    // later Reset can pass the same values again.
    HRESULT Create(D3DPRESENT_PARAMETERS p, DWORD flags = D3DCREATE_HARDWARE_VERTEXPROCESSING)
    {
        m_parameters = p;
        return m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(), flags, &m_parameters, &m_device);
    }

    // Can be called repeatedly: clearing the pointer turns the call from TearDown into a no-op
    // after a test has released the device itself.
    void ReleaseDevice()
    {
        if (m_device) m_device->Release();
        m_device = nullptr;
    }

    // The caller owns one reference to the result and must release it. The check is an EXPECT
    // because ASSERT can't be used in a function that returns a value; on failure the surface may
    // be null.
    IDirect3DSurface9* BackBuffer()
    {
        IDirect3DSurface9* surface = nullptr;
        EXPECT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), S_OK);
        return surface;
    }

    std::unique_ptr<TestWindow> m_window;
    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    D3DPRESENT_PARAMETERS m_parameters{};
};

TEST_F(DeviceTest, ClearFillsTheLockedBackBuffer)
{
    ASSERT_EQ(Create(GameParameters(Window())), S_OK);
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlue, 0.0f, 0), S_OK);
    IDirect3DSurface9* surface = BackBuffer();
    ASSERT_NE(surface, nullptr);

    D3DSURFACE_DESC desc{};
    ASSERT_EQ(surface->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.Width, 800u);
    EXPECT_EQ(desc.Height, 600u);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), S_OK);
    // Four bytes per pixel and no padding, so a row takes 3200 bytes.
    EXPECT_EQ(locked.Pitch, 800 * 4);
    surface->UnlockRect();
    EXPECT_EQ(PixelAt(surface, 0, 0), kBlue);
    EXPECT_EQ(PixelAt(surface, 400, 300), kBlue);
    EXPECT_EQ(PixelAt(surface, 799, 599), kBlue);

    // Rectangles are filled alone, clipped to the buffer.
    const D3DRECT rects[] = {{-5, -5, 10, 20}, {790, 590, 900, 700}};
    // Right and bottom edges are exclusive. {-5, -5, 10, 20} clips to columns 0 to 9 and rows 0 to
    // 19, so (9, 19) turns red while (10, 19) and (9, 20) stay blue. The second rectangle clips to
    // columns 790 to 799 and rows 590 to 599, which leaves (789, 599) blue.
    ASSERT_EQ(m_device->Clear(2, rects, D3DCLEAR_TARGET, kRed, 0.0f, 0), S_OK);
    EXPECT_EQ(PixelAt(surface, 0, 0), kRed);
    EXPECT_EQ(PixelAt(surface, 9, 19), kRed);
    EXPECT_EQ(PixelAt(surface, 10, 19), kBlue);
    EXPECT_EQ(PixelAt(surface, 9, 20), kBlue);
    EXPECT_EQ(PixelAt(surface, 799, 599), kRed);
    EXPECT_EQ(PixelAt(surface, 789, 599), kBlue);
    // A count without a rectangle array is refused; only a count of 0 goes with null.
    EXPECT_EQ(m_device->Clear(1, nullptr, D3DCLEAR_TARGET, kRed, 0.0f, 0), D3DERR_INVALIDCALL);

    // Rectangles cleared after a full clear that nothing has read yet go over it.
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlue, 0.0f, 0), S_OK);
    // The count of 1 uses the first rectangle alone, so the corner at (799, 599), covered by the
    // second, stays blue.
    ASSERT_EQ(m_device->Clear(1, rects, D3DCLEAR_TARGET, kRed, 0.0f, 0), S_OK);
    EXPECT_EQ(PixelAt(surface, 9, 19), kRed);
    EXPECT_EQ(PixelAt(surface, 10, 19), kBlue);
    EXPECT_EQ(PixelAt(surface, 799, 599), kBlue);

    // A clear while the buffer is locked shows through the lock at once.
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), S_OK);
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 0.0f, 0), S_OK);
    // Index 799 is the last pixel of the top row. It was blue when the lock was taken, so red here
    // means the clear reached the very memory pBits points to.
    EXPECT_EQ(static_cast<const uint32_t*>(locked.pBits)[799], kRed);
    surface->UnlockRect();
    surface->Release();
}

TEST_F(DeviceTest, BackBufferReferencesFollowGetBackBufferAndRelease)
{
    ASSERT_EQ(Create(GameParameters(Window())), S_OK);
    IDirect3DSurface9* first = BackBuffer();
    IDirect3DSurface9* second = BackBuffer();
    ASSERT_EQ(first, second);
    // The pointer handed out is the render target itself, not a wrapper or a copy, which is why
    // both fetches compare equal.
    EXPECT_EQ(first, static_cast<Device*>(m_device)->RenderTarget());
    EXPECT_EQ(ReferenceCount(first), 3u);  // the device's own and the two fetched
    EXPECT_EQ(second->Release(), 2u);
    EXPECT_EQ(first->Release(), 1u);

    IDirect3DSurface9* surface = nullptr;
    // The second argument is the back buffer's index. There is a single buffer, so index 1 is
    // refused and the output stays null.
    EXPECT_EQ(m_device->GetBackBuffer(0, 1, D3DBACKBUFFER_TYPE_MONO, &surface), D3DERR_INVALIDCALL);
    EXPECT_EQ(surface, nullptr);

    // A fetched back buffer outlives the device.
    surface = BackBuffer();
    // Two references exist before this line, the device's and the fetched one. The device drops
    // its own, leaving 1, and the pixels can still be read; they are 0 because nothing was
    // cleared.
    ReleaseDevice();
    ASSERT_EQ(ReferenceCount(surface), 1u);
    EXPECT_EQ(PixelAt(surface, 0, 0), 0u);
    EXPECT_EQ(surface->Release(), 0u);
}

TEST_F(DeviceTest, FullScreenDeviceIsLostWhileItsWindowIsAwayAndResetBringsItBack)
{
    struct Case {
        const char* name;
        std::function<void()> leave;
        std::function<void()> comeBack;
    };
    // Both cases share the fixture's window, so comeBack must undo leave completely or the next
    // round would start with the window away.
    const Case cases[] = {
        {"minimised", [] { platform_testing::PushMinimise(); }, [] { platform_testing::PushRestore(); }},
        {"hidden", [this] { ShowWindow(Window(), SW_HIDE); }, [this] { ShowWindow(Window(), SW_SHOW); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Create(GameParameters(Window())), S_OK);
        EXPECT_EQ(m_device->TestCooperativeLevel(), S_OK);

        c.leave();
        EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICELOST);
        EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
        // Reset can't succeed while the window is away, so a caller has to keep polling
        // TestCooperativeLevel until the answer changes.
        EXPECT_EQ(m_device->Reset(&m_parameters), D3DERR_DEVICELOST);

        c.comeBack();
        // The window's return alone doesn't revive the device. The state moves from lost to "not
        // reset", Present still answers DEVICELOST, and only the Reset below makes both calls
        // succeed again.
        EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
        EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
        EXPECT_EQ(m_device->Reset(&m_parameters), S_OK);
        EXPECT_EQ(m_device->TestCooperativeLevel(), S_OK);
        EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
        ReleaseDevice();
    }
}

TEST_F(DeviceTest, WindowedDeviceIsNotLostWhenMinimised)
{
    D3DPRESENT_PARAMETERS p = GameParameters(Window());
    // Windowed mode is the one difference that matters here: the same minimising makes a
    // full-screen device lost.
    p.Windowed = TRUE;
    p.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    ASSERT_EQ(Create(p), S_OK);
    platform_testing::PushMinimise();
    EXPECT_EQ(m_device->TestCooperativeLevel(), S_OK);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
}

TEST_F(DeviceTest, ResetMakesANewBackBufferAndLeavesAHeldOneIntact)
{
    ASSERT_EQ(Create(GameParameters(Window())), S_OK);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlue, 0.0f, 0);
    IDirect3DSurface9* old = BackBuffer();

    D3DPRESENT_PARAMETERS p = GameParameters(Window());
    p.BackBufferWidth = 640;
    p.BackBufferHeight = 480;
    // Reset succeeds although `old` is still held. The old surface keeps its size too: (799, 599)
    // lies outside the new 640 x 480 buffer and still reads blue.
    ASSERT_EQ(m_device->Reset(&p), S_OK);
    IDirect3DSurface9* fresh = BackBuffer();
    D3DSURFACE_DESC desc{};
    fresh->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 640u);
    EXPECT_EQ(desc.Height, 480u);
    EXPECT_EQ(PixelAt(old, 799, 599), kBlue);
    // A count of 0 shows that the device gave up its own reference to the old buffer during Reset.
    EXPECT_EQ(old->Release(), 0u);
    fresh->Release();
}

TEST_F(DeviceTest, SceneMustBeOpenedOnceAndClosedBeforePresent)
{
    ASSERT_EQ(Create(GameParameters(Window())), S_OK);
    EXPECT_EQ(m_device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->BeginScene(), S_OK);
    EXPECT_EQ(m_device->BeginScene(), D3DERR_INVALIDCALL);
    // The refused Present leaves the scene open, so the EndScene that follows succeeds.
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->EndScene(), S_OK);
    EXPECT_EQ(m_device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
}

TEST_F(DeviceTest, ForcedAnswersComeFirstAndAreCounted)
{
    // `forced` and `real` differ in each row, so the returned value alone tells whether the forced
    // answer or the device replied.
    struct Case {
        Call call;
        HRESULT forced;
        std::function<HRESULT()> invoke;
        HRESULT real;
    };
    auto backBuffer = [this] {
        IDirect3DSurface9* surface = nullptr;
        HRESULT hr = m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
        // A forced failure leaves the pointer null, while the real call adds a reference that has
        // to be given back.
        if (surface) surface->Release();
        return hr;
    };
    auto displayMode = [this] {
        D3DDISPLAYMODE mode{};
        return m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    };
    // In most rows a failure is forced over a call that would succeed. EndScene and
    // CheckDeviceMultiSampleType go the other way: success is forced, and the real answer is a
    // refusal, since no scene is open and two samples are not offered.
    const Case cases[] = {
        {Call::TestCooperativeLevel, D3DERR_DEVICENOTRESET, [this] { return m_device->TestCooperativeLevel(); },
         S_OK},
        {Call::Reset, D3DERR_INVALIDCALL, [this] { return m_device->Reset(&m_parameters); }, S_OK},
        {Call::GetBackBuffer, D3DERR_NOTAVAILABLE, backBuffer, S_OK},
        {Call::Clear, D3DERR_INVALIDCALL,
         [this] { return m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 0.0f, 0); }, S_OK},
        {Call::BeginScene, D3DERR_INVALIDCALL, [this] { return m_device->BeginScene(); }, S_OK},
        {Call::EndScene, S_OK, [this] { return m_device->EndScene(); }, D3DERR_INVALIDCALL},
        {Call::Present, D3DERR_DEVICELOST,
         [this] { return m_device->Present(nullptr, nullptr, nullptr, nullptr); }, S_OK},
        {Call::GetAdapterDisplayMode, D3DERR_NOTAVAILABLE, displayMode, S_OK},
        {Call::CheckDeviceMultiSampleType, S_OK,
         [this] {
             return m_d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE,
                                                        D3DMULTISAMPLE_2_SAMPLES, nullptr);
         },
         D3DERR_NOTAVAILABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.call));
        // Clears the counts of the previous round, so that the 2 expected below covers just this
        // round's two invocations.
        platform_testing::ResetAll();
        ASSERT_EQ(Create(GameParameters(Window())), S_OK);
        // The last argument limits the forced answer to one call; the second invocation gets
        // through to the device. Both are counted.
        ForceResult(c.call, c.forced, 1);
        EXPECT_EQ(c.invoke(), c.forced);
        EXPECT_EQ(c.invoke(), c.real);
        EXPECT_EQ(CallCount(c.call), 2);
        ReleaseDevice();
    }
}

TEST_F(DeviceTest, ForcedClearLeavesTheBackBufferAlone)
{
    ASSERT_EQ(Create(GameParameters(Window())), S_OK);
    // A forced answer replaces the work as well as the result: Clear reports S_OK, yet the pixel
    // keeps the 0 of a new back buffer.
    ForceResult(Call::Clear, S_OK);
    EXPECT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 0.0f, 0), S_OK);
    IDirect3DSurface9* surface = BackBuffer();
    EXPECT_EQ(PixelAt(surface, 0, 0), 0u);
    surface->Release();
}

TEST_F(DeviceTest, ForcedCreateDeviceFailsWithoutADeviceAndNotesWhatItWasGiven)
{
    ForceResult(Call::CreateDevice, D3DERR_NOTAVAILABLE, 1);
    D3DPRESENT_PARAMETERS p = GameParameters(Window());
    // A bogus non-null value proves that a failing CreateDevice writes null. If it stayed,
    // TearDown would call Release through it.
    m_device = reinterpret_cast<IDirect3DDevice9*>(&p);  // must be overwritten
    EXPECT_EQ(Create(p), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(m_device, nullptr);
    // Flags and parameters are recorded even when the call is forced to fail, and the record is
    // replaced by the next call, as the software flag below shows.
    EXPECT_EQ(platform_testing::LastCreateDeviceFlags(), DWORD(D3DCREATE_HARDWARE_VERTEXPROCESSING));
    EXPECT_EQ(platform_testing::LastPresentParameters().BackBufferWidth, 800u);
    EXPECT_EQ(platform_testing::LastPresentParameters().hDeviceWindow, Window());

    EXPECT_EQ(Create(p, D3DCREATE_SOFTWARE_VERTEXPROCESSING), S_OK);
    EXPECT_NE(m_device, nullptr);
    EXPECT_EQ(platform_testing::LastCreateDeviceFlags(), DWORD(D3DCREATE_SOFTWARE_VERTEXPROCESSING));
    EXPECT_EQ(CallCount(Call::CreateDevice), 2);
}

TEST_F(DeviceTest, Direct3DCreate9FailsForcedOrForAnotherVersion)
{
    ForceResult(Call::Direct3DCreate9, E_FAIL, 1);
    // The single forced failure is used up here. The next call fails because of its version
    // number, and the third succeeds.
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION + 1), nullptr);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    // Reaches 0 while the fixture still holds m_d3d, so each successful call returned an object of
    // its own.
    EXPECT_EQ(d3d->Release(), 0u);
}

TEST_F(DeviceTest, CreateDeviceRefusesWhatItCannotMake)
{
    HWND destroyed =
        CreateWindowExA(0, TestWindow::kClassName, "gone", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(destroyed, nullptr);
    // The handle value is kept after the window is gone. Its row below still passes the live
    // window as focus window, so the refusal must come from checking hDeviceWindow.
    DestroyWindow(destroyed);
    struct Case {
        const char* name;
        std::function<void(D3DPRESENT_PARAMETERS&, DWORD&)> change;
        HRESULT expected;
    };
    const DWORD both = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    // Each row changes one thing in otherwise accepted input. The "huge" row asks for 1,048,576
    // lines of 800 pixels, about 3.4 GB at four bytes each. An unknown format is refused only for
    // full screen; a windowed device fills it in.
    const Case cases[] = {
        {"both vertex processings", [both](D3DPRESENT_PARAMETERS&, DWORD& f) { f = both; }, D3DERR_INVALIDCALL},
        {"no vertex processing", [](D3DPRESENT_PARAMETERS&, DWORD& f) { f = 0; }, D3DERR_INVALIDCALL},
        {"no width", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.BackBufferWidth = 0; }, D3DERR_INVALIDCALL},
        {"huge", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.BackBufferHeight = 1u << 20; }, D3DERR_INVALIDCALL},
        {"full screen of unknown format", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.BackBufferFormat = D3DFMT_UNKNOWN; },
         D3DERR_NOTAVAILABLE},
        {"alpha back buffer", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.BackBufferFormat = D3DFMT_A8R8G8B8; },
         D3DERR_NOTAVAILABLE},
        {"four samples", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.MultiSampleType = D3DMULTISAMPLE_TYPE(4); },
         D3DERR_INVALIDCALL},
        {"two back buffers", [](D3DPRESENT_PARAMETERS& p, DWORD&) { p.BackBufferCount = 2; }, D3DERR_INVALIDCALL},
        {"destroyed window", [destroyed](D3DPRESENT_PARAMETERS& p, DWORD&) { p.hDeviceWindow = destroyed; },
         D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew in each round, so one row's change doesn't carry over into the next.
        D3DPRESENT_PARAMETERS p = GameParameters(Window());
        DWORD flags = D3DCREATE_HARDWARE_VERTEXPROCESSING;
        c.change(p, flags);
        EXPECT_EQ(Create(p, flags), c.expected);
        EXPECT_EQ(m_device, nullptr);
        // Does nothing after the expected failure. If a device was made after all, this keeps it
        // from leaking and from upsetting the next round.
        ReleaseDevice();
    }
}

TEST_F(DeviceTest, WindowedParametersLeftOpenAreFilledIn)
{
    D3DPRESENT_PARAMETERS p = GameParameters(Window());
    p.Windowed = TRUE;
    p.BackBufferFormat = D3DFMT_UNKNOWN;
    p.BackBufferCount = 0;
    ASSERT_EQ(Create(p), S_OK);
    // Read from m_parameters, because Create passed on a copy and the local p still holds the open
    // values.
    EXPECT_EQ(m_parameters.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(m_parameters.BackBufferCount, 1u);
}

TEST_F(DeviceTest, TwoSamplesAreAcceptedThoughTheAdapterOffersNone)
{
    // The query and the creation disagree on purpose of this check: asking says no, yet a device
    // with two samples is made, and its buffer clears and reads back like a plain one.
    EXPECT_EQ(m_d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE,
                                                D3DMULTISAMPLE_2_SAMPLES, nullptr),
              D3DERR_NOTAVAILABLE);
    D3DPRESENT_PARAMETERS p = GameParameters(Window());
    p.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;
    ASSERT_EQ(Create(p), S_OK);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlue, 0.0f, 0);
    IDirect3DSurface9* surface = BackBuffer();
    EXPECT_EQ(PixelAt(surface, 1, 1), kBlue);
    surface->Release();
}

TEST_F(DeviceTest, FullScreenDeviceLetterboxesItsFrameOnTheDesktop)
{
    SDL_Window* sdlWindow = Window()->sdlWindow;
    // A frame twice as wide as high on a 4:3 desktop: black bars above and below.
    D3DPRESENT_PARAMETERS p = GameParameters(Window());
    // 800 x 400 is 2:1. On a 1024 x 768 desktop, for example, it scales to 1024 x 512, leaving
    // bars of 128 lines above and below.
    p.BackBufferHeight = 400;
    ASSERT_EQ(Create(p), S_OK);
    // SDL's desktop full-screen flag consists of more than one bit, so the masked value is
    // compared with the whole flag instead of being tested for non-zero.
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));

    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 0.0f, 0);
    ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
    // The surface belongs to the window and must not be freed here.
    SDL_Surface* shown = SDL_GetWindowSurface(sdlWindow);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->format->BytesPerPixel, 4);
    // Rows are found through the pitch in bytes, since a row may be longer than its pixels. The
    // mask drops the top byte, which carries no colour.
    auto shownAt = [shown](int x, int y) {
        const uint8_t* row = static_cast<const uint8_t*>(shown->pixels) + ptrdiff_t(y) * shown->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFF;
    };
    EXPECT_EQ(shownAt(shown->w / 2, shown->h / 2), 0xFF0000u);
    // Red at the left edge shows that the frame fills the full width, so the bars are only at the
    // top and bottom.
    EXPECT_EQ(shownAt(0, shown->h / 2), 0xFF0000u);
    EXPECT_EQ(shownAt(shown->w / 2, 0), 0u);
    EXPECT_EQ(shownAt(shown->w / 2, shown->h - 1), 0u);

    // Back where it was, as large as it was.
    ReleaseDevice();
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    SDL_GetWindowSize(sdlWindow, &width, &height);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST_F(DeviceTest, WindowedDeviceKeepsTheWindowAtTheBackBufferSize)
{
    D3DPRESENT_PARAMETERS p = GameParameters(Window());
    p.Windowed = TRUE;
    p.BackBufferWidth = 640;
    p.BackBufferHeight = 480;
    ASSERT_EQ(Create(p), S_OK);
    int width = 0, height = 0;
    // SDL reports the client area without borders, which is the part that must match the back
    // buffer.
    SDL_GetWindowSize(Window()->sdlWindow, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(SDL_GetWindowFlags(Window()->sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(DeviceTest, DeviceWithoutAWindowKeepsItsFramesInMemory)
{
    D3DPRESENT_PARAMETERS p = GameParameters(nullptr);
    m_parameters = p;
    // Calls CreateDevice directly because Create would pass the fixture's window as focus window,
    // and here both window handles must be null.
    ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                  &m_parameters, &m_device),
              S_OK);
    EXPECT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlue, 0.0f, 0), S_OK);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
    // Full-screen parameters don't make this device lost, as it has no window that could be away.
    EXPECT_EQ(m_device->TestCooperativeLevel(), S_OK);
}

TEST_F(DeviceTest, DisplayModeIsTheDesktopsInOurFormat)
{
    D3DDISPLAYMODE mode{};
    ASSERT_EQ(m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), S_OK);
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(mode.Width, UINT(desktop.w));
    EXPECT_EQ(mode.Height, UINT(desktop.h));
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    // Adapter 0 is the only one offered, so index 1 is refused.
    EXPECT_EQ(m_d3d->GetAdapterDisplayMode(1, &mode), D3DERR_INVALIDCALL);
    // No multisampling is the counterpart to the two-sample query, which the adapter turns down.
    EXPECT_EQ(m_d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, FALSE,
                                                D3DMULTISAMPLE_NONE, nullptr),
              S_OK);
}

}  // namespace
}  // namespace platform_test
