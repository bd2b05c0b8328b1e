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

namespace present_test {

// An image of width x height 0xRRGGBB values, rows from the top.
struct Image {
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

Image FilledImage(int width, int height, uint32_t rgb);

// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    // Writes the image as an uncompressed 24-bit BMP; gives the file's path.
    std::string WriteBmp(const std::string& name, const Image& image) const;
    std::string PathOf(const std::string& name) const;

private:
    std::string m_path;
};

// A window of a class of its own, destroyed and unregistered with the object.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return m_handle; }

private:
    HWND m_handle;
};

// How many references the object has now.
ULONG ReferenceCount(IUnknown* object);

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
