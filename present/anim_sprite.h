// A sprite whose texture is a sheet of equal frames laid row by row.
#pragma once

#include "present/sprite.h"

// Selects one cell of the sheet as the source rectangle and leaves loading and drawing to the base
// class. Load or LoadShared supplies the layout that the draw methods work from; before that a row
// holds one frame and the frame size is 0. The setters store what they are given, so the caller
// keeps the values in range.
class CAnimSprite : public CSprite {
public:
    CAnimSprite();
    virtual ~CAnimSprite();

    HRESULT Load(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                 D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation, D3DCOLOR colorKey,
                 D3DCOLOR color, int framesPerRow, int frameWidth, int frameHeight, int frameCount,
                 int frameDelay);
    HRESULT LoadShared(IDirect3DDevice9** device, IDirect3DTexture9** texture, RECT srcRect, float rotation,
                       D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                       D3DCOLOR colorKey, D3DCOLOR color, int framesPerRow, int frameWidth, int frameHeight,
                       int frameCount, int frameDelay);

    // Draws the given frame without changing m_currentFrame; fails when m_framesPerRow is below 1.
    HRESULT DrawFrame(int frame, IDirect3DDevice9** device, IDirect3DSurface9** backBuffer);
    HRESULT DrawAndAdvance(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer);
    HRESULT NextFrame(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer);
    HRESULT PrevFrame(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer);

    int GetFrameWidth() const { return m_frameWidth; }
    void SetFrameWidth(int width) { m_frameWidth = width; }
    int GetFrameHeight() const { return m_frameHeight; }
    void SetFrameHeight(int height) { m_frameHeight = height; }
    int GetCurrentFrame() const { return m_currentFrame; }
    // Neither draws nor resets the tick, so the new frame inherits the calls already counted.
    void SetCurrentFrame(int frame) { m_currentFrame = frame; }
    int GetFramesPerRow() const { return m_framesPerRow; }
    void SetFramesPerRow(int framesPerRow) { m_framesPerRow = framesPerRow; }
    int GetFrameCount() const { return m_frameCount; }
    void SetFrameCount(int frameCount) { m_frameCount = frameCount; }
    int GetFrameDelay() const { return m_frameDelay; }
    void SetFrameDelay(int frameDelay) { m_frameDelay = frameDelay; }
    int GetFrameTick() const { return m_frameTick; }
    void SetFrameTick(int frameTick) { m_frameTick = frameTick; }
    // Becomes true when DrawAndAdvance wraps past the last frame, and stays so until
    // ClearCycleDone or another load.
    bool IsCycleDone() const { return m_cycleDone; }
    void ClearCycleDone() { m_cycleDone = false; }

protected:
    int m_frameWidth;
    int m_frameHeight;
    int m_currentFrame;
    int m_framesPerRow;
    int m_frameCount;
    // Counted in DrawAndAdvance calls, not in time; 0 and 1 both change the frame on each
    // successful call.
    int m_frameDelay;
    int m_frameTick;
    bool m_cycleDone;

private:
    void StoreLayout(int framesPerRow, int frameWidth, int frameHeight, int frameCount, int frameDelay);
};
