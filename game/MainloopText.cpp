#include "Mainloop.h"

void MessageLetters() {}
