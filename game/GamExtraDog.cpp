#include "Game.h"

void A_Dog(CMobile*) {}
void A_Neather(CMobile*) {}
