#include <cstdio>
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "Drovek.h"

// Item bit of the player who has finished a two-player round.
constexpr uint32_t ITEM_FINISHED = 0x4000000;

// A replay that reaches its end; true when the batch test ended the step.
static bool ReplayEnd()
{
    uint32_t& rf = room.runflags;
    if (!(rf & (RF_REPLAY | RF_FASTREPLAY))) return false;
    room.recptr = room.recbuf;
    if ((rf & RF_FASTRUN) && (rf & RF_RESTART)) {
        EndFastRun();
        room.iconcount = 0;
        ShowCopies();
    }
    if (!(rf & RF_BATCH)) return false;
    if (!(rf & RF_RESTART) && room.score > 9999) room.score = 9999;
    room.Done(false);
    KeyTable()[KEY_STOP] = 1;
    return true;
}

// A click answers the end of a level: left as Return, right as Esc.
static void MouseKeys()
{
    if (gui.button == 209) KeyTable()[KEY_RETURN] = 1;
    else if (gui.button == 210) KeyTable()[KEY_ESC] = 1;
}

// Two-player modes: the round's winner scores; there is no tally.
static void TwoPlayerRound()
{
    PlayerRec& one = room.plr[0];
    PlayerRec& two = room.plr[1];
    if ((one.items | two.items) & ITEM_FINISHED) {
        if (!(one.items & ITEM_FINISHED)) {
            two.wins++;
            str = StrTable[37];
        } else if (!(two.items & ITEM_FINISHED)) {
            one.wins++;
            str = StrTable[36];
        } else {
            str = StrTable[38];
        }
        room.gamestate |= GS_HOLDMSG;
        LeaveMessage();
    }
    one.items &= ~ITEM_FINISHED;
    two.items &= ~ITEM_FINISHED;
    room.gamestate |= 0x60000000;
}

// Four decimal digits of v (its last four when it is longer).
static void AppendDigits(char* line, unsigned size, uint64_t v)
{
    char digits[8];
    snprintf(digits, sizeof digits, "%04u", (unsigned)(v % 10000));
    AppendText(line, size, digits);
}

// The score line replaces the title line: base, time bonus, bonus, verdict.
static void ScoreLine(uint64_t base, uint64_t time, uint64_t bonus, bool perfect)
{
    char* line = room.titleline;
    const unsigned size = sizeof room.titleline;
    line[0] = 0;
    AppendText(line, size, StrTable[31]);
    AppendDigits(line, size, base);
    AppendText(line, size, StrTable[32]);
    AppendDigits(line, size, time);
    AppendText(line, size, StrTable[33]);
    AppendDigits(line, size, bonus);
    AppendText(line, size, StrTable[perfect ? 35 : 34]);
}

// The tally of a won one-player run.
static void Tally()
{
    room.gamestate += 0x20000000;
    uint64_t time = (uint64_t)(room.timeleft / 256) * room.timebonus;
    int f = 1 + (room.timeleft > 256) - (room.collected < room.quota2);
    bool perfect = false;
    if (!(room.runflags & RF_NOTPERFECT)) perfect = ++f == 3;
    uint64_t bonus = room.gamemode == 3 ? 0 : (uint64_t)f * room.bonusunit;
    ScoreLine(room.basepoints, time, bonus, perfect);
    uint64_t score = (uint64_t)room.score + room.basepoints + time + bonus;
    room.score = score > 9999 ? 9999 : (uint32_t)score;
    str = StrTable[2];
    LeaveMessage();
    room.gamestate &= ~(GS_MESSAGE | GS_CLEARMSG | GS_HOLDMSG);
}

// Won: the tally, or the verdict of a run given up or cheated.
static void WonPhase()
{
    uint32_t rf = room.runflags;
    if (!(rf & (RF_RESTART | RF_CHEATED))) {
        Tally();
        return;
    }
    str = StrTable[(rf & RF_RESTART) ? 29 : 30];
    room.gamestate |= 0x60000020;
    LeaveMessage();
}

// The message stands: a replay stops here and the player takes the keys.
static void StopReplay()
{
    uint32_t& rf = room.runflags;
    if (rf & RF_FASTRUN) {
        room.iconcount = 0;
        ShowCopies();
    }
    EndFastRun();
    rf &= ~RF_REPLAY;
    StartRecord();
    reccount = -1;
}

// Waits for Space or Esc once the end message stands; true when the run ended.
static bool WaitForKey(uint32_t phase)
{
    // An odd time left is never counted down to a multiple of 256 and keeps the camera still.
    room.timeleft |= 1;
    uint32_t t = textflow;
    if ((t >= 1 && t <= 0x96) || (t >= 0x352 && t <= 0x7FFF)) return false;
    if (t != 0) {
        textflow = 0x98;
        if (room.runflags & RF_REPLAY) {
            StopReplay();
            return false;
        }
    }
    bool esc = KeyDown(KEY_ESC);
    if (!esc && !KeyDown(KEY_SPACE)) return false;
    FlushRecord();
    uint32_t rf = room.runflags;
    room.Done((rf & RF_EDITOR) && esc && phase != GS_SCORED && !(rf & RF_FASTREPLAY));
    return true;
}

bool EndPhase(uint32_t phase)
{
    if (ReplayEnd()) return true;
    MouseKeys();
    bool two = room.gamemode >= 4;
    if (two) TwoPlayerRound();
    if (phase == GS_WON) {
        if (!two) WonPhase();
        return false;
    }
    return WaitForKey(phase);
}
