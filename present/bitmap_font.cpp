#include "present/bitmap_font.h"

#include <cstdlib>

CBitmapFont::CBitmapFont() : m_text(nullptr), m_glyphsPerRow(0), m_glyphHeight(0), m_glyphWidth(0) {}

CBitmapFont::~CBitmapFont()
{
    delete[] m_text;
}

void CBitmapFont::StoreLayout(int glyphsPerRow, int glyphHeight, int glyphWidth, const char* text)
{
    m_glyphsPerRow = glyphsPerRow;
    m_glyphWidth = glyphWidth;
    m_glyphHeight = glyphHeight;
    SetText(text);
}

HRESULT CBitmapFont::Load(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                          D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                          int glyphsPerRow, int glyphHeight, int glyphWidth, const char* text,
                          D3DCOLOR colorKey, D3DCOLOR color)
{
    StoreLayout(glyphsPerRow, glyphHeight, glyphWidth, text);
    return CSprite::Load(device, fileName, srcRect, rotation, rotationCentre, scaling, translation, colorKey,
                         color);
}

HRESULT CBitmapFont::LoadShared(IDirect3DDevice9** device, IDirect3DTexture9** texture, RECT srcRect,
                                float rotation, D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling,
                                D3DXVECTOR2 translation, int glyphsPerRow, int glyphHeight, int glyphWidth,
                                const char* text, D3DCOLOR colorKey, D3DCOLOR color)
{
    StoreLayout(glyphsPerRow, glyphHeight, glyphWidth, text);
    return CSprite::LoadShared(device, texture, srcRect, rotation, rotationCentre, scaling, translation,
                               colorKey, color);
}

void CBitmapFont::SetText(const char* text)
{
    // The text given may be our own copy, so copy it before the old copy goes.
    char* copy = new char[lstrlenA(text) + 1];
    copy[0] = '\0';
    lstrcpyA(copy, text);
    delete[] m_text;
    m_text = copy;
}

HRESULT CBitmapFont::DrawString(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer)
{
    if (!*device || !*backBuffer) return E_FAIL;

    D3DXVECTOR2 start = m_translation;
    m_advance = D3DXVECTOR2(0.0f, 0.0f);
    int length = lstrlenA(m_text);
    for (int i = 0; i < length; ++i) {
        if (FAILED(DrawChar(m_text[i], device, backBuffer))) {
            OutputDebugStringA("Failed to ise font to screen\n");
            return E_FAIL;
        }
        m_advance = D3DXVECTOR2(float(m_glyphWidth) * m_scaling.x, 0.0f);
    }
    m_translation = start;
    // Nothing stays pending for a glyph drawn on its own later.
    m_advance = D3DXVECTOR2(0.0f, 0.0f);
    return S_OK;
}

HRESULT CBitmapFont::DrawChar(char c, IDirect3DDevice9** device, IDirect3DSurface9** backBuffer)
{
    // A sheet without a row layout has no cells to draw.
    if (m_glyphsPerRow < 1) return E_FAIL;

    // The sheet has one case.
    signed char code = static_cast<signed char>(c);
    if (code >= 'a' && code <= 'z') code = static_cast<signed char>(code - 32);
    // Cells start at the space; the index wraps as an 8-bit value, so codes below 32 and
    // from 160 up come out negative and the batch refuses them.
    int index = static_cast<signed char>(static_cast<unsigned char>(code) - 32);

    div_t cell = div(index, m_glyphsPerRow);
    int x = cell.rem * m_glyphWidth;
    int y = cell.quot * m_glyphHeight;
    // The cell without its top pixel row and its rightmost pixel column.
    RECT glyph;
    SetRect(&glyph, x, y + 1, x + m_glyphWidth - 1, y + m_glyphHeight);
    SetSourceRect(glyph);

    m_translation.x += m_advance.x;
    m_translation.y += m_advance.y;
    m_advance = D3DXVECTOR2(0.0f, 0.0f);
    return Draw(device, backBuffer);
}
