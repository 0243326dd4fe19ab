#pragma once

// Makes the DirectDraw back end the one the screen draws with; the
// program's entry calls it before InitInstance.
void InstallDDScreen();
