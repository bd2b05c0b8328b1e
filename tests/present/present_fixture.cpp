#include "tests/present/present_fixture.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace present_test {

Image FilledImage(int width, int height, uint32_t rgb)
{
    return Image{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), rgb)};
}

TempFolder::TempFolder()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "zelk-present-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::PathOf(const std::string& name) const
{
    return m_path + "/" + name;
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

}  // namespace

std::string TempFolder::WriteBmp(const std::string& name, const Image& image) const
{
    const uint32_t rowBytes = (uint32_t(image.width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * uint32_t(image.height);
    std::vector<uint8_t> file;
    file.push_back('B');
    file.push_back('M');
    Put32(file, 54 + dataBytes);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, uint32_t(image.width));
    Put32(file, uint32_t(image.height));  // positive: rows stored bottom-up
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, 0);  // no compression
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

namespace {
const char kWindowClass[] = "Zelk test";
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

ULONG ReferenceCount(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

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
    IDirect3DSurface9* surface = m_graphics->m_backBuffer;
    if (!surface) {
        ADD_FAILURE() << "no frame open";
        return 0;
    }
    D3DLOCKED_RECT locked{};
    if (FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        ADD_FAILURE() << "back buffer not lockable";
        return 0;
    }
    const uint8_t* row = static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch;
    uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    surface->UnlockRect();
    return pixel & 0x00FFFFFF;
}

}  // namespace present_test
