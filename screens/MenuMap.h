#pragma once
// The level map's own state and the rules it is built from.
#include <cstdint>
#include <cstdio>

// Key codes the map reads (SDL 1.2 numbers; letters as upper-case codes).
enum MapKey : uint32_t {
    KY_BACKSPACE = 8, KY_TAB = 9, KY_RETURN = 13, KY_ESC = 27, KY_SPACE = 32,
    KY_UP = 273, KY_DOWN = 274, KY_RIGHT = 275, KY_LEFT = 276,
    KY_HOME = 278, KY_END = 279, KY_PAGEUP = 280, KY_PAGEDOWN = 281,
    KY_F1 = 282, KY_F2 = 283, KY_F8 = 289, KY_SHIFT = 304, KY_CTRL = 306,
};

// Cells of one map row, the bonus column, rows, and the longest code word.
constexpr uint32_t MAP_COLUMNS = 18;
constexpr uint32_t BONUS_COLUMN = 17;
constexpr uint32_t MAP_ROWS = 9;
constexpr uint32_t CODE_LETTERS = 20;
// Idle calls before the attract demo starts.
constexpr uint32_t IDLE_LIMIT = 1500;
// Highest rank, and the string of rank 0's name.
constexpr uint32_t MAX_RANK = 10;
constexpr uint32_t STR_RANKS = 131;

// What the map keeps between calls.
struct MapState {
    uint32_t level = 0;     // selected level: row x 18 + column
    int32_t curx = 35;      // cursor position (signed: row 8 starts left of the screen)
    int32_t cury = 125;
    uint32_t curanim = 0;   // 0..255, +4 per call; cursor frame and glide timing
    uint32_t found = 0;     // 0 the map, 1 bonus-found screen, 2 new-rank screen
    uint32_t count = 0;     // idle counter
    char s1[511] = {};      // code word being typed
};
extern MapState mapstate;

// Screen position of the cell of level n.
int32_t MapCellX(uint32_t n);
int32_t MapCellY(uint32_t n);
// True when level n's cell is drawn (inside the set and its row's columns).
bool MapCellShown(uint32_t n, uint32_t columns);
// True when the link from the cell above reaches (row, column).
bool MapLinkUp(uint32_t row, uint32_t column);
// Levels the rank formula leaves out for a set of n levels (6 + 5 + ... by rows).
uint32_t MapHiddenLevels(uint32_t n);
// Rank from the solved and perfect counts for a set of n levels (0 for an
// unusably small set, at most MAX_RANK).
uint32_t MapRank(uint32_t solved, uint32_t perfect, uint32_t n);
// Moves the selection back inside a set of n levels.
uint32_t MapKeepInSet(uint32_t level, uint32_t n);
// Opens the neighbours of solved level L in states; presses Right and Down
// in keys as the map moves on.
void MapOpenNeighbours(uint32_t L, uint32_t* states, uint8_t* keys);
// One glide of a coordinate towards its target.
int32_t MapGlide(int32_t at, int32_t target);
// Selection after the movement keys (already read and cleared by the caller);
// it may lie past the set's last level, which the next call pulls back.
uint32_t MapMove(uint32_t level, bool left, bool right, bool up, bool down, uint32_t columns);
// Level under the mouse at (x, y), or -1 when no cell is hit; a level past the
// set's last one is hit too (and pulled back in the next call).
int32_t MapHit(uint32_t x, uint32_t y, uint32_t columns);

// Level n's header line from its fifth character, or "" when it has none.
const char* MapTitleText(uint32_t n);
// The title as the map shows it: '_' as spaces, the hard title after the
// last '@' when hard, else up to it.
void MapShownTitle(uint32_t n, bool hard, char* out, unsigned size);
// The title up to the first '@' (size bytes, NUL-terminated).
void MapPlainTitle(uint32_t n, char* out, unsigned size);

// Appends the letters held in keys to the code word (Ctrl held).
void MapTypeCode(char* word, const uint8_t* keys);
// Runs a finished code word against strings 156 to 160 and empties it;
// true when it started a level.
bool MapCodeWord(char* word, uint32_t level);
// Starts level n of the set (true when it plays).
bool MapPlayLevel(uint32_t level);
// Replays the stored solution of level n from the player's folder.
bool MapWatchLevel(uint32_t level);
// Path of the level-list export in out; the set's name as one file name.
void MapExportPath(char* out, unsigned size);
// Writes the level list to f.
void MapWriteList(FILE* f);
// Writes the level list file; false when it cannot be created.
bool MapExport();

// Draws the bonus-found or new-rank screen.
void MapDrawFound(uint32_t found, uint32_t level);
// Draws the map: background, buttons, grid, cursor and the bottom lines.
void MapDrawGrid(const MapState& m, uint32_t columns);
// Draws the rank, solved count and total.
void MapDrawRank(uint32_t rank);
// Draws the selected level's title, status and record.
void MapDrawSelection(uint32_t level);
