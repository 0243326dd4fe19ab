// The level map's geometry, rank and opening rules, and its titles.
#include <cstring>
#include "Config.h"
#include "MenuMap.h"

// Maps level numbers to places on a slanted grid and back, and decides which cells exist, are
// linked or get opened. A number splits into row n / MAP_COLUMNS and column n % MAP_COLUMNS; row r
// holds columns 0 to r + 11, so rows grow longer downwards. MapMove and MapHit share InRow, so
// keys and mouse reach cells by the same rule. None of these functions touches mapstate.
MapState mapstate;

int32_t MapCellX(uint32_t n)
{
    // Signed, because 6 - r turns negative below row 6: row 7, column 0 gives 35 + 0 - 20 = 15.
    int32_t r = (int32_t)(n / MAP_COLUMNS), c = (int32_t)(n % MAP_COLUMNS);
    return 35 + 41 * c + 20 * (6 - r);
}

int32_t MapCellY(uint32_t n)
{
    return 175 + 40 * (int32_t)(n / MAP_COLUMNS);
}

bool MapCellShown(uint32_t n, uint32_t columns)
{
    if (n >= num_levels || n >= MAX_LEVELS) return false;
    uint32_t r = n / MAP_COLUMNS, c = n % MAP_COLUMNS;
    if (c == BONUS_COLUMN) return columns > BONUS_COLUMN && cfg.state[n] != 0;
    return c <= r + 11 && c < columns;
}

bool MapLinkUp(uint32_t row, uint32_t column)
{
    // The row above ends at column row + 10; past that there is no cell to link to.
    if (row < 1 || row >= MAP_ROWS || column > row + 10) return false;
    return column == 0 || column == 16 || (column != BONUS_COLUMN && (row + column) % 3 == 1);
}

uint32_t MapHiddenLevels(uint32_t n)
{
    // A row that is only begun counts in full: three rows hide 6 + 5 + 4 = 15.
    uint32_t rows = (n + MAP_COLUMNS - 1) / MAP_COLUMNS, hidden = 0;
    for (uint32_t i = 0; i < rows && i < 6; i++) hidden += 6 - i;
    return hidden;
}

uint32_t MapRank(uint32_t solved, uint32_t perfect, uint32_t n)
{
    uint32_t hidden = MapHiddenLevels(n);
    // Sets this small have no divisor; they are refused when opened.
    if (n <= hidden) return 0;
    // With n - hidden = 40, 12 solved and 6 perfect give 18 * 5 / 40 = 2.
    uint32_t rank = (solved + perfect) * 5 / (n - hidden);
    return rank < MAX_RANK ? rank : MAX_RANK;
}

uint32_t MapKeepInSet(uint32_t level, uint32_t n)
{
    while (level >= n && level != 0) level -= level <= 17 ? 1 : MAP_COLUMNS;
    return level;
}

// Opens level n when it is still locked.
static void Open(uint32_t* states, uint32_t n)
{
    if (n < MAX_LEVELS && states[n] == 0) states[n] = 1;
}

void MapOpenNeighbours(uint32_t L, uint32_t* states, uint8_t* keys)
{
    uint32_t c = L % MAP_COLUMNS, row = L / MAP_COLUMNS;
    if (c <= 15) {
        Open(states, L + 1);
        keys[KY_RIGHT] = 1;
    }
    if (c >= 1 && c <= 16) Open(states, L - 1);
    if (L > 18 && c <= 16) Open(states, L - 18);
    // The same links as MapLinkUp, seen from above: remainder 0 here is remainder 1 for the cell
    // below.
    if (c == 0 || c == 16 || (row + c) % 3 == 0) {
        if (L <= 143 && c <= 16) Open(states, L + 18);
        if (!keys[KY_RIGHT]) keys[KY_DOWN] = 1;
    }
}

int32_t MapGlide(int32_t at, int32_t target)
{
    if (at == target) return at;
    int32_t d = target > at ? target - at : at - target;
    // A distance of 25 moves 3 and then 1 more; distances 1 and 2 arrive at once, without
    // overshooting.
    int32_t step = d / 10 + 1;
    at += target > at ? step : -step;
    if (at != target) at += target > at ? 1 : -1;
    return at;
}

// True when the column lies inside its row, or is a bonus cell the map shows
// (so that an open bonus level stays reachable).
static bool InRow(uint32_t level, uint32_t columns)
{
    uint32_t r = level / MAP_COLUMNS, c = level % MAP_COLUMNS;
    return c <= r + 11 || (c == BONUS_COLUMN && MapCellShown(level, columns));
}

uint32_t MapMove(uint32_t level, bool left, bool right, bool up, bool down, uint32_t columns)
{
    uint32_t c = level % MAP_COLUMNS;
    if (left && c > 0) level--;
    c = level % MAP_COLUMNS;
    if (right && c + 1 < columns) level++;
    // The row above is one cell shorter: from row 1, column 12 the closing loop steps back to
    // column 11.
    if (up && level > 17) level -= MAP_COLUMNS;
    if (down && level <= 125) level += MAP_COLUMNS;
    while (!InRow(level, columns)) level--;
    return level;
}

int32_t MapHit(uint32_t x, uint32_t y, uint32_t columns)
{
    if (y <= 120) return -1;
    // For y from 121 to 170 the subtraction wraps to a huge value, which the row test then
    // rejects.
    uint32_t row = (y - 171) / 40;
    if (row > 8) return -1;
    int32_t off = (int32_t)x - 31 - 20 * (6 - (int32_t)row);
    if (off < 0) return -1;
    uint32_t col = (uint32_t)off / 42;
    uint32_t level = row * MAP_COLUMNS + col;
    if (col >= columns || !InRow(level, columns)) return -1;
    return (int32_t)level;
}

const char* MapTitleText(uint32_t n)
{
    if (n >= MAX_LEVELS) return "";
    const char* line = LevNames[n * NAME_LINES];
    if (!line || strnlen(line, 4) < 4) return "";
    return line + 4;
}

void MapShownTitle(uint32_t n, bool hard, char* out, unsigned size)
{
    char line[511];
    unsigned len = 0;
    for (const char* s = MapTitleText(n); *s && len < 510; s++) line[len++] = *s == '_' ? ' ' : *s;
    line[len] = 0;
    const char* text = line;
    // "A_B@C" shows "C" when hard and "A B" otherwise; without '@' the whole title serves both.
    char* at = strrchr(line, '@');
    if (at) {
        if (hard) text = at + 1;
        else *at = 0;
    }
    snprintf(out, size, "%s", text);
}

void MapPlainTitle(uint32_t n, char* out, unsigned size)
{
    // The end mark is written unconditionally, so size must be at least 1.
    unsigned len = 0;
    for (const char* s = MapTitleText(n); *s && *s != '@' && len + 1 < size; s++) out[len++] = *s;
    out[len] = 0;
}
