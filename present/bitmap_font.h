// A sprite whose texture is a grid of glyph cells from the space upward; draws one text.
#pragma once

#include "present/sprite.h"

// Maps characters to cells of the sheet and draws them through CSprite. Both loaders store the
// grid layout and a copy of the text. DrawString walks that text, and DrawChar first moves right
// by the advance left from the glyph before it.
class CBitmapFont : public CSprite {
public:
    CBitmapFont();
    virtual ~CBitmapFont();

    HRESULT Load(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                 D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation, int glyphsPerRow,
                 int glyphHeight, int glyphWidth, const char* text, D3DCOLOR colorKey, D3DCOLOR color);
    HRESULT LoadShared(IDirect3DDevice9** device, IDirect3DTexture9** texture, RECT srcRect, float rotation,
                       D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                       int glyphsPerRow, int glyphHeight, int glyphWidth, const char* text, D3DCOLOR colorKey,
                       D3DCOLOR color);

    void SetText(const char* text);
    // Points at the object's own copy, which the next SetText frees.
    char* GetText() const { return m_text; }

    HRESULT DrawString(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer);
    // Lower-case letters use the upper-case cells. With 16 glyphs per row, 'A' has index 33: row
    // 2, column 1.
    HRESULT DrawChar(char c, IDirect3DDevice9** device, IDirect3DSurface9** backBuffer);

    int GetGlyphsPerRow() const { return m_glyphsPerRow; }
    void SetGlyphsPerRow(int glyphsPerRow) { m_glyphsPerRow = glyphsPerRow; }
    int GetGlyphHeight() const { return m_glyphHeight; }
    void SetGlyphHeight(int glyphHeight) { m_glyphHeight = glyphHeight; }
    int GetGlyphWidth() const { return m_glyphWidth; }
    void SetGlyphWidth(int glyphWidth) { m_glyphWidth = glyphWidth; }

protected:
    // Owned array, null until the first SetText.
    char* m_text;
    int m_glyphsPerRow;
    int m_glyphHeight;
    int m_glyphWidth;

private:
    void StoreLayout(int glyphsPerRow, int glyphHeight, int glyphWidth, const char* text);
};
