#pragma once
// Shared pieces of the creatures, the dog and the gate creature: turns,
// sprite forms, cell handling, killing and dying.
#include <cstdint>
#include "Game.h"

constexpr int32_t DIR_UP = -GRID_W, DIR_DOWN = GRID_W, DIR_LEFT = -1, DIR_RIGHT = 1;
constexpr uint16_t MF_DEATH = MF_HIT | MF_HEAVYHIT | MF_KILLED | MF_SILENT;   // 0x5C0
constexpr uint8_t GRID_CHANGER = 47, GRID_DEATHCELL = 56, GRID_BUTTON = 90;
constexpr uint8_t GRID_GATEMARK = 107, GRID_NOGOAL = 108, GRID_TUNNEL = 109, GRID_FOOD = 112;

// Left turn: up to left, left to down, down to right, right to up.
int32_t TurnLeft(int32_t d);
// Right turn: up to right, right to down, down to left, left to up.
int32_t TurnRight(int32_t d);
// The facing column added to a creature's sprite row: left 0, right 4, up 8, down 12.
uint16_t Facing(int32_t d);
// Sprite update forms A (counting), B (toggling) and C (facing only) for direction d.
uint16_t FormA(uint16_t anim, int32_t d);
uint16_t FormB(uint16_t anim, int32_t d);
uint16_t FormC(uint16_t anim, int32_t d);
// Mask of cell c, or rock for cells off the grids.
uint16_t MaskAt(int64_t c);
// True when cell c is on the grids and free.
bool FreeAt(int64_t c);
// Calls the handler of Grid value g for m; false where there is none.
bool CallHandler(CMobile* m, uint8_t g);
// Kills a player or flow stone beside m unless m stands on a closed trap;
// m is then hit itself.
void KillBeside(CMobile* m, uint8_t g);
// The score rises by the creature points times factor, at most 9999.
void CreatureScore(uint32_t factor);
// m changes kind on a changer cell; unless the handler took the turn the new
// kind runs once at once with the cell's Grid cleared.
void ChangeKind(CMobile* m, Actor a, uint16_t anim, uint16_t param, bool taken);
// m turns into a 3 x 3 blast at its event cell (step 0, or delay when set).
void CreatureBlast(CMobile* m, int8_t delay, bool both);
// Claims cell + d, starting a move; false when the cell is not free.
bool Claim(CMobile* m, int32_t d);
// Marker cells: the gate release and the two dog goal rules.
void ReleaseGate();
void DogGoalMarker(uint8_t g);
// The marker rules of Grid g (107, 108, 99 to 106); nothing for other values.
void MarkerCell(uint8_t g);
// The first player's cell.
uint32_t PlayerOneCell();
// True when Grid g's handler is the death cell's or a teleporter's (the
// handler has then moved or removed the object).
bool EndsTurn(uint8_t g);
// Game mode 7: the creature leaves through the closed exit t and vanishes.
void LeaveByExit(CMobile* m, uint32_t t, bool countUp);
// Waits under an object that falls onto it and cannot be pushed aside.
bool WaitsUnder(int32_t d, int64_t t);

// Search tables of the gate creature: visited marks and the queue.
extern uint32_t dist[CELLS];
extern uint32_t list[CELLS];
// True for the occupants the gate creature's search passes through.
bool SearchPasses(uint16_t k);
// First step of a shortest path from cell 'from' to target, 0 when none.
int32_t SearchWay(uint32_t from, uint32_t target);
