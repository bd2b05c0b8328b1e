/*
 * Sets the game up in two stages: once at program start, and again whenever a game begins from the
 * menu. Init opens the devices, loads everything and binds the keys, leaving the menu on screen
 * with its demo balls. StartGame in keys.cpp then runs LoadResources again, which restarts the
 * clock, and StartStage, which tints the balls from that clock and builds the chosen stage. The
 * order inside LoadResources matters, since later loads read what earlier steps filled in.
 */
#include "game/game.h"

#include <cstring>

CGame g_game;

namespace {

// Logic ticks per second, so one tick lasts 25 ms.
const int kLogicRate = 40;

const D3DXVECTOR2 kUnit(1.0f, 1.0f);
const D3DCOLOR kWhite = 0xFFFFFFFF;
const D3DCOLOR kMagentaKey = 0xFFFF00FF;
const D3DCOLOR kBlackKey = 0xFF000000;
const D3DCOLOR kPlayerKey = 0xFF40FF40;

// The four demo balls of the menu.
struct SDemoBall {
    int size;
    int dx;
    int carriedItem;
    float x;
    float y;
    float vy;
    bool gravity;
    float lastVy;
};

// Two balls that ignore gravity and two that obey it. The columns follow the argument order of
// CBall::Init.
const SDemoBall kDemoBalls[] = {
    {3, +1, ITEM_LADDER, 70, 450, 0, false, 0},
    {4, -1, ITEM_LADDER, 30, 450, 5, false, 0},
    {4, +1, ITEM_LADDER, 750, 550, 0, true, 0},
    {2, -1, ITEM_LADDER, 500, 400, 0, true, 0},
};

// The order must match EKeyBinding, which indexes m_keys. Return serves twice, as player 1's
// weapon key and as confirm. In play they don't clash: the weapon key works only until the stage
// is clear, confirm only after.
const BYTE kDefaultKeys[KB_COUNT] = {
    DIK_UP, DIK_DOWN, DIK_RIGHT, DIK_LEFT, DIK_SPACE, DIK_RETURN,  // player 1
    DIK_W,  DIK_S,    DIK_D,     DIK_A,    DIK_Q,     DIK_E,       // player 2
    DIK_ESCAPE, DIK_RETURN,                                        // back, confirm
};

RECT WholeTexture()
{
    RECT whole;
    SetRect(&whole, 0, 0, 0, 0);
    return whole;
}

}  // namespace

// Every field is set here, also those a static object would have as zero anyway, so a
// game made on the heap starts the same as g_game.
CGame::CGame()
    : m_hr(S_OK),
      m_menu(),
      m_stageNumber(0),
      m_codeLength(0),
      m_twoPlayers(false),
      m_code(),
      m_prevKeys(),
      m_invulnerable(false),
      m_stageClear(false),
      m_logicRate(0),
      m_frozen(false),
      m_freezeMs(0),
      m_freezeStart(0),
      m_keys(),
      m_state(0)
{
}

HRESULT CGame::Init(HWND hWnd, HINSTANCE hInstance)
{
    m_graphics.m_height = 600;
    m_graphics.m_width = 800;
    m_state = GS_MENU;
    m_invulnerable = false;

    // The devices come first, because every load in LoadResources is handed the graphics device.
    m_hr = InitDevices(hWnd, hInstance);
    if (FAILED(m_hr)) return m_hr;
    m_hr = LoadResources();
    if (FAILED(m_hr)) return m_hr;
    m_hr = SetDefaultKeys();
    if (FAILED(m_hr)) return m_hr;
    return S_OK;
}

HRESULT CGame::InitDevices(HWND hWnd, HINSTANCE hInstance)
{
    m_graphics.m_windowed = FALSE;
    m_graphics.m_multisample = FALSE;
    m_graphics.m_fullScreenFormat = D3DFMT_X8R8G8B8;

    m_hr = m_graphics.Init(hWnd);
    if (FAILED(m_hr)) return m_hr;
    m_hr = m_input.Create(hInstance);
    if (FAILED(m_hr)) return m_hr;
    m_hr = m_input.CreateKeyboard(hWnd);
    if (FAILED(m_hr)) return m_hr;

    // With no key recorded as down, one that is already held at the first read counts as a fresh
    // press.
    memset(m_prevKeys, 0, sizeof m_prevKeys);
    return S_OK;
}

