/*
 * Drives a CGame inside the test process, with a window of its own, a fake counter and recorded
 * sprite calls. SetUp prepares the platform and window, StartUp creates the game, and each Tick
 * then moves the counter and runs one frame. What was drawn is checked either by turning the
 * font's recorded draws back into text or by counting lit pixels in the back buffer. Tests reach
 * directly into the game's members to set up positions and check states.
 */
#include "tests/game/game_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cmath>
#include <filesystem>

namespace game_test {

namespace fs = std::filesystem;
using platform_testing::SpriteCall;

namespace {

const char kWindowClass[] = "Zelk game test";

std::string CurrentFolder()
{
    std::error_code error;
    fs::path path = fs::current_path(error);
    // An empty result marks failure, and TearDown then leaves the working folder alone.
    return error ? std::string() : path.string();
}

// The glyph of a source rectangle in the font's grid of 10 cells of 32 x 32 per row.
char GlyphOf(const RECT& source)
{
    int column = source.left / 32;
    int row = source.top / 32;
    // The font starts at the space, code 32. A source corner at (160, 96) is column 5, row 3, so
    // 32 + 30 + 5 = 67, the letter C.
    return char(32 + row * 10 + column);
}

}  // namespace

// Fills the folder with the .bmp and .jpg files of the data folder, except those whose full name,
// extension included, is in the list. Other file types are not copied.
ArtCopy::ArtCopy(const std::vector<std::string>& leaveOut)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(ZELK_DATA_DIR)) {
        std::string name = entry.path().filename().string();
        bool left = false;
        for (const std::string& out : leaveOut) left = left || name == out;
        std::string extension = entry.path().extension().string();
        bool image = extension == ".bmp" || extension == ".jpg";
        if (left || !image) continue;
        fs::copy_file(entry.path(), fs::path(m_folder.Path()) / name, error);
    }
}

std::string Shown(const std::string& text)
{
    std::string shown = text;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& c : shown) c = char(toupper(static_cast<unsigned char>(c)));
    return shown;
}

// The whole text must match, after capitalising the one searched for: "Salir" finds "SALIR". The
// first match in drawing order is returned as a pointer into the given vector, so it is valid only
// while that vector lives unchanged.
const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::string& text)
{
    for (const DrawnText& drawn : texts)
        if (drawn.text == Shown(text)) return &drawn;
    return nullptr;
}

