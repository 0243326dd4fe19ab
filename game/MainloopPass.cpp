/*
 * Moves the level's objects on by one step per pass. ObjectPass walks the records from the highest
 * index down, keeps the current index in curmob and hands the scheduled ones to Visit. The step
 * chooses the path: 0 runs the actor, 17 moves the object into its next cell, and other values
 * slide it on. While room.freezetimer runs, objects that RunsFrozen does not exempt are held at
 * steps 0 and 1.
 */
#include "Mainloop.h"
#include "Game.h"
#include "Room.h"

bool RunsFrozen(const CMobile& m)
{
    return m.actor == A_Player || m.actor == A_PlayerProt || m.actor == A_Anim;
}

static void Run(CMobile& m)
{
    if (m.actor) m.actor(&m);
}

// A puff left on a cell that something claimed while time stood still.
static void Puff(uint32_t c)
{
    SpawnMobile(0, 0, 0, MF_ACTIVE, c, 251, 16, A_Explosion);
}

static void Arrive(CMobile& m)
{
    // 17 pixels past the old cell and 15 short of the new one are the same spot, as a cell is 32
    // pixels.
    m.step = -15;
    uint32_t old = m.cell;
    m.cell += m.movedir;
    uint32_t above = old - 128;
    bool hasAbove = old >= 128 && old < (uint32_t)CELLS;
    // Read before ReleaseCell, so a mark found above afterwards must have come during the release.
    bool aboveFree = hasAbove && Mask[above] == 0;
    if (old < (uint32_t)CELLS && Mask[old] == curmob) {
        ReleaseCell(old);
        if (room.freezetimer) {
            if (Mask[old] != 0) Puff(old);
            if (hasAbove && aboveFree && Mask[above] != 0) Puff(above);
        }
    }
    if (m.flags & 0x01E0) Run(m);
}

static void Advance(CMobile& m)
{
    if (m.animdelta) {
        if (m.anim < 0x170) {
            if ((m.step & 7) == 0) m.anim = (uint16_t)(m.anim + m.animdelta);
        } else if (m.anim >= 0x180) {
            if ((m.step & 15) == 0) m.anim = (uint16_t)(m.anim + m.animdelta);
        }
    }
    // In frozen time a move waits at step 1, while one already further on still finishes.
    if (!(room.freezetimer && m.step == 1 && !RunsFrozen(m))) m.step = (int8_t)(m.step + 1);
    if (m.flags & 0x05E0) Run(m);
}

// One visit of the pass; the caller has checked that the object is scheduled.
static void Visit(CMobile& m)
{
    if (m.flags & MF_SKIP) {
        m.flags &= ~MF_SKIP;
        return;
    }
    if (m.flags & MF_HALF) m.flags |= MF_SKIP;
    if (m.step == 0) {
        m.flags &= ~MF_HALF;
        if (room.freezetimer && !RunsFrozen(m)) return;
        Run(m);
    } else if (m.step == 17) {
        Arrive(m);
    } else {
        Advance(m);
    }
}

void ObjectPass()
{
    for (int32_t i = lastmob - 1; i > 0; i--) {
        if (i >= lastmob) continue;   // a dead record left by removals in this pass
        curmob = i;
        CMobile& m = mob[i];
        if ((int16_t)(m.flags & ~MF_SPARKLE) <= 31) continue;
        Visit(m);
    }
    curmob = 0;
}
