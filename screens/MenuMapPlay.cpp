// The level map's ways into a level: play, watch, code words; and the
// level-list export.
#include <cstring>
#include "Audio.h"
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "SafeFile.h"
#include "MenuMap.h"
#include "Room.h"

constexpr uint32_t STR_CODES = 156;     // 156 to 160
constexpr uint32_t CODE_SHOWME = 156, CODE_ITEMS = 157, CODE_CARRY = 158, CODE_IRON = 159,
                   CODE_OPEN = 160;
constexpr uint32_t ERR_NOTINLIB = 298;
constexpr uint32_t CHEAT_ITEMS = 0x5DC30;
constexpr uint16_t INVULNERABLE = 0x200;

void MapTypeCode(char* word, const uint8_t* keys)
{
    size_t len = strlen(word);
    for (uint32_t k = 'A'; k <= 'Y' && len < CODE_LETTERS; k++) {
        if (!keys[k] || (len && (uint8_t)word[len - 1] == k)) continue;
        word[len++] = (char)k;
        word[len] = 0;
    }
}

// Loads level n of the set into the room; on an error the help page and sound.
static bool LoadSetLevel(uint32_t level)
{
    room.filename[0] = 0;
    room.levelnum = level;
    int err = room.Load();
    if (err == 0) return true;
    if (err == (int)ERR_NOTINLIB) theApp.coremode = 6;
    Audio.Sound(2);
    return false;
}

// The cheats of the code words, on a running level of game mode 0.
static void Cheat(uint32_t code)
{
    if (code == CODE_OPEN) return;
    room.runflags |= RF_CHEATED;
    for (PlayerRec& p : room.plr) {
        if (code == CODE_ITEMS) p.items = p.shownitems = CHEAT_ITEMS;
        if (code == CODE_CARRY) p.carried = 99;
    }
    for (int i = 0; i < MOB_LIMIT; i++) {
        if (mob[i].actor != A_Player) continue;
        if (code == CODE_ITEMS && i < lastmob) mob[i].actor = A_PlayerProt;
        if (code == CODE_IRON) mob[i].param += INVULNERABLE;
    }
}

bool MapCodeWord(char* word, uint32_t level)
{
    if (!word[0]) return false;
    uint32_t code = 0;
    for (uint32_t i = STR_CODES; i <= CODE_OPEN && !code; i++)
        if (*Str(i) && strcmp(word, Str(i)) == 0) code = i;
    word[0] = 0;
    if (!code) return false;
    Audio.Sound(52);
    if (code != CODE_OPEN && (level >= MAX_LEVELS || cfg.state[level] == 0)) return false;
    if (!LoadSetLevel(level)) return false;
    if (code == CODE_SHOWME) room.runflags |= RF_PLAYBACK | RF_REPLAY;
    else room.runflags &= ~RF_REPLAY;
    room.Play();
    if (room.gamemode == 0) Cheat(code);
    return true;
}

bool MapPlayLevel(uint32_t level)
{
    room.runflags &= ~RF_REPLAY;
    if (!LoadSetLevel(level)) return false;
    Audio.Sound(51);
    room.Play();
    return true;
}

bool MapWatchLevel(uint32_t level)
{
    room.levelnum = level;
    // The same name as the end of a won level gave its solution file.
    SolutionName(room, room.filename, sizeof room.filename);
    // Solution files lie in the player's folder.
    int err = cfg.EnterFolder(false) ? room.Load() : 282;
    if (err == 0) {
        room.runflags |= RF_REPLAY;
        room.Play();
        return true;
    }
    if (err == (int)ERR_NOTINLIB) theApp.coremode = 6;
    Audio.Sound(2);
    return false;
}

void MapExportPath(char* out, unsigned size)
{
    char name[SETFILE_SIZE + 1];
    snprintf(name, sizeof name, "%.*s", (int)SETFILE_SIZE, cfg.setfile[0] ? cfg.setfile : Str(623));
    // The set's name is one file name in the base folder, never a path.
    for (char* p = name; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':' || (unsigned char)*p < 32) *p = '_';
    if (name[0] == '.') name[0] = '_';
    snprintf(out, size, "%s%c%s.txt", theApp.basedir, '/', name);
}

void MapWriteList(FILE* f)
{
    for (uint32_t i = 0; i < num_levels && i < MAX_LEVELS; i++) {
        char title[511], holder[PLAYER_NAME_SIZE + 1];
        MapPlainTitle(i, title, sizeof title);
        snprintf(holder, sizeof holder, "%.*s", (int)PLAYER_NAME_SIZE, game.holder[i]);
        fprintf(f, "%-30s  %4.4u  %-30s\r\n", title, (unsigned)game.best[i], holder);
    }
}

bool MapExport()
{
    char path[511];
    MapExportPath(path, sizeof path);
    // Written in full or not at all: an old list survives a failed export.
    SafeFile out;
    if (!out.Open(path)) {
        ReportWriteFailure(path, 288);
        return false;
    }
    MapWriteList(out.Stream());
    if (!out.Commit()) {
        ReportWriteFailure(path, 289);
        return false;
    }
    return true;
}
