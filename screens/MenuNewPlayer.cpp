// Title menu pages 9 and 10: typing a new player's name, deleting a player.
#include <cstring>
#include "Audio.h"
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Menu.h"
#include "Room.h"

namespace {

constexpr unsigned PLAYER_FILE = 112;
constexpr uint32_t LONGEST_NAME = PLAYER_NAME_SIZE - 1;

// One typed character from the first set key 32 to 90, or 0.
char TypedChar()
{
    for (uint32_t k = 32; k <= 90; k++) {
        if (k == '.' || !KeyDown(k)) continue;
        char c = (char)k;
        if (gui.mask & 1) {
            if (c == '1') c = '!';
            if (c == '7') c = '&';
        } else if (c >= 'A' && c <= 'Z' && cfg.name[0]) {
            c = (char)(c + 32);
        }
        return c;
    }
    return 0;
}

void FinishName(MenuState& m)
{
    if (cfg.Read() == 0) {
        if (int err = game.Write()) ReportWriteFailure("Mirlod.cfg", (unsigned)err);
        gui.screen = PG_MAIN;
        m.pos = 3;
        return;
    }
    if (strlen(cfg.name) < 2) return;
    if (int err = cfg.Write()) {  // no folder, no file: no player yet, and the player is told why
        Audio.Sound(2);
        ReportWriteFailure(cfg.name, (unsigned)err);
        return;
    }
    gui.screen = PG_MAIN;
    m.pos = 0;
}

// Deletes the named player's file and folder when the file reads as a
// player's; the current player's progress in memory stays as it was.
void DeletePlayer(const char* name)
{
    const CConfig before = cfg;
    const CGameInfo fame = game;
    const uint32_t flags = room.runflags;
    char author[sizeof room.author];
    memcpy(author, room.author, sizeof author);
    strncpy(cfg.name, name, PLAYER_NAME_SIZE - 1);
    cfg.name[PLAYER_NAME_SIZE - 1] = 0;
    bool readable = cfg.Read() == 0;
    char folder[PLAYER_NAME_SIZE];
    memcpy(folder, cfg.name, sizeof folder);
    if (readable) {
        theApp.DeleteFile(Str(PLAYER_FILE));
        if (EnterDataFolder()) theApp.RemoveDirectory(folder);
    }
    cfg = before;
    game = fame;
    room.runflags = flags;
    memcpy(room.author, author, sizeof author);
    if (readable && strcmp(cfg.name, folder) == 0) cfg.name[0] = 0;  // the current player is gone
}

}  // namespace

void NewPlayerPage(MenuState& m, unsigned draw)
{
    m.max = 1;
    m.j = (uint32_t)strlen(cfg.name);
    if (draw) {
        char shown[PLAYER_NAME_SIZE + 1];
        memcpy(shown, cfg.name, m.j);
        shown[m.j] = '_';
        shown[m.j + 1] = 0;
        MenuItems(99, 0, 0);
        MenuText(407, shown);
        return;
    }
    if (KeyDown(MK_RETURN)) {
        FinishName(m);
    } else if (KeyDown(MK_HOME)) {
        cfg.name[0] = 0;
    } else if (KeyDown(MK_BACKSPACE) || KeyDown(MK_DELETE) || KeyDown(MK_LEFT)) {
        if (m.j) cfg.name[m.j - 1] = 0;
    } else if (KeyDown(MK_ESCAPE)) {
        cfg.name[0] = 0;
        gui.screen = PG_PLAYERSCAN;
    } else if (char c = TypedChar()) {
        if (m.j < LONGEST_NAME) {  // the hall of fame holds 19 characters
            cfg.name[m.j] = c;
            cfg.name[m.j + 1] = 0;
        }
    }
    m.j = (uint32_t)strlen(cfg.name);
}

void DeletePage(MenuState& m, unsigned draw)
{
    m.max = 5;
    if (m.pos < 3) m.pos = 3;
    if (draw) {
        MenuItems(100, 0, 0);
        char shown[PLAYER_NAME_SIZE];
        TitleCase(m.victim, shown, sizeof shown, false);
        MenuText(407, shown);
        MenuText(447, Str(101));
        MenuText(467, Str(249));
        MenuText(487, Str(248));
        return;
    }
    const unsigned char cancel = (unsigned char)Str(249)[0], ok = (unsigned char)Str(248)[0];
    const bool act = Activated(false);
    if ((act && m.pos == 3) || (cancel && KeyDown(cancel))) {
        gui.screen = PG_PLAYERSCAN;
    } else if ((act && m.pos == 4) || (ok && KeyDown(ok))) {
        DeletePlayer(m.victim);
        gui.screen = PG_PLAYERSCAN;
    }
    if (KeyDown(MK_ESCAPE)) gui.screen = PG_PLAYERSCAN;
}
