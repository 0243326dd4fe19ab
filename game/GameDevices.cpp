#include "Game.h"

void A_Bomb(CMobile*) {}
void A_Heavy(CMobile*) {}
void A_ConvBlock(CMobile*) {}
void A_Balloon(CMobile*) {}
