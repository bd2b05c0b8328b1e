// The play screen: the world back to front, then the heads-up texts and icons over it.
#include "game/game.h"

// Sets text, position and scale on each call, so no text inherits the placing of the one before.
// Callers draw between BeginBatch and EndBatch.
void CGame::DrawText(const char* text, float x, float y, float scale)
{
    m_font.SetText(text);
    m_font.SetTranslation(D3DXVECTOR2(x, y));
    m_font.SetScaling(D3DXVECTOR2(scale, scale));
    m_font.DrawString(&m_graphics.m_device, &m_graphics.m_backBuffer);
}

HRESULT CGame::RenderPlay()
{
    IDirect3DDevice9** device = &m_graphics.m_device;
    IDirect3DSurface9** backBuffer = &m_graphics.m_backBuffer;
    const int height = m_graphics.m_height;

    m_hr = m_graphics.BeginFrame();
    if (FAILED(m_hr)) return E_FAIL;

    // The background's draw brackets itself.
    m_background.Draw(device, backBuffer);
    // Later draws cover earlier ones, so this order puts players over bursts, bursts over balls
    // and balls over items.
    m_stage.m_wallSet.Render(1, device, backBuffer, height);
    m_items.Render(device, backBuffer, height);
    m_balls.Render(device, backBuffer, height);
    m_effects.Render(device, backBuffer, height, &m_balls.m_list.m_effects);
    m_player[0].Draw(device, backBuffer, height);
    if (m_twoPlayers) m_player[1].Draw(device, backBuffer, height);

    // Shared by the formatted texts, so each is drawn before the next is formatted; 1024
    // characters is the most wsprintfA writes.
    char text[1024];
    m_font.BeginBatch();

    // The points of every burst, drifting up from where the ball was.
    CLinkedList<SEffect>& effects = m_balls.m_list.m_effects;
    // The list counts from 1, so its last valid position is Count() itself.
    for (int i = 1; i <= effects.Count(); ++i) {
        const SEffect* record = effects.Get(i);
        wsprintfA(text, "%i", record->m_points);
        // Text y runs down from the top while m_textY runs up from the floor: 200 becomes 400.
        DrawText(text, record->m_x - 30.0f, 600.0f - record->m_textY, 0.4f);
    }

    // Only player 1's weapon, lives and score are shown, also in a two-player game. The
    // icons are drawn with the item set's sprites, each bracketing its own draw.
    CPlayer& player = m_player[0];
    int weapon = player.GetWeapon();
    if (weapon == SHOT_HARPOON) {
        DrawText("oo", 600.0f, 560.0f, 0.8f);
    } else if (weapon == SHOT_SPREAD || weapon == SHOT_STICKY) {
        int kind = weapon == SHOT_SPREAD ? ITEM_AMMO_SPREAD : ITEM_AMMO_STICKY;
        m_items.RenderIcon(kind, 550.0f, 40.0f, device, backBuffer, height);
        wsprintfA(text, "%i", player.GetAmmo(weapon));
        DrawText(text, 600.0f, 560.0f, 0.8f);
    }

    for (int i = 0; i < player.GetLives(); ++i)
        m_items.RenderIcon(ITEM_LIFE, static_cast<float>(10 + 35 * i), 40.0f, device, backBuffer, height);

    wsprintfA(text, "%i", player.GetScore());
    DrawText(text, 118.0f, 560.0f, 0.8f);

    if (m_state == GS_PLAYING) {
        // Zero when nothing is frozen, which the test below rejects, so the countdown shows only
        // during a freeze that has not run out.
        int e = m_frozen ? m_timer.GetElapsedMs() - m_freezeStart : 0;
        if (e > 0 && e < m_freezeMs) {
            int r = m_freezeMs - e;
            // With r = 2050 ms left, hundredths is 205 % 100 = 5 and seconds is 2; below 10 the
            // format adds a zero, giving "2,05 s".
            int hundredths = (r / 10) % 100;
            int seconds = (r / 1000) % 3;
            wsprintfA(text, hundredths < 10 ? "%i,0%i s" : "%i,%i s", seconds, hundredths);
            DrawText(text, 340.0f, 100.0f, 0.5f);
        }
    } else if (m_state == GS_PAUSED) {
        DrawText("-- PAUSA --", 170.0f, 240.0f, 1.5f);
        DrawText("ESC para salir al menu.", 250.0f, 290.0f, 0.5f);
        DrawText("ESPACIO para continuar.", 250.0f, 310.0f, 0.5f);
    } else if (m_state == GS_DEAD) {
        DrawText("ESTAS MUERTO,", 100.0f, 200.0f, 1.5f);
        DrawText("NOOB DE MIERDA", 70.0f, 250.0f, 1.5f);
    }

    if (m_stageClear) DrawText("STAGE CLEAR!", 150.0f, 350.0f, 1.5f);

    wsprintfA(text, "FPS: %i", m_timer.GetFps());
    DrawText(text, 20.0f, 40.0f, 0.4f);
    wsprintfA(text, "Tiempo: %i s", m_timer.GetElapsedMs() / 1000);
    DrawText(text, 20.0f, 80.0f, 0.4f);

    if (m_invulnerable) DrawText("I", 780.0f, 20.0f, 0.4f);

    // No return lies between BeginBatch and this call, so the batch is closed on each path.
    m_font.EndBatch();

    m_hr = m_graphics.EndFrame();
    if (FAILED(m_hr)) return E_FAIL;
    // Reached only after EndFrame succeeds, so a failed frame is not counted here, unlike on the
    // menu screen.
    m_timer.CountFrame();
    return S_OK;
}
