/*
 * Loads a level from its own file, the built-in library or an open level set, and packs and saves
 * the current one. All reads and writes go through the shared buffer pack: Load fills it, then
 * UnpackLevel has ReadImage check the bytes into a static image before TakeImage changes the room
 * and Edt. A rejected level therefore leaves both as they were. Saving runs the other way:
 * PackLevel writes the room into pack in the order ReadImage expects, and Save sends it to disk.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "Room.h"
#include "Game.h"
#include "Compress.h"
#include "Kernel.h"
#include "Config.h"
#include "Drovek.h"

// Offsets of the data library's items, prepared at start-up.
extern uint32_t MediaRef[];

constexpr int MAX_SIDE = 127;
constexpr unsigned BUILTIN_LEVELS = 108;
constexpr unsigned MEDIA_LEVELS = 108;   // MediaRef index of built-in level 0

// A level taken apart before anything of the room changes.
struct LevelImage {
    uint8_t header[HEADER_SIZE];
    uint8_t record[RECORD_SIZE];
    uint16_t cells[MAX_SIDE * MAX_SIDE];
    char texts[TEXT_COUNT][TEXT_SIZE];
};
static LevelImage image;

static uint32_t Get32(const uint8_t* p)
{
    // The casts keep the shifts unsigned; a byte of 128 or more shifted by 24 would not fit an
    // int.
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// True when n more bytes are there to read.
static bool Left(unsigned n)
{
    // The cursor test comes first, because the unsigned subtraction would wrap if the cursor were
    // past the end.
    return pack.Cursor() <= pack.Length() && n <= pack.Length() - pack.Cursor();
}

// Reads the level in pack into the image; 0 or an error number.
static int ReadImage(unsigned& cellcount)
{
    pack.ClearOverrun();
    if (!Left(2)) return 284;
    unsigned version = pack.ReadW();
    if (version != LEVEL_VERSION && version != LEVEL_VERSION_B && version != LEVEL_VERSION_OLD)
        return 287;
    unsigned hsize = version == LEVEL_VERSION_OLD ? OLD_HEADER_SIZE : HEADER_SIZE;
    uint8_t id[20];
    if (!Left(20 + hsize)) return 284;
    pack.Read(id, 20);
    // An old header is shorter, so zeroing stops the tail from keeping bytes of the level read
    // before.
    memset(image.header, 0, sizeof image.header);
    pack.Read(image.header, hsize);
    uint32_t longtexts = Get32(image.header + 60);
    uint32_t w = Get32(image.header + 140), h = Get32(image.header + 144);
    uint32_t reclen = Get32(image.header + 148);
    // Bounding both sides first keeps w * h within image.cells: at most 127 * 127 = 16129.
    if (reclen > RECBUF_SIZE || w > (uint32_t)MAX_SIDE || h > (uint32_t)MAX_SIDE) return 284;
    cellcount = w * h;
    if (!Left(reclen + 2 * cellcount + (longtexts == 1 ? TEXT_COUNT * TEXT_SIZE : 0))) return 284;
    pack.Read(image.record, reclen);
    for (unsigned i = 0; i < cellcount; i++) {
        image.cells[i] = pack.ReadW();
        if (image.cells[i] >= PROTO_COUNT) return 284;
    }
    if (longtexts == 1) pack.Read(image.texts, sizeof image.texts);
    return pack.Overrun() ? 284 : 0;
}

// Moves a checked image into the room and Edt.
static void TakeImage(CRoom& r, unsigned cellcount)
{
    // The header goes in first, since the steps below use the room's reclen, width and longtexts.
    r.GetHeader(image.header);
    memcpy(r.record, image.record, r.reclen);
    memset(r.record + r.reclen, 0, RECBUF_SIZE - r.reclen);
    // Cells beyond the new level's size become 1, so nothing of a larger former level remains.
    for (int y = 1; y <= MAX_SIDE; y++)
        for (int x = 1; x <= MAX_SIDE; x++) Edt[y * GRID_W + x] = 1;
    // File cells are row by row from 0, the grid starts at 1: with width 10, cell 23 goes to row
    // 3, column 4. A width of 0 gives no cells, so the division is not reached.
    for (unsigned i = 0; i < cellcount; i++)
        Edt[(i / r.width + 1) * GRID_W + i % r.width + 1] = image.cells[i];
    if (r.longtexts == 1) {
        memcpy(r.texts, image.texts, sizeof r.texts);
    } else {
        // Short texts are widened into the long table, so a later PackLevel writes them in the
        // long form.
        memset(r.texts, 0, sizeof r.texts);
        for (unsigned i = 0; i < TEXT_COUNT; i++) memcpy(r.texts[i], r.shorttext[i], SHORT_TEXT_SIZE);
        r.longtexts = 1;
    }
    for (auto& t : r.texts) t[TEXT_SIZE - 1] = 0;
    for (auto& t : r.shorttext) t[SHORT_TEXT_SIZE - 1] = 0;
    r.title[sizeof r.title - 1] = 0;
    r.author[sizeof r.author - 1] = 0;
    r.recorder[sizeof r.recorder - 1] = 0;
}

int CRoom::UnpackLevel()
{
    unsigned cellcount = 0;
    int err = ReadImage(cellcount);
    if (err) return err;
    TakeImage(*this, cellcount);
    hdrflags &= ~HF_MODIFIED;
    if (!filename[0]) hdrflags &= ~HF_SOLUTION;
    if (gamemode > 7) gamemode = 0;
    return 0;
}

// Seeks a stream and reads the packed block there.
static int ReadBlockAt(FILE* f, uint32_t offset)
{
    if (fseek(f, (long)offset, SEEK_SET) != 0) return 284;
    return (int)pack.ReadBuffer(f);
}

static int ReadBuiltin(uint32_t n)
{
    if (n >= num_levels || n >= BUILTIN_LEVELS) return 298;
    uint32_t e = MediaRef[MEDIA_LEVELS + n];
    if (e == 0) return 298;
    // Bit 31 marks a negated offset into the set stream: 0xFFFFFF00 means 256. It is tested before
    // bit 30, which such a value can also have set.
    if (e & 0x80000000u) {
        if (!cfg.setstream) return 298;
        return ReadBlockAt(cfg.setstream, 0u - e);
    }
    if (e & 0x40000000u) {
        if (!theApp.lib2) return 298;
        return ReadBlockAt(theApp.lib2, e & ~0x40000000u);
    }
    if (!theApp.lib) return 282;
    if (fseek(theApp.lib, (long)e, SEEK_SET) != 0) return 284;
    return (int)pack.ReadBuffer();
}

static int ReadFromSet(uint32_t n)
{
    FILE* f = cfg.setstream;
    if (!f) return 284;
    if (n >= MAX_LEVELS || n >= num_levels) return 298;
    uint8_t b[4];
    // The set's table starts at byte 36 with four bytes per level, so level 5 is read at 56.
    if (fseek(f, 36 + 4 * (long)n, SEEK_SET) != 0 || fread(b, 1, 4, f) != 4) return 284;
    uint32_t offset = UnscrambleSetEntry(Get32(b), n);
    if (offset == 0) return 298;
    return ReadBlockAt(f, offset);
}

int CRoom::Load()
{
    int err;
    filename[sizeof filename - 1] = 0;
    if (filename[0]) {
        err = (int)pack.ReadBuffer(filename);
        if (!err && theApp.state == ST_TITLE && gui.screen == 13) theApp.AddToRecentFiles(filename);
    } else if (cfg.slot == 0) {
        err = ReadBuiltin(levelnum);
    } else {
        err = ReadFromSet(levelnum);
    }
    // Copied before UnpackLevel replaces Edt, so Tile holds the former level; this happens after a
    // failed read too.
    for (int c = 0; c < 16384; c++) Tile[c] = (int16_t)Edt[c];
    if (err) return err;
    return UnpackLevel();
}

void CRoom::PackLevel()
{
    pack.InitBuffer();
    pack.WriteW(LEVEL_VERSION);
    hdrflags |= HF_SAVED1 | HF_SAVED2;
    char id[20] = {};
    if (StrTable[624]) memcpy(id, StrTable[624], strnlen(StrTable[624], sizeof id));
    pack.Write(id, sizeof id);
    Measure();
    // Capped before PutHeader, so the stored length matches the record bytes written.
    if (reclen > RECBUF_SIZE) reclen = RECBUF_SIZE;
    uint8_t header[HEADER_SIZE];
    PutHeader(header);
    pack.Write(header, HEADER_SIZE);
    pack.Write(record, reclen);
    for (uint32_t y = 1; y <= height; y++)
        for (uint32_t x = 1; x <= width; x++) pack.WriteW(Edt[y * GRID_W + x]);
    if (longtexts == 1) pack.Write(texts, sizeof texts);
    // These 128 filler bytes follow everything ReadImage reads, so their values do not affect
    // loading.
    for (int i = 0; i < 128; i++) {
        unsigned r = (unsigned)rand();
        pack.WriteB((unsigned char)((r + r / 255) & 255));
    }
}

int CRoom::Save(bool named)
{
    filename[sizeof filename - 1] = 0;
    if (named && !filename[0]) return 288;
    PackLevel();
    // An unnamed save goes to a fixed file name and leaves HF_MODIFIED set; only a successful
    // named save clears it.
    if (!named) return StrTable[111] ? (int)pack.WriteBuffer(StrTable[111]) : 288;
    int err = (int)pack.WriteBuffer(filename);
    if (err == 0) {
        hdrflags &= ~HF_MODIFIED;
        if (theApp.state == ST_TITLE && (gui.screen == 12 || gui.screen == 13))
            theApp.AddToRecentFiles(filename);
    }
    return err;
}
