// Level names and level-set switching: the built-in set's names block in
// the data library, or a level-set file (".mls") in the data folder.
#include <cstring>
#include "Config.h"
#include "Compress.h"
#include "Kernel.h"
#include "Library.h"

namespace {

constexpr long SET_ID_AT = 684;     // after the signature, its zero and the directory
const char BLANK[] = "      ";

char* names = nullptr;              // the block LevNames points into
char namesfile[SETFILE_SIZE];       // level-set file name when the names in use were loaded

// A set's names block being opened, not yet in use.
struct NamesBlock {
    char* data = nullptr;
    unsigned size = 0;
    FILE* stream = nullptr;
    uint32_t slot = 0;
};

bool Expand(NamesBlock& b, FILE* f)
{
    b.data = reinterpret_cast<char*>(pack.ExpandToRam(f));
    b.size = pack.Length();
    return b.data != nullptr;
}

bool BuiltinNames(NamesBlock& b)
{
    uint32_t entry = MediaRef[MEDIA_LEVELNAMES];
    FILE* f = theApp.lib;
    if (entry & MEDIA_SECOND) {
        f = theApp.lib2;
        entry &= ~MEDIA_SECOND;
    }
    if (entry == 0 || !f || fseek(f, (long)entry, SEEK_SET) != 0) return false;
    return Expand(b, f);
}

// Opens the set file; the stream is kept in b (the caller closes it on failure).
bool SetNames(NamesBlock& b)
{
    cfg.setfile[SETFILE_SIZE - 1] = 0;
    if (!cfg.setfile[0] || !EnterDataFolder()) return false;
    b.stream = fopen(cfg.setfile, "rb");
    if (!b.stream) return false;
    char sig[64];
    size_t n = strlen(AppName);
    if (fread(sig, 1, n, b.stream) != n || memcmp(sig, AppName, n) != 0) return false;
    if (fseek(b.stream, SET_ID_AT, SEEK_SET) != 0) return false;
    int id = getc(b.stream);
    if (id == EOF) return false;
    theApp.DebugMessage((unsigned)id);
    if (id == 0) return false;      // slot 0 is the built-in set's
    b.slot = (uint32_t)id;
    return Expand(b, b.stream);
}

// A failed switch leaves the selection as it was.
void KeepSelection()
{
    cfg.slot = ProgressSlot();
    memcpy(cfg.setfile, namesfile, sizeof namesfile);
}

void Switch(NamesBlock& b, const char** table, unsigned count)
{
    if (cfg.setstream) fclose(cfg.setstream);
    cfg.setstream = b.stream;
    cfg.slot = b.slot;
    memcpy(LevNames, table, sizeof LevNames);
    num_levels = count;
    delete[] names;
    names = b.data;
    memcpy(namesfile, cfg.setfile, sizeof namesfile);
}

// Whether the line at p is a level's header line: a first '0' and a fourth
// byte that is not '0'. p lies before the block's end, so its fourth byte is
// at most the last of the three zero bytes after the block.
bool StartsLevel(const char* p)
{
    return p[0] == '0' && p[3] != '0';
}

}  // namespace

unsigned SplitLevelNames(char* block, unsigned size, const char** table, unsigned max,
                         const char* blank)
{
    for (unsigned i = 0; i < max * NAME_LINES; i++) table[i] = blank;
    if (!block || size == 0 || max == 0) return 0;
    char* end = block + size;
    unsigned level = 0, line = 0;
    table[0] = block;
    for (char* p = block; p < end; p++) {
        if ((unsigned char)*p >= 32) continue;
        bool feed = *p == '\n';
        *p = 0;
        if (!feed || p + 1 >= end) continue;
        if (StartsLevel(p + 1)) {
            if (level + 1 == max) return max + 1;
            level++;
            line = 0;
            table[level * NAME_LINES] = p + 1;
        } else if (++line < NAME_LINES) {
            table[level * NAME_LINES + line] = p + 1;
        }
    }
    return level + 1;
}

bool CGameInfo::GetLevNames()
{
    static const char* table[MAX_LEVELS * NAME_LINES];
    NamesBlock b;
    bool builtin = cfg.slot == 0;
    bool ok = builtin ? BuiltinNames(b) : SetNames(b);
    unsigned count = ok ? SplitLevelNames(b.data, b.size, table, MAX_LEVELS, BLANK) : 0;
    if (!builtin && (count == 0 || count > MAX_LEVELS)) ok = false;
    if (!ok) {
        delete[] b.data;
        if (b.stream) fclose(b.stream);
        KeepSelection();
        return false;
    }
    Switch(b, table, builtin ? BUILTIN_SET_SIZE : count);
    Read();
    cfg.Read();
    Write();
    return true;
}
