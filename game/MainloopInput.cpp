#include "Mainloop.h"

bool ControlKeys() { return false; }
void PausedKeys() {}
bool PauseKey() { return false; }
void InputWord() {}
