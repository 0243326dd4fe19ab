// The level map (screen 14): one call runs a logic step (0) or draws (1).
#include <cctype>
#include "Audio.h"
#include "Config.h"
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "MenuMap.h"
#include "Room.h"

static uint8_t* Keys() { return theApp.keys ? theApp.keys : theApp.keydown; }

// Key code of a hot key: the first letter of its string, 0 when it has none.
static uint32_t HotKey(uint32_t str) { return (uint32_t)std::toupper((unsigned char)Str(str)[0]); }

static bool Held(const uint8_t* keys, uint32_t key) { return key != 0 && keys[key]; }

// Reads a key whose entry the screens never clear themselves, and clears it,
// so that each press (or each press the map makes) acts once.
static bool Take(uint8_t* keys, uint32_t key)
{
    bool on = keys[key] != 0;
    keys[key] = 0;
    return on;
}

// Rank; false when the call ends on a new rank.
static bool RankStep(MapState& m, bool draw)
{
    if (num_levels == 0) num_levels = BUILTIN_SET_SIZE;
    uint32_t rank = MapRank(cfg.solved, cfg.perfect, num_levels);
    if (rank > cfg.rank) {
        Audio.Sound(1);
        m.found = 2;
        cfg.rank = rank;
        if (rank * 800 + cfg.total > game.overallbest) {
            game.overallbest = rank * 800 + cfg.total;
            snprintf(game.overall, sizeof game.overall, "%.*s", (int)sizeof game.overall - 1, cfg.name);
        }
        cfg.Write();
        return false;
    }
    cfg.rank = rank;
    if (draw) MapDrawRank(rank);
    return true;
}

// The cursor glides; true once it is on the selected cell.
static bool CursorStep(MapState& m)
{
    m.curanim = (m.curanim + 4) & 255;
    int32_t tx = MapCellX(m.level), ty = MapCellY(m.level);
    if (m.curx == tx && m.cury == ty) return true;
    if (m.curanim % 8 == 0) {
        m.curx = MapGlide(m.curx, tx);
        m.cury = MapGlide(m.cury, ty);
    }
    return false;
}

// After a won level: its neighbours open and the selection moves on.
static void SolveStep(MapState& m, uint8_t* keys)
{
    if (cfg.state[0] == 0) cfg.state[0] = 1;
    if (!(room.runflags & RF_SOLVED)) return;
    MapOpenNeighbours(m.level, cfg.state, keys);
    if (room.runflags & RF_BONUSLEVEL) {
        // The selection stays on the bonus cell it moves to.
        keys[KY_RIGHT] = keys[KY_DOWN] = 0;
        m.level = m.level / MAP_COLUMNS * MAP_COLUMNS + BONUS_COLUMN;
        if (cfg.state[m.level] == 0) {
            cfg.state[m.level] = 1;
            m.found = 1;
        }
        cfg.bonus = 1;
        Audio.Sound(1);
    }
    room.runflags &= ~(RF_SOLVED | RF_BONUSLEVEL);
    // A failed write is shown; the progress stays in memory for the next
    // write instead of ending the program and losing the win.
    if (int err = cfg.Write()) {
        ReportWriteFailure(cfg.name, (unsigned)err);
    }
}

static void MouseStep(MapState& m, uint8_t* keys, uint32_t columns)
{
    if (gui.button == 209 || gui.button == 210) {
        uint32_t x = gui.mouse & 0xFFFF, y = gui.mouse >> 16;
        if (y >= 24 && y <= 96) {
            uint32_t key = 0;
            if (x >= 20 && x <= 160) key = HotKey(y < 60 ? 113 : 114);
            else if (x >= 180 && x <= 260) key = HotKey(y < 60 ? 115 : 116);
            else if (x >= 610 && x <= 782) key = KY_TAB;
            if (key) keys[key] = 1;
        } else if (y > 120) {
            int32_t hit = MapHit(x, y, columns);
            if (hit == (int32_t)m.level) keys[KY_SPACE] = 1;
            else if (hit >= 0) {
                m.level = (uint32_t)hit;
                Audio.Sound(57);
            }
        }
    }
    gui.button = 0;
}

