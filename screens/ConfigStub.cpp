// Stand-ins for the player's progress and the hall of fame until their files
// are built: the game can start, play and end levels with them.
#include <cstring>
#include "Config.h"
#include "Room.h"

CConfig cfg;
CGameInfo game;
const char* LevNames[MAX_LEVELS * 9];
uint32_t num_levels = 108;

CConfig::CConfig() { memset(this, 0, sizeof *this); }

void CConfig::New()
{
    option[0] = option[1] = 0;
    option[2] = 1;
    option[3] = 2;
    hard = total = bonus = solved = perfect = 0;
    memset(best, 0, sizeof best);
    memset(state, 0, sizeof state);
    room.runflags &= ~(RF_PANEL | RF_PANELLEFT);
}

int CConfig::Read() { return 0; }

int CConfig::Write() { return 0; }

CGameInfo::CGameInfo() { memset(this, 0, sizeof *this); }

void CGameInfo::Read() {}

int CGameInfo::Write() { return 0; }

bool CGameInfo::GetLevNames()
{
    static const char blank[] = "      ";
    for (const char*& line : LevNames) line = blank;
    num_levels = 108;
    return true;
}
