#pragma once
#include "ToolIO.h"
#include <string>
#include <vector>

// One built-in level's entry of the names block.
struct LevelName {
    unsigned line = 0;           // source line of its header line
    std::string header;          // the header line: four characters, title, '@', hard title
    std::string title;           // from the fifth character up to '@' (also the solution file name)
    std::string hardTitle;       // after '@', or empty
    std::vector<std::string> texts;  // level texts 1-8
};

struct LevelNames {
    std::string file;
    std::vector<LevelName> levels;
    Bytes block;                 // the library item (CR LF lines, ending with '*')
};

// Reads and checks the names block of the built-in levels; it is also
// document 7, so it must keep the document markup too.
LevelNames ReadLevelNames(const std::string& path);
