// The left-turning creature: spawner and collector.
#include "GamExtraCreature.h"

void A_Rotaleft(CMobile*) {}
