#include "world/wall_set.h"

namespace {

const int kBrickWidth = 27;
const int kHalfBrickWidth = 13;
const float kHalfBrickOffset = 13.5f; // where the whole bricks of a shifted row start
const int kRowHeight = 10;
const float kQuarterTurn = 1.5707964f;

// Wall sizes are taken in whole pixels, each difference truncated before its absolute value.
int Extent(float a, float b)
{
    int d = static_cast<int>(a - b);
    return d < 0 ? -d : d;
}

} // namespace

CWallSet::CWallSet() {}

CWallSet::~CWallSet() {}

HRESULT CWallSet::LoadTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                              D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                              D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_brickSprite.Load(device, fileName, srcRect, rotation, rotationCentre, scaling, translation, colorKey,
                              color);
}

HRESULT CWallSet::Render(int mode, IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height)
{
    m_brickSprite.BeginBatch();
    if (mode == 1) {
        const float screenHeight = static_cast<float>(height);
        m_brickSprite.SetRotationCentre(D3DXVECTOR2(0.0f, 0.0f));
        for (int i = 1; i <= m_list.Count(); i++) {
            const CWall& wall = *m_list.Get(i);
            int w = Extent(wall.m_x1, wall.m_x2);
            int h = Extent(wall.m_y1, wall.m_y2);
            if (w > h)
                DrawHorizontal(wall, w, h, screenHeight, device, backBuffer);
            else
                DrawVertical(wall, w, h, screenHeight, device, backBuffer);
        }
    }
    m_brickSprite.EndBatch();
    return S_OK;
}

// Rows of bricks from the top down, every other row shifted by half a brick, and a strip of
// the brick's top rows below the last whole row. A wall thinner than a row is one strip.
void CWallSet::DrawHorizontal(const CWall& wall, int w, int h, float screenHeight, IDirect3DDevice9** device,
                              IDirect3DSurface9** backBuffer)
{
    m_brickSprite.SetRotation(0.0f);
    m_brickSprite.SetScaling(D3DXVECTOR2(1.0f, 1.0f));
    if (h < kRowHeight) {
        DrawCourse(wall, w, h, screenHeight - wall.m_y2, device, backBuffer);
        return;
    }

    int rows = h / kRowHeight;
    for (int r = 0; r < rows; r++) {
        float y = screenHeight - (wall.m_y2 - kRowHeight * r);
        if (r % 2 == 0) {
            DrawCourse(wall, w, kRowHeight, y, device, backBuffer);
            continue;
        }
        DrawPiece(kHalfBrickWidth, kRowHeight, wall.m_x1, y, device, backBuffer);
        int n = (w - kHalfBrickWidth) / kBrickWidth;
        for (int b = 0; b < n; b++)
            DrawPiece(kBrickWidth, kRowHeight, wall.m_x1 + kHalfBrickOffset + kBrickWidth * b, y, device,
                      backBuffer);
        int rem = (w - kHalfBrickWidth) % kBrickWidth;
        if (rem > 0)
            DrawPiece(rem, kRowHeight, wall.m_x2 - rem, y, device, backBuffer);
    }

    int strip = h % kRowHeight;
    if (strip > 0)
        DrawCourse(wall, w, strip, screenHeight - (wall.m_y1 + strip), device, backBuffer);
}

// Bricks turned a quarter turn, stacked from the wall's bottom edge up, the top closed by a
// shorter piece. A wall of the usual 10 px is one such column; a wider wall gets columns side
// by side and a narrower last column of the brick's top rows, so no brick is ever stretched.
void CWallSet::DrawVertical(const CWall& wall, int w, int h, float screenHeight, IDirect3DDevice9** device,
                            IDirect3DSurface9** backBuffer)
{
    m_brickSprite.SetRotation(kQuarterTurn);
    m_brickSprite.SetScaling(D3DXVECTOR2(1.0f, 1.0f));
    for (int left = 0; left < w; left += kRowHeight) {
        int thickness = w - left < kRowHeight ? w - left : kRowHeight;
        float x = wall.m_x1 + left;
        int n = h / kBrickWidth;
        for (int b = 0; b < n; b++)
            DrawPiece(kBrickWidth, thickness, x, screenHeight - (wall.m_y1 + kBrickWidth * b), device, backBuffer);
        int rem = h % kBrickWidth;
        if (rem > 0)
            DrawPiece(rem, thickness, x, screenHeight - (wall.m_y2 - rem), device, backBuffer);
    }
}

// An unshifted run of pieces `height` rows high: whole bricks from the left edge, then the
// rest of the width flush with the right edge.
void CWallSet::DrawCourse(const CWall& wall, int w, int height, float y, IDirect3DDevice9** device,
                          IDirect3DSurface9** backBuffer)
{
    int n = w / kBrickWidth;
    for (int b = 0; b < n; b++)
        DrawPiece(kBrickWidth, height, wall.m_x1 + kBrickWidth * b, y, device, backBuffer);
    int rem = w % kBrickWidth;
    if (rem > 0)
        DrawPiece(rem, height, wall.m_x2 - rem, y, device, backBuffer);
}

// One draw of the brick's top-left `right` x `bottom` pixels, their top-left corner at (x, y)
// on screen.
void CWallSet::DrawPiece(int right, int bottom, float x, float y, IDirect3DDevice9** device,
                         IDirect3DSurface9** backBuffer)
{
    RECT source;
    SetRect(&source, 0, 0, right, bottom);
    m_brickSprite.SetSourceRect(source);
    m_brickSprite.SetTranslation(D3DXVECTOR2(x, y));
    m_brickSprite.Draw(device, backBuffer);
}
