/*
 * Plays a sheet of frames through CSprite. Both loaders store the sheet layout and hand the rest
 * to the base class. The stepping methods share m_currentFrame and m_frameTick and draw through
 * DrawFrame, which turns a frame index into a cell of the sheet. DrawAndAdvance changes frame
 * after a delay counted in calls, while NextFrame and PrevFrame move one frame at once.
 */
#include "present/anim_sprite.h"

CAnimSprite::CAnimSprite()
    : m_frameWidth(0),
      m_frameHeight(0),
      m_currentFrame(0),
      m_framesPerRow(1),
      m_frameCount(0),
      m_frameDelay(0),
      m_frameTick(0),
      m_cycleDone(false)
{
}

CAnimSprite::~CAnimSprite() = default;

// Runs before the base load, so the layout is stored even if that load fails. The current frame
// and tick are not touched here.
void CAnimSprite::StoreLayout(int framesPerRow, int frameWidth, int frameHeight, int frameCount, int frameDelay)
{
    m_frameWidth = frameWidth;
    m_frameHeight = frameHeight;
    m_framesPerRow = framesPerRow;
    m_frameCount = frameCount;
    m_frameDelay = frameDelay;
    m_cycleDone = false;
}

HRESULT CAnimSprite::Load(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                          D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                          D3DCOLOR colorKey, D3DCOLOR color, int framesPerRow, int frameWidth, int frameHeight,
                          int frameCount, int frameDelay)
{
    StoreLayout(framesPerRow, frameWidth, frameHeight, frameCount, frameDelay);
    return CSprite::Load(device, fileName, srcRect, rotation, rotationCentre, scaling, translation, colorKey,
                         color);
}

HRESULT CAnimSprite::LoadShared(IDirect3DDevice9** device, IDirect3DTexture9** texture, RECT srcRect,
                                float rotation, D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling,
                                D3DXVECTOR2 translation, D3DCOLOR colorKey, D3DCOLOR color, int framesPerRow,
                                int frameWidth, int frameHeight, int frameCount, int frameDelay)
{
    StoreLayout(framesPerRow, frameWidth, frameHeight, frameCount, frameDelay);
    return CSprite::LoadShared(device, texture, srcRect, rotation, rotationCentre, scaling, translation,
                               colorKey, color);
}

HRESULT CAnimSprite::DrawFrame(int frame, IDirect3DDevice9** device, IDirect3DSurface9** backBuffer)
{
    // A sheet without a row layout has no cells to draw.
    if (m_framesPerRow < 1) return E_FAIL;
    // With 4 frames per row and 32 x 32 frames, frame 5 is row 1, column 1: the cell from (32, 32)
    // to (64, 64).
    int row = frame / m_framesPerRow;
    int column = frame % m_framesPerRow;
    RECT cell;
    SetRect(&cell, column * m_frameWidth, row * m_frameHeight, (column + 1) * m_frameWidth,
            (row + 1) * m_frameHeight);
    SetSourceRect(cell);
    return CSprite::Draw(device, backBuffer);
}

// Draws first and counts after, so a failed draw moves nothing. Starting at frame 0 with a delay
// of 3 and 4 frames, the 12th call wraps back to frame 0 and sets m_cycleDone.
HRESULT CAnimSprite::DrawAndAdvance(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer)
{
    if (!*device || !*backBuffer) return E_FAIL;
    if (FAILED(DrawFrame(m_currentFrame, device, backBuffer))) return E_FAIL;

    ++m_frameTick;
    if (m_frameTick >= m_frameDelay) {
        ++m_currentFrame;
        m_frameTick = 0;
    }
    if (m_currentFrame >= m_frameCount) {
        m_currentFrame = 0;
        m_cycleDone = true;
    }
    return S_OK;
}

// Steps before drawing, so the index has moved even when the draw fails. A wrap here leaves
// m_cycleDone alone.
HRESULT CAnimSprite::NextFrame(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer)
{
    if (!*device || !*backBuffer) return E_FAIL;
    ++m_currentFrame;
    if (m_currentFrame >= m_frameCount) m_currentFrame = 0;
    // The new frame gets its full delay if DrawAndAdvance takes over.
    m_frameTick = 0;
    return FAILED(DrawFrame(m_currentFrame, device, backBuffer)) ? E_FAIL : S_OK;
}

HRESULT CAnimSprite::PrevFrame(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer)
{
    if (!*device || !*backBuffer) return E_FAIL;
    --m_currentFrame;
    // Stepping back from frame 0 of 8 goes to frame 7.
    if (m_currentFrame < 0) m_currentFrame = m_frameCount - 1;
    m_frameTick = 0;
    return FAILED(DrawFrame(m_currentFrame, device, backBuffer)) ? E_FAIL : S_OK;
}
