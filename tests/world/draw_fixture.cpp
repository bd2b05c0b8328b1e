#include "tests/world/draw_fixture.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace world_draw_test {

using platform_testing::SpriteCall;

TempFolder::TempFolder()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "zelk-world-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

const char kWindowClass[] = "Zelk world test";

}  // namespace

std::string TempFolder::WriteBmp(const std::string& name, const Image& image) const
{
    const uint32_t rowBytes = (uint32_t(image.width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * uint32_t(image.height);
    std::vector<uint8_t> file{'B', 'M'};
    Put32(file, 54 + dataBytes);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, uint32_t(image.width));
    Put32(file, uint32_t(image.height));  // rows stored bottom-up
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, 0);
    Put32(file, dataBytes);
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, 0);
    Put32(file, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            uint32_t rgb = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
            file.push_back(uint8_t(rgb));
            file.push_back(uint8_t(rgb >> 8));
            file.push_back(uint8_t(rgb >> 16));
        }
        for (uint32_t pad = uint32_t(image.width) * 3; pad < rowBytes; ++pad) file.push_back(0);
    }

    std::string path = PathOf(name);
    FILE* out = fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr) << path;
    if (out) {
        fwrite(file.data(), 1, file.size(), out);
        fclose(out);
    }
    return path;
}

TestWindow::TestWindow()
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExA(&windowClass);
    m_handle = CreateWindowExA(0, kWindowClass, kWindowClass, WS_OVERLAPPEDWINDOW, 10, 10, 800, 600, nullptr,
                               nullptr, nullptr, nullptr);
}

TestWindow::~TestWindow()
{
    if (m_handle) DestroyWindow(m_handle);
    UnregisterClassA(kWindowClass, nullptr);
}

void DrawTest::SetUp()
{
    platform_testing::ResetAll();
    platform_testing::CaptureDebugOutput();
    ASSERT_NE(m_window.Handle(), nullptr);
    m_graphics = std::make_unique<CGraphics>();
    m_graphics->m_height = 600;
    m_graphics->m_width = 800;
    m_graphics->m_windowed = FALSE;
    m_graphics->m_multisample = FALSE;
    m_graphics->m_fullScreenFormat = D3DFMT_X8R8G8B8;
    ASSERT_EQ(m_graphics->Init(m_window.Handle()), S_OK);
    ASSERT_EQ(m_graphics->BeginFrame(), S_OK);
    ASSERT_NE(m_graphics->m_backBuffer, nullptr);
    platform_testing::RecordSpriteCalls();
}

void DrawTest::TearDown()
{
    if (m_graphics && m_graphics->m_backBuffer) m_graphics->EndFrame();
}

std::string DrawTest::Plain(const std::string& name, int width, int height, uint32_t rgb)
{
    return m_folder.WriteBmp(name, Image(width, height, rgb));
}

void DrawTest::LoadPlain(CSprite& sprite, const std::string& file)
{
    ASSERT_EQ(sprite.Load(Device(), file.c_str(), Whole(), 0.0f, D3DXVECTOR2(0, 0), D3DXVECTOR2(1, 1),
                          D3DXVECTOR2(1, 1), kMagentaKey, kWhite),
              S_OK)
        << file;
}

std::vector<SpriteCall> DrawTest::Draws() const
{
    std::vector<SpriteCall> draws;
    for (const SpriteCall& call : platform_testing::SpriteCalls())
        if (call.kind == SpriteCall::Draw) draws.push_back(call);
    return draws;
}

uint32_t DrawTest::PixelAt(int x, int y)
{
    IDirect3DSurface9* surface = m_graphics->m_backBuffer;
    D3DLOCKED_RECT locked{};
    if (!surface || FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        ADD_FAILURE() << "back buffer not lockable";
        return 0;
    }
    const uint8_t* row = static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch;
    uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    surface->UnlockRect();
    return pixel & 0x00FFFFFF;
}

void ExpectBegin(const SpriteCall& call, const CSprite& sprite)
{
    EXPECT_EQ(call.kind, SpriteCall::Begin);
    EXPECT_EQ(call.batch, sprite.m_sprite);
}

void ExpectEnd(const SpriteCall& call, const CSprite& sprite)
{
    EXPECT_EQ(call.kind, SpriteCall::End);
    EXPECT_EQ(call.batch, sprite.m_sprite);
}

void ExpectSource(const SpriteCall& draw, RECT expected)
{
    bool whole = expected.left == 0 && expected.top == 0 && expected.right == 0 && expected.bottom == 0;
    EXPECT_EQ(draw.hasSourceRect, !whole);
    if (whole || !draw.hasSourceRect) return;
    EXPECT_EQ(draw.sourceRect.left, expected.left);
    EXPECT_EQ(draw.sourceRect.top, expected.top);
    EXPECT_EQ(draw.sourceRect.right, expected.right);
    EXPECT_EQ(draw.sourceRect.bottom, expected.bottom);
}

void ExpectTranslation(const SpriteCall& draw, float x, float y)
{
    EXPECT_FLOAT_EQ(draw.translation.x, x);
    EXPECT_FLOAT_EQ(draw.translation.y, y);
}

void ExpectScaling(const SpriteCall& draw, float x, float y)
{
    EXPECT_FLOAT_EQ(draw.scaling.x, x);
    EXPECT_FLOAT_EQ(draw.scaling.y, y);
}

}  // namespace world_draw_test
