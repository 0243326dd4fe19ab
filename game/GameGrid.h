#pragma once
#include "Game.h"

// A cell handler: true when it has taken the object's turn.
typedef bool (*Handler)(CMobile*);

constexpr int GRDFUNC_COUNT = 256;
// Constant table of cell handlers, indexed by Grid; entries 113 to 255 are null.
extern const Handler grdfunc[GRDFUNC_COUNT];

// Asks the handler of the object's cell; false where the cell has none.
bool AskCell(CMobile* m);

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
