// The frame function and the play tick.
#include "game/game.h"

namespace {

const int kHitFreezeMs = 1500;
const float kReturnX = 300.0f;
const float kReturnY = 240.0f;
const float kTextRise = 0.8f;

}  // namespace

HRESULT CGame::RunFrame()
{
    // The screen drawn is that of the state before the tick, even if the tick changed it.
    switch (m_state) {
    case GS_MENU:
        if (m_timer.IsTickDue()) {
            UpdateMenu();
            HandleMenuKeys();
        }
        RenderMenu();
        break;
    case GS_PLAYING:
        if (m_timer.IsTickDue()) PlayTick();
        RenderPlay();
        break;
    case GS_PAUSED:
    case GS_DEAD:
        if (m_timer.IsTickDue()) HandleGameKeys();
        RenderPlay();
        break;
    default:
        break;
    }
    return S_OK;
}

void CGame::MoveBalls(CLinkedList<CWall>* walls)
{
    for (int i = 1; i <= m_balls.m_list.Count(); ++i) m_balls.m_list.Get(i)->Update(walls);
}

// One world step in the order the rules need: the keys see this tick's shots and pick-ups,
// and the hits see where the keys and gravity left the players.
void CGame::PlayTick()
{
    CLinkedList<CWall>* walls = &m_stage.m_wallSet.m_list;
    CLinkedList<CItem>* items = &m_items.m_list;
    CBallList* balls = &m_balls.m_list;

    balls->SplitStep(m_timer.GetElapsedMs());

    if (balls->Count() == 0) {
        m_stageClear = true;
    } else if (m_frozen) {
        if (m_timer.GetElapsedMs() - m_freezeStart <= 0) {
            MoveBalls(walls);
        } else if (m_timer.GetElapsedMs() - m_freezeStart < m_freezeMs) {
            // The balls stand still until the freeze has run out.
        } else {
            m_frozen = false;
            MoveBalls(walls);
        }
    } else {
        MoveBalls(walls);
    }

    m_player[0].UpdateShots(walls, balls, items);
    if (m_twoPlayers) m_player[1].UpdateShots(walls, balls, items);

    for (int i = 1; i <= items->Count(); ++i) items->Get(i)->Fall(walls);

    m_player[0].PickUpItems(items, balls);
    if (m_twoPlayers) m_player[1].PickUpItems(items, balls);

    HandleGameKeys();

    m_player[0].ApplyGravity(walls, items);
    if (m_twoPlayers) m_player[1].ApplyGravity(walls, items);

    // Player 1's hit starts a freeze that then protects player 2 in the same tick.
    HitPlayer(0);
    if (m_twoPlayers) HitPlayer(1);

    CLinkedList<SEffect>& effects = balls->m_effects;
    for (int i = 1; i <= effects.Count(); ++i) effects.Get(i)->m_textY += kTextRise;

    m_balls.Animate();
    effects.Age();

    m_player[0].AdvanceAnimation();
    if (m_twoPlayers) m_player[1].AdvanceAnimation();
}

void CGame::HitPlayer(int index)
{
    if (m_frozen || m_invulnerable) return;
    CPlayer& player = m_player[index];
    if (!player.HitByBall(&m_balls.m_list)) return;

    player.SetLives(player.GetLives() - 1);
    if (player.GetLives() == 0) {
        m_state = GS_DEAD;
        return;
    }
    m_frozen = true;
    m_freezeMs = kHitFreezeMs;
    m_freezeStart = m_timer.GetElapsedMs();
    player.SetPosition(kReturnX, kReturnY);
}
