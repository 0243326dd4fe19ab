#include <cstdio>
#include <cstring>
#include "Room.h"
#include "Game.h"
#include "Mainloop.h"
#include "Graphics.h"
#include "Config.h"
#include "Drovek.h"
#include "Kernel.h"
#include "Audio.h"

static uint32_t LevelIndex(const CRoom& r)
{
    return r.levelnum < MAX_LEVELS ? r.levelnum : MAX_LEVELS - 1;
}

// Tells the player about a failed write (the log viewer, or a page when
// the log cannot be written either).
static void Report(CRoom& r, const char* what, int err)
{
    ReportWriteFailure(what, (unsigned)err);
    r.doneerror = (uint32_t)err;
}

// Copies the player's name (at most 19 characters) into a field.
static void CopyName(char* dst, unsigned size, const char (&src)[20])
{
    memset(dst, 0, size);
    for (unsigned i = 0; i < sizeof src && i + 1 < size && src[i]; i++) dst[i] = src[i];
}

// Solved and perfect marks of a won run; true when the run is newly perfect.
static bool MarkSolved(CRoom& r, uint32_t lv)
{
    if (cfg.state[lv] < 2) {
        cfg.state[lv] = 2;
        cfg.solved++;
    }
    bool perfect = cfg.hard || (r.timeleft > 256 && (r.collected >= r.quota2 || r.gamemode == 3)
                                && !(r.runflags & RF_NOTPERFECT));
    if (!perfect) return false;
    r.hdrflags |= HF_PERFECT;
    if (cfg.state[lv] >= 3) return false;
    cfg.state[lv] = 3;
    cfg.perfect++;
    return true;
}

// A new best score for the player and perhaps the hall of fame.
static bool MarkBest(CRoom& r, uint32_t lv)
{
    if (r.score <= cfg.best[lv]) return false;
    game.Read();
    cfg.total += r.score - cfg.best[lv];
    uint32_t overall = cfg.total + 800 * cfg.rank;
    if (overall > game.overallbest) {
        game.overallbest = overall;
        CopyName(game.overall, sizeof game.overall, cfg.name);
    }
    cfg.best[lv] = r.score;
    if (r.score > game.best[lv]) {
        game.best[lv] = r.score;
        CopyName(game.holder[lv], sizeof game.holder[lv], cfg.name);
    }
    int err = game.Write();
    if (err) Report(r, "Mirlod.cfg", err);
    return true;
}

// Records the run in the player's progress. A failed write is reported and
// the progress stays in memory, to be written again at the next save.
static void RecordProgress(CRoom& r, bool leave, bool& isnew)
{
    uint32_t lv = LevelIndex(r);
    if (!leave && !(r.runflags & (RF_RESTART | RF_CHEATED)) && MarkSolved(r, lv)) isnew = true;
    if (MarkBest(r, lv)) isnew = true;
    int err = cfg.Write();
    if (err) Report(r, "progress", err);
}

// The solution file's name: one safe file-name component in the current folder.
void SolutionName(const CRoom& r, char* out, unsigned size)
{
    const char* line = r.levelnum < MAX_LEVELS ? LevNames[r.levelnum * 9] : nullptr;
    const char* s = line && strlen(line) >= 4 ? line + 4 : "";
    unsigned n = 0;
    for (; *s && *s != '@' && n < 251 && n + 5 < size; s++) {
        char ch = *s;
        if ((unsigned char)ch < 32 || ch == '/' || ch == '\\' || ch == ':') ch = '_';
        if (n == 0 && ch == '.') ch = '_';
        out[n++] = ch;
    }
    out[n] = 0;
    bool blank = true;
    for (unsigned i = 0; i < n; i++) blank = blank && out[i] == ' ';
    if (blank) snprintf(out, size - 4, "Level%03u", (unsigned)r.levelnum + 1);
    strcat(out, ".MLV");
}

static bool Exists(const char* path)
{
    FILE* f = fopen(path, "rb");
    if (f) fclose(f);
    return f != nullptr;
}

