// The current player and the player file: a common part (options, side
// panel) and one record per level-set slot.
#include <cstdio>
#include <cstring>
#include "Config.h"
#include "Compress.h"
#include "Drovek.h"
#include "Kernel.h"
#include "Room.h"

namespace {

constexpr uint32_t PLAYER_MAGIC = 64748;
constexpr uint32_t PLAYER_MAGIC_OLD = 64744;
constexpr unsigned COMMON_SIZE = 269;      // magic, options, panel, spare bytes
constexpr unsigned SLOT_RECORD = 1310;     // one slot's record
constexpr unsigned SLOT_STRIDE = 1748;     // slots 1 and above lie at s x 1748 + 16
constexpr unsigned SLOT_BASE = 16;
constexpr unsigned SPARE_BYTES = 256;
constexpr unsigned TOP_OPTION = 6;         // option 3 is a choice 0 to 6
constexpr uint32_t TOP_RANK = 10;
constexpr unsigned PLAYER_FILE = 112;      // string: the player file's name
constexpr uint32_t SIDE_PANEL = RF_PANEL | RF_PANELLEFT;

uint32_t progslot = 0;
bool slotdamaged = false;   // the last read failed on its slot's record only

unsigned RecordAt(uint32_t slot)
{
    return slot == 0 ? COMMON_SIZE : slot * SLOT_STRIDE + SLOT_BASE;
}

// Copies a player name field (at most 19 characters) into a field of size bytes.
void CopyName(char* dst, unsigned size, const char* src)
{
    memset(dst, 0, size);
    for (unsigned i = 0; i < PLAYER_NAME_SIZE && i + 1 < size && src[i]; i++) dst[i] = src[i];
}

void ClearProgress(CConfig& c)
{
    c.rank = c.total = c.bonus = c.solved = c.perfect = 0;
    memset(c.best, 0, sizeof c.best);
    memset(c.state, 0, sizeof c.state);
}

// Options and side-panel mode of the common part; the cursor is past the magic.
void ReadCommon(CConfig& c)
{
    for (int i = 0; i < 3; i++) c.option[i] = pack.ReadB() & 1;
    c.option[3] = pack.ReadB();
    if (c.option[3] > TOP_OPTION) c.option[3] = 3;
    pack.ReadW();
    c.hard = pack.ReadB() & 1;
    pack.ReadB();
    unsigned panel = pack.ReadB();
    room.runflags &= ~SIDE_PANEL;
    if (panel) room.runflags |= RF_PANEL;
    if (panel == 2) room.runflags |= RF_PANELLEFT;
}

// The slot record at the cursor; returns the rank stored with it.
uint32_t ReadRecord(CConfig& c)
{
    uint32_t rank = pack.ReadB();
    if (rank > TOP_RANK) rank = 0;
    pack.Read(nullptr, 12);   // total, solved and perfect are recounted
    c.bonus = pack.ReadB() & 1;
    for (uint32_t& b : c.best) b = pack.ReadD();
    for (uint32_t& s : c.state) {
        s = pack.ReadD();
        if (s > 3) s = 0;     // not a level state: a damaged record
    }
    return rank;
}

// Counts, total and rank from the record; raises the hall of fame in memory.
void Recount(CConfig& c, uint32_t storedrank)
{
    if (!FameHolds(c.slot)) {
        game.Read();            // another set's hall of fame is in memory
        c.EnterFolder(false);
    }
    c.solved = c.perfect = c.total = 0;
    for (unsigned i = 0; i < MAX_LEVELS; i++) {
        c.solved += c.state[i] > 1;
        c.perfect += c.state[i] > 2;
        c.total += c.best[i];
        if (c.best[i] > game.best[i]) {
            game.best[i] = c.best[i];
            CopyName(game.holder[i], sizeof game.holder[i], c.name);
        }
    }
    uint32_t overall = c.total + 800 * storedrank;
    if (overall > game.overallbest) {
        game.overallbest = overall;
        CopyName(game.overall, sizeof game.overall, c.name);
    }
    c.rank = num_levels ? (c.solved + c.perfect) * 5 / num_levels : 0;
    if (c.rank > TOP_RANK) c.rank = TOP_RANK;
}

void WriteCommon(const CConfig& c)
{
    pack.WriteD(PLAYER_MAGIC);
    for (uint32_t o : c.option) pack.WriteB((unsigned char)o);
    pack.WriteW(0);
    pack.WriteB((unsigned char)c.hard);
    pack.WriteB(0);
    uint32_t flags = room.runflags;
    pack.WriteB(flags & RF_PANELLEFT ? 2 : flags & RF_PANEL ? 1 : 0);
    pack.Write(nullptr, SPARE_BYTES);
}

void WriteRecord(const CConfig& c)
{
    pack.WriteB((unsigned char)c.rank);
    pack.WriteD(c.total);
    pack.WriteD(c.solved);
    pack.WriteD(c.perfect);
    pack.WriteB((unsigned char)c.bonus);
    for (uint32_t b : c.best) pack.WriteD(b);
    for (uint32_t s : c.state) pack.WriteD(s);
}

}  // namespace

