#include "Mainloop.h"

void MoveParticles() {}
void DrawView() {}
