#include "world/effects.h"

#include "world/region.h"

CEffects::CEffects() {}

CEffects::~CEffects() {}

HRESULT CEffects::LoadBurst(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                            D3DXVECTOR2 rotationCentre, D3DCOLOR colorKey, D3DCOLOR color, int framesPerRow,
                            int frameWidth, int frameHeight, int frameCount, int ticksPerFrame)
{
    return m_burst.Load(device, fileName, srcRect, rotation, rotationCentre, D3DXVECTOR2(1.0f, 1.0f),
                        D3DXVECTOR2(0.0f, 0.0f), colorKey, color, framesPerRow, frameWidth, frameHeight,
                        frameCount, ticksPerFrame);
}

HRESULT CEffects::LoadStar(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                           D3DXVECTOR2 rotationCentre, D3DCOLOR colorKey, D3DCOLOR color, int framesPerRow,
                           int frameWidth, int frameHeight, int frameCount, int ticksPerFrame)
{
    return m_star.Load(device, fileName, srcRect, rotation, rotationCentre, D3DXVECTOR2(1.0f, 1.0f),
                       D3DXVECTOR2(0.0f, 0.0f), colorKey, color, framesPerRow, frameWidth, frameHeight,
                       frameCount, ticksPerFrame);
}

// Each draw brackets itself: the animations' batches are not opened here.
HRESULT CEffects::Render(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height,
                         CLinkedList<SEffect>* records)
{
    const float screenHeight = static_cast<float>(height);
    for (int i = 1; i <= records->Count(); i++) {
        const SEffect& record = *records->Get(i);
        if (record.m_kind == EFFECT_BURST)
            DrawBurst(record, screenHeight, device, backBuffer);
        else
            DrawStar(record, screenHeight, device, backBuffer);
    }
    return S_OK;
}

// The frame's left edge stays 32 px left of the ball's centre whatever the scale, and the
// frame grows to the right and downward; a size-1 burst sits half a frame lower.
void CEffects::DrawBurst(const SEffect& record, float screenHeight, IDirect3DDevice9** device,
                         IDirect3DSurface9** backBuffer)
{
    float scale = ScaleRatio(4.0f, 1.0f, static_cast<float>(record.m_size + 2));
    int w = m_burst.GetFrameWidth();
    int h = m_burst.GetFrameHeight();
    float x = record.m_x - w / 2;
    float lift = record.m_size == 1 ? static_cast<float>(h / 2) : static_cast<float>(h);
    m_burst.SetScaling(D3DXVECTOR2(scale, scale));
    m_burst.SetTranslation(D3DXVECTOR2(x, screenHeight - (lift + record.m_y)));
    m_burst.DrawFrame(record.m_age, device, backBuffer);
}

// No record of another kind is made by the game. Should one appear, the star is centred on
// its point at its own size and loops over its own frames while the record ages.
void CEffects::DrawStar(const SEffect& record, float screenHeight, IDirect3DDevice9** device,
                        IDirect3DSurface9** backBuffer)
{
    int count = m_star.GetFrameCount();
    int frame = count > 0 ? record.m_age % count : 0;
    m_star.SetScaling(D3DXVECTOR2(1.0f, 1.0f));
    m_star.SetTranslation(D3DXVECTOR2(record.m_x - m_star.GetFrameWidth() / 2,
                                      screenHeight - record.m_y - m_star.GetFrameHeight() / 2));
    m_star.DrawFrame(frame, device, backBuffer);
}
