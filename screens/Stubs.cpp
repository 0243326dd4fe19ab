// Least versions of operations that other parts of the game provide, so the
// loop runs before they exist. Each owner replaces its own here.
#include "Drovek.h"
#include "Kernel.h"

void DrovekGUI::DrawFile(unsigned) {}