// Returns at the first required image that fails, so the steps after it do not run; the clock and
// the font come last. The background, burst and star loads are the exceptions whose results are
// ignored.
HRESULT CGame::LoadResources()
{
    HRESULT hr;
    IDirect3DDevice9** device = &m_graphics.m_device;
    const char* const* names = m_stage.m_textureNames;

    m_stageClear = false;
    m_menu.Reset();
    m_balls.m_list.Reset();

    // Building fills the texture-name table that the loads below read.
    m_stageNumber = 1;
    m_stage.Build(m_stageNumber, &m_balls, &m_items);

    // The menu shows demo balls in place of the stage's; its walls and items stay.
    while (m_balls.m_list.Count() > 0) m_balls.m_list.Remove(m_balls.m_list.Count());
    for (const SDemoBall& demo : kDemoBalls) {
        CBall* ball = new CBall;
        ball->Init(demo.size, demo.dx, demo.carriedItem, demo.x, demo.y, demo.vy, demo.gravity, demo.lastVy);
        m_balls.m_list.Append(ball);
    }

    ResetCode();

    const RECT whole = WholeTexture();
    const float noRotation = 0.0f;
    // m_logicRate is still 0 on the first load, which gives red 255, green 0, blue 128; on later
    // loads it is 40 and green becomes 40. These tints last until StartStage loads the ball
    // textures again.
    const D3DCOLOR gravityTint = D3DCOLOR_ARGB(255, 255, m_logicRate % 256, 128);
    const D3DCOLOR linearTint = D3DCOLOR_ARGB(255, 255, 128, m_logicRate % 128);

    // Without a background the play screen simply shows black behind the world.
    m_background.Load(device, "fondo.jpg", whole, noRotation, D3DXVECTOR2(13.5f, 5.0f), kUnit, kUnit,
                      kMagentaKey, kWhite);

    hr = m_stage.m_wallSet.LoadTexture(device, names[TEX_WALL_BRICK], whole, noRotation, D3DXVECTOR2(13.5f, 5.0f),
                                       kUnit, kUnit, kMagentaKey, kWhite);
    if (FAILED(hr)) return hr;
    hr = m_balls.LoadGravityBallTexture(device, names[TEX_BALL_GRAVITY], whole, noRotation,
                                        D3DXVECTOR2(64.0f, 64.0f), kUnit, D3DXVECTOR2(0.5f, 0.5f), kMagentaKey,
                                        gravityTint);
    if (FAILED(hr)) return hr;
    hr = m_balls.LoadLinearBallTexture(device, names[TEX_BALL_LINEAR], whole, noRotation,
                                       D3DXVECTOR2(64.0f, 64.0f), kUnit, kUnit, kMagentaKey, linearTint);
    if (FAILED(hr)) return hr;

    // A game without bursts or stars still plays.
    m_effects.LoadBurst(device, "explo.bmp", whole, noRotation, D3DXVECTOR2(16.0f, 16.0f), kBlackKey, kWhite, 4,
                        64, 64, 15, 4);
    m_effects.LoadStar(device, "estrella.bmp", whole, noRotation, D3DXVECTOR2(32.0f, 32.0f), kWhite, kWhite, 6, 32,
                       32, 5, 4);

    const D3DXVECTOR2 itemCentre(64.0f, 64.0f);
    hr = m_items.LoadLadderTexture(device, names[TEX_ITEM_LADDER], whole, noRotation, itemCentre, kUnit, kUnit,
                                   kMagentaKey, kWhite);
    if (FAILED(hr)) return hr;
    hr = m_items.LoadSpreadAmmoTexture(device, names[TEX_ITEM_AMMO_SPREAD], whole, noRotation, itemCentre, kUnit,
                                       kUnit, kMagentaKey, kWhite);
    if (FAILED(hr)) return hr;
    hr = m_items.LoadStickyAmmoTexture(device, names[TEX_ITEM_AMMO_STICKY], whole, noRotation, itemCentre, kUnit,
                                       kUnit, kMagentaKey, kWhite);
    if (FAILED(hr)) return hr;
    hr = m_items.LoadSplitterTexture(device, names[TEX_ITEM_SPLITTER], whole, noRotation, itemCentre, kUnit,
                                     kUnit, kMagentaKey, kWhite);
    if (FAILED(hr)) return hr;
    hr = m_items.LoadLifeTexture(device, names[TEX_ITEM_LIFE], whole, noRotation, itemCentre, kUnit, kUnit,
                                 kMagentaKey, kWhite);
    if (FAILED(hr)) return hr;

    // The sheets are placed from the players' positions, so the players come first.
    m_player[0].Init(450.0f, 320.0f, 64, 64, 400);
    m_player[1].Init(650.0f, 320.0f, 64, 64, 400);

    const D3DXVECTOR2 sheetCentre(16.0f, 16.0f);
    hr = m_player[0].LoadAnimation(device, "lich.bmp", whole, noRotation, sheetCentre, kPlayerKey, kWhite, 5, 64,
                                   48, 28, 2);
    if (FAILED(hr)) return hr;
    hr = m_player[1].LoadAnimation(device, "tinker.bmp", whole, noRotation, sheetCentre, kPlayerKey, kWhite, 4, 48,
                                   48, 10, 2);
    if (FAILED(hr)) return hr;

    const D3DXVECTOR2 shotCentre(8.0f, 8.0f);
    // Both players get their shot sprites whatever m_twoPlayers says, because the menu can still
    // change it after the load at start-up.
    for (CPlayer& player : m_player) {
        hr = player.LoadHarpoonSprite(device, names[TEX_SHOT_HARPOON], whole, noRotation, shotCentre, kUnit, kUnit,
                                      kMagentaKey, kWhite);
        if (FAILED(hr)) return hr;
        hr = player.LoadSpreadSprite(device, names[TEX_SHOT_SPREAD], whole, noRotation, shotCentre, kUnit, kUnit,
                                     kMagentaKey, kWhite);
        if (FAILED(hr)) return hr;
        hr = player.LoadStickySprite(device, names[TEX_SHOT_STICKY], whole, noRotation, shotCentre, kUnit, kUnit,
                                     kMagentaKey, kWhite);
        if (FAILED(hr)) return hr;
    }

    // The game clock starts anew at 0 ms; a timer that cannot start reports it itself.
    m_logicRate = kLogicRate;
    m_timer.Init(m_logicRate);
    // m_freezeMs can keep its old value, as it is read only while m_frozen is set. StartGame
    // begins its own freeze once the stage is built.
    m_frozen = false;
    m_freezeStart = 0;

    // The text here is only a first value; DrawText sets the font's text anew for what it draws.
    hr = m_font.Load(device, "font2.bmp", whole, noRotation, D3DXVECTOR2(8.0f, 8.0f), kUnit, kUnit, 10, 32, 32,
                     "texto inicial", kBlackKey, kWhite);
    if (FAILED(hr)) return hr;
    return S_OK;
}