// Idle time; true when the attract demo was started.
static bool IdleStep(MapState& m, const uint8_t* keys, bool logic)
{
    for (uint32_t i = 0; i < 511; i++)
        if (keys[i]) {
            m.count = 0;
            return false;
        }
    if (++m.count <= IDLE_LIMIT || !logic) return false;
    m.count = 0;
    return StartDemo();
}

static void MoveStep(MapState& m, uint8_t* keys)
{
    // A bonus level found in this call counts already.
    uint32_t columns = cfg.bonus ? MAP_COLUMNS : BONUS_COLUMN;
    bool home = Take(keys, KY_HOME), end = Take(keys, KY_END);
    bool pgup = Take(keys, KY_PAGEUP), pgdn = Take(keys, KY_PAGEDOWN);
    bool left = Take(keys, KY_LEFT) || home || end, right = Take(keys, KY_RIGHT) || pgup || pgdn;
    bool up = Take(keys, KY_UP) || home || pgup, down = Take(keys, KY_DOWN) || end || pgdn;
    uint32_t level = MapMove(m.level, left, right, up, down, columns);
    if (level != m.level) Audio.Sound(57);
    m.level = level;
}

// Back to the title menu (with the built-in set's progress).
static void LeaveMap(MapState& m)
{
    theApp.state = ST_TITLE;
    if (cfg.slot != 0) {
        cfg.Write();
        cfg.slot = 0;
        cfg.Read();
    }
    gui.screen = SCR_TITLE;
    m.level = 0;
    Screen.redraw = 1;
}

// Play, or watch the stored solution of, the selected level.
static void StartStep(MapState& m, uint8_t* keys)
{
    uint32_t s = cfg.state[m.level];
    if (Held(keys, HotKey(113)) || keys[KY_RETURN] || keys[KY_SPACE]) {
        MapPlayLevel(m.level);
        keys[KY_CTRL] = keys[KY_SPACE] = keys[KY_RETURN] = 0;
    }
    if ((s == 2 || s == 3) && (Held(keys, HotKey(114)) || keys[KY_SHIFT] || keys[KY_BACKSPACE]))
        MapWatchLevel(m.level);
}

void DrovekGUI::DrawSelect(unsigned draw)
{
    MapState& m = mapstate;
    uint8_t* keys = Keys();
    bool logic = draw == 0;
    uint32_t columns = cfg.bonus ? MAP_COLUMNS : BONUS_COLUMN;
    if (cfg.bonus && m.level % MAP_COLUMNS == BONUS_COLUMN && m.level < MAX_LEVELS && cfg.state[m.level] == 0)
        m.level--;
    m.level = MapKeepInSet(m.level, num_levels < MAX_LEVELS ? num_levels : MAX_LEVELS);
    if (m.found) {
        if (draw) MapDrawFound(m.found, m.level);
        else if (keys[KY_ESC] || keys[KY_SPACE] || keys[KY_RETURN] || gui.button) {
            // A click that closes the screen goes on to the map in the next call.
            m.found = 0;
            Screen.redraw = 1;
        }
        return;
    }
    if (draw) MapDrawGrid(m, columns);
    if (!RankStep(m, draw) || !CursorStep(m)) return;
    if (draw) MapDrawSelection(m.level);
    SolveStep(m, keys);
    MouseStep(m, keys, columns);
    if (IdleStep(m, keys, logic)) return;
    if (keys[KY_CTRL]) {
        MapTypeCode(m.s1, keys);
        return;
    }
    if (MapCodeWord(m.s1, m.level)) return;
    MoveStep(m, keys);
    if (Take(keys, KY_F1) || Held(keys, HotKey(115))) theApp.coremode = 1;
    if (Take(keys, KY_F2)) theApp.coremode = 3;
    if (Take(keys, KY_F8)) MapExport();
    if (logic && (keys[KY_ESC] || Held(keys, HotKey(116)))) {
        LeaveMap(m);
        return;
    }
    if (Take(keys, KY_TAB) && cfg.rank != 0) {
        cfg.hard ^= 1;
        Audio.Sound(25);
    }
    if (logic && m.level < num_levels && cfg.state[m.level] != 0) StartStep(m, keys);
    DrawSnow();
}
