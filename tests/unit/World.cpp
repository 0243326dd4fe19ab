/*
 * Lets tests play small levels written as text. LoadMap turns characters into prototype numbers in
 * Edt, Start builds the running level from them and resets what an earlier run left behind, and
 * Run plays frames with scripted keys. After each frame Run calls CheckInvariants, which compares
 * the object table with Mask, and adds a Dump to the failure when a rule is broken. Hash folds the
 * game state into one number, so that two runs can be compared. Everything works on the game's
 * globals, so one level exists at a time.
 */
#include "World.h"
#include <gtest/gtest.h>
#include <cstring>
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Drovek.h"
#include "Kernel.h"

namespace world {

const std::vector<Glyph>& Legend()
{
    static const std::vector<Glyph> legend = {
        {' ', 1}, {'.', 1}, {'X', 0}, {'#', 2}, {'w', 4}, {'g', 10},
        {'o', 75}, {'*', 76}, {'a', 74}, {'q', 93}, {'k', 86}, {'n', 91},
        {'b', 82}, {'h', 94}, {'i', 95}, {'c', 98}, {'e', 183}, {'B', 90},
        {'E', 254}, {'1', 252}, {'2', 253}, {'d', 251}, {'L', 292},
        {'T', 146}, {'M', 144}, {'z', 67}, {'<', 29}, {'>', 30},
    };
    return legend;
}

int ProtoOf(char ch, std::initializer_list<Glyph> extra)
{
    // The extra glyphs are searched first, so a test can give a character of the legend another
    // meaning.
    for (const Glyph& g : extra)
        if (g.ch == ch) return g.proto;
    for (const Glyph& g : Legend())
        if (g.ch == ch) return g.proto;
    return -1;
}

void LoadMap(const std::vector<std::string>& rows, std::initializer_list<Glyph> extra)
{
    room.New();
    // The map is shifted by one cell, which leaves row 0 and column 0 as a border. The limit of
    // 127 keeps the last index at 127, inside a row of 128 cells.
    for (size_t y = 0; y < rows.size() && y < 127; y++) {
        for (size_t x = 0; x < rows[y].size() && x < 127; x++) {
            int p = ProtoOf(rows[y][x], extra);
            if (p < 0) {
                ADD_FAILURE() << "map character '" << rows[y][x] << "' is not in the legend";
                // An empty cell stands in for the unknown character, so loading goes on and
                // reports further ones as well.
                p = 1;
            }
            Edt[At((uint32_t)x + 1, (uint32_t)y + 1)] = (uint16_t)p;
        }
    }
}

bool Start()
{
    theApp.keys = theApp.keydown;
    memset(theApp.keydown, 0, sizeof theApp.keydown);
    // After a failed build the resets below are not done, so the caller must not run the level.
    if (!room.Build()) return false;
    room.gamestate &= ~(GS_PHASE | GS_PAUSED);
    // What the skipped start phase resets, so that no earlier run leaks in.
    StartRecord();
    room.flowturn = 0;
    room.sound = 0;
    lasercount = 0;
    reccount = -1;
    recprev = 0;
    room.beamtimer = 15;
    room.iconcount = 0;
    // No icon is in flight at the start, so the shown copies must equal the real values. Both go
    // into Hash, and an old copy would make equal runs differ.
    for (PlayerRec& p : room.plr) p.shownitems = p.items;
    room.shownneeded = room.needed;
    // A message still flowing from an earlier run would change the game
    // state and draw random numbers in this one.
    str = oldstr = nullptr;
    textflow = 0;
    numanim = 0;
    return true;
}

bool BuildLevel(const std::vector<std::string>& rows, std::initializer_list<Glyph> extra)
{
    LoadMap(rows, extra);
    return Start();
}

uint32_t Run(uint32_t n, const std::vector<KeyEvent>& script)
{
    for (uint32_t i = 0; i < n; i++) {
        // Steps count from 0 in each call. An event is applied before its frame and the key keeps
        // that state until another event, so a press needs its own release. Events at step n or
        // later have no effect.
        for (const KeyEvent& e : script)
            if (e.step == i) KeyTable()[e.key] = e.down ? 1 : 0;
        gui.DrawGame(0);
        std::string broken = CheckInvariants();
        if (!broken.empty()) {
            ADD_FAILURE() << "after step " << i << ": " << broken << "\n" << Dump();
            // The result is the number of frames played, the broken one included: a fault after
            // the first frame gives 1, so a result equal to n alone does not prove success.
            return i + 1;
        }
    }
    return n;
}

CMobile* ObjectAt(uint32_t c)
{
    if (c >= (uint32_t)CELLS) return nullptr;
    uint16_t m = Mask[c];
    // Mask holds 0 for no object, numbers below lastmob for live objects, and higher ones for
    // static kinds, which have no entry to return.
    return m >= 1 && m < lastmob ? &mob[m] : nullptr;
}

int Count(Actor a)
{
    int n = 0;
    for (int i = 1; i < lastmob; i++) n += mob[i].actor == a;
    return n;
}

struct Named {
    Actor actor;
    const char* name;
};

#define KIND(a) {a, #a}
// The position in this table goes into Hash and chooses the letter in Dump. A new behaviour
// belongs at the end, as an insertion shifts the numbers after it and changes hashes.
static const Named kinds[] = {
    KIND(A_0), KIND(A_Player), KIND(A_PlayerProt), KIND(A_DynaBomb), KIND(A_LitBomb),
    KIND(A_Safe), KIND(A_IceBlock), KIND(A_LinkBox), KIND(A_FlowStone), KIND(A_Boulder),
    KIND(A_Emerald), KIND(A_Amethyst), KIND(A_Quartz), KIND(A_QuartzDie), KIND(A_Key),
    KIND(A_NoPush), KIND(A_Egg), KIND(A_EggHatch), KIND(A_Bomb), KIND(A_Heavy),
    KIND(A_ConvBlock), KIND(A_Balloon), KIND(A_Laser), KIND(A_Ruby), KIND(A_Mover),
    KIND(A_Explosion), KIND(A_ExplodeNow), KIND(A_ExplodeSml), KIND(A_ExplodeAmeth),
    KIND(A_Explosv), KIND(A_Opener), KIND(A_Anim), KIND(A_TailEater), KIND(A_CurChuchu),
    KIND(A_HoldLeft), KIND(A_Spring), KIND(A_Rotaright), KIND(A_Rotaleft), KIND(A_Quirk),
    KIND(A_Tracker), KIND(A_Dog), KIND(A_Neather), KIND(A_Elect), KIND(A_BarrSw),
};
#undef KIND

// A number for each behaviour that does not change between runs.
static uint32_t KindIndex(Actor a)
{
    for (uint32_t i = 0; i < sizeof kinds / sizeof kinds[0]; i++)
        if (kinds[i].actor == a) return i;
    // Unlisted behaviours share one number, so Hash cannot tell them apart. Both values lie past
    // the table, which makes NameOf answer "?".
    return a ? 0xFFFE : 0xFFFF;
}

const char* NameOf(Actor a)
{
    uint32_t i = KindIndex(a);
    return i < sizeof kinds / sizeof kinds[0] ? kinds[i].name : "?";
}

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        // The byte is mixed in before the multiplication, so the order of the bytes changes the
        // result, not just their values.
        for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Word(uint64_t v) { Bytes(&v, sizeof v); }
};

