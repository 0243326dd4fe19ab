#include "Game.h"

void A_Elect(CMobile*) {}
