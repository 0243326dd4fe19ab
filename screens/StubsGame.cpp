// Least versions of the game logic's operations until it lands.
#include "Drovek.h"
#include "DrovekRoom.h"

void DrovekGUI::DrawGame(unsigned) {}

uint32_t RoomRunFlags() { return 0; }
unsigned ReplayBarLength() { return 0; }
void ResetRoom() {}
void DeriveGridTile() {}
void GameStep() { gui.DrawGame(0); }