uint64_t Hash()
{
    Fnv f;
    f.Bytes(Edt, sizeof Edt);
    f.Bytes(Grid, sizeof Grid);
    f.Bytes(Tile, sizeof Tile);
    f.Bytes(Mask, sizeof Mask);
    f.Bytes(dir, sizeof dir);
    for (const CMobile& m : mob) {
        // Objects are packed field by field, which keeps padding and the address of the behaviour
        // out of the hash. The casts to uint8_t matter for negative values: an animdelta of -1
        // would otherwise be widened to all ones and cover the step above it.
        f.Word((uint64_t)(uint8_t)m.step << 56 | (uint64_t)(uint8_t)m.animdelta << 48 |
               (uint64_t)m.param << 32 | (uint64_t)m.flags << 16 | m.anim);
        f.Word((uint64_t)m.cell << 32 | m.eventcell);
        f.Word((uint64_t)(uint32_t)m.movedir << 32 | KindIndex(m.actor));
    }
    f.Word((uint64_t)(uint32_t)curmob << 32 | (uint32_t)lastmob);
    const uint32_t counters[] = {
        room.levelnum, room.runflags, room.gamestate, room.flowturn, room.checktaken,
        room.checkretake, room.slide, room.players, room.needed, room.shownneeded,
        room.collected, room.timeleft, room.beamtimer, room.score, room.inverttimer,
        room.freezetimer, room.flowbudget, room.sound, room.attractcount, room.attractcell,
        room.doggoal, room.iconcount, room.width, room.height,
    };
    f.Bytes(counters, sizeof counters);
    f.Bytes(room.plr, sizeof room.plr);
    // Only the icons in flight: the others are what earlier runs left.
    f.Bytes(room.icons, sizeof room.icons[0] * (room.iconcount < 10 ? room.iconcount : 10));
    f.Bytes(room.settings, sizeof room.settings);
    return f.h;
}