void GameFixture::SetUp()
{
    platform_testing::ResetAll();
    platform_testing::CaptureDebugOutput();
    platform_testing::UseFakeCounter(kFrequency, kFrequency);
    m_oldFolder = CurrentFolder();
    EnterFolder(ZELK_DATA_DIR);

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExA(&windowClass);
    m_window = CreateWindowExA(0, kWindowClass, kWindowClass, WS_OVERLAPPEDWINDOW, 10, 10, 800, 600, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    ShowWindow(m_window, SW_SHOW);
    UpdateWindow(m_window);
}

void GameFixture::TearDown()
{
    // The game's device goes before its window.
    m_game.reset();
    if (m_window) DestroyWindow(m_window);
    UnregisterClassA(kWindowClass, nullptr);
    if (!m_oldFolder.empty()) {
        EXPECT_EQ(chdir(m_oldFolder.c_str()), 0);
    }
    platform_testing::ResetAll();
}

void GameFixture::EnterFolder(const std::string& path)
{
    // A fatal assertion leaves only this function; a caller that must not go on has to check
    // HasFatalFailure itself.
    ASSERT_EQ(chdir(path.c_str()), 0) << path;
}

HRESULT GameFixture::StartUp()
{
    m_game = std::make_unique<CGame>();
    return m_game->Init(m_window, nullptr);
}

void GameFixture::Tick()
{
    // The counter moves before the frame runs, so the game finds kTickCounts more than at the
    // previous tick.
    platform_testing::AdvanceCounter(kTickCounts);
    m_game->RunFrame();
}

void GameFixture::Ticks(int count)
{
    for (int i = 0; i < count; ++i) Tick();
}

// Takes two ticks, one with the key down and one with it up, so that a following tap of the same
// key is a new press.
void GameFixture::Tap(BYTE key)
{
    Hold(key);
    Tick();
    Release(key);
    Tick();
}

void GameFixture::StartGame()
{
    ASSERT_EQ(m_game->m_state, GS_MENU);
    ASSERT_EQ(m_game->m_menu.GetSelectedId(), MENU_START);
    Tick();  // the key seen released before
    Hold(DIK_RETURN);
    Tick();
    // No tick follows the release, so the test takes over right after the frame that started play.
    Release(DIK_RETURN);
    ASSERT_EQ(m_game->m_state, GS_PLAYING);
}

void GameFixture::StartGameWithCode(const std::vector<BYTE>& digits)
{
    ASSERT_EQ(m_game->m_menu.GetSelectedId(), MENU_START);
    Tick();
    Tap(DIK_DOWN);
    Tap(DIK_RETURN);
    ASSERT_EQ(m_game->m_menu.GetSelectedId(), MENU_GO);
    // The digits are key codes, not characters, and each costs two ticks: a four-digit code takes
    // eight.
    for (BYTE digit : digits) Tap(digit);
    Hold(DIK_RETURN);
    Tick();
    Release(DIK_RETURN);
    ASSERT_EQ(m_game->m_state, GS_PLAYING);
}

void GameFixture::PutBallAt(float x, float y)
{
    // The list is emptied from its end, with the count itself as the last ball's position, so the
    // new ball is the only one.
    CBallList& balls = m_game->m_balls.m_list;
    while (balls.Count() > 0) balls.Remove(balls.Count());
    CBall* ball = new CBall;
    ball->Init(1, +1, 0, x, y, 0, false, 0);
    balls.Append(ball);
}

void GameFixture::PutBallOnPlayer(int index)
{
    D3DXVECTOR2 corner = m_game->m_player[index].GetPosition();
    // A player at (200, 51) gets the ball at (232, 83).
    PutBallAt(corner.x + 32, corner.y + 32);
}

void GameFixture::StandPlayers()
{
    m_game->m_player[0].SetPosition(200, 51);
    m_game->m_player[0].SetInAir(false);
    m_game->m_player[1].SetPosition(600, 51);
    m_game->m_player[1].SetInAir(false);
}

void GameFixture::Record()
{
    platform_testing::RecordSpriteCalls();
    // Clearing drops calls recorded earlier, so what is read back comes from the draws that
    // follow.
    platform_testing::ClearSpriteCalls();
}

std::vector<DrawnText> GameFixture::RecordedTexts() const
{
    // Glyphs follow each other at one glyph width times the scale; anything else starts a
    // new text.
    std::vector<DrawnText> texts;
    float expectedX = 0;
    for (const SpriteCall& call : platform_testing::SpriteCalls()) {
        // Each sprite has a batch of its own, so the batch alone tells the font's draws from the
        // rest.
        if (call.kind != SpriteCall::Draw || call.batch != m_game->m_font.m_sprite) continue;
        char glyph = GlyphOf(call.sourceRect);
        // At scale 0.5 a glyph advances 16: draws at x 100, 116 and 132 join into one text, while
        // one at 180 starts another. Only x gets a tolerance, as it is the computed value.
        bool continues = !texts.empty() && std::fabs(call.translation.x - expectedX) < 0.01f &&
                         call.translation.y == texts.back().y && call.scaling.x == texts.back().sx &&
                         call.scaling.y == texts.back().sy;
        if (continues)
            texts.back().text += glyph;
        else
            texts.push_back(DrawnText{std::string(1, glyph), call.translation.x, call.translation.y, call.scaling.x,
                                      call.scaling.y});
        expectedX = call.translation.x + 32.0f * call.scaling.x;
    }
    return texts;
}

std::vector<DrawnText> GameFixture::FrameTexts()
{
    Record();
    // Renders without a tick, so neither the counter nor the game logic moves on. TickTexts
    // instead records a whole frame, logic included.
    HRESULT hr = m_game->m_state == GS_MENU ? m_game->RenderMenu() : m_game->RenderPlay();
    EXPECT_EQ(hr, S_OK);
    return RecordedTexts();
}

std::vector<DrawnText> GameFixture::TickTexts()
{
    Record();
    Tick();
    return RecordedTexts();
}

std::vector<SpriteCall> GameFixture::DrawsOf(const CSprite& sprite) const
{
    std::vector<SpriteCall> draws;
    for (const SpriteCall& call : platform_testing::SpriteCalls())
        if (call.kind == SpriteCall::Draw && call.batch == sprite.m_sprite) draws.push_back(call);
    return draws;
}

// The right and bottom edges are excluded: x from 10 to 20 covers ten columns. A pixel is lit when
// any colour bit is set; the top byte is masked off, so 0xFF000000 counts as black.
int GameFixture::LitPixels(int x1, int y1, int x2, int y2)
{
    IDirect3DSurface9* surface = nullptr;
    IDirect3DDevice9* device = m_game->m_graphics.m_device;
    if (!device || FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface))) {
        ADD_FAILURE() << "no back buffer";
        return 0;
    }
    D3DLOCKED_RECT locked{};
    int lit = 0;
    if (SUCCEEDED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        for (int y = y1; y < y2; ++y) {
            // Pitch is the row length in bytes and may exceed the visible width, so the row is
            // found by byte arithmetic before the cast to pixels.
            const uint32_t* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch);
            for (int x = x1; x < x2; ++x)
                if (row[x] & 0x00FFFFFF) ++lit;
        }
        surface->UnlockRect();
    } else {
        ADD_FAILURE() << "back buffer not lockable";
    }
    // GetBackBuffer added a reference; keeping it would make a later device reset fail.
    surface->Release();
    return lit;
}

void GameTest::SetUp()
{
    GameFixture::SetUp();
    // A fatal failure in the base SetUp returns only from there, so without this check the game
    // would start with no window.
    if (HasFatalFailure()) return;
    ASSERT_EQ(StartUp(), S_OK);
}

}  // namespace game_test
