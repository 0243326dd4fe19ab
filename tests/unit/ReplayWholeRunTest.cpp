// Whole runs played with random keys - pauses, give-ups with the resume and
// its take over, F5, fast run, Tab, two players, the hard option - on
// built-in and generated levels: the replay of the stored record must go
// through the same worlds as the live run, step for step.
#include "RealLibrary.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "TempDir.h"
#include "World.h"

namespace {

struct Mix {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Word(uint64_t v) { h = (h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2))) * 0x100000001B3ull; }
    void Bytes(const void* p, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t v;
            memcpy(&v, b + i, 8);
            Word(v);
        }
        for (; i < n; i++) Word(b[i]);
    }
};

// The picture as far as it is not chosen at random: the frames of explosions
// and hatching eggs time their lives; gems sparkle, and the dust and item
// animations keep a sparkling gem's frame; other pictures may carry the
// random variant (4 more), which a kind changed in place keeps.
uint16_t Picture(const CMobile& o)
{
    if (o.actor == A_Explosion || o.actor == A_EggHatch) return o.anim;
    if (o.actor == A_Emerald || o.actor == A_Amethyst || o.actor == A_Anim) return 0;
    return (uint16_t)(o.anim & ~4);
}

// The world as the objects live in it. Left out: what only shows or differs
// by design between a live run and its replay (run flags of the replay, the
// pause and message bits, the sound fast run keeps pending, the status bar's
// copies and icons, the view, the checkpoint counts) and the gems' sparkle,
// which is chosen at random for looks, as are the picture variants.
uint64_t SimHash()
{
    Mix m;
    m.Bytes(Grid, sizeof Grid);
    m.Bytes(Tile, sizeof Tile);
    m.Bytes(Mask, sizeof Mask);
    m.Bytes(dir, sizeof dir);
    m.Word((uint64_t)lastmob);
    for (int32_t i = 1; i < lastmob; i++) {
        const CMobile& o = mob[i];
        bool gem = o.actor == A_Emerald || o.actor == A_Amethyst;
        uint16_t flags = gem ? (uint16_t)(o.flags & ~MF_SPARKLE) : o.flags;
        uint16_t anim = Picture(o);
        m.Word((uint64_t)(uint8_t)o.step << 56 | (uint64_t)(uint8_t)o.animdelta << 48 |
               (uint64_t)o.param << 32 | (uint64_t)flags << 16 | anim);
        m.Word((uint64_t)o.cell << 32 | o.eventcell);
        m.Word((uint64_t)(uint32_t)o.movedir << 32 ^ (uint64_t)(uintptr_t)o.actor);
    }
    const uint32_t counters[] = {
        room.flowturn, room.players, room.needed, room.collected, room.timeleft, room.beamtimer,
        room.score, room.inverttimer, room.freezetimer, room.flowbudget, room.attractcount,
        room.attractcell, room.doggoal, room.gamestate & (GS_PHASE | GS_EXITS | GS_BEAM),
        room.runflags & (RF_NOTPERFECT | RF_COLLECTED | RF_TWOPLAYERS | RF_CHEATED),
    };
    m.Bytes(counters, sizeof counters);
    for (const PlayerRec& p : room.plr) {
        m.Word((uint64_t)p.items << 32 | p.carried);
        m.Word((uint64_t)p.viewcell << 32 | p.cell);
    }
    m.Bytes(room.settings, sizeof room.settings);
    return m.h;
}

// A level to play: how to put it into the room again.
struct Level {
    std::string name;
    std::function<bool()> load;
};

uint32_t StartTime()
{
    return room.timelimit >= 1 && room.timelimit <= 999 ? room.timelimit * 256 + 255 : 255999;
}

class WholeRun : public ::testing::Test {
protected:
    TempDir tmp;
    unsigned char* strings = nullptr;
    std::mt19937 rng;

    uint32_t savedRefs[MEDIA_COUNT];
    const char* savedNames[MAX_LEVELS * NAME_LINES];

