/*
 * Maps the level header by byte offset, so code that fills or reads it shares one set of
 * positions. The table names single number fields; the constants give the remaining areas, which
 * lie end to end from the settings onward.
 */
#pragma once
#include <cstdint>

// Named fields of the 1200-byte level header: offset and the value of a
// new level (CRoom::New).
struct HeaderField {
    const char* name;
    uint16_t offset;
    uint32_t initial;
};

inline constexpr HeaderField HEADER_FIELDS[] = {
    {"quota", 0, 10},           {"second_quota", 4, 20},  {"points_unit", 8, 10},
    {"quiet", 12, 0},           {"time_limit", 16, 120},  {"time_bonus", 20, 2},
    {"creature_points", 24, 25}, {"base_points", 28, 100}, {"bonus_unit", 32, 100},
    {"panel_groups", 96, 9},    {"mode", 100, 0},         {"reserved136", 136, 1},
    {"flags", 152, 0x0A00},
};

constexpr uint16_t HDR_WIDTH = 140, HDR_HEIGHT = 144, HDR_RECLEN = 148, HDR_FLAGS = 152;
// 118 two-byte words end at 176 + 236 = 412, where the title starts.
constexpr uint16_t HDR_SETTINGS = 176, SETTING_WORDS = 118;
constexpr uint16_t HDR_TITLE = 412, TITLE_BYTES = 31;
constexpr uint16_t HDR_AUTHOR = 443, AUTHOR_BYTES = 36;
// Eight texts of 80 bytes reach 1119.
constexpr uint16_t HDR_TEXTS = 479, TEXT_BYTES = 80;
constexpr uint16_t HDR_RECORDER = 1119, RECORDER_BYTES = 80;
