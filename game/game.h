// The one object that owns the whole game: the device, the keyboard, the font and the
// background, the two players, the world of the stage, the menu, the timer and the state
// of play. The program's one instance is g_game.
#pragma once

#include "platform/win32.h"
#include "present/bitmap_font.h"
#include "present/d3d_timer.h"
#include "present/graphics.h"
#include "present/input.h"
#include "present/sprite.h"
#include "world/ball_set.h"
#include "world/effects.h"
#include "world/item_set.h"
#include "world/player.h"
#include "world/stage.h"
#include "game/menu.h"

enum EGameState : int {
    GS_MENU = 1,
    GS_PLAYING = 2,
    GS_PAUSED = 3,
    GS_DEAD = 4,
};

// Slots of CGame::m_keys.
enum EKeyBinding : int {
    KB_P1_UP = 0,
    KB_P1_DOWN = 1,
    KB_P1_RIGHT = 2,
    KB_P1_LEFT = 3,
    KB_P1_FIRE = 4,
    KB_P1_WEAPON = 5,
    KB_P2_UP = 6,
    KB_P2_DOWN = 7,
    KB_P2_RIGHT = 8,
    KB_P2_LEFT = 9,
    KB_P2_FIRE = 10,
    KB_P2_WEAPON = 11,
    KB_BACK = 12,
    KB_CONFIRM = 13,
    KB_COUNT = 14,
};

class CGame {
public:
    CGame();

    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // Start-up: the device, the keyboard, every image and the key bindings.
    HRESULT Init(HWND hWnd, HINSTANCE hInstance);
    HRESULT InitDevices(HWND hWnd, HINSTANCE hInstance);
    // Puts menu, balls, players and freeze back to their start and loads every image anew.
    HRESULT LoadResources();
    // New ball tints from the clock, then stage m_stageNumber.
    HRESULT StartStage();
    HRESULT SetDefaultKeys();
    // The code reads "-----" again.
    void ResetCode();

    // One pass of the message loop's idle branch: at most one logic tick, then a frame.
    HRESULT RunFrame();
    HRESULT HandleGameKeys();
    HRESULT HandleMenuKeys();
    void UpdateMenu();
    HRESULT RenderMenu();
    HRESULT RenderPlay();

    HRESULT m_hr;
    CGraphics m_graphics;
    CInput m_input;
    CBitmapFont m_font;
    CSprite m_background;
    CPlayer m_player[2];
    CBallSet m_balls;
    CItemSet m_items;
    CEffects m_effects;
    CStage m_stage;
    CMenu m_menu;
    int m_stageNumber;
    int m_codeLength;      // code characters typed, 0 to 5
    bool m_twoPlayers;
    char m_code[6];        // five code characters and the terminating zero
    BYTE m_prevKeys[256];  // the previous keyboard read, to tell a press from a held key
    bool m_invulnerable;
    bool m_stageClear;
    CD3DTimer m_timer;
    int m_logicRate;       // logic ticks per second; 0 until the first loading step
    bool m_frozen;         // balls stand still and nobody can be hit
    int m_freezeMs;        // length of the freeze, or what was left of it at a pause
    int m_freezeStart;     // game-clock ms at which the freeze, or its rest, began
    BYTE m_keys[KB_COUNT];
    int m_state;           // EGameState; 0 before Init

private:
    void PlayTick();
    // One tick of motion for every ball, against these walls.
    void MoveBalls(CLinkedList<CWall>* walls);
    // Sets the font's text, position and scale and draws it.
    void DrawText(const char* text, float x, float y, float scale);
    void HitPlayer(int index);
    void StartGame(int stage);
    void NextStage();
    void MenuEntryLayout(int row, float* sx, float* sy, float* w, float* h);
};

extern CGame g_game;
