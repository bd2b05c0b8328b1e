// Every generated file loads through the platform's texture loader with the colour key the
// game passes for it: the texture has the image's size, exactly the key's texels are
// transparent and every other texel keeps its colour.
#include <gtest/gtest.h>

#include <string>

#include "platform/d3dx9.h"
#include "tests/tools/image_reader.h"

namespace {

// The loader only needs a device to be there; it draws nothing with it.
class StubDevice : public IDirect3DDevice9 {
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT TestCooperativeLevel() override { return S_OK; }
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return S_OK; }
    HRESULT GetBackBuffer(UINT, UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface9**) override { return E_FAIL; }
    HRESULT Clear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override { return S_OK; }
    HRESULT BeginScene() override { return S_OK; }
    HRESULT EndScene() override { return S_OK; }
    HRESULT Present(const RECT*, const RECT*, HWND, const RGNDATA*) override { return S_OK; }
};

struct Load {
    const char* name;
    D3DCOLOR key;  // as the game passes it, opaque
};

// The keys of the game's loads.
const Load kLoads[] = {
    {"fondo.jpg", 0xFFFF00FF},    {"muro.bmp", 0xFFFF00FF},     {"pelota5.bmp", 0xFFFF00FF},
    {"explo.bmp", 0xFF000000},    {"estrella.bmp", 0xFFFFFFFF}, {"escalera.bmp", 0xFFFF00FF},
    {"objeto1.bmp", 0xFFFF00FF},  {"objeto2.bmp", 0xFFFF00FF},  {"objeto3.bmp", 0xFFFF00FF},
    {"objeto4.bmp", 0xFFFF00FF},  {"bala1.bmp", 0xFFFF00FF},    {"bala2.bmp", 0xFFFF00FF},
    {"bala3.bmp", 0xFFFF00FF},    {"lich.bmp", 0xFF40FF40},     {"tinker.bmp", 0xFF40FF40},
    {"font2.bmp", 0xFF000000},
};

void PrintTo(const Load& load, std::ostream* os) { *os << load.name; }

std::string LoadName(const testing::TestParamInfo<Load>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '.')
            c = '_';
    return name;
}

class EachGameLoad : public testing::TestWithParam<Load> {};

TEST_P(EachGameLoad, GivesATextureWithExactlyTheKeyTransparent)
{
    const Load& load = GetParam();
    const std::string path = std::string(ZELK_DATA_DIR) + "/" + load.name;
    const bool jpeg = path.ends_with(".jpg");
    RgbImage image;
    std::string error;
    ASSERT_TRUE(jpeg ? ReadJpeg(path, image, error) : ReadBmp24(path, image, error)) << error;

    StubDevice device;
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(&device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                           D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                                           load.key, nullptr, nullptr, &texture),
              S_OK);
    ASSERT_NE(texture, nullptr);

    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), S_OK);
    EXPECT_EQ(int(desc.Width), image.width);
    EXPECT_EQ(int(desc.Height), image.height);

    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
    int mismatches = 0;
    for (int y = 0; y < image.height && y < int(desc.Height); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(locked.pBits) + y * locked.Pitch);
        for (int x = 0; x < image.width && x < int(desc.Width); ++x) {
            const uint32_t pixel = image.At(x, y);
            const bool isKey = pixel == (load.key & 0xFFFFFF);
            if (isKey) {
                mismatches += row[x] != 0;
            } else if (jpeg) {
                // Another decoder may round a JPEG's colours differently; what counts is
                // that every texel stays opaque.
                mismatches += (row[x] >> 24) != 0xFF;
            } else {
                mismatches += row[x] != (0xFF000000u | pixel);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(texture->UnlockRect(0), S_OK);
    texture->Release();
}

INSTANTIATE_TEST_SUITE_P(Art, EachGameLoad, testing::ValuesIn(kLoads), LoadName);

}  // namespace
