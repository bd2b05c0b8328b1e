/*
 * Turns the player's state into pictures: shots as stacked pieces or single images, then one frame
 * of the sheet fitted to the player's box. World y grows upward and screen y downward, so drawing
 * subtracts world heights from the screen height. The load methods fill the sheet and the shot
 * sprites; Draw then places them anew from the fields kept by the base class. The tick links play
 * to picture: AdvanceAnimation moves it, and Draw only reads it.
 */
#include "world/player.h"

#include <cmath>

#include "world/region.h"

namespace {

const int kPiece = 16; // harpoon and sticky pieces are 16 x 16

} // namespace

CPlayer::CPlayer() : m_animTick(0) {}

CPlayer::~CPlayer() {}

HRESULT CPlayer::LoadAnimation(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                               D3DXVECTOR2 rotationCentre, D3DCOLOR colorKey, D3DCOLOR color, int framesPerRow,
                               int frameWidth, int frameHeight, int frameCount, int ticksPerFrame)
{
    // The tick starts over because a value left from a longer sheet could select a frame past the
    // end of this one.
    m_animTick = 0;
    // The unit scaling and this translation last only until Draw, which sets both before it draws
    // a frame.
    return m_sheet.Load(device, fileName, srcRect, rotation, rotationCentre, D3DXVECTOR2(1.0f, 1.0f),
                        D3DXVECTOR2(m_x, m_y - m_height), colorKey, color, framesPerRow, frameWidth, frameHeight,
                        frameCount, ticksPerFrame);
}

HRESULT CPlayer::LoadHarpoonSprite(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                   D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                   D3DCOLOR colorKey, D3DCOLOR color)
{
    // The source rectangle and translation given here are replaced for each piece drawn; Draw
    // leaves the scaling alone.
    return m_harpoonSprite.Load(device, fileName, srcRect, rotation, rotationCentre, scaling, translation,
                                colorKey, color);
}

HRESULT CPlayer::LoadSpreadSprite(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                  D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                  D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_spreadSprite.Load(device, fileName, srcRect, rotation, rotationCentre, scaling, translation,
                               colorKey, color);
}

HRESULT CPlayer::LoadStickySprite(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                  D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                  D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_stickySprite.Load(device, fileName, srcRect, rotation, rotationCentre, scaling, translation,
                               colorKey, color);
}

HRESULT CPlayer::Draw(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height)
{
    const float screenHeight = static_cast<float>(height);

    m_harpoonSprite.BeginBatch();
    m_spreadSprite.BeginBatch();
    m_stickySprite.BeginBatch();
    for (int i = 1; i <= m_shots.Count(); i++) {
        const CShot& shot = *m_shots.Get(i);
        if (shot.m_kind == SHOT_HARPOON) {
            DrawChain(m_harpoonSprite, shot, screenHeight, device, backBuffer);
        } else if (shot.m_kind == SHOT_STICKY) {
            DrawChain(m_stickySprite, shot, screenHeight, device, backBuffer);
        } else if (shot.m_kind == SHOT_SPREAD) {
            RECT whole;
            SetRect(&whole, 0, 0, 0, 0);
            m_spreadSprite.SetSourceRect(whole);
            // The image hangs from m_y2: on a screen 600 high, an m_y2 of 100 puts its top at row
            // 500.
            m_spreadSprite.SetTranslation(D3DXVECTOR2(shot.m_x1, screenHeight - shot.m_y2));
            m_spreadSprite.Draw(device, backBuffer);
        }
    }
    m_harpoonSprite.EndBatch();
    m_spreadSprite.EndBatch();
    m_stickySprite.EndBatch();

    // The frame is stretched onto the player's box; facing left it is mirrored into the same box.
    float sx = ScaleRatio(static_cast<float>(m_sheet.GetFrameWidth()), 1.0f, static_cast<float>(m_width));
    // A frame 32 high in a box 64 high gives 2. The ratio divides by the frame size, so the
    // sheet's frames must not be of size zero.
    float sy = ScaleRatio(static_cast<float>(m_sheet.GetFrameHeight()), 1.0f, static_cast<float>(m_height));
    float top = screenHeight - m_y - m_height;
    int ticksPerFrame = m_sheet.GetFrameDelay();
    // Keeps the integer division below from dividing by zero. With 5 ticks per frame, tick 13
    // selects frame 2.
    if (ticksPerFrame == 0)
        ticksPerFrame = 1;
    int cycleFrame = m_animTick / ticksPerFrame;

    bool mirrored;
    int frame;
    switch (m_state) {
    case MOVE_NONE:
        mirrored = m_facing == MOVE_LEFT;
        frame = 0;
        break;
    case MOVE_DOWN:
    case MOVE_UP:
        mirrored = m_facing == MOVE_LEFT;
        frame = cycleFrame;
        break;
    case MOVE_LEFT:
        mirrored = true;
        frame = cycleFrame;
        break;
    case MOVE_RIGHT:
        mirrored = false;
        frame = cycleFrame;
        break;
    default:
        return S_OK; // no frame for an unknown state, and nothing failed
    }

    if (mirrored) {
        // A negative scale draws leftward from the translation point, so that point moves to the
        // right edge: a box 48 wide at x 100 is filled from 148 back to 100.
        m_sheet.SetScaling(D3DXVECTOR2(-sx, sy));
        m_sheet.SetTranslation(D3DXVECTOR2(m_x + m_width, top));
    } else {
        m_sheet.SetScaling(D3DXVECTOR2(sx, sy));
        m_sheet.SetTranslation(D3DXVECTOR2(m_x, top));
    }
    return m_sheet.DrawFrame(frame, device, backBuffer);
}

// Whole pieces from the shot's top down, the tip first, then a piece of the shaft's top rows
// one pixel taller than what is left, standing on the shot's bottom edge.
void CPlayer::DrawChain(CSprite& sprite, const CShot& shot, float screenHeight, IDirect3DDevice9** device,
                        IDirect3DSurface9** backBuffer)
{
    // A shot from 0 to 40 gives two whole pieces with their tops at 40 and 24, and a rest of 8
    // drawn 9 rows high with its top at 9. The extra row overlaps the piece above and covers the
    // fraction that the cast drops.
    int len = static_cast<int>(std::fabs(shot.m_y1 - shot.m_y2));
    int n = len / kPiece;
    RECT source;
    for (int k = 0; k < n; k++) {
        // The tip is the second cell of the image and the shaft the first. A shot shorter than one
        // piece skips this loop and shows shaft only.
        if (k == 0)
            SetRect(&source, kPiece, 0, 2 * kPiece, kPiece);
        else
            SetRect(&source, 0, 0, kPiece, kPiece);
        sprite.SetSourceRect(source);
        sprite.SetTranslation(D3DXVECTOR2(shot.m_x1, screenHeight - (shot.m_y2 - kPiece * k)));
        sprite.Draw(device, backBuffer);
    }
    int rem = len % kPiece;
    if (rem > 0) {
        SetRect(&source, 0, 0, kPiece, rem + 1);
        sprite.SetSourceRect(source);
        sprite.SetTranslation(D3DXVECTOR2(shot.m_x1, screenHeight - (shot.m_y1 + rem + 1)));
        sprite.Draw(device, backBuffer);
    }
}

void CPlayer::AdvanceAnimation()
{
    m_animTick += 1;
    // With 4 frames of 5 ticks the tick runs from 0 to 19, so the frame that Draw derives stays at
    // 3 or below.
    if (m_animTick >= m_sheet.GetFrameCount() * m_sheet.GetFrameDelay())
        m_animTick = 0;
}
