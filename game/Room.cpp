/*
 * Creates empty levels, measures them, and converts the level header and level-set directory
 * entries to and from their stored form. PutHeader and GetHeader mirror each other field by field,
 * so an offset changed in one must change in the other. Numbers go through Put32 and Get32 byte by
 * byte, which keeps the stored form independent of the machine's byte order and struct layout.
 */
#include <cstring>
#include "Room.h"
#include "Game.h"
#include "Config.h"
#include "Drovek.h"

CRoom room;
uint32_t roommusic;
int32_t pic = -1;

// room has static storage, so its other fields are already zero when this runs.
CRoom::CRoom() { runflags = 0; }

// Copies text into a field of size n, always terminated.
static void CopyText(char* dst, const char* src, unsigned n)
{
    memset(dst, 0, n);
    // At most n - 1 characters are copied, so the last zero from memset survives; a null src
    // leaves an empty text.
    if (src) strncpy(dst, src, n - 1);
}

void CRoom::New()
{
    uint8_t zero[HEADER_SIZE] = {};
    // Reading an all-zero header clears every header field at once, reserved ones and reclen
    // included, so the defaults below must come after it.
    GetHeader(zero);
    memset(recbuf, 0, sizeof recbuf);
    memset(texts, 0, sizeof texts);  // a new level has none of the last level's texts
    memset(mob, 0, sizeof mob);
    memset(Grid, 0, sizeof Grid);
    for (uint16_t& s : settings) s = 1;
    // Fills the whole level with 1 first; the loops below then set row 0, column 0 and everything
    // from 16384 on back to 0 in Edt.
    for (int c = 0; c < 16384; c++) Edt[c] = Tile[c] = 1;
    for (int c = 0; c < GRID_W; c++) Edt[c] = 0;
    for (int c = 16384; c < CELLS; c++) Edt[c] = 0;
    for (int y = 0; y < GRID_H; y++) Edt[y * GRID_W] = 0;
    runflags &= ~RF_REPLAY;
    quota = 10;
    quota2 = 20;
    points = 10;
    timelimit = 120;
    timebonus = 2;
    creaturepoints = 25;
    basepoints = 100;
    bonusunit = 100;
    panelgroups = 9;
    reserved136 = 1;
    hdrflags = HF_NEW;
    recptr = recbuf;
    CopyText(title, StrTable[251], sizeof title);
    CopyText(author, cfg.name, sizeof author);
    filename[0] = 0;
}

void CRoom::SetModified()
{
    // The other header flags, such as HF_SOLUTION and HF_PERFECT, stay as they are.
    hdrflags = (hdrflags & ~(HF_NEW | HF_TESTED)) | HF_MODIFIED;
    memset(recorder, 0, sizeof recorder);
}

void CRoom::Measure()
{
    width = height = 0;
    for (uint32_t c = 129; c < 16384; c++) {
        // Values 0 and 1 count as empty. The results are the largest column and row, not sizes: a
        // single filled cell in column 5, row 3 gives 5 and 3, and an empty level gives 0 and 0.
        if (Edt[c] <= 1) continue;
        if (c % GRID_W > width) width = c % GRID_W;
        if (c / GRID_W > height) height = c / GRID_W;
    }
}

static void Put32(uint8_t* p, uint32_t v)
{
    // Low byte first: 1200, or 0x04B0, is stored as B0 04 00 00.
    p[0] = (uint8_t)v; p[1] = (uint8_t)(v >> 8); p[2] = (uint8_t)(v >> 16); p[3] = (uint8_t)(v >> 24);
}

