// The hall of fame: "Mirlod.cfg" in the data folder, a magic word and one
// record per level-set slot.
#include <cstring>
#include "Config.h"
#include "Compress.h"
#include "Drovek.h"

namespace {

constexpr uint32_t FAME_MAGIC = 3912;
constexpr unsigned FAME_RECORD = 3912;    // also the stride of the records
constexpr unsigned NOBODY = 142;          // string: holder of an empty entry
const char FAME_FILE[] = "Mirlod.cfg";
constexpr uint32_t NO_SLOT = 0xFFFFFFFF;

uint32_t fameslot = NO_SLOT;   // slot whose hall of fame game holds

unsigned FameAt(uint32_t slot) { return slot * FAME_RECORD + 4; }

void Default(CGameInfo& g)
{
    const char* none = Str(NOBODY);
    for (auto& h : g.holder) strncpy(h, none, sizeof h - 1);
    strncpy(g.overall, none, sizeof g.overall - 1);
}

// True when the file in pack holds a whole record for the slot.
bool HasRecord(uint32_t slot)
{
    unsigned length = pack.Length();
    if (length < 4 || pack.ReadD() != FAME_MAGIC) return false;
    unsigned at = FameAt(slot);
    return at < length && length - at >= FAME_RECORD;
}

void ReadRecord(CGameInfo& g)
{
    pack.Read(g.holder, sizeof g.holder);
    pack.Read(g.overall, sizeof g.overall);
    for (uint32_t& b : g.best) b = pack.ReadD();
    g.overallbest = pack.ReadD();
    for (auto& h : g.holder) h[sizeof h - 1] = 0;
    g.overall[sizeof g.overall - 1] = 0;
}

}  // namespace

CGameInfo::CGameInfo() { memset(static_cast<void*>(this), 0, sizeof *this); }

bool FameHolds(uint32_t slot) { return fameslot == slot; }

void CGameInfo::Read()
{
    memset(static_cast<void*>(this), 0, sizeof *this);
    fameslot = NO_SLOT;
    uint32_t slot = cfg.slot;
    if (!EnterDataFolder() || slot > MAX_SLOT) return;
    fameslot = slot;
    if (pack.ReadBuffer(FAME_FILE) != 0 || !HasRecord(slot)) {
        Default(*this);
        Write();
        return;
    }
    pack.SeekTo(FameAt(slot));
    ReadRecord(*this);
}

int CGameInfo::Write()
{
    if (!EnterDataFolder()) return 283;
    uint32_t slot = cfg.slot;
    if (slot > MAX_SLOT) return 288;
    // Only the hall of fame read for this set may go into its slot.
    if (fameslot != slot) return 288;
    if (pack.ReadBuffer(FAME_FILE) != 0) pack.InitBuffer();
    pack.SeekTo(0);
    pack.WriteD(FAME_MAGIC);
    pack.SeekTo(FameAt(slot));
    pack.Write(holder, sizeof holder);
    pack.Write(overall, sizeof overall);
    for (uint32_t b : best) pack.WriteD(b);
    pack.WriteD(overallbest);
    return (int)pack.WriteBuffer(FAME_FILE);
}
