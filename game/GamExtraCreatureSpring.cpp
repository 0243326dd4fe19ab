// The pusher.
#include "GamExtraCreature.h"

void A_Spring(CMobile*) {}
