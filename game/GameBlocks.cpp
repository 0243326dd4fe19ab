#include "Game.h"

void A_Safe(CMobile*) {}
void A_IceBlock(CMobile*) {}
void A_LinkBox(CMobile*) {}
void A_FlowStone(CMobile*) {}
