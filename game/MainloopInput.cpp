#include <cstring>
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "Drovek.h"
#include "Kernel.h"

// Focus moves asked for by Tab and not yet taken by the recording step.
uint32_t tabqueue;

static bool IsPlayer(const CMobile& m)
{
    return m.actor == A_Player || m.actor == A_PlayerProt;
}

// Passes the focus of player n (0 or 1) to its next object in table order.
static void PassFocus(uint32_t n)
{
    int32_t last = lastmob;
    int32_t from = 0;
    while (from < last && !(IsPlayer(mob[from]) && (mob[from].param & 3) == (2 | n))) from++;
    if (from >= last) return;
    mob[from].param &= ~2;
    for (int32_t k = 1; k <= last; k++) {
        CMobile& m = mob[(from + k) % last];
        if (!IsPlayer(m) || (m.param & 1) != n) continue;
        m.param |= 2;
        room.plr[n].viewcell = room.plr[n].cell = m.cell;
        return;
    }
}

void MoveFocus()
{
    PassFocus(0);
    PassFocus(1);
}

void TabKey()
{
    if (!KeyDown(KEY_TAB)) {
        tabkey = 0;
        return;
    }
    if (tabkey) return;
    tabkey = 1;
    if (TwoPlayerLevel()) {
        viewplr = (viewplr + 1) % 3;
        if (viewplr != 0) return;
    } else {
        viewplr = 0;
    }
    // The focus decides which object the creatures and the dog see as the
    // player, so it moves in the recording step where a replay repeats it.
    if (!(room.runflags & RF_REPLAY) && tabqueue < 255) tabqueue++;
}

// The replay panel's four buttons: leave, pause, normal speed, fast.
static void PanelButtons()
{
    if (gui.button != 209 && gui.button != 210) return;
    int32_t x = (int32_t)(gui.mouse & 0xFFFF), y = (int32_t)(gui.mouse >> 16);
    if (y < 550 || y > 576 || x < 340 || x >= 340 + 4 * 30) return;
    uint8_t* keys = KeyTable();
    switch ((x - 340) / 30) {
    case 0: keys[KEY_ESC] = 1; break;
    case 1: keys[KEY_P] = 1; break;
    case 2: keys[KEY_SPACE] = 1; keys[KEY_F5] = 0; break;
    default: keys[KEY_F5] = 1; break;
    }
}

// F1 and F2 open help behind a pause; the keys are taken so the menu opens once.
static void HelpKeys()
{
    uint8_t* keys = KeyTable();
    if (keys[KEY_F1]) {
        theApp.coremode = room.gamemode < 4 ? 1 : 8;
        keys[KEY_F1] = 0;
        keys[KEY_P] = 1;
    }
    if (keys[KEY_F2]) {
        theApp.coremode = 3;
        keys[KEY_F2] = 0;
        keys[KEY_P] = 1;
    }
}

// Leaves the level for the screens; a demo left this way ends as by Space.
static void LeaveLevel()
{
    bool demo = room.runflags & RF_DEMO;
    room.Done(true);
    if (demo) room.runflags &= ~(RF_REPLAY | RF_DEMO | RF_FASTREPLAY);
}

bool ControlKeys()
{
    uint8_t* keys = KeyTable();
    uint32_t& rf = room.runflags;
    if (!(rf & RF_REPLAY)) {
        if (keys[KEY_ESC] && !(room.gamestate & (GS_WON | GS_PAUSED))) {
            rf |= RF_RESTART;
            KillPlayers(false);
            keys[KEY_ESC] = 0;
        }
    } else {
        if (!(rf & RF_DEMO)) PanelButtons();
        if (keys[KEY_ESC]) {
            keys[KEY_ESC] = 0;
            LeaveLevel();
            return true;
        }
    }
    if (!(rf & RF_DEMO)) {
        TabKey();
        HelpKeys();
    } else if (keys[KEY_SPACE]) {
        EndDemo();
    }
    if (!keys[KEY_F9] && !keys[KEY_F10]) return false;
    if (!(room.gamestate & GS_WON)) rf |= RF_RESTART;
    rf &= ~RF_BATCH;
    FlushRecord();
    LeaveLevel();
    return true;
}

bool PauseKey()
{
    if (room.runflags & RF_DEMO) return false;
    if ((int32_t)room.gamestate < 0) return false;
    uint8_t* keys = KeyTable();
    if (!keys[KEY_P] && !keys[KEY_PAUSE]) return false;
    room.gamestate |= GS_PAUSED;
    uint8_t f6 = keys[KEY_F6];
    memset(keys, 0, KEY_STOP);
    keys[KEY_F6] = f6;
    return true;
}

void PausedKeys()
{
    ScrollPaused();
    if (!KeyDown(KEY_RETURN) && !KeyDown(KEY_SPACE) && !KeyDown(KEY_ESC)) return;
    room.gamestate &= ~GS_PAUSED;
    if (!(room.gamestate & GS_HOLDMSG)) return;
    room.gamestate &= ~GS_HOLDMSG;
    textflow = 0x352;
}
