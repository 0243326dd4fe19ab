#pragma once
#include "ToolIO.h"
#include <array>
#include <string>
#include <vector>

constexpr unsigned LEVEL_HEADER_SIZE = 1200;
constexpr unsigned LEVEL_COLUMNS = 128, LEVEL_ROWS = 129;

// A built-in level as read from its text file.
struct LevelSource {
    std::string file;
    unsigned number = 0;                      // built-in level number 0-107
    std::array<uint8_t, LEVEL_HEADER_SIZE> header{};
    std::vector<uint16_t> edt;                // 129 x 128 cells, Edt values
    Bytes record;                             // the stored input record
    bool twoPlayers = false;                  // both players present: 3-byte entries
    bool titleGiven = false;                  // the file sets the header title itself
};

// Reads and checks a level text file (header fields, legend, map, record).
LevelSource ReadLevel(const std::string& path, unsigned number);
// Sets the header title (30 characters at most) unless the file gave one.
void SetLevelTitle(LevelSource& level, const std::string& title);
// The author field of the header.
std::string LevelAuthor(const LevelSource& level);
// The level-file content: version, identification, header, record, cells, filler.
Bytes LevelBlock(const LevelSource& level, const std::string& identification);
