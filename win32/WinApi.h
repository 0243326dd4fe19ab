#pragma once
// Win32 without the A/W name macros that clash with the program's own
// member names (DeleteFile, CopyFile, RemoveDirectory, PlaySound).
#include <windows.h>
#include <mmsystem.h>
#undef DeleteFile
#undef CopyFile
#undef RemoveDirectory
#undef PlaySound
