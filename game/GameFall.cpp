#include "Game.h"

void A_Boulder(CMobile*) {}
void A_Emerald(CMobile*) {}
void A_Amethyst(CMobile*) {}
void A_Quartz(CMobile*) {}
void A_Key(CMobile*) {}
void A_NoPush(CMobile*) {}
void A_Egg(CMobile*) {}