// Expects LoadResources to have run: the clock must be going, and the texture names read here are
// those its Build of stage 1 left in the table. The caller sets m_stageNumber beforehand.
HRESULT CGame::StartStage()
{
    IDirect3DDevice9** device = &m_graphics.m_device;
    const RECT whole = WholeTexture();
    const D3DXVECTOR2 centre(64.0f, 64.0f);

    // The tints come from how long loading took, so they change from game to game.
    int t1 = m_timer.GetElapsedMs();
    int t2 = m_timer.GetElapsedMs();
    // Multiplication and remainder run from left to right, before the addition, so green lies
    // between 100 and 199 and blue between 0 and 255. At 5 ms, green is 100 + 345 % 100 = 145 and
    // blue is 405 % 256 = 149.
    D3DCOLOR gravityTint = D3DCOLOR_ARGB(255, 205, (100 + t1 * 69 % 100) & 0xFF, (t2 * 81 % 256) & 0xFF);
    m_hr = m_balls.LoadGravityBallTexture(device, m_stage.m_textureNames[TEX_BALL_GRAVITY], whole, 0.0f, centre,
                                          kUnit, kUnit, kMagentaKey, gravityTint);
    if (FAILED(m_hr)) return m_hr;

    int t3 = m_timer.GetElapsedMs();
    int t4 = m_timer.GetElapsedMs();
    // Here blue has the narrow range and green the full one. At 5 ms, green is 265 % 256 = 9 and
    // blue is 100 + 295 % 100 = 195.
    D3DCOLOR linearTint = D3DCOLOR_ARGB(255, 50, (t3 * 53 % 256) & 0xFF, (100 + t4 * 59 % 100) & 0xFF);
    m_hr = m_balls.LoadLinearBallTexture(device, m_stage.m_textureNames[TEX_BALL_LINEAR], whole, 0.0f, centre,
                                         kUnit, kUnit, kMagentaKey, linearTint);

    // Built before the result of the linear ball's load is checked, so a failure there still
    // leaves a stage to play. StartGame goes on whatever is returned.
    m_stage.Build(m_stageNumber, &m_balls, &m_items);
    if (FAILED(m_hr)) return m_hr;
    return S_OK;
}

HRESULT CGame::SetDefaultKeys()
{
    // Both arrays hold KB_COUNT bytes, so the copy fills every slot exactly.
    memcpy(m_keys, kDefaultKeys, sizeof m_keys);
    return S_OK;
}

void CGame::ResetCode()
{
    m_codeLength = 0;
    // Only the five visible places are filled; the sixth byte keeps the zero from the constructor
    // and ends the string. HandleMenuKeys overwrites the dashes from the left, so typing 4 and 2
    // gives "42---".
    for (int i = 0; i < 5; ++i) m_code[i] = '-';
}
