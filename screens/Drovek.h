#pragma once
#include <cstdint>
#include "FileList.h"

// Number of strings in the data library's string table.
constexpr int STR_COUNT = 672;
// The string table: entry i is string i, or null when it is empty.
extern const char* StrTable[STR_COUNT];

// The screen controller: current screen and the input it has seen.
class DrovekGUI {
public:
    uint32_t screen = 0;     // screen id: 0..10 title pages, 12 editor, 13 file selector, 14 level map
    int32_t mousex = 0, mousey = 0;
    uint32_t button = 0;     // pending mouse button
    uint32_t mask = 0;       // modifier mask
    CFileList names;         // the screens' sorted name list
};

extern DrovekGUI gui;
