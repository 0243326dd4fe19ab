#include "Mainloop.h"

bool LevelEvents() { return false; }
bool TimeLeft() { return false; }
void FreezeTimer() {}
void AttractorTimer() {}
void BeamTimer() {}
void FireLasers() {}
void MoveCamera() {}
void InvertTimer() {}
