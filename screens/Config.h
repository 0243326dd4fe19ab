#pragma once
#include <cstdio>
#include <cstdint>

// Levels of a level set at most, and of the built-in set.
constexpr unsigned MAX_LEVELS = 162;
constexpr unsigned BUILTIN_SET_SIZE = 108;
// Text lines of a level in LevNames: the header line, then eight texts.
constexpr unsigned NAME_LINES = 9;
constexpr unsigned PLAYER_NAME_SIZE = 20;
constexpr unsigned SETFILE_SIZE = 64;
// Level-set slots: 0 the built-in set, else a set file's one-byte id;
// SLOT_OPENING while the title menu opens a set.
constexpr uint32_t MAX_SLOT = 255;
constexpr uint32_t SLOT_OPENING = 999;

// The current player: options, name and progress in the selected level set.
class CConfig {
public:
    uint32_t option[4];
    uint32_t hard;                 // hard option
    uint32_t total;                // sum of the best scores
    uint32_t bonus;                // bonus column open
    uint32_t slot;                 // level-set slot: 0 the built-in set
    uint32_t rank;                 // 0 to 10
    uint32_t solved;               // levels in state 2 or 3
    uint32_t perfect;              // levels in state 3
    uint32_t best[MAX_LEVELS];     // best score per level
    uint32_t state[MAX_LEVELS];    // 0 locked, 1 open, 2 solved, 3 perfect
    char name[PLAYER_NAME_SIZE];   // also the player's folder
    char setfile[SETFILE_SIZE];    // level-set file inside the data folder
    FILE* setstream;               // the open level-set file, or null

    // Zeroes the whole player.
    CConfig();
    // Resets options and progress; slot, rank, name and set stay.
    void New();
    // Loads the player file's common part and the record of the current
    // slot; 0, 283 (folder), 282/284/286 (packer or damaged file), 287 (magic).
    // On failure the progress is empty; a damaged file is renamed aside.
    int Read();
    // Read's work; Read clears the progress and sets a damaged file aside.
    int ReadFile();
    // Writes the player file, creating the player's folder; 0, 283, 288, 289.
    int Write();
    // Into base, "Data" and the player's folder (made a safe folder name first).
    bool EnterFolder(bool create);
};

// The hall of fame of the selected level set.
class CGameInfo {
public:
    char holder[MAX_LEVELS][PLAYER_NAME_SIZE];
    char overall[PLAYER_NAME_SIZE];
    uint32_t best[MAX_LEVELS];
    uint32_t overallbest;          // a player's total + 800 x rank

    // Zeroes the whole hall of fame.
    CGameInfo();
    // Loads the current slot's hall of fame; a missing or damaged one is
    // replaced by the default, which is written at once.
    void Read();
    // Writes the current slot's hall of fame; 0 or an error number
    // (283 folder, 288/289 packer; 288 also when it was read for another slot).
    int Write();
    // Switches to the selected set: level names and num_levels, then the hall
    // of fame and the player. False (nothing switched) when the set cannot be read.
    bool GetLevNames();
};

// cfg and game are all zero when the program starts (plain static objects).
extern CConfig cfg;
extern CGameInfo game;
// Nine text lines per level: the header line, then eight texts.
extern const char* LevNames[MAX_LEVELS * NAME_LINES];
// Number of levels in the selected set.
extern uint32_t num_levels;

// Into the base folder, then "Data" (never created here).
bool EnterDataFolder();
// Makes a player name one safe folder name in place: separators, control and
// reserved characters become '_', so does a name of dots; false when empty.
bool MakeFolderName(char* name, unsigned size);
// The slot whose record the progress in memory holds (last read or written).
uint32_t ProgressSlot();
// True when game holds the hall of fame of this slot.
bool FameHolds(uint32_t slot);
// Splits a names block (size bytes and three zero bytes after it, changed in
// place) into lines: table gets NAME_LINES entries per level, missing ones
// pointing at blank. Returns the levels found, or max + 1 when a level
// beyond max begins (the split stops there).
unsigned SplitLevelNames(char* block, unsigned size, const char** table, unsigned max,
                         const char* blank);
