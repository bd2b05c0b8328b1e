// What the tests of game/ share: the game's art as the working directory (or a copy of it
// with files left out), a window made the way the shell makes it, a game object started on
// it, a fake clock that makes every RunFrame call one logic tick, and the texts of a frame
// read back from the recorded glyph draws.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/testing.h"
#include "tests/support/temp_folder.h"

namespace game_test {

// Counts per second of the fake counter and counts per logic tick (25 ms).
constexpr LONGLONG kFrequency = 1000000;
constexpr LONGLONG kTickCounts = 25000;

// A temporary folder holding copies of the game's art, but for the files named.
class ArtCopy {
public:
    explicit ArtCopy(const std::vector<std::string>& leaveOut);
    const std::string& Path() const { return m_folder.Path(); }

private:
    test_support::TempFolder m_folder;
};

// One text as the font drew it: its glyphs (the font has capitals only), the top-left
// corner of its first glyph and its scale.
struct DrawnText {
    std::string text;
    float x;
    float y;
    float sx;
    float sy;
};

// The text as the font shows it.
std::string Shown(const std::string& text);

// A window of the shell's kind, the working directory set to the art, the debugger
// output captured and the fake counter running; no game yet.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a game and starts it on the window in the working directory.
    HRESULT StartUp();
    void EnterFolder(const std::string& path);

    // One logic tick and one frame.
    void Tick();
    void Ticks(int count);
    // The key down for one tick, then up for one.
    void Tap(BYTE key);
    void Hold(BYTE key) { platform_testing::SetKey(key, true); }
    void Release(BYTE key) { platform_testing::SetKey(key, false); }
    int Clock() { return m_game->m_timer.GetElapsedMs(); }

    // From the main menu: one game at stage 1, or at the stage of the typed digits. They
    // end right after the tick of the game start, with the confirm key released.
    void StartGame();
    void StartGameWithCode(const std::vector<BYTE>& digits);

    // Puts a small ball on player `index`'s middle in place of every other ball.
    void PutBallOnPlayer(int index);
    void PutBallAt(float x, float y);
    // Stands both players on the floor (just above its top at y 50), apart and away from
    // the walls.
    void StandPlayers();

    // The texts of one frame drawn now, without a tick, by the screen of the state.
    std::vector<DrawnText> FrameTexts();
    // The texts drawn by one pass with a tick.
    std::vector<DrawnText> TickTexts();
    // Starts recording the sprite calls afresh.
    void Record();
    // The texts among the calls recorded since.
    std::vector<DrawnText> RecordedTexts() const;
    // The recorded draws of one sprite's batch.
    std::vector<platform_testing::SpriteCall> DrawsOf(const CSprite& sprite) const;

    // Pixels that are not black in the screen rectangle [x1, x2) x [y1, y2) of the frame
    // last presented.
    int LitPixels(int x1, int y1, int x2, int y2);

    HWND m_window = nullptr;
    std::unique_ptr<CGame> m_game;

private:
    std::string m_oldFolder;
};

// A game started in the art folder, on the main menu.
class GameTest : public GameFixture {
protected:
    void SetUp() override;
};

const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::string& text);

}  // namespace game_test
