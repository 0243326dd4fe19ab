#include "Mainloop.h"

Particle Pixel[PIXEL_COUNT];
uint32_t pixelcount;

void Pixelize(CMobile*, unsigned int, bool) {}
void MoveParticles() {}
void DrawView() {}
