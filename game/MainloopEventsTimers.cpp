/*
 * Counts down the clocks of an unpaused step: time left, freeze, attractor, beams and lasers.
 * RunStep calls BeamTimer before FireLasers, so old beam tiles give way to their floor before new
 * beams are fired.
 */
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "Drovek.h"

// The hard option's time limit at a whole unit; true when it stored the time left.
static bool HardLimit()
{
    uint32_t& t = room.timeleft;
    if (t == 0x1E00 || t == 0xB00) {
        room.sound = 58;
        str = StrTable[t == 0x1E00 ? 15 : 18];
    } else if (t == 0x100 && room.gamemode == 7) {
        uint32_t a = room.plr[0].wins, b = room.plr[1].wins;
        str = StrTable[a > b ? 36 : a < b ? 37 : 38];
        textflow = 0x8000;
        room.gamestate |= 0xE0000020;
        // Moves off the whole unit, so the next step does not end the round again.
        t = 0xFF;
        return true;
    } else if (t == 0x100) {
        textflow = 0x8000;
        str = StrTable[28];
        KillPlayers(true);
        room.gamestate |= GS_HOLDMSG;
    } else if (t <= 0xA00) {
        // Ten units left picks entry 19, two units entry 27.
        str = StrTable[29 - t / 256];
        textflow = 0x8000;
        room.sound = 57;
    }
    return false;
}

bool TimeLeft()
{
    uint32_t& t = room.timeleft;
    uint32_t rf = room.runflags;
    if ((t & 0xFF) == 0) {
        if ((rf & RF_DEMO) && t <= 256) return DemoTime();
        if (!(rf & (RF_DEMO | RF_EDITOR)) && (hardtime || room.gamemode == 7) && HardLimit()) return false;
        if (t == 0) {
            // Taking one from zero would wrap the unsigned time, so it restarts at 255.
            t = 0xFF;
            return false;
        }
    }
    t--;
    return false;
}

void FreezeTimer()
{
    if (room.freezetimer == 0 || --room.freezetimer != 0) return;
    room.sound = 33;
    for (int32_t i = 0; i < lastmob; i++) {
        CMobile& m = mob[i];
        if (m.actor != A_Player && m.actor != A_PlayerProt) continue;
        if (m.cell >= (uint32_t)CELLS || Grid[m.cell] != 64) continue;
        uint32_t& items = room.plr[m.param & 1].items;
        // The two masks are complements, so sound 52 replaces 33 only when a bit is really lost.
        if (items & 0xF007C3F0) room.sound = 52;
        items &= 0x0FF83C0F;
        m.actor = A_Player;
    }
}

void AttractorTimer()
{
    uint32_t c = room.attractcell;
    if (c == 0) return;
    if (c >= (uint32_t)CELLS || Grid[c] != 41) {
        room.attractcell = 0;
        return;
    }
    uint32_t n = --room.attractcount;
    // Counts 240, 224 and so on down to 16 alternate tiles 84 and 85; a count that was already
    // zero wraps high and leaves here.
    if (n >= 256 || n % 16 != 0) return;
    if (n == 0) {
        room.attractcell = 0;
        room.sound = 7;
    } else {
        Tile[c] = (n & 0x10) ? 84 : 85;
    }
}

void ResetBeams()
{
    for (uint32_t c = 129; c < 16384; c++) {
        if (Tile[c] >= 2 && Tile[c] <= 6) Tile[c] = (int16_t)GridTile(Grid[c]);
        if (Mask[c] == MK_GLASS) Tile[c] = 23;
    }
}

void BeamTimer()
{
    if (!(room.gamestate & GS_BEAM)) return;
    if ((int32_t)--room.beamtimer > 0) return;
    ResetBeams();
    room.gamestate &= ~GS_BEAM;
}

void FireEmitters()
{
    for (int32_t i = lastmob - 1; i >= 1; i--) {
        if (i >= lastmob || mob[i].actor != A_Laser) continue;
        CMobile& m = mob[i];
        // The emitter's param is put back after the behaviour has run, but its flags end as
        // MF_ACTIVE alone.
        uint16_t param = m.param;
        m.flags = MF_KILLED;
        m.step = -14;
        curmob = i;
        A_Ruby(&m);
        m.flags = MF_ACTIVE;
        m.param = param;
    }
    curmob = 0;
}

void FireLasers()
{
    // Fires on the 15th call after a reset, the same number of steps as the beamtimer set below.
    if (++lasercount <= 14) return;
    FireEmitters();
    room.beamtimer = 15;
    lasercount = 0;
}
