#include "GameGrid.h"

bool AskCell(CMobile* m)
{
    if (m->cell >= (uint32_t)CELLS) return false;
    Handler h = grdfunc[Grid[m->cell]];
    return h ? h(m) : false;
}

// Cells whose value only marks them for other rules.
bool H_0(CMobile*) { return false; }
bool H_TrigUp(CMobile*) { return false; }
bool H_TrigDn(CMobile*) { return false; }
bool H_TrigLf(CMobile*) { return false; }
bool H_TrigRt(CMobile*) { return false; }
bool H_TrigSt(CMobile*) { return false; }
bool H_TrigIn(CMobile*) { return false; }
bool H_TrigMe(CMobile*) { return false; }
bool H_Convsw(CMobile*) { return false; }
bool H_Attract(CMobile*) { return false; }
bool H_Clone(CMobile*) { return false; }
bool H_Glue(CMobile*) { return false; }
bool H_DoubleB(CMobile*) { return false; }
bool H_Portal(CMobile*) { return false; }
bool H_GntDoor(CMobile*) { return false; }
bool H_Activator(CMobile*) { return false; }

bool H_Up(CMobile*) { return false; }
bool H_Down(CMobile*) { return false; }
bool H_Left(CMobile*) { return false; }
bool H_Right(CMobile*) { return false; }
bool H_BkSlsh(CMobile*) { return false; }
bool H_Slash(CMobile*) { return false; }
bool H_Clockw(CMobile*) { return false; }
bool H_CntClk(CMobile*) { return false; }
bool H_TrigExp(CMobile*) { return false; }
bool H_TrapBut(CMobile*) { return false; }
bool H_Barrier(CMobile*) { return false; }
bool H_Barr2(CMobile*) { return false; }
bool H_BarrIce(CMobile*) { return false; }
bool H_Ice(CMobile*) { return false; }
bool H_Invert(CMobile*) { return false; }
bool H_Death(CMobile*) { return false; }
bool H_Trap(CMobile*) { return false; }
bool H_Bounce(CMobile*) { return false; }
bool H_Sort(CMobile*) { return false; }
bool H_TPort(CMobile*) { return false; }
bool H_Button(CMobile*) { return false; }

void A_BarrSw(CMobile*) {}
