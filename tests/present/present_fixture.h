// What the tests of present/ share: a window with the game's device, small BMP files
// written by hand into a temporary folder, and reads of the back buffer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "present/graphics.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_window.h"

namespace present_test {

using test_support::Image;
using test_support::ReferenceCount;
using test_support::TempFolder;
using test_support::TestWindow;

// Every fixture starts from the platform's real paths, with the debugger output captured.
class PresentTest : public ::testing::Test {
protected:
    void SetUp() override;
};

// A window and a CGraphics initialised with the game's settings.
class DeviceTest : public PresentTest {
protected:
    void SetUp() override;

    // A frame the test expects to open; fails the test otherwise.
    void OpenFrame();
    // 0xRRGGBB of a back-buffer pixel; needs an open frame.
    uint32_t PixelAt(int x, int y);

    IDirect3DDevice9** Device() { return &m_graphics->m_device; }
    IDirect3DSurface9** BackBuffer() { return &m_graphics->m_backBuffer; }

    // Declared first, so the window outlives the device.
    TestWindow m_windowHolder;
    HWND m_window = m_windowHolder.Handle();
    std::unique_ptr<CGraphics> m_graphics;
    TempFolder m_folder;
};

// The game's settings: full screen, 800 x 600, X8R8G8B8, no multisampling.
void UseGameSettings(CGraphics& graphics);

}  // namespace present_test
