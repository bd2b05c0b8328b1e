// The menu screen: the entries of the page as centred texts, the highlighted one throbbing,
// and the balls bouncing off the screen's edges and off the entry texts.
#include "game/game.h"
#include "world/wall.h"

namespace {

const float kRowSpacing = 70.0f;
const float kCentreX = 400.0f;
const int kPulseTop = 100;

struct SBorder {
    float x1, y1, x2, y2;
};

const SBorder kMenuBorders[] = {
    {0, 0, 10, 600},     // left
    {790, 0, 800, 600},  // right
    {0, 585, 800, 600},  // top
    {0, 0, 800, 30},     // floor
};

}  // namespace

// Sets the font's text to what row `row` shows (the code in place of a highlighted "GO!")
// and gives the row's scale and the half sizes of that text.
void CGame::MenuEntryLayout(int row, float* sx, float* sy, float* w, float* h)
{
    bool highlighted = row == m_menu.m_cursor;
    if (highlighted) {
        float p = static_cast<float>(m_menu.m_pulse);
        *sx = 0.65f + 0.005f * p;
        *sy = 0.8f + 0.011f * p;
    } else {
        *sx = 0.6f;
        *sy = 0.6f;
    }
    if (highlighted && m_menu.GetSelectedId() == MENU_GO)
        m_font.SetText(m_code);
    else
        m_font.SetText(m_menu.m_labels[row]);
    float length = static_cast<float>(lstrlenA(m_font.GetText()));
    *w = static_cast<float>(m_font.GetGlyphWidth()) * (length * *sx) / 2.0f;
    *h = static_cast<float>(m_font.GetGlyphHeight()) / 2.0f * *sy;
}

void CGame::UpdateMenu()
{
    // The walls live for this tick only. The entry walls are measured on the text shown, so
    // the balls bounce off what the player sees.
    CLinkedList<CWall> walls;
    for (const SBorder& border : kMenuBorders) AppendWall(walls, border.x1, border.y1, border.x2, border.y2);

    const float n = static_cast<float>(m_menu.m_count);
    for (int i = 0; i < m_menu.m_count; ++i) {
        float sx, sy, w, h;
        MenuEntryLayout(i, &sx, &sy, &w, &h);
        float centreY = kRowSpacing * n - kRowSpacing * static_cast<float>(i);
        AppendWall(walls, kCentreX - w, centreY - h, kCentreX + w, centreY + h);
    }

    MoveBalls(&walls);
    m_balls.Animate();

    if (m_menu.m_pulseUp)
        m_menu.m_pulse += 1;
    else
        m_menu.m_pulse -= 1;
    if (m_menu.m_pulse > kPulseTop) m_menu.m_pulseUp = false;
    if (m_menu.m_pulse <= 0) m_menu.m_pulseUp = true;
}

HRESULT CGame::RenderMenu()
{
    IDirect3DDevice9** device = &m_graphics.m_device;
    IDirect3DSurface9** backBuffer = &m_graphics.m_backBuffer;
    const float screenHeight = static_cast<float>(m_graphics.m_height);

    m_hr = m_graphics.BeginFrame();
    if (FAILED(m_hr)) return m_hr;

    m_font.BeginBatch();
    const float n = static_cast<float>(m_menu.m_count);
    for (int i = 0; i < m_menu.m_count; ++i) {
        float sx, sy, w, h;
        MenuEntryLayout(i, &sx, &sy, &w, &h);
        m_font.SetScaling(D3DXVECTOR2(sx, sy));
        m_font.SetTranslation(D3DXVECTOR2(kCentreX - w,
                                          (screenHeight - kRowSpacing * n) + kRowSpacing * static_cast<float>(i) - h));
        m_font.DrawString(device, backBuffer);
    }

    char text[1024];
    wsprintfA(text, "FPS: %d", m_timer.GetFps());
    DrawText(text, 20.0f, 40.0f, 0.4f);

    // Counted before presenting, so a frame whose presentation fails still counts.
    m_timer.CountFrame();
    m_font.EndBatch();

    // No background: the balls go over the texts on the frame's black.
    m_balls.Render(device, backBuffer, m_graphics.m_height);

    m_hr = m_graphics.EndFrame();
    if (FAILED(m_hr)) return m_hr;
    return S_OK;
}
