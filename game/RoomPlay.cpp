#include <cstdlib>
#include <cstring>
#include <ctime>
#include "Room.h"
#include "Game.h"
#include "Mainloop.h"
#include "Graphics.h"
#include "Config.h"
#include "Drovek.h"
#include "Kernel.h"
#include "Audio.h"

// The view is always 800 x 600: 26 columns and 19 rows of cells, counting a partly shown one.
constexpr uint32_t VIEW_COLS = 800 / 32 + 1;
constexpr uint32_t VIEW_ROWS = 600 / 32 + 1;

// Clears the counters and timers of a run that starts.
static void ResetRun(CRoom& r)
{
    r.runflags &= RF_REPLAY | RF_DEMO | RF_FASTREPLAY | RF_BATCH | RF_EDITOR | RF_PANEL | RF_PANELLEFT;
    r.gamestate = GS_START | GS_PAUSED;
    r.players = r.attractcount = r.attractcell = r.collected = r.score = 0;
    r.doggoal = r.inverttimer = r.freezetimer = 0;
    r.slide = 1;
    lastmob = 1;
    r.width = r.height = 0;
    r.timeleft = r.timelimit >= 1 && r.timelimit <= 999 ? r.timelimit * 256 + 255 : 255999;
    r.needed = r.gamemode == 3 || r.quota == 0xFFFFFFFF ? 0 : r.quota;
    ResetMobiles();
    // Sorters remember directions per cell; a run must not inherit them.
    memset(dir, 0, sizeof dir);
    for (PlayerRec& p : r.plr) p.items = p.carried = p.viewcell = 0;
    for (int s = 73; s <= 81; s++) r.settings[s] = 0;
}

// Builds all cells; counts the players and finds the level's extent.
static void BuildCells(CRoom& r, bool seen[2])
{
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
        int32_t n = BuildCell(c);
        unsigned e = Edt[c];
        if (e >= 2 && e < (unsigned)PROTO_COUNT) {
            if (c % GRID_W > r.width) r.width = c % GRID_W;
            if (c / GRID_W > r.height) r.height = c / GRID_W;
        }
        if (n == 0 || (e != 252 && e != 253)) continue;
        r.players++;
        int p = e - 252;
        if (seen[p]) continue;
        seen[p] = true;
        mob[n].param |= 2;
        r.plr[p].viewcell = r.plr[p].cell = c;
    }
}

// Walls the column right of and the row below the level's content.
static void BuildEdges(uint32_t w, uint32_t h)
{
    auto wall = [](uint32_t x, uint32_t y) {
        if (x >= (uint32_t)GRID_W || y >= (uint32_t)GRID_H) return;
        Mask[y * GRID_W + x] = MK_ROCK;
        Tile[y * GRID_W + x] = objproto[2].sprite;
    };
    for (uint32_t x = 0; x <= w; x++) wall(x, h + 1);
    for (uint32_t y = 0; y <= h + 1; y++) wall(w + 1, y);
}

// The player-two-only level plays as a one-player level.
static void SettlePlayers(CRoom& r, const bool seen[2])
{
    if (!seen[0] && seen[1]) {
        r.plr[0].viewcell = r.plr[1].viewcell;
        r.plr[0].cell = r.plr[1].cell;
        r.plr[1].viewcell = 0;
        for (int i = 1; i < lastmob; i++)
            if (mob[i].actor == A_Player) mob[i].param &= ~1;
    } else if (seen[0] && seen[1]) {
        r.runflags |= RF_TWOPLAYERS;
    }
}

void AppendText(char* line, unsigned size, const char* text)
{
    if (!text) return;
    size_t n = strlen(line);
    while (*text && n + 1 < size) line[n++] = *text++;
    line[n] = 0;
}

// A replay is played by the rules its record was made under; older records
// that do not say so go by the perfect flag.
static bool PlayedHard(const CRoom& r)
{
    if (!(r.runflags & RF_REPLAY)) return cfg.hard != 0;
    if (r.hdrflags & HF_RULE) return (r.hdrflags & HF_HARDRUN) != 0;
    return (r.hdrflags & HF_PERFECT) != 0;
}

// Title and texts from the level names; returns whether the level is played hard.
static bool NamesEntry(CRoom& r, char* title, unsigned size)
{
    const char* const* lines = r.levelnum < MAX_LEVELS ? LevNames + r.levelnum * 9 : nullptr;
    for (unsigned i = 0; i < TEXT_COUNT; i++) {
        memset(r.texts[i], 0, TEXT_SIZE);
        if (lines && lines[i + 1]) strncpy(r.texts[i], lines[i + 1], TEXT_SIZE - 1);
    }
    bool hard = r.hardrun != 0;
    const char* s = lines && lines[0] && strlen(lines[0]) >= 4 ? lines[0] + 4 : "";
    unsigned n = 0;
    for (; *s; s++) {
        if (*s == '@') {
            if (!hard) break;
            n = 0;
            continue;
        }
        if (n + 1 < size) title[n++] = *s == '_' ? ' ' : *s;
    }
    title[n] = 0;
    return hard;
}