// Players enter hiding cells without naming themselves in Mask, and one that
// leaves through an exit walks into the exit's static kind.
static bool ClaimedByWalker(const CMobile& m, uint16_t k)
{
    bool player = m.actor == A_Player || m.actor == A_PlayerProt;
    if (player && (k == MK_HIDE || k == MK_HIDING)) return true;
    // The gate creature walks through ports, doors, hiding cells, kept items
    // and into tunnels without claiming them.
    if (m.actor == A_Neather && k >= MOB_LIMIT) return true;
    return m.actor == A_Anim && k >= MOB_LIMIT;
}

static bool IsStep(int32_t d)
{
    // One or two cells along a row or a column; a row is 128 cells.
    return d == 1 || d == -1 || d == 128 || d == -128 || d == 2 || d == -2 || d == 256 || d == -256;
}

std::string CheckInvariants()
{
    char msg[200];
    // lastmob is one past the last live object, so 1 means that there are none.
    if (lastmob < 1 || lastmob > MOB_LIMIT) {
        snprintf(msg, sizeof msg, "lastmob %d out of range", lastmob);
        return msg;
    }
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
        uint16_t m = Mask[c];
        // Numbers below MOB_LIMIT name objects and must be live; from there up to 2024 they are
        // static kinds.
        if ((m >= 1 && m < MOB_LIMIT && m >= lastmob) || m > 2024) {
            snprintf(msg, sizeof msg, "Mask[%u] = %u with lastmob %d", c, m, lastmob);
            return msg;
        }
    }
    for (int i = 1; i < lastmob; i++) {
        const CMobile& m = mob[i];
        if (!m.actor || m.actor == A_0) {
            snprintf(msg, sizeof msg, "live object %d runs %s", i, m.actor ? "A_0" : "nothing");
            return msg;
        }
        // Only a step from 1 to 17 with a proper direction counts as a move under way; other
        // objects claim no target here.
        if (m.step < 1 || m.step > 17 || !IsStep(m.movedir)) continue;
        // The sum is unsigned: cell 5 moving by -128 wraps to a huge number, which the comparison
        // with CELLS catches before Mask is read.
        uint32_t t = m.cell + m.movedir;
        if (t < (uint32_t)CELLS && ClaimedByWalker(m, Mask[t])) continue;
        if (t >= (uint32_t)CELLS || Mask[t] != i) {
            snprintf(msg, sizeof msg, "object %d (%s) moves from %u to %u without holding it",
                     i, NameOf(m.actor), m.cell, t);
            return msg;
        }
    }
    return "";
}

std::string Dump(uint32_t w, uint32_t h)
{
    std::string out;
    // The border cells around the w by h map are shown too, cut at the edge of the grid.
    for (uint32_t y = 0; y <= h + 1 && y < (uint32_t)GRID_H; y++) {
        for (uint32_t x = 0; x <= w + 1 && x < (uint32_t)GRID_W; x++) {
            uint32_t c = At(x, y);
            uint16_t m = Mask[c];
            char ch = '.';
            // Static kinds show as '#', live objects as a letter and dead numbers as '!'.
            // A_Boulder has index 9 and shows as 'J'. Letters repeat after 26 kinds, so A_Player
            // and A_ExplodeSml are both 'B'.
            if (m >= MOB_LIMIT) ch = '#';
            else if (m >= 1) ch = m < lastmob ? (char)('A' + KindIndex(mob[m].actor) % 26) : '!';
            out += ch;
        }
        out += '\n';
    }
    return out;
}

}  // namespace world
