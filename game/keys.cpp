// The keys of play and of the menu, read once per logic tick.
#include "game/game.h"

#include <cstring>

namespace {

const int kStageFreezeMs = 1500;
const int kCodeLength = 5;

// The digit keys of the main block, '1' to '9' then '0', as they lie on the keyboard.
const BYTE kDigitKeys[] = {DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9, DIK_0};
const char kDigits[] = "1234567890";

bool Down(const BYTE* cur, BYTE key)
{
    return (cur[key] & 0x80) != 0;
}

// Down now and not in the same state at the previous read.
bool Pressed(const BYTE* cur, const BYTE* prev, BYTE key)
{
    return Down(cur, key) && cur[key] != prev[key];
}

}  // namespace

HRESULT CGame::HandleGameKeys()
{
    BYTE cur[256];
    // A failed read leaves every byte zero: no key down this tick.
    m_input.ReadKeyboard(cur);
    auto pressed = [&](int slot) { return Pressed(cur, m_prevKeys, m_keys[slot]); };
    auto held = [&](int slot) { return Down(cur, m_keys[slot]); };

    if (pressed(KB_BACK)) {
        if (m_state == GS_PLAYING) {
            m_state = GS_PAUSED;
            // The freeze keeps only what was left of it.
            if (m_frozen) m_freezeMs = m_freezeMs - (m_timer.GetElapsedMs() - m_freezeStart);
        } else if (m_state == GS_PAUSED || m_state == GS_DEAD) {
            m_state = GS_MENU;
        }
    }

    // Either fire key also resumes a pause and leaves the death screen, Q in one-player
    // games too.
    for (int p = 0; p < 2; ++p) {
        if (!pressed(p == 0 ? KB_P1_FIRE : KB_P2_FIRE)) continue;
        bool takesPart = p == 0 || m_twoPlayers;
        if (!m_stageClear && m_state == GS_PLAYING && takesPart) m_player[p].Fire(m_timer.GetElapsedMs());
        if (m_state == GS_PAUSED) {
            m_state = GS_PLAYING;
            if (m_frozen) m_freezeStart = m_timer.GetElapsedMs();
        } else if (m_state == GS_DEAD) {
            m_state = GS_MENU;
        }
    }

    if (m_state == GS_PAUSED || m_state == GS_DEAD) {
        memcpy(m_prevKeys, cur, sizeof m_prevKeys);
        return S_OK;
    }

    CLinkedList<CWall>* walls = &m_stage.m_wallSet.m_list;
    CLinkedList<CItem>* items = &m_items.m_list;
    if (!m_stageClear) {
        struct SMoveKey {
            int slot;
            int move;
        };
        const SMoveKey moves[2][4] = {
            {{KB_P1_RIGHT, MOVE_RIGHT}, {KB_P1_LEFT, MOVE_LEFT}, {KB_P1_UP, MOVE_UP}, {KB_P1_DOWN, MOVE_DOWN}},
            {{KB_P2_RIGHT, MOVE_RIGHT}, {KB_P2_LEFT, MOVE_LEFT}, {KB_P2_UP, MOVE_UP}, {KB_P2_DOWN, MOVE_DOWN}},
        };
        int players = m_twoPlayers ? 2 : 1;
        for (int p = 0; p < players; ++p)
            for (const SMoveKey& key : moves[p])
                if (held(key.slot)) m_player[p].Move(key.move, walls, items);
    }

    // Weapons go 1, 2, 3, 1; one without ammunition is passed over.
    if (pressed(KB_P1_WEAPON) && !m_stageClear) m_player[0].SelectWeapon(m_player[0].GetWeapon() % 3 + 1);
    if (pressed(KB_P2_WEAPON) && !m_stageClear && m_twoPlayers)
        m_player[1].SelectWeapon(m_player[1].GetWeapon() % 3 + 1);

    if (pressed(KB_CONFIRM) && m_stageClear) NextStage();

    if (Pressed(cur, m_prevKeys, DIK_I)) m_invulnerable = !m_invulnerable;

    memcpy(m_prevKeys, cur, sizeof m_prevKeys);
    return S_OK;
}

// The players keep position, lives, score, weapon and ammunition; the balls keep their tints.
void CGame::NextStage()
{
    m_player[0].ClearShots();
    if (m_twoPlayers) m_player[1].ClearShots();
    m_stageClear = false;
    m_stageNumber += 1;
    m_stage.Build(m_stageNumber, &m_balls, &m_items);
    m_frozen = true;
    m_freezeMs = kStageFreezeMs;
    m_freezeStart = m_timer.GetElapsedMs();
}

HRESULT CGame::HandleMenuKeys()
{
    BYTE cur[256];
    m_input.ReadKeyboard(cur);
    auto pressed = [&](BYTE key) { return Pressed(cur, m_prevKeys, key); };

    m_player[0].SetState(MOVE_NONE);
    if (m_twoPlayers) m_player[1].SetState(MOVE_NONE);

    // Acts on every tick for as long as the key is down.
    if (Down(cur, m_keys[KB_BACK]) && m_menu.GetSelectedId() == MENU_GO) ResetCode();

    if (pressed(m_keys[KB_P1_UP])) m_menu.MoveUp();
    if (pressed(m_keys[KB_P1_DOWN])) m_menu.MoveDown();

    if (pressed(m_keys[KB_CONFIRM])) {
        int result = m_menu.Activate(m_code, &m_twoPlayers);
        if (result == -1)
            PostQuitMessage(0);
        else if (result != 0)
            StartGame(result);
    }

    for (int d = 0; d < 10; ++d) {
        if (!pressed(kDigitKeys[d]) || m_menu.GetSelectedId() != MENU_GO) continue;
        if (m_codeLength < kCodeLength) {
            m_code[m_codeLength] = kDigits[d];
            m_codeLength += 1;
        }
    }

    memcpy(m_prevKeys, cur, sizeof m_prevKeys);
    return S_OK;
}

// A game start: everything anew, then the chosen stage behind a freeze. Whatever failed to
// load, the game starts with what there is.
void CGame::StartGame(int stage)
{
    LoadResources();
    m_state = GS_PLAYING;
    m_stageNumber = stage;
    StartStage();
    m_frozen = true;
    m_freezeMs = kStageFreezeMs;
    m_freezeStart = m_timer.GetElapsedMs();
}