static uint32_t Get32(const uint8_t* p)
{
    // The casts widen each byte before its shift; without them a top byte of 0x80 or more would
    // shift into the sign bit of an int.
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static void PutWords(uint8_t* p, const uint32_t* v, unsigned n)
{
    for (unsigned i = 0; i < n; i++) Put32(p + 4 * i, v[i]);
}

static void GetWords(const uint8_t* p, uint32_t* v, unsigned n)
{
    for (unsigned i = 0; i < n; i++) v[i] = Get32(p + 4 * i);
}

// out must hold HEADER_SIZE bytes. The fields fill them without a gap, so out need not be cleared
// first: the 118 settings of 2 bytes start at 176 and end where title begins, 176 + 236 = 412.
void CRoom::PutHeader(uint8_t* out) const
{
    Put32(out + 0, quota);
    Put32(out + 4, quota2);
    Put32(out + 8, points);
    Put32(out + 12, quiet);
    Put32(out + 16, timelimit);
    Put32(out + 20, timebonus);
    Put32(out + 24, creaturepoints);
    Put32(out + 28, basepoints);
    Put32(out + 32, bonusunit);
    PutWords(out + 36, reserved36, 6);
    Put32(out + 60, longtexts);
    PutWords(out + 64, reserved64, 8);
    Put32(out + 96, panelgroups);
    Put32(out + 100, gamemode);
    PutWords(out + 104, reserved104, 8);
    Put32(out + 136, reserved136);
    Put32(out + 140, width);
    Put32(out + 144, height);
    Put32(out + 148, reclen);
    Put32(out + 152, hdrflags);
    PutWords(out + 156, reserved156, 5);
    for (unsigned i = 0; i < SETTING_COUNT; i++) {
        out[176 + 2 * i] = (uint8_t)settings[i];
        out[177 + 2 * i] = (uint8_t)(settings[i] >> 8);
    }
    memcpy(out + 412, title, sizeof title);
    memcpy(out + 443, author, sizeof author);
    memcpy(out + 479, shorttext, sizeof shorttext);
    memcpy(out + 1119, recorder, sizeof recorder);
    out[1199] = reserved1199;
}

void CRoom::GetHeader(const uint8_t* in)
{
    quota = Get32(in + 0);
    quota2 = Get32(in + 4);
    points = Get32(in + 8);
    quiet = Get32(in + 12);
    timelimit = Get32(in + 16);
    timebonus = Get32(in + 20);
    creaturepoints = Get32(in + 24);
    basepoints = Get32(in + 28);
    bonusunit = Get32(in + 32);
    GetWords(in + 36, reserved36, 6);
    longtexts = Get32(in + 60);
    GetWords(in + 64, reserved64, 8);
    panelgroups = Get32(in + 96);
    gamemode = Get32(in + 100);
    GetWords(in + 104, reserved104, 8);
    reserved136 = Get32(in + 136);
    width = Get32(in + 140);
    height = Get32(in + 144);
    reclen = Get32(in + 148);
    hdrflags = Get32(in + 152);
    GetWords(in + 156, reserved156, 5);
    for (unsigned i = 0; i < SETTING_COUNT; i++)
        settings[i] = (uint16_t)(in[176 + 2 * i] | in[177 + 2 * i] << 8);
    memcpy(title, in + 412, sizeof title);
    memcpy(author, in + 443, sizeof author);
    memcpy(shorttext, in + 479, sizeof shorttext);
    memcpy(recorder, in + 1119, sizeof recorder);
    reserved1199 = in[1199];
}

// Level-set directories hide their offsets behind a key that changes per
// level; its top bit is set so that no real offset is stored as 0.
static uint32_t SetEntryKey(uint32_t n)
{
    // The product wraps modulo 2^32, as unsigned arithmetic does, so any n gives a key.
    return (0x6D4C5633u ^ (n * 0x9E3779B1u)) | 0x80000000u;
}

uint32_t UnscrambleSetEntry(uint32_t stored, uint32_t n)
{
    // XOR with the same key undoes ScrambleSetEntry, provided n is the same; 0 passes unchanged
    // both ways.
    return stored == 0 ? 0 : stored ^ SetEntryKey(n);
}

uint32_t ScrambleSetEntry(uint32_t offset, uint32_t n)
{
    return offset == 0 ? 0 : offset ^ SetEntryKey(n);
}