// Moves the finished run into the stored record with the rules it was played
// by; a run that outgrew the buffer is not kept (its replay would run out).
static bool TakeRecord(CRoom& r)
{
    if (RecordCut()) {
        char line[400];
        snprintf(line, sizeof line, "%s: the run is too long to be kept as a solution", r.filename);
        theApp.DebugMessage(line, true);
        theApp.coremode = 1000;
        return false;
    }
    if (r.runflags & RF_FIXED) r.hdrflags |= HF_FIXED;
    size_t n = 0;
    if (r.recptr >= r.recbuf && r.recptr <= r.recbuf + RECBUF_SIZE) n = (size_t)(r.recptr - r.recbuf);
    memcpy(r.record, r.recbuf, RECBUF_SIZE);
    r.reclen = (uint32_t)n;
    r.hdrflags = (r.hdrflags & ~HF_HARDRUN) | HF_RULE | (r.hardrun ? uint32_t(HF_HARDRUN) : 0u);
    CopyName(r.recorder, sizeof r.recorder, cfg.name);
    return true;
}

// Saves the level with the finished run; a won level whose run cannot be kept
// writes no solution file, an editor level keeps its former record.
static int RecordAndSave(CRoom& r)
{
    if (!TakeRecord(r) && !(r.runflags & RF_EDITOR)) return 0;
    return r.Save(true);
}

// The end: back to the screens, or the next game of a match.
static void Leave(CRoom& r, bool leave)
{
    r.checktaken = r.checkretake = 0;
    theApp.state = ST_TITLE;
    if (r.runflags & RF_EDITOR) {
        // A test run keeps the level for the editor, solution flag or not;
        // only a replay of a solution empties the room (EndPlayback).
        for (int c = 0; c < 16384; c++) Tile[c] = (int16_t)Edt[c];
    } else if (r.gamemode > 3 && !leave) {
        r.Play();
    } else {
        r.New();
    }
}

// A replay, a demo or a solution played back: nothing is scored.
static void EndPlayback(CRoom& r, bool leave)
{
    r.checktaken = r.checkretake = 0;
    theApp.state = ST_TITLE;
    if ((r.runflags & RF_DEMO) || !(r.runflags & RF_EDITOR)) {
        r.New();
        return;
    }
    if (!leave) {
        if (r.runflags & RF_RESTART) r.hdrflags &= ~HF_TESTED;
        else r.hdrflags |= HF_TESTED;
    }
    if (theApp.lib && (r.hdrflags & HF_SOLUTION)) {
        r.New();
        return;
    }
    r.runflags &= ~RF_FASTREPLAY;
}

// An editor test run that reached its end: unset limits take the run's values.
static void FinishTest(CRoom& r)
{
    if (r.timelimit == 0xFFFFFFFF) {
        uint32_t used = r.timeleft / 256 <= 999 ? 999 - r.timeleft / 256 : 0;
        r.timelimit = used * 5 / 4;
    }
    if (r.quota == 0xFFFFFFFF) r.quota = r.collected;
    if (r.quota2 == 0xFFFFFFFF) r.quota2 = r.collected;
    r.hdrflags |= HF_TESTED;
    // A level never saved has no file to take the run: it stays in memory.
    bool named = r.filename[0] != 0;
    int err = RecordAndSave(r);
    if (err && named) Report(r, r.filename, err);
}

// A won level: its solution file, unless an older one is as good. The win
// stands even when a write fails, so the map opens the next levels.
static void FinishWon(CRoom& r, bool isnew)
{
    r.runflags |= RF_SOLVED;
    r.hdrflags |= HF_SOLUTION;
    SolutionName(r, r.filename, sizeof r.filename);
    int err = !isnew && Exists(r.filename) ? 0 : RecordAndSave(r);
    if (err) Report(r, r.filename, err);
}

void CRoom::Done(bool leave)
{
    Screen.redraw = 1;
    if (leave) pic = -1;
    Mask[0] = Mask[1] = 0;
    for (int c = 0; c < 16384; c++) Tile[c] = (int16_t)Edt[c];
    memset(KeyTable(), 0, 255);
    if (leave) {
        Audio.Music(1, 0);
        roommusic = 0;
    }
    doneerror = 0;
    if (objproto[213].sprite) for (int s = 30; s <= 32; s++) settings[s] &= 1;
    if (runflags & (RF_PLAYBACK | RF_REPLAY | RF_FASTREPLAY)) {
        EndPlayback(*this, leave);
        return;
    }
    bool isnew = false;
    if (!(runflags & RF_EDITOR)) RecordProgress(*this, leave, isnew);
    if (leave || (runflags & RF_CHEATED) || gamemode > 3) {
        Leave(*this, leave);
        return;
    }
    if (runflags & RF_RESTART) {
        Play();
        return;
    }
    if (runflags & RF_EDITOR) FinishTest(*this);
    else FinishWon(*this, isnew);
    Leave(*this, leave);
}
