// D3DXCreateTextureFromFileExA: an image file, whatever its format, becomes a texture at
// the image's own size, one level, A8R8G8B8. The size, level, usage, format, pool and
// filter arguments ask for nothing else in this game and are not looked at.
#include <utility>

#include "platform/d3dx9.h"
#include "platform/images/image.h"
#include "platform/window/test_controls.h"
#include "platform/graphics/texture.h"

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, LPCSTR fileName, UINT, UINT, UINT, DWORD, D3DFORMAT,
                                     D3DPOOL, DWORD, DWORD, D3DCOLOR colorKey, D3DXIMAGE_INFO*, PALETTEENTRY*,
                                     IDirect3DTexture9** texture)
{
    if (texture) *texture = nullptr;
    if (auto forced = platform_testing::detail::ForcedResult(platform_testing::Call::CreateTexture)) return *forced;
    if (!device || !fileName || !texture) return D3DERR_INVALIDCALL;

    Image image;
    if (!ReadImageFile(fileName, &image)) return D3DXERR_INVALIDDATA;
    // Image pixels are opaque, so only a key with alpha 0xFF can match one.
    for (uint32_t& texel : image.pixels)
        if (texel == colorKey) texel = 0;
    *texture = new Texture(image.width, image.height, std::move(image.pixels));
    return S_OK;
}
