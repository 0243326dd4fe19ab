#pragma once
#include <cstddef>

// The level-file type's registry texts for a program folder: the open
// command "<folder>\Drovek.exe %1" and the icon "<folder>\Drovek.exe,1".
// False when a text does not fit its buffer.
bool RegOpenCommand(const char* folder, char* out, size_t size);
bool RegIconText(const char* command, char* out, size_t size);
// The registered program's folder from an open command, in place: the text
// cut at its last backslash after the first character (whole without one).
void RegCommandFolder(char* command);
