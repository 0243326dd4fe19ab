// The globals that the room's level-file code refers to; the builder uses
// that code (CRoom::PackLevel) without the rest of the game, so it carries
// them itself, empty: it builds built-in levels and reads no player.
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Library.h"

uint16_t Edt[CELLS];
uint8_t Grid[CELLS];
int16_t Tile[CELLS];
CMobile mob[MOB_COUNT];
const char* StrTable[STR_COUNT];
DrovekGUI gui;
CConfig cfg;
uint32_t num_levels = 108;
uint32_t MediaRef[MEDIA_COUNT];
// The sheets the help pictures name (the page check only measures them).
CSprite* anim = nullptr;
CSprite* editor = nullptr;
CSprite* lfont = nullptr;
CSprite* minitile = nullptr;

CConfig::CConfig() {}
