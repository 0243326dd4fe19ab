#pragma once
#include "Game.h"

// A cell handler: true when it has taken the object's turn.
typedef bool (*Handler)(CMobile*);

constexpr int GRDFUNC_COUNT = 256;
// Constant table of cell handlers, indexed by Grid; entries 113 to 255 are null.
extern const Handler grdfunc[GRDFUNC_COUNT];

// Asks the handler of the object's cell; false where the cell has none.
bool AskCell(CMobile* m);

// Gate cells of barrier family 0 and 1, and the two trap states.
constexpr uint8_t GRID_GATE0 = 52, GRID_GATE1 = 53;
constexpr uint8_t GRID_TRAPSHUT = 60, GRID_TRAPOPEN = 61;

// Moves in movedir, else back the other way; false when both are blocked.
bool Slide(CMobile* m);
// Wakes slot n on behalf of the running object m and returns m's record
// afterwards (a removal during the wake can move it), curmob pointing at it;
// null when the record is gone (a null m just wakes n).
CMobile* WakeFor(CMobile* m, uint32_t n);
// Wakes the six neighbours of cell c in ReleaseCell's order, as WakeFor does.
CMobile* WakeAroundFor(CMobile* m, uint32_t c);
// Where the record that was copied from slot 'slot' lives now; null when gone.
CMobile* FindRecord(int32_t slot, const CMobile& copy);

bool H_0(CMobile*);
bool H_Up(CMobile*);
bool H_Down(CMobile*);
bool H_Left(CMobile*);
bool H_Right(CMobile*);
bool H_BkSlsh(CMobile*);
bool H_Slash(CMobile*);
bool H_Clockw(CMobile*);
bool H_CntClk(CMobile*);
bool H_TrigUp(CMobile*);
bool H_TrigDn(CMobile*);
bool H_TrigLf(CMobile*);
bool H_TrigRt(CMobile*);
bool H_TrigSt(CMobile*);
bool H_TrigIn(CMobile*);
bool H_TrigMe(CMobile*);
bool H_TrigExp(CMobile*);
bool H_Convsw(CMobile*);
bool H_Attract(CMobile*);
bool H_TrapBut(CMobile*);
bool H_Barrier(CMobile*);
bool H_Barr2(CMobile*);
bool H_BarrIce(CMobile*);
bool H_Ice(CMobile*);
bool H_Invert(CMobile*);
bool H_Clone(CMobile*);
bool H_Death(CMobile*);
bool H_Glue(CMobile*);
bool H_Trap(CMobile*);
bool H_DoubleB(CMobile*);
bool H_Portal(CMobile*);
bool H_Bounce(CMobile*);
bool H_GntDoor(CMobile*);
bool H_Activator(CMobile*);
bool H_Sort(CMobile*);
bool H_TPort(CMobile*);
bool H_Button(CMobile*);
