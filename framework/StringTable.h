#pragma once

// The data library's string table as the framework reaches it; the game
// fills it when the library opens.

// Number of strings in the data library's string table.
constexpr int STR_COUNT = 672;
// The string table: entry i is string i, or null when it is empty.
extern const char* StrTable[STR_COUNT];
// String i of the table, "" when it is empty, missing or out of range.
const char* Str(unsigned i);
