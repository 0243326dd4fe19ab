#pragma once
#include "ToolIO.h"
#include <string>
#include <vector>

// The string table as read from its source: 672 texts and the source line
// of each (0 for an index the file leaves out).
struct StringTable {
    std::string file;
    std::vector<std::string> text;
    std::vector<unsigned> line;
};

// Reads and checks the string table source; fails on the first fault.
StringTable ReadStrings(const std::string& path);
// Checks every rule the program puts on the texts; fails naming the line.
void CheckStrings(const StringTable& table);
// The library item: the 672 texts, each ended by a zero byte.
Bytes StringBlock(const StringTable& table);
// Pixel width of a line of text in the big or the small font.
unsigned TextPixels(const std::string& text, bool small);
