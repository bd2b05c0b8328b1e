#include "platform/graphics/sprite_batch.h"

#include "platform/graphics/device.h"
#include "platform/window/test_controls.h"
#include "platform/graphics/texture.h"

namespace {

using platform_testing::SpriteCall;
namespace detail = platform_testing::detail;

void Record(ID3DXSprite* batch, SpriteCall::Kind kind, HRESULT result)
{
    if (!detail::RecordingSpriteCalls()) return;
    SpriteCall call{};
    call.kind = kind;
    call.batch = batch;
    call.result = result;
    detail::RecordSpriteCall(call);
}

}  // namespace

SpriteBatch::SpriteBatch(IDirect3DDevice9* device) : m_device(device)
{
    m_device->AddRef();
}

SpriteBatch::~SpriteBatch()
{
    m_device->Release();
}

// Our device keeps no render state that a batch would have to save and restore, so
// Begin and End only open and close the batch.
HRESULT SpriteBatch::Begin()
{
    HRESULT result = m_open ? D3DERR_INVALIDCALL : S_OK;
    m_open = true;
    Record(this, SpriteCall::Begin, result);
    return result;
}

HRESULT SpriteBatch::End()
{
    HRESULT result = m_open ? S_OK : D3DERR_INVALIDCALL;
    m_open = false;
    Record(this, SpriteCall::End, result);
    return result;
}

// Missing vectors are the identity: scaling (1, 1), centre and translation (0, 0). A
// draw outside Begin and End is drawn all the same, as if bracketed by them.
HRESULT SpriteBatch::Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
                          const D3DXVECTOR2* rotationCenter, FLOAT rotation, const D3DXVECTOR2* translation,
                          D3DCOLOR color)
{
    Quad quad{};
    quad.scaling = scaling ? *scaling : D3DXVECTOR2(1, 1);
    quad.rotationCentre = rotationCenter ? *rotationCenter : D3DXVECTOR2(0, 0);
    quad.rotation = rotation;
    quad.translation = translation ? *translation : D3DXVECTOR2(0, 0);
    quad.color = color;
    HRESULT result = DrawQuad(texture, sourceRect, quad);

    if (detail::RecordingSpriteCalls()) {
        SpriteCall call{};
        call.kind = SpriteCall::Draw;
        call.batch = this;
        call.texture = texture;
        call.hasSourceRect = sourceRect != nullptr;
        if (sourceRect) call.sourceRect = *sourceRect;
        call.scaling = quad.scaling;
        call.rotationCentre = quad.rotationCentre;
        call.rotation = rotation;
        call.translation = quad.translation;
        call.color = color;
        call.result = result;
        detail::RecordSpriteCall(call);
    }
    return result;
}

HRESULT SpriteBatch::DrawQuad(IDirect3DTexture9* texture, const RECT* sourceRect, const Quad& placed)
{
    if (!texture) return D3DERR_INVALIDCALL;
    // Every texture and device of the program is one of ours.
    const Texture& source = *static_cast<Texture*>(texture);
    const LONG width = source.Texels().Width();
    const LONG height = source.Texels().Height();
    Quad quad = placed;
    quad.source = sourceRect ? *sourceRect : RECT{0, 0, width, height};
    const RECT& r = quad.source;
    // A rectangle may reach past the right or bottom edge (the edge texels repeat), but
    // must start on the texture.
    if (r.left < 0 || r.top < 0 || r.left > r.right || r.top > r.bottom || r.left > width || r.top > height)
        return D3DERR_INVALIDCALL;

    Surface* target = static_cast<Device*>(m_device)->RenderTarget();
    if (target->ClearWaiting() && !platform_testing::detail::GeneralDrawing())
        m_rasterizer.Draw(target->PixelsToCover(Rasterizer::Overwritten(source, quad)), source, quad);
    else
        m_rasterizer.Draw(target->Pixels(), source, quad);
    return S_OK;
}

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite)
{
    if (sprite) *sprite = nullptr;
    if (auto forced = platform_testing::detail::ForcedResult(platform_testing::Call::CreateSprite)) return *forced;
    if (!device || !sprite) return D3DERR_INVALIDCALL;
    *sprite = new SpriteBatch(device);
    return S_OK;
}
