// Title menu pages 7 and 8: the list of players, choosing one. The list
// keeps the folders' own names (shown title-cased), so a name typed with
// Shift still finds its folder.
#include <cstdio>
#include <cstring>
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Menu.h"
#include "Room.h"

namespace {

constexpr int ITEM_Y = 407, ROW = 20, FOOTER_Y = 567;
constexpr unsigned PLAYER_FILE = 112, NEW_PLAYER = 98;
constexpr uint32_t QUIET_CALLS = 5;

bool IsNewEntry(const CFileList* node) { return node && node->name[0] == Str(NEW_PLAYER)[0]; }

void CopyName(char* dst, const char* src)
{
    unsigned n = 0;
    for (; n + 1 < PLAYER_NAME_SIZE && src[n]; n++) dst[n] = src[n];
    dst[n] = 0;
}

// True when the folder in findname holds a player file.
bool IsPlayerFolder(const char* name)
{
    if (!theApp.ChangeDirectory(name, false)) return false;
    FILE* f = fopen(Str(PLAYER_FILE), "rb");
    if (f) fclose(f);
    EnterDataFolder();
    return f != nullptr;
}

// Position of the current player in the list, or 0.
uint32_t CurrentPosition(uint32_t max)
{
    if (!cfg.name[0]) return 0;
    uint32_t i = 0;
    for (CFileList* p = &gui.names; p && p->name[0]; p = p->next, i++) {
        if (!p->name[1]) break;
        // From the last row of the page on, the cursor starts at 0.
        if (strcmp(p->name + 1, cfg.name + 1) == 0) return i + 1 < max ? i : 0;
    }
    return 0;
}

// The entry becomes the current player. A player whose file cannot be read
// goes on with an empty progress: the file is kept aside (never deleted) and
// the log viewer tells why. A folder out of reach leaves the list and the
// player before it stays current.
void ChoosePlayer(MenuState& m, CFileList* node)
{
    const CConfig before = cfg;
    char author[sizeof room.author];
    memcpy(author, room.author, sizeof author);
    CopyName(cfg.name, node->name);
    int err = cfg.Read();
    int werr = game.Write();
    if (err) theApp.DebugMessage(Str((unsigned)err));
    if (err != 283) {
        if (err) theApp.coremode = 1000;
        // A data folder that cannot be written: the player learns it before playing.
        else if (werr) ReportWriteFailure("Mirlod.cfg", (unsigned)werr);
        theApp.keys[MK_ESCAPE] = 1;
        return;
    }
    cfg = before;
    memcpy(room.author, author, sizeof author);
    gui.names.Remove(node);
    if (m.max) m.max--;
    if (m.max && m.pos >= m.max) m.pos = m.max - 1;
}

void StartNewPlayer(MenuState& m, unsigned draw)
{
    gui.screen = PG_NEWPLAYER;
    cfg.New();
    m.j = 0;
    cfg.name[0] = 0;
    // The key that chose the entry is not the name's first letter.
    memset(theApp.keys, 0, 511);
    NewPlayerPage(m, draw);
}

void DrawPlayers(const MenuState& m)
{
    Screen.PutTextBox(5, 380, 205, 0x11, Str(62));
    for (uint32_t i = 0; i < m.max; i++) {
        CFileList* node = ListNode(gui.names, i);
        if (!node) break;
        char shown[256];
        TitleCase(node->name, shown, sizeof shown, false);
        MenuText(ITEM_Y + ROW * (int)i, shown);
    }
    MenuText(FOOTER_Y, Str(97));
}

}  // namespace

void BuildPlayerList(MenuState& m, unsigned draw)
{
    gui.names.Delete();
    if (!EnterDataFolder()) {
        gui.screen = PG_MAIN;
        m.pos = 0;
        return;
    }
    m.max = m.pos = 0;
    // "." and ".." begin with '.', so no entry of the scan needs skipping.
    for (bool more = theApp.FindFile(); more; more = theApp.FindNext()) {
        char name[sizeof theApp.findname];
        strcpy(name, theApp.findname);
        // A folder longer than a player name can hold is nobody's.
        if (!(theApp.findattr & 0x10) || name[0] == '.' || strlen(name) >= PLAYER_NAME_SIZE) continue;
        if (IsPlayerFolder(name)) gui.names.Insert(name);
    }
    gui.names.Insert(Str(NEW_PLAYER));
    uint32_t size = ListSize(gui.names);
    m.max = size < PLAYER_ROWS ? size : PLAYER_ROWS;
    m.pos = CurrentPosition(m.max);
    gui.screen = PG_PLAYERS;
    PlayersPage(m, draw);
}

void PlayersPage(MenuState& m, unsigned draw)
{
    uint32_t size = ListSize(gui.names);
    m.max = size < PLAYER_ROWS ? size : PLAYER_ROWS;
    if (m.max && m.pos >= m.max) m.pos = m.max - 1;
    if (draw) {
        DrawPlayers(m);
        return;
    }
    if (m.wait < QUIET_CALLS) {
        m.wait++;
        return;
    }
    if (KeyDown(MK_ESCAPE) && !cfg.name[0]) {
        theApp.keys[MK_ESCAPE] = 0;
        theApp.keys[MK_RETURN] = 1;
    }
    CFileList* node = ListNode(gui.names, m.pos);
    if (!node) return;
    if (KeyDown(MK_DELETE) && !IsNewEntry(node)) {
        CopyName(m.victim, node->name);
        gui.screen = PG_DELETE;
        m.pos = 3;
        return;
    }
    if (m.max == 1 || Activated(true)) {
        if (IsNewEntry(node)) {
            StartNewPlayer(m, draw);
            return;
        }
        ChoosePlayer(m, node);
    }
    if (KeyDown(MK_ESCAPE)) {
        gui.screen = PG_MAIN;
        m.pos = 3;
    }
}
