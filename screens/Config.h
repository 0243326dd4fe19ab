#pragma once
#include <cstdio>
#include <cstdint>

constexpr unsigned MAX_LEVELS = 162;

// The current player: options, name and progress in the selected level set.
class CConfig {
public:
    uint32_t option[4];
    uint32_t hard;                 // hard option
    uint32_t total;                // sum of the best scores
    uint32_t bonus;                // bonus column open
    uint32_t slot;                 // level-set slot: 0 the built-in set
    uint32_t rank;
    uint32_t solved;               // levels in state 2 or 3
    uint32_t perfect;              // levels in state 3
    uint32_t best[MAX_LEVELS];     // best score per level
    uint32_t state[MAX_LEVELS];    // 0 locked, 1 open, 2 solved, 3 perfect
    char name[20];
    char setfile[64];              // level-set file inside the data folder
    FILE* setstream;               // the open level-set file, or null

    CConfig();
    // Resets options and progress; slot, rank, name and set stay.
    void New();
    // Loads the player file's record of the current slot; 0 or an error number.
    int Read();
    // Writes the player file; 0 or an error number.
    int Write();
};

// The hall of fame of the selected level set.
class CGameInfo {
public:
    char holder[MAX_LEVELS][20];
    char overall[20];
    uint32_t best[MAX_LEVELS];
    uint32_t overallbest;

    CGameInfo();
    // Loads the current slot's hall of fame (the default when there is none).
    void Read();
    // Writes the current slot's hall of fame; 0 or an error number.
    int Write();
    // Loads the level names of the selected set, then the hall of fame and the player.
    bool GetLevNames();
};

extern CConfig cfg;
extern CGameInfo game;
// Nine text lines per level: the header line, then eight texts.
extern const char* LevNames[MAX_LEVELS * 9];
// Number of levels in the selected set.
extern uint32_t num_levels;