    void SetUp() override
    {
        // The library's table and the level names are put back afterwards.
        memcpy(savedRefs, MediaRef, sizeof savedRefs);
        memcpy(savedNames, LevNames, sizeof savedNames);
        OpenRealLibrary(&strings);
        if (HasFatalFailure()) return;
        num_levels = 108;
        cfg = CConfig();
        strcpy(cfg.name, "Ann");
        mkdir("Data/Ann", 0750);
        theApp.keys = theApp.keydown;
        memset(theApp.keydown, 0, sizeof theApp.keydown);
        theApp.state = ST_TITLE;
        theApp.coremode = 0;
        gui.button = 0;
        room.runflags = 0;
        room.checktaken = room.checkretake = 0;
        str = oldstr = nullptr;
        textflow = 0;
        tabkey = 0;
    }
    void TearDown() override
    {
        room.New();
        room.runflags = 0;
        room.checktaken = room.checkretake = 0;
        theApp.state = ST_STARTUP;
        theApp.coremode = 0;
        if (theApp.lib) fclose(theApp.lib);
        theApp.lib = nullptr;
        for (const char*& s : StrTable) s = nullptr;
        delete[] strings;
        memcpy(MediaRef, savedRefs, sizeof savedRefs);
        memcpy(LevNames, savedNames, sizeof savedNames);
        memset(theApp.keydown, 0, sizeof theApp.keydown);
        cfg = CConfig();
        str = oldstr = nullptr;
        textflow = 0;
        numanim = 0;
        hardtime = false;
    }
    uint8_t& Key(uint16_t k) { return KeyTable()[k]; }
    bool Chance(unsigned n) { return rng() % n == 0; }
    bool Paused() const { return room.gamestate & GS_PAUSED; }
    bool Ending() const { return (int32_t)room.gamestate < 0; }