// The hard option's rules: the second quota and switch-guarded exits.
static void MakeHard(CRoom& r)
{
    // A second quota of "none" leaves the first one.
    if (r.gamemode != 3 && r.quota2 != 0xFFFFFFFF && r.quota2 > r.needed) r.needed = r.quota2;
    for (int c = 128; c < 16384; c++) {
        if (Mask[c] != MK_EXITSHUT || Grid[c] != 0) continue;
        Mask[c] = MK_SWITCH;
        Tile[c] = (int16_t)(Tile[c] + 96);
        Grid[c] = 66;
    }
}

static void TitleAndTexts(CRoom& r)
{
    char title[TITLELINE_SIZE] = {};
    if (r.runflags & RF_EDITOR) {
        memcpy(title, r.title, sizeof r.title - 1);
        if (title[0] == '}') r.runflags |= RF_FIXED;
    } else if (NamesEntry(r, title, sizeof title)) {
        MakeHard(r);
    }
    for (unsigned i = 0; i < TEXT_COUNT; i++) StrTable[3 + i] = r.texts[i];
    r.titleline[0] = 0;
    AppendText(r.titleline, sizeof r.titleline, title);
    AppendText(r.titleline, sizeof r.titleline, StrTable[17]);
    char author[sizeof r.author];
    memcpy(author, r.author, sizeof author);
    author[sizeof author - 1] = 0;
    AppendText(r.titleline, sizeof r.titleline, author);
    StrTable[2] = r.titleline;
}

// The two special two-player games.
static void SpecialGames(CRoom& r)
{
    int32_t last = lastmob;
    for (int32_t i = 1; i < last; i++) {
        CMobile& m = mob[i];
        if (m.actor != A_Player) continue;
        if (r.gamemode == 6) {
            // The move up claims its cell; where that is not free it does not start.
            m.movedir = -128;
            uint32_t up = m.cell - 128;
            if (m.cell >= 128 && m.cell < (uint32_t)CELLS && Mask[up] == 0) {
                Mask[up] = (uint16_t)i;
                m.step = 1;
            }
            SpawnMobile(0, 0, 25, MF_ACTIVE, m.cell, 0, 0, A_TailEater);
        } else if (r.gamemode == 7) {
            m.actor = A_CurChuchu;
            m.anim = 247;
            if (m.cell < (uint32_t)CELLS && Mask[m.cell] == i) Mask[m.cell] = 0;
        }
    }
    if (r.gamemode == 7) r.plr[0].wins = r.plr[1].wins = 0;
}

bool CRoom::Build()
{
    ResetRun(*this);
    bool seen[2] = {false, false};
    BuildCells(*this, seen);
    uint32_t w = width, h = height;
    BuildEdges(w, h);
    flowbudget = w * h / 4;
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
        if (Edt[c] != 144) continue;
        w = c % GRID_W - 1;
        h = c / GRID_W - 1;
        break;
    }
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
        if (gamemode == 3 && Edt[c] == 146) needed++;
        FinishCell(c);
    }
    for (int c = 0; c < 16384; c++)
        if (Tile[c] == -1) { runflags |= RF_PICTURE; break; }
    for (int32_t i = lastmob - 1; i >= 1; i--) {
        curmob = i;
        if (mob[i].actor == A_Elect) mob[i].actor(&mob[i]);
    }
    curmob = 0;
    if (runflags & RF_REPLAY) srand((unsigned)time(nullptr));
    SettlePlayers(*this, seen);
    hardrun = !(runflags & RF_EDITOR) && PlayedHard(*this);
    width = w < VIEW_COLS ? 0 : w + 2 - VIEW_COLS;
    height = h < VIEW_ROWS ? 0 : h + 2 - VIEW_ROWS;
    if (objproto[213].sprite) for (int s = 30; s <= 32; s++) settings[s] |= 2;
    TitleAndTexts(*this);
    if (gamemode == 6 || gamemode == 7) SpecialGames(*this);
    if (!(runflags & RF_REPLAY)) {
        recptr = recbuf;
    } else if (reclen == 0) {
        runflags &= ~RF_REPLAY;
        return false;
    } else {
        recptr = record;
    }
    if (players == 0) return false;
    if (needed == 0) gamestate |= GS_EXITS;
    return true;
}

void CRoom::Play()
{
    // A level that does not start leaves the editor's level as it was: its
    // undo copy in Tile and the header that Build changes.
    static int16_t undo[16384];
    uint8_t header[HEADER_SIZE];
    memcpy(undo, Tile, sizeof undo);
    PutHeader(header);
    if (!Build()) {
        memcpy(Tile, undo, sizeof undo);
        GetHeader(header);
        return;
    }
    theApp.state = ST_RUNNING;
    Screen.redraw = 1;
    if (runflags & RF_PICTURE) {
        if (pic == -1) pic = (int32_t)random(8) + 7;
        Screen.LoadJpeg((uint32_t)pic, true, 0, 0);
    }
    if (roommusic == 0) Audio.Music(2, 13);
    roommusic = 1;
    memset(KeyTable(), 0, 255);
    gui.DrawGame(0);
    theApp.HandleDraw();
}
