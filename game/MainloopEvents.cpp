#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "Drovek.h"
#include "Graphics.h"
#include "Config.h"

bool hardtime;

bool KeyDown(uint16_t k)
{
    return KeyTable()[k] != 0;
}

void ShowCopies()
{
    for (PlayerRec& p : room.plr) p.shownitems = p.items;
    room.shownneeded = room.needed;
}

void LeaveMessage()
{
    if (textflow) textflow = 0x352;
}

static bool IsPlayer(const CMobile& m)
{
    return m.actor == A_Player || m.actor == A_PlayerProt;
}

void KillPlayers(bool timeout)
{
    for (int32_t i = lastmob - 1; i >= 1; i--) {
        CMobile& m = mob[i];
        if (!IsPlayer(m)) continue;
        if (timeout) {
            m.flags = MF_KILLED;
            m.param &= ~0x200;
        } else {
            m.flags |= MF_KILLED;
        }
        m.eventcell = m.cell;
    }
}

bool TwoPlayerLevel()
{
    return room.runflags & RF_TWOPLAYERS;
}

// Origin at x - 13, y - 9 of the view cell, kept inside the level.
static int32_t Origin(int32_t v, int32_t largest)
{
    if (largest == 0) return 1;
    if (v > largest) v = largest;
    return v < 1 ? 1 : v;
}

void ResetView()
{
    gui.viewdx = gui.viewdy = 0;
    viewplr = 0;
    pixelcount = 0;
    uint32_t c = room.plr[0].viewcell;
    gui.viewx = Origin((int32_t)(c % GRID_W) - 13, (int32_t)room.width);
    gui.viewy = Origin((int32_t)(c / GRID_W) - 9, (int32_t)room.height);
    room.iconcount = 0;
    ShowCopies();
}

// Closed exits open: on Grid 2 a plain open tile, elsewhere the overlay and dust.
static void OpenExits()
{
    for (uint32_t c = 0; c < 16384; c++) {
        if (Mask[c] != MK_EXITSHUT) continue;
        Mask[c] = MK_EXITOPEN;
        if (Grid[c] == 2) {
            Tile[c] = 463;
            continue;
        }
        Tile[c] = (int16_t)~Tile[c];
        if (lastmob < MOB_LIMIT) SpawnMobile(-8, 0, 8, MF_ACTIVE, c, 248, 0, A_Anim);
    }
    room.sound = 39;
    room.gamestate &= ~GS_EXITS;
    str = StrTable[16];
}

// The fast-run panel is shown at once; the view is not drawn in fast run.
static void ShowFastPanel()
{
    if (Screen.font) Screen.font->Blit(312, 195, 138, 460, 176, 51);
    Screen.Flip();
}

// The first step of a level; true when it ends the step.
static bool StartPhase()
{
    uint32_t& rf = room.runflags;
    bool replay = rf & RF_REPLAY;
    hardtime = room.hardrun != 0;
    StartRecord();
    lasercount = 0;
    room.gamestate = (room.gamestate & ~(GS_START | GS_PAUSED)) | GS_HOLDMSG;
    rf &= ~RF_FASTRUN;
    room.flowturn = 0;
    if (rf & RF_DEMO) {
        rf |= RF_FASTRUN | RF_PLAYBACK;
        return true;
    }
    FireEmitters();
    room.beamtimer = 15;
    numanim = 0;
    if (!replay && room.checktaken == 0) {
        str = StrTable[2];
        textflow = 0x8000;
        room.gamestate |= GS_PAUSED;
        reccount = -1;
    } else if (!replay) {
        // Resume after a death: the own record runs fast up to the last checkpoint.
        room.checkretake = room.checktaken + 1;
        rf |= RF_FASTRUN | RF_REPLAY;
        str = nullptr;
        textflow = 0;
        Screen.redraw = 0;
    } else {
        textflow = 0;
        str = StrTable[2];
        if (rf & RF_FASTREPLAY) rf |= RF_FASTRUN;
        rf |= RF_PLAYBACK;
    }
    if (!(rf & RF_FASTRUN)) return false;
    ShowFastPanel();
    return true;
}

// Message number and clear bits set by behaviours and handlers.
static void MessageBits()
{
    uint32_t& gs = room.gamestate;
    uint32_t n = gs & GS_MESSAGE;
    if (n) {
        if (!(room.runflags & RF_DEMO)) str = StrTable[2 + n];
        gs &= ~GS_MESSAGE;
    }
    if (!(gs & GS_CLEARMSG)) return;
    bool done = (room.runflags & RF_REPLAY) || (textflow == 0 && str == nullptr);
    if (!done && textflow > 0x95) {
        textflow = 0x352;
        done = true;
    }
    if (done) gs &= ~(GS_CLEARMSG | GS_HOLDMSG);
    str = nullptr;
}

bool LevelEvents()
{
    const uint32_t e = room.gamestate;
    const uint32_t phase = e & GS_PHASE;
    if (phase == GS_START || (e & GS_TAKEOVER)) ResetView();
    if (phase == 0) {
        if ((e & GS_EXITS) && !(e & GS_PAUSED)) OpenExits();
    } else if ((int32_t)e < 0) {
        if (room.runflags & RF_DEMO) {
            room.timeleft = 0x101;
            room.gamestate &= ~GS_PHASE;
        } else if (EndPhase(phase)) {
            return true;
        }
    } else if (phase == GS_START && StartPhase()) {
        return true;
    }
    if (e & GS_TAKEOVER) TakeOver();
    // While the level ends its messages are its own.
    if ((int32_t)room.gamestate < 0 && (room.gamestate & GS_PHASE) != GS_WON) return false;
    MessageBits();
    return false;
}
