#pragma once
#include <cstdint>

// What the hooks need from the room and the game logic, in one place.

// Run flags the tick and the frame look at.
constexpr uint32_t RUN_DEMO = 0x4, RUN_FASTREPLAY = 0x8, RUN_FASTRUN = 0x10000;

// The room's run flags.
uint32_t RoomRunFlags();
// Length of the replay bar: 150 x consumed / record length (0 without a record).
unsigned ReplayBarLength();
// Makes the room a new, empty level (CRoom::New).
void ResetRoom();
// Derives the floor table gridtile from objproto.
void DeriveGridTile();
// One game step (DrovekGUI::DrawGame with 0).
void GameStep();
