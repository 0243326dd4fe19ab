// What the level map draws: its two message screens, the grid and its texts.
#include "Config.h"
#include "Drovek.h"
#include "Graphics.h"
#include "Library.h"
#include "MenuMap.h"

// Paints the level map in layers: the grid call lays down the background, buttons, cells and
// cursor, and the rank and selection texts must follow it, or the background would cover them. The
// message screen takes the place of all of this. Tiles come from the two sheets anim and editor,
// and the figures are read from cfg and game. Drawing also has a side effect on the settings: at
// rank 0 it clears cfg.hard.
constexpr unsigned TX_LEFT = 0x00, TX_CENTRED = 0x01;

// Makes picture n current and copies it onto the screen.
static void Background(uint32_t n)
{
    Screen.LoadJpeg(n, true, 0, 0);
    if (Screen.picture) Screen.picture->Blit(0, 0, 0, 0, (int)Screen.picture->width, (int)Screen.picture->height);
}

static void Text(int x, int y, const char* s) { Screen.PutTextBox(x, y, (int)Screen.width, TX_LEFT, s); }
static void Number(int x, int y, uint32_t n) { Screen.PutTextBox(x, y, (int)Screen.width, TX_LEFT, n); }
static void Centred(int y, const char* s) { Screen.PutTextBox(0, y, (int)Screen.width, TX_CENTRED, s); }

static void Tile(CSprite* sheet, int x, int y, int sx, int sy, int w = 32, int h = 32)
{
    if (sheet) sheet->BlitTr(x, y, sx, sy, w, h);
}

// A level's state as the map knows them (0 locked .. 3 perfect).
static uint32_t State(uint32_t n) { return n < MAX_LEVELS && cfg.state[n] <= 3 ? cfg.state[n] : 0; }

// True when the map shows the learning label beside the first levels.
static bool Learning(uint32_t level) { return level < 17 && !cfg.hard && cfg.slot == 0; }

void MapDrawFound(uint32_t found, uint32_t level)
{
    Background(5);
    if (found == 1) {
        Centred(50, Str(144));
        // Level 20 is in row 1, so the title shown is that of the row's bonus cell, 1 * 18 + 17 =
        // 35.
        Centred(100, MapTitleText(level / MAP_COLUMNS * MAP_COLUMNS + BONUS_COLUMN));
    } else {
        // The cap keeps both lookups in their blocks: rank 10 gives strings 141 and 155, and 156
        // is already a code word.
        uint32_t rank = cfg.rank <= MAX_RANK ? cfg.rank : MAX_RANK;
        Centred(50, Str(145));
        Centred(100, Str(STR_RANKS + rank));
        Centred(150, Str(145 + rank));
    }
}

// The buttons at the top and the hard-option switch.
static void DrawButtons(uint32_t level)
{
    char name[PLAYER_NAME_SIZE + 1];
    // The precision stops the read at the field's end even when the name fills it without a NUL.
    snprintf(name, sizeof name, "%.*s", (int)PLAYER_NAME_SIZE, cfg.name);
    Tile(anim, 20, 24, 0, 704);
    Screen.PutTextBox(350, 50, 550, TX_CENTRED, name);
    Text(60, 30, Str(113));
    // States 2 and 3 are the ones StartStep accepts for watching, so the button shows just then.
    if (State(level) > 1) {
        Tile(anim, 20, 64, 256, 672);
        Text(60, 70, Str(114));
    }
    Tile(anim, 180, 24, 160, 160);
    Text(220, 30, Str(115));
    Tile(anim, 180, 64, 384, 96);
    Text(220, 70, Str(116));
    // Must come before the rank and selection texts, which read cfg.hard later in the same draw
    // call.
    if (cfg.rank == 0) {
        cfg.hard = 0;
        return;
    }
    Text(650, 35, Str(117));
    Text(650, 65, Str(118));
    int y = cfg.hard ? 59 : 29;
    Tile(anim, 610, y, 96, 96);
    Tile(anim, 750, y, 64, 96);
}

// One cell with its marks and links.
static void DrawCell(uint32_t n)
{
    uint32_t r = n / MAP_COLUMNS, c = n % MAP_COLUMNS;
    int x = MapCellX(n), y = MapCellY(n);
    // The bonus tile looks the same in every state. The other cells step 32 pixels along the
    // sheet, so state 2 is taken from x 228.
    if (c == BONUS_COLUMN) Tile(anim, x, 125 + 40 * (int)r, 352, 480);
    else Tile(editor, x, y, 164 + 32 * (int)State(n), 277);
    // The library's table locates the first 108 levels of every set's map.
    if (n < BUILTIN_SET_SIZE && MediaRef[MEDIA_LEVELS + n] == 0)
        Tile(editor, x, y, 448, 64);
    // A 9-pixel link to the left, which column 0 and the bonus column go without.
    if (c >= 1 && c <= 16) Tile(editor, x - 9, 189 + 40 * (int)r, 292, 305, 9, 4);
    if (MapLinkUp(r, c)) Tile(editor, x + 14, 166 + 40 * (int)r, 134, 448, 24, 10);
}

void MapDrawGrid(const MapState& m, uint32_t columns)
{
    Background(6);
    DrawButtons(m.level);
    for (uint32_t c = 0; c < columns; c++)
        for (uint32_t r = 0; r < MAP_ROWS; r++)
            if (MapCellShown(r * MAP_COLUMNS + c, columns)) DrawCell(r * MAP_COLUMNS + c);
    // curanim 0 to 255 gives frames 356 to 359, 16 steps each. A sheet row holds 16 tiles: 356 is
    // column 4, row 22, so x 128, y 704.
    uint32_t f = 356 + (m.curanim >> 6);
    Tile(anim, m.curx, m.cury, (int)(f & 15) * 32, (int)(f / 16) * 32);
    Text(30, 500, Str(Learning(m.level) ? 120 : 119));
    Text(30, 530, Str(121));
    Text(510, 500, Str(123));
}

void MapDrawRank(uint32_t rank)
{
    Text(590, 500, Str(STR_RANKS + rank));
    Text(510, 530, Str(124));
    uint32_t done = cfg.hard ? cfg.perfect : cfg.solved;
    if (done == num_levels) Text(590, 530, Str(125));
    else Number(590, 530, done);
    Text(510, 560, Str(126));
    Number(590, 560, rank * 800 + cfg.total);
}

void MapDrawSelection(uint32_t level)
{
    if (level < num_levels) {
        char title[511];
        MapShownTitle(level, cfg.hard != 0, title, sizeof title);
        if (Learning(level)) {
            Text(30, 500, Str(120));
            Text(120, 500, title);
        } else {
            Text(100, 500, title);
        }
    }
    // The title needs a level of the set, the score arrays an index below MAX_LEVELS, hence two
    // separate tests.
    if (level >= MAX_LEVELS) return;
    uint32_t s = State(level);
    if (s == 0) {
        Text(100, 530, Str(127));
    } else {
        Number(100, 530, cfg.best[level]);
        // State keeps s at 3 or less, so this ends at string 130, just before the rank names.
        Text(190, 530, Str(127 + s));
    }
    if (game.best[level] == 0) return;
    if (game.best[level] == cfg.best[level]) {
        Text(30, 560, Str(143));
        return;
    }
    char holder[PLAYER_NAME_SIZE + 1];
    snprintf(holder, sizeof holder, "%.*s", (int)PLAYER_NAME_SIZE, game.holder[level]);
    Text(30, 560, Str(122));
    Number(100, 560, game.best[level]);
    Text(190, 560, holder);
}
