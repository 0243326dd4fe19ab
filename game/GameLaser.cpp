#include "Game.h"

void A_Laser(CMobile*) {}
void A_Ruby(CMobile*) {}
void A_Mover(CMobile*) {}
