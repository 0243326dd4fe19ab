// Stand-ins for the player's progress and the hall of fame until their files
// are built: the game can start, play and end levels with them, and the
// writers store the records of the current level set.
#include <cstring>
#include "Config.h"
#include "Compress.h"
#include "Drovek.h"
#include "Kernel.h"
#include "Room.h"

constexpr uint32_t PLAYER_MAGIC = 64748;
constexpr uint32_t FAME_MAGIC = 3912;
static const char FAME_FILE[] = "Mirlod.cfg";

// Into the base folder, then "Data".
static bool EnterData()
{
    // The && stops at the first failure, so "Data" is tried only after the base folder has been
    // entered.
    return theApp.ChangeDirectory(theApp.basedir, false) && theApp.ChangeDirectory("Data", false);
}

CConfig cfg;
CGameInfo game;
const char* LevNames[MAX_LEVELS * 9];
uint32_t num_levels = 108;

// Zeroing selects slot 0 and leaves name empty, so Write returns 283 until a name is set.
CConfig::CConfig() { memset(this, 0, sizeof *this); }

void CConfig::New()
{
    // name and slot are left alone, so a later Write still goes to the same player's folder and
    // record.
    option[0] = option[1] = 0;
    option[2] = 1;
    option[3] = 2;
    hard = total = bonus = solved = perfect = 0;
    memset(best, 0, sizeof best);
    memset(state, 0, sizeof state);
    room.runflags &= ~(RF_PANEL | RF_PANELLEFT);
}

int CConfig::Read() { return 0; }

int CConfig::Write()
{
    const char* file = StrTable[112];
    if (!EnterData() || !name[0] || !theApp.ChangeDirectory(name, true)) return 283;
    if (!file) return 288;
    // The old file is loaded first so that the other slots' records are carried over into the
    // buffer written back.
    if (pack.ReadBuffer(file) != 0) pack.InitBuffer();
    pack.SeekTo(0);
    pack.WriteD(PLAYER_MAGIC);
    for (uint32_t o : option) pack.WriteB((unsigned char)o);
    pack.WriteW(0);
    pack.WriteB((unsigned char)hard);
    pack.WriteB(0);
    // RF_PANELLEFT wins when both flags are set, giving 2.
    uint32_t panel = room.runflags & RF_PANELLEFT ? 2 : room.runflags & RF_PANEL ? 1 : 0;
    pack.WriteB((unsigned char)panel);
    for (int i = 0; i < 256; i++) pack.WriteB(0);
    // Slot 0's record follows the header directly; any other slot has a fixed place, so slot 2
    // starts at 2 * 1748 + 16 = 3512.
    if (slot != 0) pack.SeekTo(slot * 1748 + 16);
    pack.WriteB((unsigned char)rank);
    pack.WriteD(total);
    pack.WriteD(solved);
    pack.WriteD(perfect);
    pack.WriteB((unsigned char)bonus);
    for (uint32_t b : best) pack.WriteD(b);
    for (uint32_t v : state) pack.WriteD(v);
    return (int)pack.WriteBuffer(file);
}

CGameInfo::CGameInfo() { memset(this, 0, sizeof *this); }

void CGameInfo::Read()
{
    memset(this, 0, sizeof *this);
    if (!EnterData()) return;
    // The magic number doubles as the record stride: slot 2 starts at 2 * 3912 + 4 = 7828, the 4
    // being the magic word itself.
    uint32_t at = cfg.slot * FAME_MAGIC + 4;
    bool ok = pack.ReadBuffer(FAME_FILE) == 0;
    if (ok) ok = pack.ReadD() == FAME_MAGIC && (cfg.slot == 0 || at < pack.Length());
    if (!ok) {
        const char* none = StrTable[142] ? StrTable[142] : "";
        // At most size - 1 characters are copied, so the last byte keeps the zero from the memset
        // and ends the string.
        for (auto& h : holder) strncpy(h, none, sizeof h - 1);
        strncpy(overall, none, sizeof overall - 1);
        Write();
        return;
    }
    pack.SeekTo(at);
    pack.Read(holder, sizeof holder);
    pack.Read(overall, sizeof overall);
    for (uint32_t& b : best) b = pack.ReadD();
    overallbest = pack.ReadD();
    // Names come from the file as raw bytes, so the end of each string is forced here.
    for (auto& h : holder) h[sizeof h - 1] = 0;
    overall[sizeof overall - 1] = 0;
}

int CGameInfo::Write()
{
    if (!EnterData()) return 283;
    if (pack.ReadBuffer(FAME_FILE) != 0) pack.InitBuffer();
    pack.SeekTo(0);
    pack.WriteD(FAME_MAGIC);
    pack.SeekTo(cfg.slot * FAME_MAGIC + 4);
    pack.Write(holder, sizeof holder);
    pack.Write(overall, sizeof overall);
    for (uint32_t b : best) pack.WriteD(b);
    pack.WriteD(overallbest);
    return (int)pack.WriteBuffer(FAME_FILE);
}

bool CGameInfo::GetLevNames()
{
    // Must be static: LevNames goes on pointing at it after the return.
    static const char blank[] = "      ";
    for (const char*& line : LevNames) line = blank;
    num_levels = 108;
    return true;
}
