/*
 * Draws the balls of the list with two sprites, one for gravity balls and one for linear ones.
 * Animate moves a single tick counter that Render turns into a squash shared by all balls, so they
 * pulse in step. Scaling and translation are set afresh for each ball, which replaces the values
 * given at load.
 */
#include "world/ball_set.h"

#include "world/region.h"

namespace {

const int kAnimTicks = 40;
const float kSquashStep = 0.0025f;
const float kBallImageSide = 128.0f;
const float kRadiusPerSize = 8.0f;

} // namespace

CBallSet::CBallSet() : m_animTick(0) {}

CBallSet::~CBallSet() {}

HRESULT CBallSet::LoadGravityBallTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect,
                                         float rotation, D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling,
                                         D3DXVECTOR2 translation, D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_gravityBallSprite.Load(device, fileName, srcRect, rotation, rotationCentre, scaling, translation,
                                    colorKey, color);
}

HRESULT CBallSet::LoadLinearBallTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect,
                                        float rotation, D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling,
                                        D3DXVECTOR2 translation, D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_linearBallSprite.Load(device, fileName, srcRect, rotation, rotationCentre, scaling, translation,
                                   colorKey, color);
}

void CBallSet::Animate()
{
    // Wraps from 39 to 0, the range that the two halves of the squash in Render are built for.
    m_animTick = (m_animTick + 1) % kAnimTicks;
}

HRESULT CBallSet::Render(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height)
{
    // The squash runs from wide and flat through round to narrow and tall and back, one
    // 0.0025 step every second tick; sy is always -sx.
    int h = m_animTick / 2;
    // Tick 0 gives sx = 0.0125, tick 10 gives 0, tick 20 gives -0.0125 and tick 30 gives 0 again.
    // Ticks 20 and 21 share h = 10, where both branches agree, so the change of branch causes no
    // jump.
    float sx;
    float sy;
    if (m_animTick <= 20) {
        sx = (5 - h) * kSquashStep;
        sy = (h - 5) * kSquashStep;
    } else {
        sx = (h - 15) * kSquashStep;
        sy = (15 - h) * kSquashStep;
    }

    // Both batches stay open through the loop because the list may mix the two kinds in any order.
    m_gravityBallSprite.BeginBatch();
    m_linearBallSprite.BeginBatch();
    for (int i = 1; i <= m_list.Count(); i++) {
        CBall* ball = m_list.Get(i);
        int s = ball->GetSize();
        float r = s * kRadiusPerSize;
        float base = ScaleRatio(kBallImageSide, 1.0f, static_cast<float>(s * 16));
        CSprite& sprite = ball->HasGravity() ? m_gravityBallSprite : m_linearBallSprite;
        sprite.SetScaling(D3DXVECTOR2(base + s * sx, base + s * sy));
        // World y grows upward and screen y downward, hence the flip against height. With no
        // squash, a size 2 ball at (100, 50) on a 600 px high screen lands at (84, 534).
        sprite.SetTranslation(
            D3DXVECTOR2(ball->GetX() - (1 + sx) * r, (static_cast<float>(height) - ball->GetY()) - (1 + sy) * r));
        sprite.Draw(device, backBuffer);
    }
    m_gravityBallSprite.EndBatch();
    m_linearBallSprite.EndBatch();
    return S_OK;
}
