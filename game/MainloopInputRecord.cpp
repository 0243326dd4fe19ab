#include <cstring>
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"

namespace {

// Bytes of the recording buffer the last live run wrote: a resume replays them.
uint32_t recorded;
// One-player levels: the high byte that a count-0 entry carries for the next entry.
uint8_t highbyte;
bool highpending;
// The entry being replayed: where its bytes start and its count.
uint8_t* lastentry;
uint8_t lastcount;
// The buffer refused a byte of the run being recorded.
bool cut;

bool Within(const uint8_t* p, const uint8_t* base, size_t n)
{
    uintptr_t a = (uintptr_t)p, b = (uintptr_t)base;
    return a >= b && a <= b + n;
}

void PutByte(uint8_t b)
{
    uint8_t*& p = room.recptr;
    if (Within(p, room.recbuf, RECBUF_SIZE) && p < room.recbuf + RECBUF_SIZE) *p++ = b;
    else cut = true;
}

// One entry; one-player levels put a high byte into a count-0 entry before it.
void WriteEntry(uint32_t count, uint32_t word)
{
    uint8_t high = (uint8_t)(word >> 8);
    if (TwoPlayerLevel()) {
        PutByte((uint8_t)count);
        PutByte((uint8_t)word);
        PutByte(high);
        return;
    }
    if (high) {
        PutByte(0);
        PutByte(high);
    }
    PutByte((uint8_t)count);
    PutByte((uint8_t)word);
}

uint32_t SampleWord()
{
    static const struct { uint16_t key; uint32_t bit; } common[] = {
        {KEY_UP, 0x1}, {KEY_DOWN, 0x2}, {KEY_LEFT, 0x4}, {KEY_RIGHT, 0x8},
        {KEY_RETURN, 0x10}, {KEY_3, 0x20}, {KEY_1, 0x40}, {KEY_2, 0x80}, {KEY_BACKSPACE, WORD_SECOND},
    };
    static const struct { uint16_t key; uint32_t bit; } second[] = {
        {KEY_W, 0x100}, {KEY_X, 0x200}, {KEY_S, 0x200}, {KEY_A, 0x400}, {KEY_D, 0x800},
        {KEY_LSHIFT, 0x1000}, {KEY_LCTRL, 0x2000},
    };
    uint32_t w = 0;
    for (const auto& k : common)
        if (KeyDown(k.key)) w |= k.bit;
    if (TwoPlayerLevel()) {
        for (const auto& k : second)
            if (KeyDown(k.key)) w |= k.bit;
    } else {
        if (KeyDown(KEY_LSHIFT)) w |= 0x10;
        if (KeyDown(KEY_LCTRL)) w |= WORD_SECOND;
    }
    if (tabqueue) {
        tabqueue--;
        w |= WORD_FOCUS;
    }
    return w;
}

void Record()
{
    uint32_t word = SampleWord();
    reccount++;
    if (word != recprev || reccount == 255) {
        WriteEntry((uint32_t)reccount, recprev);
        reccount = 0;
        recprev = word;
    }
    if (word & WORD_FOCUS) MoveFocus();
}

// Where the record being replayed ends; null when the pointer is in neither buffer.
const uint8_t* SourceEnd()
{
    const uint8_t* p = room.recptr;
    if (Within(p, room.record, RECORD_SIZE))
        return room.record + (room.reclen < RECBUF_SIZE ? room.reclen : RECBUF_SIZE);
    if (Within(p, room.recbuf, RECBUF_SIZE)) return room.recbuf + recorded;
    return nullptr;
}

// Reads the entry at the pointer; false when the record has none left.
bool ReadEntry()
{
    const uint8_t* end = SourceEnd();
    size_t size = TwoPlayerLevel() ? 3 : 2;
    uint8_t* p = room.recptr;
    if (!end || end < p || (size_t)(end - p) < size) return false;
    room.recptr += size;
    reccount = p[0];
    if (size == 2 && p[0] == 0) {
        if (p[1] && !highpending) lastentry = p;
        highbyte = p[1];
        highpending = p[1] != 0;
        return true;
    }
    if (p[0] == 0) return true;
    uint32_t high = size == 3 ? p[2] : highbyte;
    if (size == 3 || !highpending) lastentry = p;
    recprev = p[1] | high << 8;
    lastcount = p[0];
    highbyte = 0;
    highpending = false;
    return true;
}

// The replayed word steers the players; keys outside the word are released.
void WriteKeys(uint32_t w)
{
    if (theApp.state == ST_TITLE) w = 0;
    uint8_t* k = KeyTable();
    static const struct { uint16_t key; uint32_t bit; } one[] = {
        {KEY_UP, 0x1}, {KEY_DOWN, 0x2}, {KEY_LEFT, 0x4}, {KEY_RIGHT, 0x8}, {KEY_RETURN, 0x10},
        {KEY_1, 0x40}, {KEY_2, 0x80}, {KEY_3, 0x20}, {KEY_BACKSPACE, WORD_SECOND},
    };
    static const struct { uint16_t key; uint32_t bit; } two[] = {
        {KEY_W, 0x100}, {KEY_X, 0x200}, {KEY_A, 0x400}, {KEY_D, 0x800},
        {KEY_LSHIFT, 0x1000}, {KEY_LCTRL, 0x2000},
    };
    for (const auto& e : one) k[e.key] = (w & e.bit) != 0;
    for (const auto& e : two) k[e.key] = TwoPlayerLevel() && (w & e.bit);
    k[KEY_S] = 0;
}

// The record ran out before the level ended: the players die and the run goes on live.
void RunOut()
{
    KillPlayers(false);
    if (room.runflags & RF_FASTRUN) ShowCopies();
    EndFastRun();
    room.runflags &= ~RF_REPLAY;
    room.recptr = room.recbuf;
    // A resume that missed its checkpoint must not resume again.
    room.checktaken = room.checkretake = 0;
    StartRecord();
    reccount = -1;
    WriteKeys(0);
    Record();
}

void Replay()
{
    // Once the run is decided the rest of the record is not needed.
    if ((int32_t)room.gamestate < 0) {
        WriteKeys(0);
        return;
    }
    while (reccount <= 0) {
        if (!ReadEntry()) {
            RunOut();
            return;
        }
    }
    reccount--;
    WriteKeys(recprev);
    if (recprev & WORD_FOCUS) MoveFocus();
}

}  // namespace