CConfig cfg;
CGameInfo game;
const char* LevNames[MAX_LEVELS * NAME_LINES];
uint32_t num_levels = BUILTIN_SET_SIZE;

CConfig::CConfig() { memset(static_cast<void*>(this), 0, sizeof *this); }

uint32_t ProgressSlot() { return progslot; }

bool EnterDataFolder()
{
    return theApp.ChangeDirectory(theApp.basedir, false) && theApp.ChangeDirectory("Data", false);
}

bool MakeFolderName(char* name, unsigned size)
{
    if (!size) return false;
    name[size - 1] = 0;
    bool dots = true;
    for (char* p = name; *p; p++) {
        unsigned char ch = (unsigned char)*p;
        if (ch < 32 || ch == 127 || strchr("/\\:*?\"<>|", ch)) *p = '_';
        dots = dots && *p == '.';
    }
    if (!name[0]) return false;
    if (dots) memset(name, '_', strlen(name));
    return true;
}

bool CConfig::EnterFolder(bool create)
{
    if (!MakeFolderName(name, sizeof name) || !EnterDataFolder()) return false;
    return theApp.ChangeDirectory(name, create);
}

void CConfig::New()
{
    option[0] = option[1] = 0;
    option[2] = 1;
    option[3] = 2;
    hard = total = bonus = solved = perfect = 0;
    memset(best, 0, sizeof best);
    memset(state, 0, sizeof state);
    room.runflags &= ~SIDE_PANEL;
}

namespace {

// Damaged or unreadable, as opposed to missing or out of reach.
bool Unreadable(int err) { return err == 284 || err == 286 || err == 287; }

// Puts an unreadable player file aside under a free name in the player's
// folder and says so in the log, which opens to show it. A file that cannot
// be read at all is moved, so no later write replaces it; one with only this
// slot's record damaged is copied, so the other sets' records stay in use.
void SetAside(const char* file, int err, bool move)
{
    char aside[300];
    for (int n = 1; n < 100; n++) {
        if (n == 1) snprintf(aside, sizeof aside, "%s.damaged", file);
        else snprintf(aside, sizeof aside, "%s.damaged%d", file, n);
        FILE* f = fopen(aside, "rb");
        if (f) {
            fclose(f);
            continue;
        }
        bool done = move ? theApp.RenameFile(file, aside) : theApp.CopyFile(file, aside) == 0;
        if (!done) break;
        char line[400];
        snprintf(line, sizeof line, "%s: %s %s/%s", Str((unsigned)err), Str(PLAYER_FILE),
                 cfg.name, aside);
        theApp.DebugMessage(line, true);
        theApp.coremode = 1000;   // the log viewer tells the player
        return;
    }
    theApp.DebugMessage(Str((unsigned)err), true);
    theApp.coremode = 1000;
}

}  // namespace

int CConfig::Read()
{
    int err = ReadFile();
    if (err == 0) return 0;
    // Whatever was in memory belongs to another player or set: it must never
    // be shown or written as this one's. The player goes on with an empty
    // progress; a damaged file is kept aside.
    ClearProgress(*this);
    if (slot <= MAX_SLOT) progslot = slot;
    if (Unreadable(err) && slot <= MAX_SLOT && EnterFolder(false))
        SetAside(Str(PLAYER_FILE), err, !slotdamaged);
    return err;
}

int CConfig::ReadFile()
{
    slotdamaged = false;
    if (!EnterFolder(false)) return 283;
    CopyName(room.author, sizeof room.author, name);
    if (slot > MAX_SLOT) return 284;
    const char* file = Str(PLAYER_FILE);
    if (!file[0]) return 282;
    int err = (int)pack.ReadBuffer(file);
    if (err) return err;
    unsigned length = pack.Length();
    if (length < 4) return 284;
    uint32_t magic = pack.ReadD();
    if (magic != PLAYER_MAGIC && magic != PLAYER_MAGIC_OLD) return 287;
    unsigned at = RecordAt(slot);
    bool written = at < length;
    if (length < COMMON_SIZE || (slot == 0 && !written)) return 284;
    slotdamaged = written && length - at < SLOT_RECORD;
    if (slotdamaged) return 284;
    ReadCommon(*this);
    progslot = slot;
    if (!written) {
        ClearProgress(*this);
        return 0;
    }
    pack.SeekTo(at);
    Recount(*this, ReadRecord(*this));
    return 0;
}

int CConfig::Write()
{
    if (!EnterFolder(true)) return 283;
    const char* file = Str(PLAYER_FILE);
    if (!file[0] || slot > MAX_SLOT) return 288;
    if (pack.ReadBuffer(file) != 0) pack.InitBuffer();
    pack.SeekTo(0);
    WriteCommon(*this);
    pack.SeekTo(RecordAt(slot));
    WriteRecord(*this);
    int err = (int)pack.WriteBuffer(file);
    if (err == 0) progslot = slot;
    return err;
}
