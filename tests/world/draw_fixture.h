// What the drawing tests of world/ share: a window with the game's device, small BMP files
// made by the test in a temporary folder, the recorded sprite calls and reads of the back
// buffer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "present/graphics.h"
#include "present/sprite.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_window.h"

namespace world_draw_test {

using test_support::Image;
using test_support::TempFolder;
using test_support::TestWindow;

constexpr D3DCOLOR kMagentaKey = 0xFFFF00FF;
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;

inline RECT Whole() { return RECT{0, 0, 0, 0}; }

// A window, the game's device with a frame open, the debugger output captured and every
// sprite call recorded from the start of the test.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    IDirect3DDevice9** Device() { return &m_graphics->m_device; }
    IDirect3DSurface9** BackBuffer() { return &m_graphics->m_backBuffer; }
    IDirect3DDevice9** NoDevice() { return &m_noDevice; }
    IDirect3DSurface9** NoBackBuffer() { return &m_noBackBuffer; }

    // A file of one colour in the test's folder.
    std::string Plain(const std::string& name, int width, int height, uint32_t rgb = 0x808080);
    // Loads a plain sprite with the game's usual placement: whole image, no rotation, unscaled.
    void LoadPlain(CSprite& sprite, const std::string& file);

    // The recorded draws, and every recorded call, since the last ClearSpriteCalls.
    std::vector<platform_testing::SpriteCall> Draws() const;
    const std::vector<platform_testing::SpriteCall>& Calls() const { return platform_testing::SpriteCalls(); }
    // 0xRRGGBB of a pixel of the open frame.
    uint32_t PixelAt(int x, int y);

    TestWindow m_window; // declared first: it outlives the device
    std::unique_ptr<CGraphics> m_graphics;
    TempFolder m_folder;
    IDirect3DDevice9* m_noDevice = nullptr;
    IDirect3DSurface9* m_noBackBuffer = nullptr;
};

// Expectations on one recorded call.
void ExpectBegin(const platform_testing::SpriteCall& call, const CSprite& sprite);
void ExpectEnd(const platform_testing::SpriteCall& call, const CSprite& sprite);
void ExpectSource(const platform_testing::SpriteCall& draw, RECT expected);
void ExpectTranslation(const platform_testing::SpriteCall& draw, float x, float y);
void ExpectScaling(const platform_testing::SpriteCall& draw, float x, float y);

}  // namespace world_draw_test
