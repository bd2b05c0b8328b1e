// The menu: five fixed pages of text entries, one of them highlighted, and the pulse with
// which the menu screen makes the highlighted entry throb. It knows nothing of keys or drawing.
#pragma once

enum EMenuPage : int {
    PAGE_MAIN = 0,
    PAGE_PASSWORD = 1,
    PAGE_OPTIONS = 2,
    PAGE_GAME = 3,
    PAGE_PLAYERS = 4,
};

// The entries of all pages; the ids run on from page to page, so an id tells its page.
enum EMenuEntry : int {
    MENU_START = 0,
    MENU_PASSWORD = 1,
    MENU_OPTIONS = 2,
    MENU_QUIT = 3,
    MENU_GO = 4,
    MENU_PASSWORD_BACK = 5,
    MENU_CONTROLS = 6,
    MENU_SOUND = 7,
    MENU_GAME = 8,
    MENU_SCORES = 9,
    MENU_OPTIONS_BACK = 10,
    MENU_PLAYERS = 11,
    MENU_GAME_BACK = 12,
    MENU_ONE_PLAYER = 13,
    MENU_TWO_PLAYERS = 14,
    MENU_PLAYERS_BACK = 15,
};

// No constructor: the game object lives in zero-initialised storage, and Reset runs
// before anything reads the fields.
class CMenu {
public:
    // Pulse 0, then the main page with its top entry highlighted.
    void Reset();
    // Shows a page with its top entry highlighted; a value that names no page is ignored.
    void SetPage(int page);
    // Move the highlight one row; it does not wrap. Both restart the pulse.
    void MoveUp();
    void MoveDown();
    int GetSelectedId() const { return m_selectedId; }
    // Acts on the highlighted entry: -1 to quit, a stage number 1 to 8 to start a game
    // there, 0 when the caller has nothing to do. `code` is the five-character stage code.
    int Activate(const char* code, bool* twoPlayers);

    int m_pulse;           // throb of the highlighted entry, stepped by the menu tick
    bool m_pulseUp;        // the pulse is rising; written by the menu tick only
    int m_cursor;          // row of the highlighted entry, 0 at the top
    int m_count;           // entries on the page, 2 to 5
    const char* m_labels[5];
    int m_selectedId;      // EMenuEntry of the highlighted entry
};