void EndFastRun()
{
    if (!(room.runflags & RF_FASTRUN)) return;
    room.runflags &= ~RF_FASTRUN;
    // The tick stops its fast steps here, so what follows runs at play speed.
    KeyTable()[KEY_STOP] = 1;
}

void StartRecord()
{
    reccount = 0;
    recprev = 0;
    tabqueue = 0;
    highbyte = 0;
    highpending = false;
    lastentry = nullptr;
    lastcount = 0;
    cut = false;
}

bool RecordCut()
{
    return cut;
}

void FlushRecord()
{
    if (room.runflags & RF_REPLAY) return;
    if (reccount >= 0) {
        WriteEntry((uint32_t)reccount + 1, recprev);
        reccount = -1;
        recprev = 0;
    }
    uint8_t* p = room.recptr;
    recorded = Within(p, room.recbuf, RECBUF_SIZE) ? (uint32_t)(p - room.recbuf) : 0;
}

void InputWord()
{
    if (room.runflags & RF_REPLAY) Replay();
    else Record();
}

void TakeOver()
{
    uint32_t& gs = room.gamestate;
    gs &= ~GS_TAKEOVER;
    if (!(room.runflags & RF_REPLAY) || !lastentry) return;
    EndFastRun();
    room.runflags &= ~RF_REPLAY;
    str = StrTable[14];
    textflow = 0x8000;
    // The entry being replayed is written again with the steps it really had.
    room.recptr = lastentry;
    cut = false;
    recprev |= WORD_REWRITE;
    Screen.redraw = 1;
    reccount = lastcount - 1 - reccount;
    gs = (gs & ~(GS_PAUSED | GS_HOLDMSG)) | GS_PAUSED | GS_HOLDMSG;
    ShowCopies();
    memset(KeyTable(), 0, KEY_STOP);
    if ((room.runflags & RF_FIXED) && gui.viewy == 1 && gui.viewx < 76) {
        gui.viewx += 25;
        room.plr[0].viewcell += 25;
    }
}