    // One step; the hash goes to out when the step ran the objects (the
    // time counts only then) and the run was not yet decided.
    void Step(std::vector<uint64_t>& out)
    {
        bool ending = Ending();
        uint32_t t = room.timeleft;
        gui.DrawGame(0);
        if (!ending && room.timeleft != t && theApp.state == ST_RUNNING) out.push_back(SimHash());
    }
    void Hold(std::initializer_list<uint16_t> keys, uint16_t k)
    {
        for (uint16_t x : keys) Key(x) = 0;
        if (k) Key(k) = 1;
    }
    // New keys for the next live step, as a player might hold them.
    void LiveKeys(bool two)
    {
        static const uint16_t arrows[] = {0, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
        static const uint16_t second[] = {0, KEY_W, KEY_X, KEY_S, KEY_A, KEY_D};
        if (Chance(12)) Hold({KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}, arrows[rng() % 5]);
        if (Chance(40)) Key(KEY_RETURN) ^= 1;
        if (Chance(70)) Key(KEY_LSHIFT) ^= 1;
        for (uint16_t k : {KEY_1, KEY_2, KEY_3, KEY_TAB}) Key(k) = Chance(150);
        if (Chance(90)) Key(KEY_F5) ^= 1;
        if (!two) return;
        if (Chance(12)) Hold({KEY_W, KEY_X, KEY_S, KEY_A, KEY_D}, second[rng() % 6]);
        if (Chance(70)) Key(KEY_LCTRL) ^= 1;
    }
    // A pause of some steps: the view scrolls, F5 and Tab come and go; Return
    // or Space ends it.
    void Pause(std::vector<uint64_t>& out, uint32_t& steps)
    {
        uint32_t n = 1 + rng() % 80;
        for (uint32_t i = 0; i < n && Paused(); i++, steps++) {
            Hold({KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}, Chance(3) ? (uint16_t)(KEY_UP + rng() % 4) : (uint16_t)0);
            Key(KEY_TAB) = Chance(20);
            if (Chance(10)) Key(KEY_F5) ^= 1;
            Step(out);
        }
        Hold({KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_TAB}, Chance(2) ? (uint16_t)KEY_RETURN : (uint16_t)KEY_SPACE);
        Step(out);
        Key(KEY_RETURN) = Key(KEY_SPACE) = 0;
        steps++;
    }

    // Plays the level live for about n steps; the hashes of the last run
    // (a give-up or a death starts another) and whether take overs happened.
    std::vector<uint64_t> Live(const Level& lv, uint32_t n, bool hard, uint32_t& takeovers, uint32_t& hardrun)
    {
        std::vector<uint64_t> run;
        takeovers = 0;
        if (!lv.load()) {
            ADD_FAILURE() << "cannot load " << lv.name;
            return run;
        }
        cfg.hard = hard;
        room.runflags = 0;
        room.checktaken = room.checkretake = 0;
        room.Play();
        if (theApp.state != ST_RUNNING) {
            ADD_FAILURE() << lv.name << " does not start";
            return run;
        }
        hardrun = room.hardrun;
        const bool two = room.runflags & RF_TWOPLAYERS;
        size_t givenup = SIZE_MAX;
        uint32_t lead = 20 + rng() % 40;   // the first steps go right, to the checkpoint if any
        uint32_t steps = 0, limit = n + 4000;
        while (steps < limit && theApp.state == ST_RUNNING) {
            if (Ending()) {
                uint32_t phase = room.gamestate & GS_PHASE;
                if (phase == GS_WON || phase == GS_SCORED) break;   // a won run ends the session
                Key(KEY_SPACE) = 1;
                Step(run);
                steps++;
                Key(KEY_SPACE) = 0;
                if (!Ending()) {   // Done has started the level again
                    run.clear();
                    givenup = SIZE_MAX;
                    if (room.runflags & RF_REPLAY) takeovers++;
                    memset(KeyTable(), 0, 511);
                }
                continue;
            }
            if (Paused()) {
                Pause(run, steps);
                continue;
            }
            if (room.runflags & RF_REPLAY) {   // the resume runs the own record
                Key(KEY_F5) = Chance(2);
                Step(run);
                steps++;
                continue;
            }
            if (steps >= n && givenup == SIZE_MAX && run.size() >= 300) break;
            if (lead) {
                lead--;
                Hold({KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}, KEY_RIGHT);
            } else {
                LiveKeys(two);
            }
            bool pause = Chance(250);
            bool giveup = givenup == SIZE_MAX && takeovers < 2 && (room.checktaken ? Chance(300) : Chance(3000));
            if (pause) Key(KEY_P) = 1;
            if (giveup && !pause) {
                Key(KEY_ESC) = 1;
                givenup = run.size();
            }
            Step(run);
            steps++;
            Key(KEY_P) = Key(KEY_ESC) = 0;
        }
        // A resume runs on to its take over, where the record goes on from.
        for (uint32_t i = 0; i < 20000 && theApp.state == ST_RUNNING && (room.runflags & RF_REPLAY) && !Ending(); i++)
            Step(run);
        // A give-up that has not led to another run is not part of the record.
        if (givenup != SIZE_MAX && givenup < run.size()) run.resize(givenup);
        FlushRecord();
        return run;
    }

    // Replays what the live run recorded, with pauses and F5 of its own.
    std::vector<uint64_t> Replay(const Level& lv, size_t want, uint32_t hardrun, bool fast)
    {
        std::vector<uint64_t> out;
        uint32_t n = room.recptr >= room.recbuf && room.recptr <= room.recbuf + RECBUF_SIZE
                         ? (uint32_t)(room.recptr - room.recbuf) : 0;
        std::vector<uint8_t> rec(room.recbuf, room.recbuf + n);
        if (!lv.load()) return out;
        memcpy(room.record, rec.data(), n);
        room.reclen = n;
        // As a won run stores it; the perfect flag and the option now say nothing.
        room.hdrflags = (room.hdrflags & ~(HF_HARDRUN | HF_PERFECT)) | HF_RULE |
                        (hardrun ? uint32_t(HF_HARDRUN) : 0u) | (Chance(2) ? uint32_t(HF_PERFECT) : 0u);
        cfg.hard = Chance(2);
        room.runflags = RF_REPLAY | RF_PLAYBACK | (fast ? uint32_t(RF_FASTREPLAY) : 0u);
        room.checktaken = room.checkretake = 0;
        memset(KeyTable(), 0, 512);
        uint32_t start = StartTime();
        room.Play();
        if (theApp.state != ST_RUNNING) return out;
        if (room.timeleft != start) out.push_back(SimHash());
        for (uint32_t steps = 0; out.size() < want && steps < want * 4 + 1000; steps++) {
            if (Ending() || theApp.state != ST_RUNNING) break;
            if (Paused()) {
                Key(KEY_SPACE) = Chance(10);
                Step(out);
                Key(KEY_SPACE) = 0;
                continue;
            }
            // Live keys are taken over by the record's.
            Key(KEY_P) = Chance(300);
            if (Chance(30)) Key(KEY_F5) ^= 1;
            if (Chance(20)) Hold({KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}, (uint16_t)(KEY_UP + rng() % 4));
            Step(out);
            Key(KEY_P) = 0;
        }
        return out;
    }

    void Check(const Level& lv, uint32_t seed, uint32_t n)
    {
        SCOPED_TRACE(lv.name + " seed " + std::to_string(seed));
        rng.seed(seed);
        srand(seed);
        uint32_t takeovers = 0, hardrun = 0;
        bool hard = Chance(2);
        std::vector<uint64_t> live = Live(lv, n, hard, takeovers, hardrun);
        if (live.empty()) return;   // the session ended as a run began
        bool fast = Chance(2);
        std::vector<uint64_t> replay = Replay(lv, live.size(), hardrun, fast);
        size_t same = 0;
        while (same < live.size() && same < replay.size() && live[same] == replay[same]) same++;
        EXPECT_EQ(same, live.size()) << "the replay (" << (fast ? "fast" : "normal") << ", " << replay.size()
                                     << " steps) leaves the live run (" << live.size() << " steps, hard "
                                     << hard << ", take overs " << takeovers << ") at step " << same;
        totalTakeovers += takeovers;
        totalSteps += live.size();
        theApp.state = ST_TITLE;
    }
    uint32_t totalTakeovers = 0;
    size_t totalSteps = 0;
};

// A generated cave: border, random content, one or two players, a
// checkpoint on the way right of player one.
std::vector<std::string> Cave(uint32_t seed, bool two)
{
    std::mt19937 r(seed);
    const char palette[] = "                                                  wwwwww##ooooo*****aqknbhiccceBELL<>gCrlQSDvs";
    const uint32_t W = 26, H = 15;
    std::vector<std::string> rows(H, std::string(W, ' '));
    for (uint32_t y = 0; y < H; y++)
        for (uint32_t x = 0; x < W; x++) {
            if (x == 0 || y == 0 || x == W - 1 || y == H - 1) rows[y][x] = '#';
            else rows[y][x] = palette[r() % (sizeof palette - 1)];
        }
    uint32_t px = 2 + r() % 6, py = 2 + r() % (H - 4);
    // Nothing falls on the players at once.
    for (uint32_t y = 1; y < py; y++) rows[y][px] = ' ';
    rows[py][px] = '1';
    rows[py][px + 1] = ' ';
    rows[py][px + 2] = 'C';
    if (seed % 3 == 0) rows[py][px + 4] = 'v';
    if (two) {
        uint32_t qx = W - 3 - r() % 5, qy = 2 + r() % (H - 4);
        for (uint32_t y = 1; y < qy; y++) rows[y][qx] = ' ';
        rows[qy][qx] = '2';
    }
    return rows;
}

const std::initializer_list<world::Glyph> caveGlyphs = {
    {'C', 130}, {'r', 243}, {'l', 297}, {'Q', 247}, {'S', 239}, {'D', 251}, {'v', 198}, {'s', 9},
};

Level Generated(uint32_t seed, bool two, uint32_t timelimit)
{
    return {"cave " + std::to_string(seed) + (two ? " two players" : ""), [=] {
                world::LoadMap(Cave(seed, two), caveGlyphs);
                room.timelimit = timelimit;
                room.levelnum = 0;
                return true;
            }};
}

Level Builtin(uint32_t n)
{
    return {"built-in level " + std::to_string(n), [=] {
                room.New();
                room.filename[0] = 0;
                room.levelnum = n;
                return room.Load() == 0;
            }};
}

}  // namespace

TEST_F(WholeRun, ReplayRepeatsEveryStepOfGeneratedLevels)
{
    const struct { uint32_t seed; bool two; uint32_t time; } caves[] = {
        {1, false, 120}, {2, false, 3}, {3, true, 120}, {4, false, 2}, {5, true, 4},
        {6, false, 120}, {7, true, 120}, {8, false, 5}, {9, false, 120}, {10, true, 3},
        {11, false, 120}, {12, true, 120},
    };
    for (const auto& c : caves) Check(Generated(c.seed, c.two, c.time), c.seed * 7 + 1, 2500);
    // The random runs did meet what the test is about.
    EXPECT_GT(totalTakeovers, 0u);
    EXPECT_GT(totalSteps, 4000u);
}

TEST_F(WholeRun, ReplayRepeatsEveryStepOfBuiltinLevels)
{
    unsigned played = 0;
    for (uint32_t n = 0; n < 108 && played < 5; n++) {
        if (!MediaRef[MEDIA_LEVELS + n]) continue;
        Check(Builtin(n), 100 + n, 2500);
        played++;
    }
    EXPECT_GE(played, 2u);
}
