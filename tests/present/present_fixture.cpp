/*
 * Prepares a device test in layers: the platform is reset and its debug output captured first,
 * then a CGraphics gets its settings and is initialised on the test's window.
 */
#include "tests/present/present_fixture.h"

#include "tests/support/back_buffer.h"

namespace present_test {

void PresentTest::SetUp()
{
    platform_testing::ResetAll();
    platform_testing::CaptureDebugOutput();
}

void UseGameSettings(CGraphics& graphics)
{
    graphics.m_height = 600;
    graphics.m_width = 800;
    graphics.m_windowed = FALSE;
    graphics.m_multisample = FALSE;
    graphics.m_fullScreenFormat = D3DFMT_X8R8G8B8;
}

void DeviceTest::SetUp()
{
    PresentTest::SetUp();
    ASSERT_NE(m_window, nullptr);
    m_graphics = std::make_unique<CGraphics>();
    UseGameSettings(*m_graphics);
    ASSERT_EQ(m_graphics->Init(m_window), S_OK);
}

void DeviceTest::OpenFrame()
{
    ASSERT_EQ(m_graphics->BeginFrame(), S_OK);
    ASSERT_NE(m_graphics->m_backBuffer, nullptr);
}

uint32_t DeviceTest::PixelAt(int x, int y)
{
    // X8R8G8B8 leaves the top byte undefined, so it is masked off and expectations compare colour
    // alone.
    return test_support::PixelAt(m_graphics->m_backBuffer, x, y) & 0x00FFFFFF;
}

}  // namespace present_test
