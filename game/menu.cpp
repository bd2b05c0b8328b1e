/*
 * Keeps the highlight both as an entry id and as a row, and moves the two together. SetPage copies
 * one table row into the object and puts both at its top; MoveUp and MoveDown step them within
 * that page's bounds. Activate goes by the id alone and either changes page through SetPage or
 * hands the caller a result. Entry ids are consecutive within a page, which the bounds checks and
 * the table depend on.
 */
#include "game/menu.h"

namespace {

const char kBack[] = "Volver";

struct SMenuPage {
    int count;
    int firstId;
    const char* labels[5];
};

// Row order must follow EMenuPage, since SetPage indexes by page, and labels must follow the ids:
// on the options page, label 3 belongs to id 6 + 3 = 9, MENU_SCORES.
const SMenuPage kPages[] = {
    {4, MENU_START, {"Iniciar Juego", "PassWord", "Opciones", "Salir", nullptr}},
    {2, MENU_GO, {"GO!", kBack, nullptr, nullptr, nullptr}},
    {5, MENU_CONTROLS, {"Control", "Sonido", "Juego", "Puntuaciones", kBack}},
    {2, MENU_PLAYERS, {"Jugadores", kBack, nullptr, nullptr, nullptr}},
    {3, MENU_ONE_PLAYER, {"1 Jugador", "2 Jugadores", kBack, nullptr, nullptr}},
};

const int kPageCount = sizeof kPages / sizeof kPages[0];

bool IsFirstId(int id)
{
    for (const SMenuPage& page : kPages)
        if (id == page.firstId) return true;
    return false;
}

bool IsLastId(int id)
{
    for (const SMenuPage& page : kPages)
        if (id == page.firstId + page.count - 1) return true;
    return false;
}

// Only the first character counts: '2' to '8' choose that stage, anything else stage 1.
int StageFromCode(const char* code)
{
    char first = code[0];
    if (first >= '2' && first <= '8') return first - '0';
    return 1;
}

}  // namespace

void CMenu::Reset()
{
    m_pulse = 0;
    SetPage(PAGE_MAIN);
}

void CMenu::SetPage(int page)
{
    if (page < 0 || page >= kPageCount) return;
    const SMenuPage& row = kPages[page];
    m_count = row.count;
    m_selectedId = row.firstId;
    // Slots from m_count on may keep an earlier page's labels, so readers must stop at m_count.
    for (int i = 0; i < row.count; ++i) m_labels[i] = row.labels[i];
    m_cursor = 0;
    m_pulse = 0;
}

void CMenu::MoveUp()
{
    if (!IsFirstId(m_selectedId)) m_selectedId -= 1;
    m_pulse = 0;
    if (m_cursor > 0) m_cursor -= 1;
}

void CMenu::MoveDown()
{
    if (!IsLastId(m_selectedId)) m_selectedId += 1;
    m_pulse = 0;
    if (m_cursor < m_count - 1) m_cursor += 1;
}

// `code` is read only for "GO!", and *twoPlayers is written only when a player count is picked.
int CMenu::Activate(const char* code, bool* twoPlayers)
{
    switch (m_selectedId) {
    case MENU_START:
        return 1;
    case MENU_PASSWORD:
        SetPage(PAGE_PASSWORD);
        return 0;
    case MENU_OPTIONS:
        SetPage(PAGE_OPTIONS);
        return 0;
    case MENU_QUIT:
        return -1;
    case MENU_GO:
        return StageFromCode(code);
    case MENU_PASSWORD_BACK:
    case MENU_OPTIONS_BACK:
        SetPage(PAGE_MAIN);
        return 0;
    case MENU_GAME:
        SetPage(PAGE_GAME);
        return 0;
    case MENU_PLAYERS:
        SetPage(PAGE_PLAYERS);
        return 0;
    case MENU_GAME_BACK:
        SetPage(PAGE_OPTIONS);
        return 0;
    case MENU_ONE_PLAYER:
        SetPage(PAGE_MAIN);
        *twoPlayers = false;
        return 0;
    case MENU_TWO_PLAYERS:
        SetPage(PAGE_MAIN);
        *twoPlayers = true;
        return 0;
    case MENU_PLAYERS_BACK:
        SetPage(PAGE_GAME);
        return 0;
    default:
        // "Control", "Sonido" and "Puntuaciones" lead nowhere.
        return 0;
    }
}
